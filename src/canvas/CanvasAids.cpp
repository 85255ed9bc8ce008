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
  aids.Grid = std::clamp(file.value(QStringLiteral("canvas/grid"), 0).toInt(), 0, 1000);
  return aids;
}

void SaveCanvasAids(const TCanvasAids& aids) {
  QSettings file = aidsFile();
  file.setValue(QStringLiteral("canvas/snap"), aids.SnapToObjects);
  file.setValue(QStringLiteral("canvas/grid"), aids.Grid);
}
