#pragma once

#include <QString>
#include <span>

// A slide transition: its id, its German name, and its code in the notation
// of the slider script the page plays with.
struct TSlideTransition {
  const char* Id;
  const char16_t* Name;
  const char* Code;
};

// The 22 transitions in the order the dialog offers them; the first
// ("benutzerdefiniert") stands for a code the user types.
std::span<const TSlideTransition> SlideTransitions();
// The code of the transition `id`; empty for an unknown id.
QString SlideTransitionCode(const QString& id);
