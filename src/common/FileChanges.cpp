#include "common/FileChanges.h"

#include <utility>

namespace {

ChangingHook& changingHook() {
  thread_local ChangingHook hook;
  return hook;
}

}  // namespace

ChangingHook SetChangingHook(ChangingHook hook) { return std::exchange(changingHook(), std::move(hook)); }

void NoteChanging(const QString& path) {
  if (changingHook()) changingHook()(path);
}
