#pragma once

#include "model/ContainerLinks.h"

class TSurface;

// Writes the frame `frameIdx` of a surface as a display object into
// `folder`: the frame's record, its field type, first medium and schedule
// in exportlist.json beside its field's folder. A container's inner
// objects go along, so that the object stands alone. What an archive
// holds, and what a copy puts on the clipboard.
bool WriteFrameObject(TSurface& surface, int frameIdx, const QString& folder);

// Exports the frame `frameIdx` of a surface with its field as an archive
// the user names.
bool ExportFrame(TSurface& surface, int frameIdx);
