#pragma once

#include <QString>

// The one place where a name read from a file (a list, a record, an
// archive) becomes a path. Stored names are untrusted: they are relative,
// use '\' or '/', and are used only when every part of them stays inside
// the folder they belong to and none of the parts below that folder is a
// symbolic link (checked part by part without following any), for reading
// as well as for writing and deleting.

// True when `stored` has the form of such a name: not empty, not absolute,
// no drive letter, no "." or ".." part, no empty part (one separator at the
// end is allowed), no NUL. Says nothing about the disk.
bool IsStoredName(const QString& stored);

// The absolute path of `stored` below `base`, or empty when the name is not
// a stored name or a part of it below `base` is a link. `modified`, when
// given, takes the modification stamp of what the path names (-1 when
// nothing is there), as ModificationStamp tells it, from the same look.
QString PathInside(const QString& base, const QString& stored, qint64* modified = nullptr);

// PathInside for a project's media folder, which every `local`, `appended`
// and file-list name is relative to; empty when `mediaDir` is.
QString MediaPath(const QString& mediaDir, const QString& stored, qint64* modified = nullptr);

// A file of a field's own folder ("text7/") in the media folder: `name` must
// be a plain name.
QString FieldFilePath(const QString& mediaDir, const QString& folder, const QString& name);

// A file or folder name on its own: not empty, no separators, not "." or "..".
bool IsPlainName(const QString& name);
// The path of `name` directly in `folder` when it is a plain name, whatever
// stands there now (a link included, for the caller to replace); empty
// otherwise.
QString PlainNameIn(const QString& folder, const QString& name);

// Tells the user that a path from `source` was not used.
void ReportRefusedPath(const QString& path, const QString& source);
