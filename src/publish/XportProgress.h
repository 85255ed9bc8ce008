#pragma once

#include <QString>
#include <functional>

// What a publish run reports while it works: log lines, the start of a
// batch with its number of files, each file done, the end of the batch,
// and the size of every file sent.
struct TXportProgress {
  std::function<void(const QString&)> Log;
  std::function<void(int count)> Begin;
  std::function<void(int done)> Transfer;
  std::function<void()> End;
  std::function<void(qint64 bytes)> Sent;
};
