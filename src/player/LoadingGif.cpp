// Writes "loading.gif", the busy picture a slideshow page shows while its
// slides load: eight dots on a ring, one of them bright, going round.
//   qvn_loading_gif <output file>
// The pixels are written without real compression (a clear code before
// every second pixel keeps every code three bits wide), which any GIF
// reader accepts; the picture is small enough for that not to matter.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int size = 32;
constexpr int frames = 8;
constexpr int delayHundredths = 10;
constexpr int clearCode = 4;
constexpr int endCode = 5;

using Bytes = std::vector<uint8_t>;

void word(Bytes& out, int value) {
  out.push_back(uint8_t(value & 0xFF));
  out.push_back(uint8_t(value >> 8));
}

// Palette index per pixel: 0 transparent, 1 dim dot, 2 bright dot.
std::vector<uint8_t> framePixels(int frame) {
  std::vector<uint8_t> pixels(size * size, 0);
  for (int dot = 0; dot < frames; ++dot) {
    const double angle = dot * 2 * M_PI / frames;
    const double cx = size / 2.0 + 11 * std::cos(angle);
    const double cy = size / 2.0 + 11 * std::sin(angle);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= 3.2) pixels[y * size + x] = dot == frame ? 2 : 1;
  }
  return pixels;
}

// Three-bit codes, least significant bit first, in blocks of at most 255 bytes.
Bytes imageData(const std::vector<uint8_t>& pixels) {
  Bytes packed;
  uint32_t bits = 0;
  int count = 0;
  const auto put = [&](int code) {
    bits |= uint32_t(code) << count;
    count += 3;
    while (count >= 8) {
      packed.push_back(uint8_t(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
  };
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (i % 2 == 0) put(clearCode);
    put(pixels[i]);
  }
  put(endCode);
  if (count > 0) packed.push_back(uint8_t(bits & 0xFF));
  Bytes blocks{2};
  for (size_t at = 0; at < packed.size(); at += 255) {
    const size_t length = std::min<size_t>(255, packed.size() - at);
    blocks.push_back(uint8_t(length));
    blocks.insert(blocks.end(), packed.begin() + long(at), packed.begin() + long(at + length));
  }
  blocks.push_back(0);
  return blocks;
}

Bytes gif() {
  Bytes out{'G', 'I', 'F', '8', '9', 'a'};
  word(out, size);
  word(out, size);
  out.insert(out.end(), {0x91, 0, 0});
  out.insert(out.end(), {0, 0, 0, 0x70, 0x70, 0x70, 0xFF, 0xFF, 0xFF, 0, 0, 0});
  const char loop[] = "NETSCAPE2.0";
  out.insert(out.end(), {0x21, 0xFF, 0x0B});
  out.insert(out.end(), loop, loop + 11);
  out.insert(out.end(), {0x03, 0x01, 0x00, 0x00, 0x00});
  for (int frame = 0; frame < frames; ++frame) {
    out.insert(out.end(), {0x21, 0xF9, 0x04, 0x09});
    word(out, delayHundredths);
    out.insert(out.end(), {0, 0, 0x2C});
    word(out, 0);
    word(out, 0);
    word(out, size);
    word(out, size);
    out.push_back(0);
    const Bytes data = imageData(framePixels(frame));
    out.insert(out.end(), data.begin(), data.end());
  }
  out.push_back(0x3B);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qvn_loading_gif <output file>\n");
    return 2;
  }
  const Bytes bytes = gif();
  std::FILE* file = std::fopen(argv[1], "wb");
  if (!file) return 1;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written ? 0 : 1;
}
