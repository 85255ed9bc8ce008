/*
 * Keeps the installed UserPrompts in one pointer; prompts throws until installPrompts sets it, and
 * SetAppCursor forwards kinds 0 to 3.
 */
#include "platform/UserPrompts.h"

#include <stdexcept>

namespace {
UserPrompts* installed = nullptr;
}

UserPrompts& prompts() {
  if (!installed) throw std::logic_error("no UserPrompts implementation installed");
  return *installed;
}

void installPrompts(UserPrompts* implementation) { installed = implementation; }

void SetAppCursor(int kind) {
  if (kind >= 0 && kind <= 3) prompts().setCursor(static_cast<AppCursor>(kind));
}
