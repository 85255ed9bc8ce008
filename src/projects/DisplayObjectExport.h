#pragma once

#include "model/ContainerLinks.h"

class TSurface;

// Writes one display object - a frame's record, its field type, its first
// medium and its field's folder - as an archive the user names. A
// container's inner objects go along, so that the archive stands alone.
// The schedule goes along for an object of the screen.
bool ExportDisplayObject(const TDisplay& screen, const TFrameListFrame& frame, TQVMediaType content,
                         const TPlayListMedium* medium, const std::optional<TFrameSchedule>& schedule = std::nullopt);

// Exports the frame `frameIdx` of a surface with its field.
bool ExportFrame(TSurface& surface, int frameIdx);
