#pragma once

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

#include "model/DefListTypes.h"

class QMimeData;
class TSurface;

// Objects on the clipboard are display objects as an archive holds them:
// a copy is exactly what an export would give, a paste what an import
// would, with new names and field folders and nothing shared with the
// source. The clipboard carries a ZIP whose folders "1", "2", ... each hold
// one object, in their stacking order, under the program's own type.
inline constexpr char ObjectsMimeType[] = "application/x-quorvan-objects";

// The frames as clipboard data; null, the user told, when one of them could
// not be written.
std::unique_ptr<QMimeData> CopyFrameObjects(TSurface& surface, const QList<int>& frames);

// Whether the data carries objects of the program.
bool HoldsFrameObjects(const QMimeData* data);

// Pastes every object of the data as a new frame where it stood on its
// screen (moved inside a smaller one). Every object is checked before any
// is pasted: data from a project whose names lead out, or that is no
// archive, is refused with a message and nothing is pasted. `pasted` gets
// the names of the new frames; false, the user told, when not every object
// could be pasted (then the caller takes back what was).
bool PasteFrameObjects(TSurface& surface, const QMimeData& data, QStringList& pasted,
                       const std::function<bool(TQVMediaType)>& accept = {});
