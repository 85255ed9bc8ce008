#pragma once

#include <QDateTime>
#include <QString>

class TProjectDoc;

// The preview of the open project in Firefox, through the project's own
// player served by the program's preview server, so it shows what the
// screen will show.

// The scale as the address carries it: 100 gives "1", 75 "0.75".
QString PreviewScaleText(int percent);

// The project's start page on the preview server at `port`, with
// "?local-preview=" and the scale, and "&now=" with a valid `assumedTime`
// for the player to play at.
QString PreviewAddress(quint16 port, int percent, const QDateTime& assumedTime = QDateTime());

// Rewrites the player's files of the project, serves it and opens the
// preview in Firefox, or Chromium where Firefox is not installed; false,
// the user told, when neither is installed, it does not start or the
// server cannot listen.
bool StartBrowserPreview(const TProjectDoc& doc, int percent, const QDateTime& assumedTime = QDateTime());
