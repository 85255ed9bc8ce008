#pragma once

#include <QString>
#include <atomic>
#include <optional>

#include "publish/UsbExport.h"
#include "publish/XportProgress.h"

// One upload of the open project to a web server by FTP.
struct TFtpUpload {
  QString FtpHost;
  int FtpPort = 21;
  QString FtpRemoteDir;  // "/"-separated, may be empty
  QString HttpPath;      // host[:port]/path under which players reach the server
  QString User;
  QString Pwd;
  bool AllowSelfSigned = false;
  bool RequireTls = false;
  QString Project;
  QString ProjectDir;
  bool UseProjDir = true;
  TXportProgress Progress;
  // The desktop asks before it uploads at all and before it makes the
  // server's projects folder; a command names its destination itself.
  bool AskFirst = true;
  // Set when the caller has chosen already: all files (the server's old
  // ones deleted first) or only new and changed ones. Unset, the settings
  // decide and the user is asked about a project already on the server.
  std::optional<bool> SendAll;
  // The message with the player address at the end; a run among several
  // leaves it to the summary of all.
  bool ReportAddress = true;
  // Set from another thread to stop the run within a second.
  const std::atomic<bool>* Abort = nullptr;
};

// The host as the connection needs it: lower case, without "http://",
// "ftp://" and trailing slashes; nothing when a path part or nothing is left.
std::optional<QString> CleanFtpHost(const QString& entered);

// The address a playout device loads the published project from.
QString PlayerAddress(const QString& httpPath, const QString& project, bool useProjDir);

// Uploads the project: every file is stored under a temporary name and
// renamed once all have arrived (media first, then the lists, then the
// frame page), so a screen never loads a half-sent project. Questions and
// messages are titled "FTP-Upload"; may run on a worker thread, which then
// hands its questions to the main thread.
TXportResult UploadByFtp(const TFtpUpload& run);
