#include "common/SafePaths.h"

#include "common/AppContext.h"
#include "platform/UserPrompts.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

bool IsStoredName(const QString& stored) {
  if (stored.isEmpty() || stored.contains(QChar(0))) return false;
  QString rel = QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (rel.startsWith(QLatin1Char('/')) || (rel.size() > 1 && rel[1] == QLatin1Char(':'))) return false;
  if (rel.endsWith(QLatin1Char('/'))) rel.chop(1);
  const QStringList parts = rel.split(QLatin1Char('/'));
  for (const QString& part : parts)
    if (part.isEmpty() || part == QStringLiteral(".") || part == QStringLiteral("..")) return false;
  return true;
}

QString PathInside(const QString& base, const QString& stored) {
  if (!IsStoredName(stored)) return QString();
  const QString root = QDir::cleanPath(QFileInfo(base).absoluteFilePath());
  QString rel = QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (rel.endsWith(QLatin1Char('/'))) rel.chop(1);
  QString path = root;
  for (const QString& part : rel.split(QLatin1Char('/'))) {
    path += QLatin1Char('/') + part;
    // QFileInfo::isSymLink looks at the part itself, not where it leads.
    if (QFileInfo(path).isSymLink()) return QString();
  }
  return path;
}

QString MediaPath(const QString& stored) {
  const QString& media = appContext().MediaDir;
  return media.isEmpty() ? QString() : PathInside(media, stored);
}

QString FieldFilePath(const QString& folder, const QString& name) {
  return IsPlainName(name) ? MediaPath(folder + name) : QString();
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
