#pragma once

#include <QIcon>

// Small drawn icons of the editor controls, so they look the same with any
// installed fonts.
QIcon HorizontalAlignIcon(int alignment);  // 0 left, 1 centre, 2 right, 3 justified
QIcon VerticalAlignIcon(int alignment);    // 0 top, 1 middle, 2 bottom
QIcon LockIcon(bool locked);
