#pragma once

#include "platform/UserPrompts.h"

#include <QStringList>
#include <deque>

// The command line's side of the questions the program asks. Messages go
// to stderr as "Title: text". A yes/no question takes a prepared answer,
// else yes with --yes (both unprinted), else it is printed and the run ends
// unanswered (exit status 2). Names
// and files the program asks for come from the command's arguments, in
// order; asking for more than were given ends the run (exit status 1: the
// reason was printed just before). Nothing waits for input.
class CliPrompts : public UserPrompts {
 public:
  // Thrown to end the run with an exit status.
  struct Stop {
    int status;
  };

  explicit CliPrompts(bool yes) : FYes(yes) {}

  void ProvideText(const QString& text) { FTexts.push_back(text); }
  void AnswerNextQuestion(MsgButton button) { FButtons.push_back(button); }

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
  void setClipboard(const QString&) override {}
  bool hasClipboard() const override { return false; }
  void setCursor(AppCursor) override {}

 private:
  QString NextText(const QString& asked);

  bool FYes;
  std::deque<QString> FTexts;
  std::deque<MsgButton> FButtons;
};

// A line on stderr.
void PrintError(const QString& text);
// Every line printed on stderr so far.
QStringList& PrintedErrors();
