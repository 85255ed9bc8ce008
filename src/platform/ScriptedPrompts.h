#pragma once

#include <QCoreApplication>
#include <QList>
#include <QThread>
#include <deque>

#include "platform/UserPrompts.h"

// A UserPrompts that answers from a script and records what was asked, so
// tests can check the exact titles and texts the program shows.
class ScriptedPrompts : public UserPrompts {
 public:
  enum class Kind { Message, InputString, InputCombo, InputMemo, InputFramePix, SelectFolder, OpenFile, SaveFile };

  struct Record {
    Kind kind;
    MsgType type;  // meaningful for messages only
    QString title;
    QString text;  // for file dialogs their filter
    QString proposal;  // what an input dialog offered
    // Whether the question was asked on the user-interface thread, where
    // dialogs belong.
    bool onUiThread = QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
  };

  // One prepared answer; an empty optional answers "cancel". A message takes
  // the next answer only when that is a button, any other prompt only when
  // it is not, so a script lists just the answers that matter.
  struct Answer {
    std::optional<MsgButton> button;
    std::optional<QString> text;
    std::optional<int> index;
    std::optional<QRect> rect;
  };

  void answerButton(MsgButton button) { answers.push_back({button, {}, {}, {}}); }
  void answerText(std::optional<QString> text) { answers.push_back({{}, std::move(text), {}, {}}); }
  void answerIndex(std::optional<int> index) { answers.push_back({{}, {}, index, {}}); }
  void answerRect(std::optional<QRect> rect) { answers.push_back({{}, {}, {}, rect}); }

  QList<Record> records;
  QString clipboard;
  AppCursor cursor = AppCursor::Default;

  QList<Record> messages() const;
  void clear();

  MsgButton message(MsgType type, const QString& title, const QString& text, MsgButtons buttons,
                    MsgButton defaultButton) override;
  std::optional<QString> inputString(const QString& caption, const QString& prompt, const QString& text,
                                     bool password) override;
  std::optional<int> inputCombo(const QString& caption, const QString& prompt, const QStringList& items) override;
  std::optional<QString> inputMemo(const QString& caption, const QString& prompt, const QString& text,
                                   bool wordWrap) override;
  std::optional<QRect> inputFramePix(const QString& caption, const QString& prompt, const QRect& frame) override;
  QString selectFolder(const QString& title, const QString& startDir) override;
  QString openFile(const QString& title, const QString& startDir, const QString& filter) override;
  QString saveFile(const QString& title, const QString& startDir, const QString& filter) override;
  void setClipboard(const QString& text) override { clipboard = text; }
  void setCursor(AppCursor c) override { cursor = c; }

 private:
  std::optional<Answer> next(bool forMessage);
  QString nextPath(Kind kind, const QString& title, const QString& filter = QString());

  std::deque<Answer> answers;
};
