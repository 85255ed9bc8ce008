#pragma once

#include "model/ContainerLinks.h"

#include <QSize>
#include <QString>

// The screen formats the main window offers, and how a choice changes the
// display. Sizes are per monitor, in the monitor's normal orientation.
namespace ScreenFormats {

constexpr int Custom = 5;
QString Caption(int preset);     // "1920 x 1080 (16:9)", ..., "benutzerdefiniert"
QSize PresetSize(int preset);
QStringList RotationCaptions();  // "normal", "90° (hochkant links)", ...

QSize PerScreen(const TDisplay& display);
// The first preset whose size matches one monitor in either orientation.
int PresetIndexFor(const TDisplay& display);

TDisplay WithPreset(TDisplay display, int preset);
TDisplay WithRotation(TDisplay display, int rotation);
TDisplay WithCustomSize(TDisplay display, int width, int height);
// A wall of `columns` x `rows` monitors of the size the display's monitors have.
TDisplay WithWall(TDisplay display, int columns, int rows);

}  // namespace ScreenFormats
