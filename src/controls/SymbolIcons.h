#pragma once

#include <QIcon>

// Small drawn icons of the editor controls, so they look the same with any
// installed fonts.
QIcon HorizontalAlignIcon(int alignment);  // 0 left, 1 centre, 2 right, 3 justified
QIcon VerticalAlignIcon(int alignment);    // 0 top, 1 middle, 2 bottom
QIcon LockIcon(bool locked);
// The icons of the canvas menus' actions.
enum class TMenuSymbol { Edit, Duplicate, Export, Import, Remove, New, Cancel };
QIcon MenuIcon(TMenuSymbol symbol);
// 48 x 48 pictures of the kinds of content: 0 own text, 1 text by e-mail,
// 2 news feed.
QPixmap ContentKindPicture(int kind);
// The 32 x 32 loudspeaker that stands for the project's background sound.
QPixmap SpeakerPicture();
// The layout tools: frames lined up on an edge or centre (0 left,
// 1 centred across, 2 right, 3 top, 4 centred down, 5 bottom), spaced
// evenly across or down, meeting each other's edges, and the grid.
QIcon FrameAlignIcon(int alignment);
QIcon DistributeIcon(bool across);
QIcon SnapIcon();
QIcon GridIcon();
