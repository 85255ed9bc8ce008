#pragma once

#include <QString>

// ZIP archives of folders (Deflate), through libzip.

// Writes the contents of `folder` (paths relative to it) into `archive`,
// replacing it only once the new archive is complete. False with `error`
// set on failure; no partial archive is left under the final name.
bool ZipFolderContents(const QString& folder, const QString& archive, QString* error);

// The most an archive may hold unpacked.
inline constexpr unsigned long long MaxUnpackedBytes = 64ULL * 1024 * 1024 * 1024;

// Extracts every entry of `archive` into `targetFolder`, creating folders
// and replacing files of the same name. Refused before anything is written:
// an entry that would land outside the target (an absolute path or ".."),
// and an archive whose declared sizes exceed the free space,
// MaxUnpackedBytes or 500 times the archive's own size (plus 64 MB). Entries are streamed to disk; one that holds more or
// less than it declares is damaged. False with `error` (German, naming the
// entry) set on failure.
bool UnzipInto(const QString& archive, const QString& targetFolder, QString* error);
