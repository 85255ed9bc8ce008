#pragma once

#include <QString>

// Before an operation of the file layer (FileOps, WriteFileAtomic)
// changes, replaces, creates or removes anything, it tells the listener of
// the calling thread the path: a file, or a folder whose whole content may
// change. The undo history of the open project listens so and learns
// exactly what an action touched. Code that changes a project's files by
// other means tells it itself.
class TChangeListener {
 public:
  virtual void Changing(const QString& path) = 0;

 protected:
  ~TChangeListener() = default;
};

// Sets the calling thread's listener (or none) and returns the one it
// replaces.
TChangeListener* SetChangeListener(TChangeListener* listener);
TChangeListener* CurrentChangeListener();
void NoteChanging(const QString& path);
