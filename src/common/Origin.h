#pragma once

// Which surface an operation works on: the main window's screen, the
// combination-field editor or the slideshow editor.
enum TOrigin { oriBasic = 0, oriCompo = 1, oriSlide = 2, oriUnknown = 3 };
