#pragma once

#include <functional>

#include "platform/UserPrompts.h"

// Runs `work` on the program's main thread and waits for it: dialogs, the
// clipboard and the project's managers belong to that thread, so a worker
// thread hands them its questions this way. On the main thread it simply runs.
void OnUiThread(const std::function<void()>& work);

// The installed prompts, reachable from any thread: every question is asked
// on the main thread and its answer handed back.
UserPrompts& UiThreadPrompts();
