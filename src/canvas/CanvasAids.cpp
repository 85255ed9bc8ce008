/*
 * Keeps the canvas aids in layout.ini, in the program's standard configuration folder, as INI keys
 * under "canvas/". Each key that is missing takes the default: snapping on, grid off, step 40.
 */
#include "canvas/CanvasAids.h"

#include "config/ConfigManager.h"

#include <QSettings>
#include <algorithm>

namespace {

QSettings aidsFile() { return QSettings(TConfig::StandardFolder() + QStringLiteral("/layout.ini"), QSettings::IniFormat); }

}  // namespace

TCanvasAids LoadCanvasAids() {
  const QSettings file = aidsFile();
  TCanvasAids aids;
  aids.SnapToObjects = file.value(QStringLiteral("canvas/snap"), true).toBool();
  aids.GridShown = file.value(QStringLiteral("canvas/grid"), false).toBool();
  // The stored step is forced into 2..1000, so 0 reads as 2 and 5000 reads as 1000.
  aids.GridStep = std::clamp(file.value(QStringLiteral("canvas/gridStep"), 40).toInt(), 2, 1000);
  return aids;
}

void SaveCanvasAids(const TCanvasAids& aids) {
  // QSettings writes its changes no later than when this local object is destroyed at the end of
  // the function.
  QSettings file = aidsFile();
  file.setValue(QStringLiteral("canvas/snap"), aids.SnapToObjects);
  file.setValue(QStringLiteral("canvas/grid"), aids.GridShown);
  file.setValue(QStringLiteral("canvas/gridStep"), aids.GridStep);
}
