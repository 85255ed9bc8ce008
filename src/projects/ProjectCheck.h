#pragma once

#include <QStringList>

// Reads a project's lists, playlists and field records without changing a
// byte, and names what is broken, one finding a line: list files that
// cannot be read, frames without an event or playlist, media whose file is
// missing or lies outside the project, field records that cannot be
// parsed, and files in "media" that no list mentions.
QStringList CheckProject(const QString& projectFolder);
