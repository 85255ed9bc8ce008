#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <optional>

class TProjectDoc;

// What a publish run reports while it works: log lines, the start of a
// batch with its number of files, each file done, the end of the batch,
// the size of every file sent, and how far a file being sent has come. A run that leaves its report to the
// summary of several tells Notice what it has to say besides its result
// (an unencrypted login, scripts the destination does not run, where
// e-mail updates go) instead of showing messages of its own.
struct TXportProgress {
  std::function<void(const QString&)> Log;
  std::function<void(int count)> Begin;
  std::function<void(int done)> Transfer;
  std::function<void()> End;
  std::function<void(qint64 bytes)> Sent;
  std::function<void(qint64 sent, qint64 total)> Within;
  std::function<void(const QString&)> Notice;
};

// What every upload of the open project to a server is given, whatever
// the server speaks.
struct TPublishRun {
  // The open project whose files go: its file list records what each
  // destination received. Asked for on the user-interface thread each time
  // it is used, as reading the lists anew during a run replaces it; none
  // (nothing open) records nothing.
  std::function<TProjectDoc*()> Document;
  QString Project;
  QString ProjectDir;
  bool UseProjDir = true;
  TXportProgress Progress;
  // The desktop asks before it uploads; a command names its destination itself.
  bool AskFirst = true;
  // Set when the caller has chosen already: every file, or only what the
  // server lacks or holds differently. Unset, the settings decide.
  std::optional<bool> SendAll;
  // Set when the caller has asked already whether the server's old files
  // go before the upload; unset, the run asks or SendAll decides.
  std::optional<bool> DeleteOld;
  // The message with the player address at the end; a run among several
  // leaves it to the summary of all.
  bool ReportAddress = true;
  // Set from another thread to stop the run within a second.
  const std::atomic<bool>* Abort = nullptr;
};
