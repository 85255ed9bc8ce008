#pragma once

#include "publish/XportProgress.h"

#include <QString>
#include <QStringList>

class TProjectDoc;

// The mail-update server of the system's maker: files registered there can
// later be replaced by an e-mail. Requests go to "http://" + the
// configuration's MailUpdateSrv + the script's name.

// The name the server knows a file by: without its field folder.
QString StripMailName(const QString& name);
// The items of a server answer: split at blanks, tabs and line breaks; an
// item in double quotes keeps its blanks ("" inside stands for one quote).
QStringList SplitMailAnswer(const QString& answer);

// Registers the file `name` (a medium's address, "folder\file") for the
// project. On success `name` becomes the server's address of the file and
// the project's registration id and e-mail address are kept in its file
// list; on failure the user is told and false returned.
bool RegisterMailFile(TProjectDoc& doc, QString& name);

// The mail-update step of a publish run: files deleted from the project are
// deleted on the server (failures told and skipped), then every mail-update
// file is uploaded (with `onlyNew`, those not yet sent to this destination).
// True when the project has mail-update files; false with `error` set when
// an upload failed and the run must stop.
bool MailUpdateStep(TProjectDoc& doc, bool onlyNew, const TXportProgress& progress, bool& uploaded, QString* error);
