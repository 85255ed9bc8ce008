/*
 * Declares the Qt implementation of UserPrompts. Its overrides are called through the UserPrompts
 * interface.
 */
#pragma once

#include "platform/UserPrompts.h"

// The UserPrompts of the running program: Qt message boxes, input dialogs,
// file dialogs, the system clipboard and the override cursor.
class QtUserPrompts : public UserPrompts {
 public:
  // If no mapped button was clicked, returns mbCancel when it was offered and defaultButton
  // otherwise. A call with no buttons shows OK alone.
  MsgButton message(MsgType type, const QString& title, const QString& text, MsgButtons buttons,
                    MsgButton defaultButton) override;
  std::optional<QString> inputString(const QString& caption, const QString& prompt, const QString& text,
                                     bool password) override;
  std::optional<int> inputCombo(const QString& caption, const QString& prompt,
                                const QStringList& items) override;
  std::optional<QString> inputMemo(const QString& caption, const QString& prompt, const QString& text,
                                   bool wordWrap) override;
  std::optional<QRect> inputFramePix(const QString& caption, const QString& prompt, const QRect& frame) override;
  QString selectFolder(const QString& title, const QString& startDir) override;
  QString openFile(const QString& title, const QString& startDir, const QString& filter) override;
  QStringList openFiles(const QString& title, const QString& startDir, const QString& filter) override;
  QString saveFile(const QString& title, const QString& startDir, const QString& filter) override;
  // Empty text clears the clipboard.
  void setClipboard(const QString& text) override;
  void setCursor(AppCursor cursor) override;
};
