#pragma once

#include <QString>
#include <QStringList>

#include "common/JsonHelper.h"

class TFileListMan;
struct TProjectFolders;

// The files of a field: its folder "<prefix><id>" in the media folder and
// every file in it, kept in step with the project's file list.

// A new field id: the current Unix seconds, moved on until no folder of
// that prefix exists in `mediaDir`, and never the same twice in one run.
QString NewFieldId(const QString& mediaDir, const QString& prefix);

// The property record as the last line of a page: compact JSON with '>'
// escaped, so no text of the field can end the comment early.
template <qvn::json::Record T>
QString PageRecordJson(const T& record) {
  return TMyJSON::ToJson(record).replace(QLatin1Char('>'), QLatin1String("\\u003E"));
}

// A file of the field was written: it is sent again by the next publishing.
void RegisterRewritten(TFileListMan* files, const QString& relativeFile, bool mailUpdate);
// A whole field folder of the media folder goes, its files told to the file
// list; a name that is not a plain folder name removes nothing.
void RemoveFieldFolder(const TProjectFolders& project, const QString& folder, bool mailUpdate);

// The full path of a file given relative to the project's media folder
// `mediaDir`; empty, and the user told, when it leads out of it.
QString MediaFile(const QString& mediaDir, const QString& relativeFile);

// Copies `source` to media folder + `relativeTarget`; true on success.
bool CopyIntoMedia(const QString& mediaDir, const QString& source, const QString& relativeTarget);
// Deletes media folder + `relativeFile` and registers the removal with the
// project's file list.
void RemoveFromMedia(const TProjectFolders& project, const QString& relativeFile, bool mailUpdate);

// The text of a mail-update text file: lines in Windows-1252 with CR LF.
bool WriteTextFile(const QString& path, const QString& text);

// The mail-update script that every text-like field puts beside its page.
const QStringList& PhpScriptLines();
bool WritePhpFile(const QString& path);
