#pragma once

#include <QString>
#include <QStringList>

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
bool RegisterMailFile(QString& name);
