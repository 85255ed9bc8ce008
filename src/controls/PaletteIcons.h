#pragma once

#include "model/DefListTypes.h"

#include <QIcon>

// The 40 x 40 pictures of the content page's add-object buttons, drawn so
// they look the same on every machine: a small screen with the object's
// symbol on it.
QIcon PaletteIcon(TQVMediaType type);
