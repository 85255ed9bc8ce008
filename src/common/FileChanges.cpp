#include "common/FileChanges.h"

#include <utility>

namespace {

// A plain pointer: it may still be asked for while the program's statics
// are destroyed.
thread_local TChangeListener* listening = nullptr;

}  // namespace

TChangeListener* SetChangeListener(TChangeListener* listener) { return std::exchange(listening, listener); }

TChangeListener* CurrentChangeListener() { return listening; }

void NoteChanging(const QString& path) {
  if (listening) listening->Changing(path);
}
