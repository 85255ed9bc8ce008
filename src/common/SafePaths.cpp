#include "common/SafePaths.h"

#include "common/AppContext.h"
#include "platform/UserPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sys/stat.h>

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

namespace {

// Whether the entry at `path` is itself a symbolic link (not followed).
bool isLink(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

// Canvases resolve names for every frame they draw: one lstat a part, and
// no more string work than the name needs.
QString PathInside(const QString& base, const QString& stored) {
  if (!IsStoredName(stored)) return QString();
  QString path = QDir::isAbsolutePath(base) ? QDir::cleanPath(base) : QDir::cleanPath(QFileInfo(base).absoluteFilePath());
  if (path.endsWith(QLatin1Char('/'))) path.chop(1);
  QString rel = QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (rel.endsWith(QLatin1Char('/'))) rel.chop(1);
  for (const QStringView part : QStringView(rel).split(QLatin1Char('/'))) {
    path += QLatin1Char('/');
    path += part;
    if (isLink(path)) return QString();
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
