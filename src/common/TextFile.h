#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>
#include <optional>

// Reading and writing the program's text files.

// Replaces `path` with `bytes` through a temporary file in the same folder,
// so a crash or a full disk leaves the previous file as it was. A link at
// `path` is replaced by the file, never written through. With
// `permissions` the new file gets exactly those permissions.
// Returns false and sets `error` (when given) if anything failed.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                     std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// Makes the names in a folder (new files, renames) last through a crash.
bool SyncFolder(const QString& folder);

// Told of every file a batch puts in place, just before: its target and
// the written file that takes the target's name, as it stands then.
void SetBatchReplacedHook(std::function<void(const QString& target, const QString& written)> hook);

// Many files replaced at once (every list when a project opens): while a
// batch lives, WriteFileAtomic writes each file completely beside its
// target and has the disk start on it, and Commit waits until each of them
// is on the disk, renames them all into place and syncs their folders. No
// file is replaced by one that is not on the disk. Only the batch's own
// files are waited for: a sync of the whole file system would wait for
// every other program's unwritten data as well. Files not committed are
// removed with the batch. One batch at a time on a thread; other threads
// are not affected by it.
class TWriteBatch {
 public:
  TWriteBatch();
  ~TWriteBatch();
  TWriteBatch(const TWriteBatch&) = delete;
  TWriteBatch& operator=(const TWriteBatch&) = delete;
  // False when a file could not take its place; `error` says which.
  bool Commit(QString* error = nullptr);
  // Whether a batch lives on this thread.
  static bool Open();
};

// Where the file system cannot make unnamed files, an atomic write goes
// through "<name>.XXXXXX" beside the target; a crash leaves it behind.
bool IsSaveTemporary(const QString& fileName);
// Removes such left-overs of the program's own files (lists, pages,
// property files, mail-update files) that are older than this process from
// `folder` and, with `subFolders`, from its sub-folders one level down.
void RemoveStaleSaveTemporaries(const QString& folder, bool subFolders);

// Reads a whole text file: UTF-8 or UTF-16 when it starts with the matching
// byte-order mark, otherwise Windows-1252. Returns false and sets `error` to
// a German description when the file cannot be read.
bool ReadTextFile(const QString& path, QString& text, QString* error = nullptr);

// Windows-1252, the code page of every page and text file the program writes.
QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);

// Windows-1252 for pages: a character outside the code page is written as
// an HTML numeric character reference ("&#8364;" style) instead of a '?'.
QByteArray ToAnsiPage(const QString& text);
