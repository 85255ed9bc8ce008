#pragma once

#include <QString>

#include "model/DefListObjects.h"

struct TIdChange;
struct TProjectFolders;

// A copy of the field folder `folder` of `mediaDir` under a new id, its
// files and pages re-keyed; empty, with nothing left behind and the user
// told, when a step failed.
QString CopyFieldFolder(const QString& mediaDir, const QString& folder, TIdChange& change);

// The same for a field of any type: a container's inner objects are copied
// too and its copied page names the copies; `change` then renames them as
// well. Every copied file is registered as new. Empty, with nothing left
// behind, when anything could not be copied.
QString CopyObjectFolder(const TProjectFolders& project, const QString& folder, TQVMediaType type,
                         const TPlayListMedium& medium, TIdChange& change);
