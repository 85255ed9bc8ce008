/*
 * Names the screen presets and derives a new TDisplay when preset, rotation, wall or custom size
 * changes. Width and Height hold the whole wall, one screen's size times columns and rows, and a
 * display turned 90° or 270° stores each screen's size transposed. Each With function changes a
 * copy and recomputes the size and aspect ratio through withScreenSize.
 */
#include "model/ScreenFormats.h"

#include <QStringList>
#include <array>

namespace ScreenFormats {

namespace {

struct Preset {
  const char* caption;
  int width, height;
};

constexpr std::array<Preset, 5> presets{{{"1024 x 768 (4:3)", 1024, 768},
                                         {"1280 x 1024 (5:4)", 1280, 1024},
                                         {"1366 x 768 (16:9)", 1366, 768},
                                         {"1920 x 1080 (16:9)", 1920, 1080},
                                         {"1920 x 1200 (16:10)", 1920, 1200}}};

bool sideways(TRotation r) { return r == TRotation::rt90 || r == TRotation::rt270; }

// A 1920x1080 screen on a 2x1 wall gives 3840x1080 and an aspect ratio of about 3.56.
TDisplay withScreenSize(TDisplay display, QSize perScreen) {
  display.Width = perScreen.width() * display.MultiHor;
  display.Height = perScreen.height() * display.MultiVer;
  display.AspectRatio = double(display.Width) / display.Height;
  return display;
}

}  // namespace

// Out-of-range indexes get the custom caption, and PresetSize an empty QSize.
QString Caption(int preset) {
  return preset >= 0 && preset < int(presets.size()) ? QString::fromLatin1(presets[preset].caption)
                                                     : QStringLiteral("benutzerdefiniert");
}

QSize PresetSize(int preset) {
  return preset >= 0 && preset < int(presets.size()) ? QSize(presets[preset].width, presets[preset].height) : QSize();
}

QStringList RotationCaptions() {
  return {QStringLiteral("normal"), QStringLiteral("90° (hochkant links)"), QStringLiteral("180° (kopfstehend)"),
          QStringLiteral("270° (hochkant rechts)")};
}

QSize PerScreen(const TDisplay& display) {
  // Wall counts below 1 count as 1 here.
  return QSize(display.Width / std::max(1, display.MultiHor), display.Height / std::max(1, display.MultiVer));
}

// Either orientation matches, so a sideways 1080x1920 screen finds the 1920x1080 preset.
int PresetIndexFor(const TDisplay& display) {
  const QSize size = PerScreen(display);
  for (int i = 0; i < int(presets.size()); ++i) {
    const QSize preset = PresetSize(i);
    if (size == preset || size == preset.transposed()) return i;
  }
  return Custom;
}

TDisplay WithPreset(TDisplay display, int preset) {
  QSize size = PresetSize(preset);
  if (sideways(display.Rotation)) size.transpose();
  return withScreenSize(display, size);
}

// Transposes only when crossing between upright and sideways: 0° to 90° swaps, 90° to 270° does
// not.
TDisplay WithRotation(TDisplay display, int rotation) {
  const TRotation turned = static_cast<TRotation>(rotation);
  QSize size = PerScreen(display);
  if (sideways(turned) != sideways(display.Rotation)) size.transpose();
  display.Rotation = turned;
  return withScreenSize(display, size);
}

// Keeps each screen's size: a 3840x1080 2x1 wall becomes 5760x1080 at 3x1.
TDisplay WithWall(TDisplay display, int columns, int rows) {
  const QSize perScreen = PerScreen(display);
  display.MultiHor = columns;
  display.MultiVer = rows;
  return withScreenSize(display, perScreen);
}

// The size is taken as given per screen, unrotated.
TDisplay WithCustomSize(TDisplay display, int width, int height) {
  display.Rotation = TRotation::rt00;
  return withScreenSize(display, QSize(width, height));
}

}  // namespace ScreenFormats
