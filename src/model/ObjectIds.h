#pragma once

class TFileListMan;

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// Helpers for copies of a display object under a new identifier. An object's
// identifier is the run of digits at the end of its folder name ("text123").

// The identifier of a folder name, empty when it ends in no digits.
QString FolderId(const QString& folderName);

// How the names of a field folder change with its identifier: the folder's
// own name and every file name that carries the old identifier as a number
// of its own ("text123.htm", "bg123.jpg"). Only these names and the record's
// "fileId" change; the same digits anywhere else in a page stay.
struct TIdChange {
  QString OldId;
  QString NewId;
  QString NewFolder;                     // the folder's name after the change
  QList<QPair<QString, QString>> Names;  // old and new, longest first

  // `text` with every old name replaced where it stands as a whole name,
  // and every "fileId" of a changed identifier, in one pass over the text
  // however many names change.
  QString Apply(const QString& text) const;
  // Renames what `other` renames too (the objects copied inside a folder).
  void Include(const TIdChange& other);

 private:
  friend TIdChange IdChangeOf(const QString&, const QString&, const QString&);
  void index(const QString& from, const QString& to);
  QString applyToNames(const QString& text) const;
  QString applyToFileIds(const QString& text) const;

  QHash<QString, QString> FPlainNames;        // names of name characters only, found by a lookup
  QList<QPair<QString, QString>> FOtherNames;  // the rare rest, longest first
  QHash<QString, QString> FIds;               // old identifier, new identifier
};

// The change for the folder `folderPath` (as it is now) that gets the name
// `newFolderName` and the identifier `newId`.
TIdChange IdChangeOf(const QString& folderPath, const QString& newFolderName, const QString& newId);

// Renames the files of `folder` as the change says. False when a rename failed.
bool RenameFilesId(const QString& folder, const TIdChange& change);

// Applies the change to the text of every page (.htm) and property file
// (.prop) in `folder`, keeping each file's encoding. False when one could
// not be read or written.
bool ReplaceIdInPages(const QString& folder, const TIdChange& change);

// Registers every file of the media sub-folder `folderName` except the
// thumbnail cache as new in the file list.
void RegisterFolderFilesNew(TFileListMan* files, const QString& mediaDir, const QString& folderName);
