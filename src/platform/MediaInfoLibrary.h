#pragma once

#include <QSize>
#include <QString>
#include <optional>

// The media-information library (libmediainfo), loaded at run time so that a
// missing library disables only what needs it instead of the whole program.
class MediaInfoLibrary {
 public:
  static constexpr const char* DefaultName = "libmediainfo.so.0";

  // Loads the library from `scriptsDir` when it is there, otherwise from the
  // system's library path. True when the library and all its entry points
  // could be loaded.
  static bool Load(const QString& scriptsDir, const QString& libraryName = QString::fromLatin1(DefaultName));
  static bool IsLoaded();

  // Width and height of the first video stream, else the first image
  // stream, else the general information; nothing when the library is not
  // loaded, cannot open the file or reports no size.
  static std::optional<QSize> MediaDimensions(const QString& file);

  // The duration of the first video stream in whole milliseconds; nothing,
  // with the library's reason, when it cannot be told.
  static std::optional<qint64> VideoDurationMs(const QString& file, QString* error = nullptr);

  // The text shown when the installation check fails.
  static QString MissingLibraryText(const QString& libraryName);

  // Checks the installation and reports a missing library with the
  // installation-error message. Start-up goes on either way.
  static bool CheckInstallation(const QString& scriptsDir,
                                const QString& libraryName = QString::fromLatin1(DefaultName));
};
