/*
 * Loads libmediainfo at run time and reads image sizes and video durations through its C
 * interface. A single process-wide QLibrary is shared by loading and querying. Load succeeds only
 * when all six entry points resolve, so each query can cast the resolved pointers without checking
 * them. Each query creates a handle, opens the file, reads one value and releases the handle. The
 * file is closed only when it was opened, and the handle is deleted on every path after it was
 * created.
 */
#include "platform/MediaInfoLibrary.h"

#include "platform/UserPrompts.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

// The library's C interface (wide-character variant).
enum MediaInfoStream { miStreamGeneral = 0, miStreamVideo = 1, miStreamImage = 5 };
// The last two arguments of every MediaInfo_Get call: the kind of information wanted and how the
// parameter is looked up.
constexpr int miInfoText = 1, miInfoName = 0;
using NewFn = void* (*)();
using OpenFn = size_t (*)(void*, const wchar_t*);
using CountGetFn = size_t (*)(void*, int, size_t);
using GetFn = const wchar_t* (*)(void*, int, size_t, const wchar_t*, int, int);
using CloseFn = void (*)(void*);
using DeleteFn = void (*)(void*);

// A function-local static, built on first use, so loading and every query see the same library.
QLibrary& library() {
  static QLibrary lib;
  return lib;
}

// Any unresolved entry point fails the whole load.
bool resolvesAll(QLibrary& lib) {
  for (const char* symbol : {"MediaInfo_New", "MediaInfo_Open", "MediaInfo_Count_Get", "MediaInfo_Get",
                             "MediaInfo_Close", "MediaInfo_Delete"})
    if (!lib.resolve(symbol)) return false;
  return true;
}
}  // namespace

bool MediaInfoLibrary::Load(const QString& scriptsDir, const QString& libraryName) {
  QLibrary& lib = library();
  // A later Load replaces whatever an earlier one loaded.
  if (lib.isLoaded()) lib.unload();
  const QString local = QDir(scriptsDir).filePath(libraryName);
  // A bare name leaves the search to the system loader.
  lib.setFileName(QFileInfo::exists(local) ? local : libraryName);
  if (!lib.load()) return false;
  if (resolvesAll(lib)) return true;
  lib.unload();
  return false;
}

bool MediaInfoLibrary::IsLoaded() { return library().isLoaded(); }

QString MediaInfoLibrary::MissingLibraryText(const QString& libraryName) {
  return QStringLiteral("Eine oder mehrere für die Ausführung notwendigen Dateien fehlen.\r(%1)\r"
                        "Installieren Sie das Autorentool neu.")
      .arg(libraryName);
}

bool MediaInfoLibrary::CheckInstallation(const QString& scriptsDir, const QString& libraryName) {
  if (Load(scriptsDir, libraryName)) return true;
  prompts().message(MsgType::Error, QStringLiteral("Installationsfehler"), MissingLibraryText(libraryName));
  return false;
}

std::optional<QSize> MediaInfoLibrary::MediaDimensions(const QString& file) {
  QLibrary& lib = library();
  // Without a loaded library the entry points cannot be resolved.
  if (!lib.isLoaded()) return std::nullopt;
  const auto mNew = reinterpret_cast<NewFn>(lib.resolve("MediaInfo_New"));
  const auto mOpen = reinterpret_cast<OpenFn>(lib.resolve("MediaInfo_Open"));
  const auto mCount = reinterpret_cast<CountGetFn>(lib.resolve("MediaInfo_Count_Get"));
  const auto mGet = reinterpret_cast<GetFn>(lib.resolve("MediaInfo_Get"));
  const auto mClose = reinterpret_cast<CloseFn>(lib.resolve("MediaInfo_Close"));
  const auto mDelete = reinterpret_cast<DeleteFn>(lib.resolve("MediaInfo_Delete"));

  void* handle = mNew();
  if (!handle) return std::nullopt;
  std::optional<QSize> size;
  // A return of 0 from MediaInfo_Open means the file could not be opened, so only a nonzero result
  // is closed later.
  if (mOpen(handle, file.toStdWString().c_str()) != 0) {
    // size_t(-1) as the stream number asks for the count of streams of that kind.
    const size_t all = size_t(-1);
    // Stream number 0 below is the first stream of the chosen kind, so a file with a video track
    // reports the video's size even when it also holds images.
    const int stream = mCount(handle, miStreamVideo, all) > 0   ? miStreamVideo
                       : mCount(handle, miStreamImage, all) > 0 ? miStreamImage
                                                                : miStreamGeneral;
    auto number = [&](const wchar_t* parameter, bool& ok) {
      const wchar_t* text = mGet(handle, stream, 0, parameter, miInfoText, miInfoName);
      // A missing value or text that is not a whole number sets ok false and yields 0.
      return text ? QString::fromWCharArray(text).toInt(&ok) : (ok = false, 0);
    };
    bool okWidth = false, okHeight = false;
    const int width = number(L"Width", okWidth);
    const int height = number(L"Height", okHeight);
    // Both must parse: a width of "1920" with an empty height gives no size.
    if (okWidth && okHeight) size = QSize(width, height);
    mClose(handle);
  }
  mDelete(handle);
  return size;
}

std::optional<qint64> MediaInfoLibrary::VideoDurationMs(const QString& file, QString* error) {
  // Stores the reason when asked for and yields nothing; it is also called as a plain statement so
  // that the close and delete below still run.
  const auto fail = [error](const QString& why) -> std::optional<qint64> {
    if (error) *error = why;
    return std::nullopt;
  };
  QLibrary& lib = library();
  // The message names DefaultName, not the name that Load may have been given.
  if (!lib.isLoaded()) return fail(MissingLibraryText(QString::fromLatin1(DefaultName)));
  const auto mNew = reinterpret_cast<NewFn>(lib.resolve("MediaInfo_New"));
  const auto mOpen = reinterpret_cast<OpenFn>(lib.resolve("MediaInfo_Open"));
  const auto mCount = reinterpret_cast<CountGetFn>(lib.resolve("MediaInfo_Count_Get"));
  const auto mGet = reinterpret_cast<GetFn>(lib.resolve("MediaInfo_Get"));
  const auto mClose = reinterpret_cast<CloseFn>(lib.resolve("MediaInfo_Close"));
  const auto mDelete = reinterpret_cast<DeleteFn>(lib.resolve("MediaInfo_Delete"));
  void* handle = mNew();
  if (!handle) return fail(QStringLiteral("MediaInfo_New"));
  std::optional<qint64> duration;
  if (mOpen(handle, file.toStdWString().c_str()) == 0) {
    fail(QStringLiteral("%1 - %2 - Datei ließ sich nicht öffnen").arg(quintptr(handle)).arg(file));
  } else {
    if (mCount(handle, miStreamVideo, size_t(-1)) < 1) {
      fail(QStringLiteral("MediaInfo_Count_Get - kein Videostream vorhanden"));
    } else {
      const wchar_t* text = mGet(handle, miStreamVideo, 0, L"Duration", miInfoText, miInfoName);
      const QString value = text ? QString::fromWCharArray(text) : QString();
      bool ok = false;
      // Text that is not a whole number, such as "1234.5", fails here and becomes the error
      // together with the call's name.
      const qint64 ms = value.toLongLong(&ok);
      if (ok)
        duration = ms;
      else
        fail(value + QStringLiteral(" - MediaInfo_Get(Duration)"));
    }
    mClose(handle);
  }
  // The handle is released whether or not a duration was found.
  mDelete(handle);
  return duration;
}
