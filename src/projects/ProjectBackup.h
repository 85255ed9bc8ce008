#pragma once

#include <QString>

// The archive routines of project backups.

// Writes the contents of `folder` as `<name>_<yyyymmdd>_<hhnn>.zip` into
// `targetDir`; `name` becomes the archive's file name. Errors are shown.
bool ZipFolder(QString& name, const QString& folder, const QString& targetDir);

// Extracts `archive` into `targetDir`; errors are shown.
bool UnzipFile(const QString& archive, const QString& targetDir);

// Whether a file name is that of a backup archive, and the project it holds.
bool IsBackupArchiveName(const QString& fileName);
QString ProjectNameOfArchive(const QString& fileName);
