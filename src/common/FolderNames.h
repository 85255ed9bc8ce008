#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The names of the plain files in `folder` (no links, no folders) that
// `wanted` accepts, sorted. One read of the folder and no look at a file
// whose name is not wanted: a content folder holds thousands of lists.
QStringList PlainFileNames(const QString& folder, const std::function<bool(const QString&)>& wanted);
