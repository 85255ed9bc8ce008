#pragma once

#include <QString>

// The program folder of an executable folder: the folder with a trailing '/',
// after removing the first build-output sub-path ("/build/Debug",
// "/build/Release"), so a development tree finds the same "scripts" folder
// as an installation.
QString ProgramDirOf(const QString& executableDir);

// The last path component of a program folder.
QString ProgramDirNameOf(const QString& programDir);

// The user's temporary folder with a trailing '/'.
QString SystemTempDir();

// The folder whose "scripts" holds the player's files: the program folder
// in a build tree, the program's data folder ("../share/quorvan" from the
// executable) when installed.
QString InstalledProgramDir(const QString& executableDir);

// Fills ProgramDir, ProgramDirName and TempDir of the application context.
void InitProgramPaths(const QString& executableDir);
