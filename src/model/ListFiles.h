#pragma once

#include "common/FileOps.h"
#include "common/JsonHelper.h"
#include "common/TextFile.h"

#include <QFileInfo>
#include <functional>
#include <optional>

// Reading and writing the project's list files for the managers.

// The media folder beside a project's content folder, with a final '/':
// what every stored media name is relative to.
QString MediaFolderBeside(const QString& contentDir);

// An unreadable list file: kept aside, so that the caller may start over
// with a new record, and the user told. In a folder of lists only looked
// at, nothing is kept and the user is told of the list in the project.
void KeepBrokenList(const QString& file);

// A command that only looks reads the project's lists (`project`) through
// a folder of its own (`looked`); empty for none.
void SetListsLookedAt(const QString& looked, const QString& project);

// A list file took new bytes: when it is one of the open project's, the
// project changed now (its event list keeps the time of the last change).
void NoteListChanged(const QString& file);

// What NoteListChanged calls: the open project's document dates its last
// change; without one (empty), nothing is dated.
void SetListChangeHook(std::function<void()> hook);

// Lists are rewritten from memory: one that another program changed since
// this one last read or wrote it would lose that change. Each list is
// remembered as it stood on disk then, and a write of lists goes ahead only
// when every one of them still stands so and the guard (the project's lock)
// agrees. Otherwise nothing is written, the user is told, and the lists
// are read anew.
void NoteListOnDisk(const QString& file);
bool ListWritesAllowed(const QStringList& files);
// The guard answers why writing must not go on, or nothing.
void SetListWriteGuard(std::function<QString()> guard);

// The lists in memory are no longer those on disk (another program changed
// them, or an action's lists could not be saved): the hook has the project
// read anew once the running action has ended.
void RequestListsReload();
void SetListsReloadHook(std::function<void()> hook);

// While one lives on a thread, list writes there do not date the project's
// last change: opening renews every list, and the file list's statuses
// are bookkeeping of publish runs, not edits.
class TUnstampedWrites {
 public:
  TUnstampedWrites();
  ~TUnstampedWrites();
  TUnstampedWrites(const TUnstampedWrites&) = delete;
  TUnstampedWrites& operator=(const TUnstampedWrites&) = delete;
};

// One change of the open project's lists. While one lives on a thread, a
// list of the project's content folder is not written at each step but
// once, when the outermost change ends, all lists in one sync: moving a
// frame saves its field, patches the frame and dates the project, and each
// list it touched is replaced once. Nested changes join the outer one.
// A change broken off by an exception writes nothing: the lists stay as
// they were before it.
class TListChange {
 public:
  TListChange();
  ~TListChange();
  TListChange(const TListChange&) = delete;
  TListChange& operator=(const TListChange&) = delete;
  // Ends the change now. False when a list of an outermost change could not
  // be written; then none of them was.
  bool End();

 private:
  bool FOpen = true;
  int FExceptions;
};

// The open project's content folder while one lives. Its lists are
// watched from the first read on, each as it was read or last written, so
// only the lists a command reads are looked at again. Once loading is over
// (it writes missing lists and copies them at once) a change holds them
// back.
class TWatchedListFolder {
 public:
  explicit TWatchedListFolder(const QString& folder);
  ~TWatchedListFolder();
  TWatchedListFolder(const TWatchedListFolder&) = delete;
  TWatchedListFolder& operator=(const TWatchedListFolder&) = delete;
  void HoldChanges();
};

// Keeps the list text for the end of the open change; false, keeping
// nothing, when there is none or the file is not one of the project's
// lists. `differs` tells whether the file on disk holds other bytes.
bool HoldListWrite(const QString& file, const QString& json, bool& differs);

// Writes the held lists now: before the lists are read from disk again,
// copied aside or closed. False, with the user told, when one could not be
// written: then none was, and none was deleted.
bool WriteHeldLists();

// Deletes a list file; inside a change, when the change ends, unless it
// is saved again before.
void RemoveListFile(const QString& file);
// The same for the copies of a list for the cells of a monitor wall,
// "<stem>_C_R.json" with column and row 1 to 16, on disk or held by the
// change. Only these names are looked for: a content folder holds a few
// thousand files, and this runs at every save of the list.
void RemoveWallCellLists(const QString& folder, const QString& stem);

// Writes a list record; a failure is reported and the previous file stays.
template <qvn::json::Record T>
bool SaveListFile(const QString& file, const T& record) {
  QString error;
  bool written = false;
  const QString json = TMyJSON::ToJson(record);
  if (bool differs = false; HoldListWrite(file, json, differs)) {
    if (differs) NoteListChanged(file);
    return true;
  }
  if (!ListWritesAllowed({file})) return false;
  // In a batch the list is noted from the file written for it.
  std::optional<TWriteBatch> batch;
  if (!TWriteBatch::Open()) batch.emplace();
  if (TMyJSON::WriteJsonFile(file, json, &error, std::nullopt, &written) && (!batch || batch->Commit(&error))) {
    if (written) NoteListChanged(file);
    return true;
  }
  ReportSaveFailure(file, error);
  return false;
}

// The record of a list file, or nothing when the file does not exist. A file
// that exists but cannot be read is kept as "<file>.broken" before the
// caller starts over with a new record, so nothing the user had is lost.
template <qvn::json::Record T>
std::optional<T> LoadListFile(const QString& file, const QString& caller) {
  if (!QFileInfo::exists(file)) return std::nullopt;
  // Noted before it is read: a list replaced while it is read is then
  // another than the one noted, and is not written over.
  NoteListOnDisk(file);
  auto record = TMyJSON::LoadObject<T>(file, caller, jskFile);
  if (!record) KeepBrokenList(file);
  return record;
}
