#pragma once

#include <QString>

// Paths read from files (lists, records, archives) are untrusted: they are
// used only when they lead to a place inside the folder they belong to.

// The absolute path of `relative` below `base` ('\' and '/' both separate),
// or empty when it is absolute, climbs out with "..", or passes through a
// symbolic link that leads out of `base`.
QString PathInside(const QString& base, const QString& relative);

// A file or folder name on its own: not empty, no separators, not "." or "..".
bool IsPlainName(const QString& name);

// Tells the user that a path from `source` was not used.
void ReportRefusedPath(const QString& path, const QString& source);
