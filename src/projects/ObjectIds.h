#pragma once

#include <QString>

// Helpers for copies of a display object under a new identifier. An object's
// identifier is the run of digits at the end of its folder name ("text123").

// The identifier of a folder name, empty when it ends in no digits.
QString FolderId(const QString& folderName);

// Renames every file in `folder` whose name contains `oldId` so that it
// holds `newId` instead. False when a rename failed.
bool RenameFilesId(const QString& folder, const QString& oldId, const QString& newId);

// Replaces `oldId` by `newId` in the text of every page (.htm) and property
// file (.prop) in `folder`, keeping each file's encoding.
bool ReplaceIdInPages(const QString& folder, const QString& oldId, const QString& newId);

// Registers every file of the media sub-folder `folderName` except the
// thumbnail cache as new in the file list.
void RegisterFolderFilesNew(const QString& mediaDir, const QString& folderName);
