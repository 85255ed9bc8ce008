/*
 * Splits a command's words into positional words and options, and reports usage errors.
 * CliOutput's Line and Value append to one static buffer, which waits there until Flush writes it
 * or Discard drops it. The run's verbosity lives in one function-local static that every caller
 * shares.
 */
#include "cli/CliArguments.h"

#include <algorithm>

#include "cli/CliPrompts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

bool CliArguments::Parse(const QStringList& arguments, const QStringList& allowed, const QStringList& flags) {
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& word = arguments[i];
    if (word == QStringLiteral("--help") || word == QStringLiteral("-h")) {
      help = true;
    } else if (word.startsWith(QStringLiteral("--"))) {
      // "--name=value" as well as "--name value".
      const qsizetype equals = word.indexOf(QLatin1Char('='));
      const QString name = equals < 0 ? word : word.left(equals);
      // A flag counts only without '='. A form like "--name=1" falls through and must then be in
      // `allowed`.
      if (equals < 0 && flags.contains(name)) {
        options.insert(name, QString());
        continue;
      }
      if (!allowed.contains(name)) {
        PrintError(QStringLiteral("Unbekannte Option: %1").arg(name));
        return false;
      }
      // A value-taking option that ends the line has nothing after it to take.
      if (equals < 0 && i + 1 >= arguments.size()) {
        PrintError(QStringLiteral("Der Option %1 fehlt ihr Wert.").arg(name));
        return false;
      }
      // Example: ["--at", "3,4", "x"] stores "--at"→"3,4" and keeps "x" as a word. The stored key
      // keeps its leading dashes, so Has and All are asked with them.
      options.insert(name, equals < 0 ? arguments[++i] : word.mid(equals + 1));
    } else {
      words.append(word);
    }
  }
  return true;
}

int UsageError(const QString& reason, const QString& command) {
  PrintError(reason);
  PrintError(command.isEmpty() ? QStringLiteral("Hilfe: quorvan-cli --help")
                               : QStringLiteral("Hilfe: quorvan-cli %1 --help").arg(command));
  return cliUsage;
}

QStringList CliArguments::All(const QString& option) const {
  QStringList values = options.values(option);
  // QMultiHash::values returns the newest value first. Reversing restores command-line order, so
  // "--ftp a --ftp b" yields [a, b].
  std::reverse(values.begin(), values.end());
  return values;
}

bool CliArguments::WordsAre(int count, const QString& command) const {
  if (words.size() == count) return true;
  UsageError(QStringLiteral("Falsche Anzahl von Angaben."), command);
  return false;
}

void CliOutput::Line(const QString& text) const { FHeld += text.toLocal8Bit() + '\n'; }

bool CliOutput::FValuePrinted = false;
QByteArray CliOutput::FHeld;

bool CliOutput::Flush() {
  // The buffer is cleared whether or not the write succeeded, so a second Flush writes nothing.
  const bool written = std::fwrite(FHeld.constData(), 1, size_t(FHeld.size()), stdout) == size_t(FHeld.size());
  FHeld.clear();
  return written && std::fflush(stdout) == 0 && !std::ferror(stdout);
}

void CliOutput::Discard() {
  FHeld.clear();
  FValuePrinted = false;
}

void CliOutput::Value(const QJsonValue& value) const {
  FValuePrinted = true;
  // Arrays and objects are printed compact, as one line of the held output.
  const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
  Line(QString::fromUtf8(document.toJson(QJsonDocument::Compact)));
}

CliVerbosity& Verbosity() {
  // One value for the whole run. It is Normal until RunCli sets it from --quiet or --verbose.
  static CliVerbosity verbosity = CliVerbosity::Normal;
  return verbosity;
}
