/*
 * Copying writes each chosen frame into its own numbered folder of a private working folder, zips
 * those folders and hands the ZIP bytes over under ObjectsMimeType. Pasting writes the bytes back
 * to a file, unzips them, takes the numbered folders in numeric order and requires exportlist.json
 * in each. Every folder passes ObjectStaysInside before any is adopted, so a refused package
 * pastes nothing; then each is adopted and placed in turn.
 */
#include "projects/ObjectClipboard.h"

#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/TextFile.h"
#include "common/ZipArchive.h"
#include "model/Surface.h"
#include "platform/UserPrompts.h"
#include "projects/CanvasActions.h"
#include "projects/DisplayObjectExport.h"
#include "projects/ObjectArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>

#include <algorithm>

namespace {

const QString pasteTitle = QStringLiteral("Einfügen");

void refuse(const QString& text) { prompts().message(MsgType::Error, pasteTitle, text); }

// The object folders of an unpacked package in their order ("1", "2", ...),
// as paths with a trailing '/'.
QStringList objectFolders(const QString& package) {
  // Only names that parse as a whole number of at least 1 remain: "0" and "x" are dropped, while
  // "01" stays and counts as 1.
  QStringList names = QDir(package).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  names.removeIf([](const QString& name) {
    bool number = false;
    return name.toInt(&number) < 1 || !number;
  });
  // Numeric order, so "10" follows "2", which a text sort would reverse.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
  QStringList folders;
  for (const QString& name : names) folders.append(PlainNameIn(package, name) + QLatin1Char('/'));
  return folders;
}

}  // namespace

std::unique_ptr<QMimeData> CopyFrameObjects(TSurface& surface, const QList<int>& frames) {
  const TPrivateWorkDir work;
  const TPrivateWorkDir packed;
  QString error = QStringLiteral("Im temporären Ordner konnte kein Arbeitsordner angelegt werden.");
  bool written = !work.Path().isEmpty() && !packed.Path().isEmpty() && !frames.isEmpty();
  for (qsizetype i = 0; written && i < frames.size(); ++i) {
    // Numbering starts at 1 because objectFolders drops anything below it; the position in
    // `frames` becomes the stacking order on paste.
    const QString folder = work.Path() + QString::number(i + 1) + QLatin1Char('/');
    written = QDir().mkpath(folder) && WriteFrameObject(surface, frames[i], folder);
    // The loop stops at the first frame that fails, so the message names that one.
    if (!written)
      error = QStringLiteral("Das Objekt \"%1\" konnte nicht kopiert werden.").arg(surface.GetFrameName(frames[i]));
  }
  const QString archive = packed.Path() + QStringLiteral("objects.zip");
  // The ZIP routine may replace the message with its own reason.
  if (written) written = ZipFolderContents(work.Path(), archive, &error);
  QFile file(archive);
  if (!written || !file.open(QIODevice::ReadOnly)) {
    prompts().message(MsgType::Error, QStringLiteral("Kopieren"), error);
    return nullptr;
  }
  auto data = std::make_unique<QMimeData>();
  data->setData(QString::fromLatin1(ObjectsMimeType), file.readAll());
  return data;
}

bool HoldsFrameObjects(const QMimeData* data) { return data && data->hasFormat(QString::fromLatin1(ObjectsMimeType)); }

bool PasteFrameObjects(TSurface& surface, const QMimeData& data, QStringList& pasted,
                       const std::function<bool(TQVMediaType)>& accept) {
  const TPrivateWorkDir work;
  if (work.Path().isEmpty()) {
    refuse(QStringLiteral("Im temporären Ordner konnte kein Arbeitsordner angelegt werden."));
    return false;
  }
  const QString archive = work.Path() + QStringLiteral("objects.zip");
  const QString package = work.Path() + QStringLiteral("objects/");
  // UnzipInto takes a file path, so the clipboard bytes are first written into the working folder.
  if (!WriteFileAtomic(archive, data.data(QString::fromLatin1(ObjectsMimeType))) || !UnzipInto(archive, package, nullptr)) {
    // The reason names the clipboard's working copy, which tells the user nothing.
    refuse(QStringLiteral("Die Zwischenablage enthält kein lesbares Anzeige-Objekt."));
    return false;
  }
  const QStringList folders = objectFolders(package);
  // An empty package is refused like one whose folder lacks its list.
  const bool whole = !folders.isEmpty() && std::all_of(folders.begin(), folders.end(), [](const QString& folder) {
    return QFileInfo::exists(folder + QStringLiteral("exportlist.json"));
  });
  if (!whole) {
    refuse(QStringLiteral("Die Zwischenablage enthält kein gültiges Anzeige-Objekt."));
    return false;
  }
  // All folders are checked before the first is adopted: a name leading out in folder "3" stops
  // the paste before "1" and "2" touch the project.
  for (const QString& folder : folders)
    if (!ObjectStaysInside(folder)) return false;
  for (const QString& folder : folders) {
    // A failure here returns false with the frames placed so far already in `pasted`.
    if (!AdoptObjectFolder(surface.Document(), folder)) return false;
    const QString frame = PlaceAdoptedObject(surface, folder, std::nullopt, accept);
    if (frame.isEmpty()) return false;
    pasted.append(frame);
  }
  return true;
}
