#pragma once

#include "common/Thumbnail.h"

// A video's first picture, as the desktop shows a video's thumbnail. It is
// taken by the program started again with --video-still, so that no event
// loop runs while a canvas draws its frames and a video that hangs the
// decoder costs a few seconds, not the program.
TVideoStillMaker VideoStillMakerFor(const QString& program);

// The other side, run by main() before anything else: writes the first
// picture of the video `argv[2]` as PNG to `argv[3]`. 0 when it did.
int WriteVideoStill(int& argc, char** argv);
