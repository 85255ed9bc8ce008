/*
 * Answers the program's questions on the command line and records every line written to stderr.
 * Text answers are consumed in queue order, each exactly once. Questions that cannot be answered
 * end the run by throwing Stop.
 */
#include "cli/CliPrompts.h"

#include "common/TextCodes.h"

#include <QFileInfo>
#include <QRect>
#include <cstdio>

// Function-local static, shared by every caller. A caller can compare its size before and after a
// step to collect that step's errors.
QStringList& PrintedErrors() {
  static QStringList printed;
  return printed;
}

void PrintError(const QString& text) {
  PrintedErrors().append(text);
  std::fputs(text.toLocal8Bit().constData(), stderr);
  std::fputc('\n', stderr);
}

// A question that the command or --yes answers is not printed: nobody is
// there to read it.
MsgButton CliPrompts::message(MsgType, const QString& title, const QString& text, MsgButtons buttons, MsgButton) {
  // Collapses a multi-line message into one stderr line.
  const QString body = DisplayLineBreaks(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
  const QString line = title.isEmpty() ? body : title + QStringLiteral(": ") + body;
  // Any of Yes, No or Cancel makes it a question. Anything else is a notice that is printed.
  const bool question = buttons & (mbYes | mbNo | mbCancel);
  if (!question) {
    PrintError(line);
    // Returns Ok if Ok is offered, else the offered buttons themselves.
    return buttons & mbOk ? mbOk : MsgButton(buttons);
  }
  // Answers queued by the command take precedence over --yes.
  if (!FButtons.empty()) {
    const MsgButton answer = FButtons.front();
    FButtons.pop_front();
    return answer;
  }
  // With --yes the answer is Yes if it is offered, else Ok, even for a Yes-less question.
  if (FYes) return buttons & mbYes ? mbYes : mbOk;
  PrintError(line);
  PrintError(QStringLiteral("Diese Frage beantwortet --yes; ohne es wurde nichts geändert."));
  throw Stop{2};
}

QString CliPrompts::NextText(const QString& asked) {
  if (FTexts.empty()) {
    PrintError(asked);
    throw Stop{1};
  }
  QString text = FTexts.front();
  FTexts.pop_front();
  return text;
}

std::optional<QString> CliPrompts::inputString(const QString& caption, const QString& prompt, const QString&, bool) {
  return NextText(caption + QStringLiteral(": ") + prompt);
}

std::optional<int> CliPrompts::inputCombo(const QString& caption, const QString& prompt, const QStringList& items) {
  const QString chosen = NextText(caption + QStringLiteral(": ") + prompt);
  // The answer must match an item exactly, including its case.
  const qsizetype index = items.indexOf(chosen);
  if (index < 0) {
    PrintError(QStringLiteral("\"%1\" ist keine der Möglichkeiten: %2").arg(chosen, items.join(QStringLiteral(", "))));
    throw Stop{1};
  }
  return int(index);
}

std::optional<QString> CliPrompts::inputMemo(const QString& caption, const QString& prompt, const QString&, bool) {
  return NextText(caption + QStringLiteral(": ") + prompt);
}

std::optional<QRect> CliPrompts::inputFramePix(const QString& caption, const QString& prompt, const QRect&) {
  // The command line has no way to give a rectangle, so the run always ends here with status 2.
  PrintError(caption + QStringLiteral(": ") + prompt);
  throw Stop{2};
}

QString CliPrompts::selectFolder(const QString& title, const QString&) { return NextText(title); }
QString CliPrompts::openFile(const QString& title, const QString&, const QString&) { return NextText(title); }
// A file dialog asks before it replaces a file; so does the command line.
QString CliPrompts::saveFile(const QString& title, const QString&, const QString&) {
  const QString path = NextText(title);
  // The replace question goes through message, so a queued answer or --yes decides it. Without
  // either, the run stops. A refusal returns an empty path.
  if (QFileInfo::exists(path) &&
      message(MsgType::Confirmation, title, QStringLiteral("Die Datei \"%1\" ist bereits vorhanden. Ersetzen?").arg(path),
              mbYes | mbNo, mbNo) != mbYes)
    return QString();
  return path;
}
