/*
 * Shows message boxes, input dialogs and file dialogs, and sets the clipboard and the override
 * cursor. Message boxes and file dialogs are parented by dialogParent, which takes the active
 * window. Failing that, it restores and raises a modal widget, the start centre or the first
 * visible top-level window. message maps the MsgType to an icon and the button flags to standard
 * buttons through buttonMap, then maps the clicked button back the same way. The input calls
 * convert the prompt's line breaks with DisplayLineBreaks and pass it to dialog helpers.
 */
#include "shell/QtUserPrompts.h"

#include "controls/InputDialogs.h"
#include "common/TextCodes.h"
#include "shell/StartCenter.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon iconOf(MsgType type) {
  switch (type) {
    case MsgType::Information: return QMessageBox::Information;
    case MsgType::Warning: return QMessageBox::Warning;
    case MsgType::Error: return QMessageBox::Critical;
    case MsgType::Confirmation: return QMessageBox::Question;
  }
  // Reached only for a value outside the four enumerators, such as a value cast from an int.
  return QMessageBox::NoIcon;
}

// Its order is the order in which message adds the buttons. Each MsgButton appears once, so the
// reverse lookup after exec gives one answer.
constexpr std::pair<MsgButton, QMessageBox::StandardButton> buttonMap[] = {
    {mbOk, QMessageBox::Ok},       {mbCancel, QMessageBox::Cancel}, {mbYes, QMessageBox::Yes},
    {mbNo, QMessageBox::No},       {mbAbort, QMessageBox::Abort},   {mbRetry, QMessageBox::Retry},
    {mbIgnore, QMessageBox::Ignore},
};

// A box asks over the window the user works in. Where none of the
// program's windows is in front (a long upload ran while the user was
// elsewhere), the main window comes to the front first, so the question
// is seen and belongs to it.
QWidget* inBackground() {
  // A modal dialog that is already open wins, so a new box stacks over it rather than behind it.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* found = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Only shown top-level windows count; tool windows, popups and hidden forms are skipped.
    if (window->windowType() != Qt::Window || window->isHidden()) continue;
    if (qobject_cast<TStartCenterForm*>(window)) return window;
    if (!found) found = window;
  }
  return found;
}

// Returns nullptr only when no window is visible; the dialog then opens without a parent.
QWidget* dialogParent() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  QWidget* window = inBackground();
  if (!window) return nullptr;
  // Back from the task bar as it was left, maximised or not.
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace

// Blocks until the box closes and returns the MsgButton whose standard button was clicked.
MsgButton QtUserPrompts::message(MsgType type, const QString& title, const QString& text,
                                 MsgButtons buttons, MsgButton defaultButton) {
  QMessageBox box(dialogParent());
  box.setWindowTitle(QStringLiteral("Quorvan"));
  box.setIcon(iconOf(type));
  // With a title, the title becomes the bold main text and the message goes below it as
  // informative text. The title is HTML-escaped, so characters such as < show as typed.
  if (title.isEmpty()) {
    box.setText(DisplayLineBreaks(text));
  } else {
    box.setText(QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped()));
    box.setInformativeText(DisplayLineBreaks(text));
  }
  for (const auto& [ours, qt] : buttonMap) {
    if (!(buttons & ours)) continue;
    box.addButton(qt);
    if (ours == defaultButton) box.setDefaultButton(qt);
  }
  // If no flag matched, the box still offers OK; otherwise exec would show a box without buttons.
  if (box.buttons().isEmpty()) box.addButton(QMessageBox::Ok);
  // Pushes an arrow on top of any hourglass set through setCursor, so the user can aim at the
  // buttons. The restore right after exec pops only this arrow.
  QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  QGuiApplication::restoreOverrideCursor();
  const auto clicked = box.standardButton(box.clickedButton());
  for (const auto& [ours, qt] : buttonMap)
    if (qt == clicked) return ours;
  // Used when the clicked button maps to nothing in buttonMap. For example, with mbYes|mbCancel
  // offered the result is mbCancel; with mbYes|mbNo it is defaultButton.
  return buttons & mbCancel ? mbCancel : defaultButton;
}

std::optional<QString> QtUserPrompts::inputString(const QString& caption, const QString& prompt,
                                                  const QString& text, bool password) {
  return InputStringDlg(caption, DisplayLineBreaks(prompt), text, password);
}

std::optional<int> QtUserPrompts::inputCombo(const QString& caption, const QString& prompt,
                                             const QStringList& items) {
  return InputComboDlg(caption, DisplayLineBreaks(prompt), items);
}

std::optional<QString> QtUserPrompts::inputMemo(const QString& caption, const QString& prompt, const QString& text,
                                                bool wordWrap) {
  return InputMemoDlg(caption, DisplayLineBreaks(prompt), text, wordWrap);
}

std::optional<QRect> QtUserPrompts::inputFramePix(const QString& caption, const QString& prompt,
                                                  const QRect& frame) {
  return InputFramePixDlg(caption, DisplayLineBreaks(prompt), frame);
}

QString QtUserPrompts::selectFolder(const QString& title, const QString& startDir) {
  return QFileDialog::getExistingDirectory(dialogParent(), title, startDir);
}

QStringList QtUserPrompts::openFiles(const QString& title, const QString& startDir, const QString& filter) {
  return QFileDialog::getOpenFileNames(dialogParent(), title, startDir, filter);
}

QString QtUserPrompts::openFile(const QString& title, const QString& startDir, const QString& filter) {
  return QFileDialog::getOpenFileName(dialogParent(), title, startDir, filter);
}

QString QtUserPrompts::saveFile(const QString& title, const QString& startDir, const QString& filter) {
  return QFileDialog::getSaveFileName(dialogParent(), title, startDir, filter);
}

// Empty text clears the clipboard rather than putting an empty string on it.
void QtUserPrompts::setClipboard(const QString& text) {
  if (text.isEmpty())
    QGuiApplication::clipboard()->clear();
  else
    QGuiApplication::clipboard()->setText(text);
}

void QtUserPrompts::setCursor(AppCursor cursor) {
  Qt::CursorShape shape;
  switch (cursor) {
    // Pops every override cursor, including ones stacked elsewhere, so one Default call ends any
    // busy state.
    case AppCursor::Default:
      while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
      return;
    case AppCursor::Hourglass: shape = Qt::WaitCursor; break;
    case AppCursor::AppStart: shape = Qt::BusyCursor; break;
    case AppCursor::Hand: shape = Qt::PointingHandCursor; break;
    // Any other cursor value leaves the current cursor unchanged.
    default: return;
  }
  // Replaces the top override rather than pushing a second one. An hourglass followed by a hand
  // therefore still needs only one restore.
  if (QGuiApplication::overrideCursor())
    QGuiApplication::changeOverrideCursor(shape);
  else
    QGuiApplication::setOverrideCursor(shape);
}
