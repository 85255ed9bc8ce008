#pragma once

#include "fields/common/FieldType.h"

// Frames that have no field of their own: a dropped file and the empty
// frame (nothing to edit or resize), the document kinds this editor does
// not make, and the picture slides that live inside slideshows.
TFieldType PlainFileFrame();
TFieldType ForeignDocumentFrame();
TFieldType ImageSlideFrame();

// The picture of a frame's first file, or of the event list when that
// file is gone.
bool GenericFileThumb(int frameIdx, QImage& thumbPic, TSurface& surface);

// Tells the user that this object cannot be worked on yet; false.
bool FunctionNotAvailable();
