/*
 * Keeps a plain text log beside the loaded configuration file, or in the standard folder before
 * any configuration exists. Every call reopens the file by its path, so no handle stays open
 * between writes.
 */
#include "config/LogFile.h"

#include "common/AppContext.h"
#include "common/TextFile.h"
#include "common/TimeStamps.h"
#include "config/ConfigManager.h"

#include <QFile>
#include <QFileInfo>

QString LogFilePath() {
  const TConfig* config = appContext().Config;
  const QString folder = config ? QFileInfo(config->ConfigFile()).absolutePath() : TConfig::StandardFolder();
  return folder + QStringLiteral("/logfile.txt");
}

QString ResetLogFile() {
  const QString path = LogFilePath();
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.close();
  return path;
}

void AppendLog(const QString& text, bool withTime) {
  QFile file(LogFilePath());
  // A log that cannot be opened is skipped without notice, so logging never fails the caller.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  const QString line = (withTime ? FormatStamp(CurrentDateTime()) + QLatin1Char(' ') : QString()) + text;
  // Lines end in CR LF on every platform.
  file.write(ToAnsi(line) + "\r\n");
}
