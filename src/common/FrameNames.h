#pragma once

#include "common/Origin.h"

#include <QStringList>

// The name prefix of new frames on a surface: "Frame" on the main screen,
// "CF" in a combination field, "SL" in a slideshow, empty elsewhere.
QString FramePrefix(TOrigin origin);

// The prefix followed by the first number from 001 upward that no name in
// `existing` carries.
QString NewFrameName(const QStringList& existing, TOrigin origin);
