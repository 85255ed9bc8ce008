#include "common/SafePaths.h"

#include "platform/UserPrompts.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

bool isBelow(const QString& path, const QString& base) {
  return path == base || path.startsWith(base + QLatin1Char('/'));
}

// The real path of the deepest part of `path` that exists, with the rest
// appended: links are resolved where they are, names not yet made are not.
QString realPath(const QString& path) {
  QString existing = path, rest;
  while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
    const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0) return path;
    rest.prepend(existing.mid(slash));
    existing.truncate(slash);
  }
  const QString canonical = QFileInfo(existing).canonicalFilePath();
  return canonical.isEmpty() ? QString() : canonical + rest;
}

}  // namespace

QString PathInside(const QString& base, const QString& relative) {
  QString rel = QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (rel.isEmpty() || QDir::isAbsolutePath(rel) || (rel.size() > 1 && rel[1] == QLatin1Char(':'))) return QString();
  const QString root = QDir::cleanPath(QFileInfo(base).absoluteFilePath());
  const QString joined = QDir::cleanPath(root + QLatin1Char('/') + rel);
  if (!isBelow(joined, root) || joined == root) return QString();
  // Only a link below the root can lead out of it; most paths have none,
  // and canvases check paths for every frame they draw.
  bool linked = false;
  for (qsizetype at = root.size(); !linked && at >= 0;) {
    at = joined.indexOf(QLatin1Char('/'), at + 1);
    linked = QFileInfo(at < 0 ? joined : joined.left(at)).isSymLink();
  }
  if (!linked) return joined;
  const QString realRoot = realPath(root);
  const QString real = realPath(joined);
  if (realRoot.isEmpty() || real.isEmpty() || !isBelow(real, realRoot)) return QString();
  return joined;
}

bool IsPlainName(const QString& name) {
  return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// Canvases draw thumbnails again and again: each refused path is told once.
void ReportRefusedPath(const QString& path, const QString& source) {
  static QSet<QString> told;
  if (told.contains(source + QChar(0) + path)) return;
  told.insert(source + QChar(0) + path);
  prompts().message(MsgType::Error, QStringLiteral("Ungültiger Pfad"),
                    QStringLiteral("Der Pfad \"%1\" in \"%2\" führt aus seinem Ordner hinaus und wird nicht verwendet.")
                        .arg(path, source));
}
