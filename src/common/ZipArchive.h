#pragma once

#include <QString>

// ZIP archives of folders (Deflate), through libzip.

// Writes the contents of `folder` (paths relative to it) into `archive`,
// replacing it only once the new archive is complete. False with `error`
// set on failure; no partial archive is left under the final name.
bool ZipFolderContents(const QString& folder, const QString& archive, QString* error);

// Extracts every entry of `archive` into `targetFolder`, creating folders
// and replacing files of the same name. An archive with an entry that would
// land outside the target (an absolute path or "..") is refused before
// anything is written. False with `error` set on failure.
bool UnzipInto(const QString& archive, const QString& targetFolder, QString* error);
