#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The files of a project folder ("media", "content") that a publish run
// sends, relative to it with '/': cached thumbnails and the temporaries of
// an interrupted save stay at home, and a
// link, which may lead anywhere on this computer, is named in the log and
// never followed.
QStringList PublishedFiles(const QString& projectFolder, const QString& folder,
                           const std::function<void(const QString&)>& log);
