/*
 * Implements the scripted prompts: each prompt first appends a Record of what it was asked, then
 * takes the front of the answer queue through next. When nothing fitting is queued, the prompt
 * falls back to the caller's default button, an empty optional or an empty path. Because next only
 * takes an answer of the right sort, an answer of the other sort stays queued for a later prompt.
 * clear resets records, answers, clipboard and cursor between cases.
 */
#include "platform/ScriptedPrompts.h"

// Keeps only message boxes, in the order they were shown.
QList<ScriptedPrompts::Record> ScriptedPrompts::messages() const {
  QList<Record> result;
  for (const Record& r : records)
    if (r.kind == Kind::Message) result.append(r);
  return result;
}

void ScriptedPrompts::clear() {
  records.clear();
  answers.clear();
  clipboard.clear();
  cursor = AppCursor::Default;
}

// Example: with the queue [button Yes, text "a"], inputString finds a button at the front and gets
// nothing, which leaves Yes for the next message.
std::optional<ScriptedPrompts::Answer> ScriptedPrompts::next(bool forMessage) {
  if (answers.empty() || answers.front().button.has_value() != forMessage) return std::nullopt;
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

MsgButton ScriptedPrompts::message(MsgType type, const QString& title, const QString& text, MsgButtons,
                                   MsgButton defaultButton) {
  records.append({Kind::Message, type, title, text});
  const auto a = next(true);
  // next(true) only returns answers that carry a button, so the default button is used exactly
  // when the queue is empty or starts with a non-button answer.
  return a && a->button ? *a->button : defaultButton;
}

std::optional<QString> ScriptedPrompts::inputString(const QString& caption, const QString& prompt, const QString& text,
                                                    bool) {
  records.append({Kind::InputString, MsgType::Information, caption, prompt, text});
  const auto a = next(false);
  // Any non-button answer is used up here, even one holding only an index or a rectangle; without
  // text it reads as cancel, just like answerText with an empty optional.
  return a ? a->text : std::nullopt;
}

std::optional<int> ScriptedPrompts::inputCombo(const QString& caption, const QString& prompt, const QStringList&) {
  records.append({Kind::InputCombo, MsgType::Information, caption, prompt});
  const auto a = next(false);
  return a ? a->index : std::nullopt;
}

std::optional<QString> ScriptedPrompts::inputMemo(const QString& caption, const QString& prompt, const QString&, bool) {
  records.append({Kind::InputMemo, MsgType::Information, caption, prompt});
  const auto a = next(false);
  return a ? a->text : std::nullopt;
}

std::optional<QRect> ScriptedPrompts::inputFramePix(const QString& caption, const QString& prompt, const QRect&) {
  records.append({Kind::InputFramePix, MsgType::Information, caption, prompt});
  const auto a = next(false);
  return a ? a->rect : std::nullopt;
}

// The filter is kept in the record's text field, which holds the filter for file dialogs; a
// missing or cancelled text gives an empty path, which UserPrompts treats as cancel.
QString ScriptedPrompts::nextPath(Kind kind, const QString& title, const QString& filter) {
  records.append({kind, MsgType::Information, title, filter});
  const auto a = next(false);
  return a && a->text ? *a->text : QString();
}

QString ScriptedPrompts::selectFolder(const QString& title, const QString&) {
  return nextPath(Kind::SelectFolder, title);
}

QString ScriptedPrompts::openFile(const QString& title, const QString&, const QString& filter) {
  return nextPath(Kind::OpenFile, title, filter);
}

QString ScriptedPrompts::saveFile(const QString& title, const QString&, const QString& filter) {
  return nextPath(Kind::SaveFile, title, filter);
}
