#pragma once

#include <QHash>
#include <QJsonValue>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <optional>

#include "common/OptionValues.h"

// Exit statuses of the command line.
// 3: the project is open in another program (the desktop): a script may
// try again later, which it need not after a refused server.
enum CliStatus { cliDone = 0, cliFailed = 1, cliUsage = 2, cliInUse = 3 };

// How much a run tells on stderr besides its errors: nothing (--quiet), a
// line per outcome, or also the protocol of every transfer (--verbose).
enum class CliVerbosity { Quiet, Normal, Verbose };
CliVerbosity& Verbosity();

// A usage error: its reason and where to read more; the usage status.
int UsageError(const QString& reason, const QString& command = QString());

// A command's words after the command itself: positional words and the
// values of its "--name value" options (an option given twice keeps both;
// `value` is the last).
struct CliArguments {
  QStringList words;
  QMultiHash<QString, QString> options;
  bool help = false;

  // Splits `arguments`; false, with a message, for an option that is not
  // one of `allowed` or `flags` or lacks its value. Flags take no value.
  bool Parse(const QStringList& arguments, const QStringList& allowed, const QStringList& flags = {});
  bool Has(const QString& option) const { return options.contains(option); }
  // Every value of an option, in the order given.
  QStringList All(const QString& option) const;
  // Whether there are `count` words; a usage error naming `command` if not.
  bool WordsAre(int count, const QString& command) const;
};


// What a command prints on stdout: plain lines, or with --json one JSON value.
// It is held back until the command ends, so that a command whose changes
// could not be saved after all reports its failure only.
class CliOutput {
 public:
  explicit CliOutput(bool json) : FJson(json) {}
  bool Json() const { return FJson; }
  void Line(const QString& text) const;
  void Value(const QJsonValue& value) const;
  // Whether a command printed its JSON value, failures included.
  static bool ValuePrinted() { return FValuePrinted; }
  // Writes what was held back; false when stdout refused it.
  static bool Flush();
  // Forgets what was held back.
  static void Discard();

 private:
  bool FJson;
  static bool FValuePrinted;
  static QByteArray FHeld;
};
