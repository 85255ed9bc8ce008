#pragma once

#include <QString>

// The undo store of the object editors. When an editor of an existing object
// opens, every object folder of the project's media folder and the file list
// are copied aside under the extension of the current editor depth (".001",
// ".002", ...); closing with OK drops the copies, cancelling puts them back.
// Nested editors run one depth deeper and keep copies of their own. The
// file list is put back on disk: the caller reads it anew.

// The project's folders, with a trailing '/'.
struct TShadowFolders {
  QString ContentDir;
  QString MediaDir;
};

// Makes the copies for the current ShadowDepth. Stale copies of that depth,
// left by a crash, are removed first. False when a copy failed; the partial
// copies are removed again and the matching end does nothing.
bool ShadowCopyBegin(const TShadowFolders& project);

// Drops the copies (ok) or restores the state they hold (not ok). Without a
// successful begin at this depth it does nothing.
void ShadowCopyEnd(const TShadowFolders& project, bool ok);
