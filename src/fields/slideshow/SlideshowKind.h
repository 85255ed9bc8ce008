#pragma once

#include <array>
#include <span>

// An image slideshow shows picture files; an object slideshow shows a
// sequence of combination fields that live inside it.
enum class TSlideShowKind { skNormal, skCompo };

inline std::span<const char* const> JsonEnumNames(TSlideShowKind) {
  static constexpr std::array<const char*, 2> names{"skNormal", "skCompo"};
  return names;
}
