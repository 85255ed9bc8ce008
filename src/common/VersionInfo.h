#pragma once

#include <QString>

// Version data of the running program. Kinds: 0 and 3 the file version
// ("2.0.2026.1"), 1 the build number after its last dot, 2 date and time of
// the executable file, 4 the product version as "major.last" ("2.0").
QString GetVersionInfo(int kind);

// The same, from explicit inputs; GetVersionInfo feeds in the compiled-in
// values and the executable's path.
QString VersionInfoOf(int kind, const QString& fileVersion, const QString& productVersion,
                      const QString& executablePath);

// The local short date-time format used for time stamps shown to the user
// and stored in the configuration ("dd.MM.yyyy hh:mm").
QString ShortDateTime(const class QDateTime& dateTime);
