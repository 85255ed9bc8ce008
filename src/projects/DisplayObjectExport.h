#pragma once

#include "common/Origin.h"
#include "model/ContainerLinks.h"

class TProjectDoc;

// Writes one display object - a frame's record, its field type, its first
// medium and its field's folder - as an archive the user names. A
// container's inner objects go along, so that the archive stands alone.
bool ExportDisplayObject(const TDisplay& screen, const TFrameListFrame& frame, TQVMediaType content,
                         const TPlayListMedium* medium);

// Exports the frame `frameIdx` of the surface `origin` with its field.
bool ExportFrame(TProjectDoc& doc, int frameIdx, TOrigin origin);
