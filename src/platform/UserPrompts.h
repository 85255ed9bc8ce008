#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

// Everything the program asks of the person at the screen goes through this
// seam: message boxes, input dialogs, pickers, the clipboard and the cursor.
// The GUI installs an implementation on real dialogs, tests install a
// scripted one, so core code never touches a widget.

enum class MsgType { Information, Warning, Error, Confirmation };

enum MsgButton : unsigned {
  mbNone = 0,
  mbOk = 1u << 0,
  mbCancel = 1u << 1,
  mbYes = 1u << 2,
  mbNo = 1u << 3,
  mbAbort = 1u << 4,
  mbRetry = 1u << 5,
  mbIgnore = 1u << 6,
};
using MsgButtons = unsigned;

// The cursor kinds of SetAppCursor: default, hourglass, application
// starting (arrow with hourglass), hand.
enum class AppCursor { Default = 0, Hourglass = 1, AppStart = 2, Hand = 3 };

class UserPrompts {
 public:
  virtual ~UserPrompts() = default;

  // `title` is the main instruction line, `text` the body. Line breaks in
  // `text` may be written as "\r", "\n" or "\r\n". Returns the button chosen.
  virtual MsgButton message(MsgType type, const QString& title, const QString& text,
                            MsgButtons buttons = mbOk, MsgButton defaultButton = mbOk) = 0;

  // An empty optional means the person cancelled.
  virtual std::optional<QString> inputString(const QString& caption, const QString& prompt,
                                             const QString& text, bool password = false) = 0;
  virtual std::optional<int> inputCombo(const QString& caption, const QString& prompt,
                                        const QStringList& items) = 0;
  virtual std::optional<QString> inputMemo(const QString& caption, const QString& prompt,
                                           const QString& text, bool wordWrap) = 0;
  // Left, top, width and height of a frame in pixels.
  virtual std::optional<QRect> inputFramePix(const QString& caption, const QString& prompt,
                                             const QRect& frame) = 0;

  // Empty text means the person cancelled.
  virtual QString selectFolder(const QString& title, const QString& startDir) = 0;
  virtual QString openFile(const QString& title, const QString& startDir, const QString& filter) = 0;
  // Several files at once, in the order the person chose them; without a
  // dialog of its own, one file.
  virtual QStringList openFiles(const QString& title, const QString& startDir, const QString& filter) {
    const QString file = openFile(title, startDir, filter);
    return file.isEmpty() ? QStringList() : QStringList{file};
  }
  virtual QString saveFile(const QString& title, const QString& startDir, const QString& filter) = 0;

  virtual void setClipboard(const QString& text) = 0;
  // Whether text put on the clipboard reaches the user; messages that say
  // so leave it out where it does not (the command line).
  virtual bool hasClipboard() const { return true; }
  virtual void setCursor(AppCursor cursor) = 0;
};

// Sets the mouse cursor of the whole program: 0 default, 1 hourglass,
// 2 application starting, 3 hand; other kinds change nothing.
void SetAppCursor(int kind);

// The installed implementation. Installing does not transfer ownership.
UserPrompts& prompts();
void installPrompts(UserPrompts* implementation);
