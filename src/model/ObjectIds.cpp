/*
 * Works out how a field folder's names change with a new identifier, then applies that to the file
 * names on disk and to the text of its pages and property files. TIdChange keeps its name pairs
 * longest first. It splits them into a hash for names made only of name characters and a short
 * list for the rest, so that one scan of a page replaces all plain names by lookup. "fileId"
 * values are swapped in a separate pass.
 */
#include "model/ObjectIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/FileOps.h"
#include "common/TextFile.h"
#include "model/FileListManager.h"

namespace {

// A name stands on its own when no name character touches it.
QRegularExpression wholeName(const QString& name) {
  // Lookarounds rather than word boundaries, because '.', '_' and '-' count as name characters:
  // "a123" does not match inside "a123.bak".
  return QRegularExpression(QStringLiteral("(?<![A-Za-z0-9._-])") + QRegularExpression::escape(name) +
                            QStringLiteral("(?![A-Za-z0-9._-])"));
}

// Only digits bound the match: id "12" is found in "bg12.jpg" but not in "bg123.jpg" or "x112".
QRegularExpression idNumber(const QString& id) {
  return QRegularExpression(QStringLiteral("(?<![0-9])") + QRegularExpression::escape(id) +
                            QStringLiteral("(?![0-9])"));
}

}  // namespace

QString FolderId(const QString& folderName) {
  static const QRegularExpression trailingDigits(QStringLiteral("([0-9]+)$"));
  return trailingDigits.match(folderName).captured(1);
}

namespace {

bool isNameCharacter(QChar c) {
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
         (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('_') ||
         c == QLatin1Char('-');
}

bool longerFirst(const QPair<QString, QString>& a, const QPair<QString, QString>& b) {
  return a.first.size() > b.first.size();
}

}  // namespace

void TIdChange::index(const QString& from, const QString& to) {
  // A name made of name characters alone can only ever be a whole run, so an exact lookup finds
  // it; the rest need a regular expression.
  if (std::all_of(from.cbegin(), from.cend(), isNameCharacter))
    FPlainNames.insert(from, to);
  else
    FOtherNames.append({from, to});
}

// A name stands on its own when no name character touches it: among the
// runs of name characters, the whole run.
QString TIdChange::applyToNames(const QString& text) const {
  QString result;
  result.reserve(text.size());
  // Each maximal run of name characters is looked up whole. In "src=text123/bg123.jpg" the runs
  // are "text123" and "bg123.jpg", and each is replaced if it is a key. Other characters are
  // copied one by one.
  for (qsizetype i = 0; i < text.size();) {
    qsizetype end = i;
    while (end < text.size() && isNameCharacter(text[end])) ++end;
    if (end == i) {
      result += text[i++];
      continue;
    }
    const QString run = text.mid(i, end - i);
    result += FPlainNames.value(run, run);
    i = end;
  }
  // Names with other characters are handled after the lookup pass, longest first, with one regex
  // replacement each over the already renamed text.
  for (const auto& [from, to] : FOtherNames) result.replace(wholeName(from), to);
  return result;
}

QString TIdChange::applyToFileIds(const QString& text) const {
  static const QString key = QStringLiteral("\"fileId\":\"");
  QString result = text;
  // Each "fileId" value is looked up whole and replaced in place. The search resumes just past the
  // key, so a value of a different length does not matter. A value with no closing quote ends the
  // pass.
  for (qsizetype at = result.indexOf(key); at >= 0; at = result.indexOf(key, at + 1)) {
    const qsizetype start = at + key.size();
    const qsizetype end = result.indexOf(QLatin1Char('"'), start);
    if (end < 0) break;
    const auto id = FIds.constFind(result.mid(start, end - start));
    if (id != FIds.cend()) result.replace(start, end - start, *id);
  }
  return result;
}

QString TIdChange::Apply(const QString& text) const {
  // Passes with nothing to change are skipped, so an empty change returns the text unchanged.
  const QString named = FPlainNames.isEmpty() && FOtherNames.isEmpty() ? text : applyToNames(text);
  return FIds.isEmpty() ? named : applyToFileIds(named);
}

void TIdChange::Include(const TIdChange& other) {
  Names += other.Names;
  std::sort(Names.begin(), Names.end(), longerFirst);
  FPlainNames.insert(other.FPlainNames);
  FOtherNames += other.FOtherNames;
  std::sort(FOtherNames.begin(), FOtherNames.end(), longerFirst);
  FIds.insert(other.FIds);
}

TIdChange IdChangeOf(const QString& folderPath, const QString& newFolderName, const QString& newId) {
  TIdChange change;
  const QString folderName = QFileInfo(folderPath).fileName();
  change.OldId = FolderId(folderName);
  change.NewId = newId;
  change.NewFolder = newFolderName;
  if (folderName != newFolderName) change.Names.append({folderName, newFolderName});
  if (!change.OldId.isEmpty()) {
    change.FIds.insert(change.OldId, newId);
    const QRegularExpression id = idNumber(change.OldId);
    // For folder "text123" and new id "456": "text123.htm" becomes "text456.htm" and "bg123.jpg"
    // becomes "bg456.jpg", while "bg1234.jpg" keeps its name.
    for (const QString& name : QDir(folderPath).entryList(QDir::Files))
      if (name.contains(id)) change.Names.append({name, QString(name).replace(id, newId)});
  }
  std::sort(change.Names.begin(), change.Names.end(), longerFirst);
  for (const auto& [from, to] : std::as_const(change.Names)) change.index(from, to);
  return change;
}

bool RenameFilesId(const QString& folder, const TIdChange& change) {
  bool ok = true;
  QDir dir(folder);
  for (const auto& [from, to] : change.Names) {
    // The pair for the folder's own name is no file inside it, so it is skipped here, as is any
    // name not present.
    if (!QFileInfo(dir.filePath(from)).isFile()) continue;
    NoteChanging(dir.filePath(from));
    NoteChanging(dir.filePath(to));
    // The rename comes before && so that one failure does not stop the remaining renames.
    ok = dir.rename(from, to) && ok;
  }
  return ok;
}

bool ReplaceIdInPages(const QString& folder, const TIdChange& change) {
  bool ok = true;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*.htm"), QStringLiteral("*.prop")}, QDir::Files)) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
      ok = false;
      continue;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // A UTF-8 byte order mark decides the encoding. The text is written back in the same encoding,
    // with the mark again, and an unchanged file is not rewritten.
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
    const QString text = utf8 ? QString::fromUtf8(bytes.mid(3)) : FromAnsi(bytes);
    const QString changed = change.Apply(text);
    if (changed == text) continue;
    ok = WriteFileAtomic(file.fileName(), utf8 ? "\xEF\xBB\xBF" + changed.toUtf8() : ToAnsiPage(changed)) && ok;
  }
  return ok;
}

void RegisterFolderFilesNew(TFileListMan* files, const QString& mediaDir, const QString& folderName) {
  if (!files) return;
  const QDir media(mediaDir);
  QDir folder(media.filePath(folderName));
  for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
    if (name != QStringLiteral("thumb.bmp")) files->SetNew(folderName + QLatin1Char('/') + name, false);
}
