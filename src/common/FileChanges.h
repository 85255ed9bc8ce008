#pragma once

#include <QString>
#include <functional>

// Before an operation of the file layer (FileOps, WriteFileAtomic)
// changes, replaces, creates or removes anything, it tells the hook of the
// calling thread the path: a file, or a folder whose whole content may
// change. The undo history of
// the open project listens so and learns exactly what an action touched.
// Code that changes a project's files by other means tells it itself.
using ChangingHook = std::function<void(const QString& path)>;
// Sets the calling thread's hook and returns the one it replaces.
ChangingHook SetChangingHook(ChangingHook hook);
void NoteChanging(const QString& path);
