#pragma once

#include <QString>

// The preview of the open project in Firefox, through the project's own
// player, so it shows what the screen will show.

// The scale as the address carries it: 100 gives "1", 75 "0.75".
QString PreviewScaleText(int percent);

// The project's start page on disk with "?local-preview=" and the scale;
// every part of the path percent-encoded.
QString PreviewAddress(const QString& projectFolder, int percent);

// Rewrites the player's files of the open project and opens the preview in
// Firefox; false, the user told, when no Firefox is installed or it does
// not start.
bool StartBrowserPreview(int percent);
