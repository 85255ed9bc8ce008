#pragma once

#include <QStringList>

// Reads a project's lists, playlists and field records without changing a
// byte, and names what is broken, one finding a line: list files that
// cannot be read, frames without an event or playlist, media whose file is
// missing, stored names (of playlists, the file list, field records and the
// objects inside containers) that lead out of their folder, events,
// playlists and field folders that nothing refers to, files in "media"
// that no list mentions, links, and empty player scripts.
QStringList CheckProject(const QString& projectFolder);

// The same findings, each with a code that scripts can rely on
// ("missing-file", "path-outside", "folder-without-frame", ...).
struct TCheckFinding {
  QString Code;
  QString Text;
};
QList<TCheckFinding> CheckProjectFindings(const QString& projectFolder);
