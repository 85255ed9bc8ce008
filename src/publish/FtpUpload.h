#pragma once

#include <QString>
#include <optional>

#include "publish/UsbExport.h"
#include "publish/XportProgress.h"

// One upload of the open project to a web server by FTP.
// Asking first also covers making the server's projects folder; sending
// all deletes the server's old files first, and with the choice left to
// the settings the user is asked about a project already on the server.
struct TFtpUpload : TPublishRun {
  QString FtpHost;
  int FtpPort = 21;
  QString FtpRemoteDir;  // "/"-separated, may be empty
  QString HttpPath;      // host[:port]/path under which players reach the server
  QString User;
  QString Pwd;
  bool AllowSelfSigned = false;
  bool RequireTls = false;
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
