/*
 * Turns names read from files into paths below a base folder and reports the names it refuses.
 * IsStoredName checks only the form of a name. PathInside then looks at each part below the base
 * on disk with lstat and refuses links. MediaPath and FieldFilePath apply this to the media
 * folder, while PlainNameIn joins a single name without looking at the disk.
 */
#include "common/SafePaths.h"

#include "platform/UserPrompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sys/stat.h>

bool IsStoredName(const QString& stored) {
  if (stored.isEmpty() || stored.contains(QChar(0))) return false;
  const auto separator = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
  QStringView rel(stored);
  // A leading separator, or ':' as the second character as in "C:x", marks an absolute or
  // drive-qualified name.
  if (separator(rel.front()) || (rel.size() > 1 && rel[1] == QLatin1Char(':'))) return false;
  if (separator(rel.back())) rel.chop(1);
  qsizetype start = 0;
  // The loop runs one step past the end so that the last part is checked too; "a//b" yields an
  // empty part and is refused.
  for (qsizetype i = 0; i <= rel.size(); ++i) {
    if (i < rel.size() && !separator(rel[i])) continue;
    const QStringView part = rel.sliced(start, i - start);
    if (part.isEmpty() || part == u"." || part == u"..") return false;
    start = i + 1;
  }
  return true;
}

// Canvases resolve names for every frame they draw: the path is encoded
// once, and each part below the base is looked at (one lstat each, links
// not followed) by ending the bytes after it.
QString PathInside(const QString& base, const QString& stored, qint64* modified) {
  if (!IsStoredName(stored)) return QString();
  QString path = QDir::isAbsolutePath(base) ? QDir::cleanPath(base) : QDir::cleanPath(QFileInfo(base).absoluteFilePath());
  if (path.endsWith(QLatin1Char('/'))) path.chop(1);
  QString rel = QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (rel.endsWith(QLatin1Char('/'))) rel.chop(1);
  QByteArray bytes = QFile::encodeName(path);
  // Only separators from `below` on are cut, so the base's own parts are never looked at; for
  // "a/b" the lstat calls see base/a, then base/a/b.
  const qsizetype below = bytes.size() + 1;
  bytes += '/';
  bytes += QFile::encodeName(rel);
  struct stat info {};
  for (qsizetype end = bytes.indexOf('/', below);; end = bytes.indexOf('/', end + 1)) {
    const bool last = end < 0;
    if (!last) bytes[end] = '\0';
    const bool found = ::lstat(bytes.constData(), &info) == 0;
    if (found && S_ISLNK(info.st_mode)) return QString();
    if (last) {
      // The stamp is in nanoseconds (seconds * 1000000000 + nanoseconds) and comes only from the
      // last lstat; a missing part higher up is not refused.
      if (modified) *modified = found ? qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec : -1;
      break;
    }
    // The separator is put back before the next search, so the path grows by one part per step.
    bytes[end] = '/';
  }
  return path + QLatin1Char('/') + rel;
}

QString MediaPath(const QString& mediaDir, const QString& stored, qint64* modified) {
  return mediaDir.isEmpty() ? QString() : PathInside(mediaDir, stored, modified);
}
QString FieldFilePath(const QString& mediaDir, const QString& folder, const QString& name) {
  return IsPlainName(name) ? MediaPath(mediaDir, folder + name) : QString();
}

bool IsPlainName(const QString& name) {
  return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString PlainNameIn(const QString& folder, const QString& name) {
  return IsPlainName(name) ? QDir(folder).filePath(name) : QString();
}

// Canvases draw thumbnails again and again: each refused path is told once.
void ReportRefusedPath(const QString& path, const QString& source) {
  static QSet<QString> told;
  // The NUL keeps pairs apart that would otherwise join to the same key, such as ("a", "bc") and
  // ("ab", "c"); the set lives for the whole process.
  if (told.contains(source + QChar(0) + path)) return;
  told.insert(source + QChar(0) + path);
  prompts().message(MsgType::Error, QStringLiteral("Ungültiger Pfad"),
                    QStringLiteral("Der Pfad \"%1\" in \"%2\" führt aus seinem Ordner hinaus und wird nicht verwendet.")
                        .arg(path, source));
}
