/*
 * Writes one frame of a surface as a standalone display object into a folder, then packs it as a
 * zip. WriteFrameObject exports a container's inner frames, copies the field's media folder and
 * saves the export list with screen size, frame record, first medium, content type and schedule.
 * ExportFrame does this in a temporary work folder and hands the result to PackObjectArchive,
 * which asks for the file name.
 */
#include "projects/DisplayObjectExport.h"

#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "model/FileListManager.h"
#include "model/ProjectDocument.h"
#include "model/Surface.h"
#include "projects/ObjectArchive.h"

#include <QFileInfo>

bool WriteFrameObject(TSurface& surface, int frameIdx, const QString& folder) {
  TFrameListFrame frame;
  // Indexes below 1 are refused, as are frames without info or playlist.
  if (frameIdx < 1 || !surface.GetFrameInfo(frameIdx, frame) || !surface.HasPlayList(frameIdx)) return false;
  const std::optional<TPlayListMedium> medium = surface.FirstMedium(frameIdx);
  const TQVMediaType content = surface.GetQVMediaType(frameIdx);
  // Without a first medium no files are copied, but the export list is still written, without play
  // properties.
  if (medium) {
    if (TContainerField* container = ContainerField(content)) container->ExportAllFrames(surface.Document().MediaDir(), *medium, folder);
    const QString fieldFolder = FirstPathPart(medium->FLocal);
    // A field without a folder of its own on disk goes without it.
    const QString fieldPath = IsPlainName(fieldFolder) ? MediaPath(surface.Document().MediaDir(), fieldFolder) : QString();
    // A field with no folder on disk is not an error; a failed copy of an existing one stops
    // before exportlist.json is written.
    if (QFileInfo(fieldPath).isDir() && !CopyFolder(fieldPath, folder + fieldFolder))
      return false;
  }
  const TDisplay screen = surface.GetScreenDim();
  TExportListMan exported(folder);
  exported.FExportList.FMonWidth = screen.Width;
  exported.FExportList.FMonHeight = screen.Height;
  exported.FExportList.FFrameProps = frame;
  if (medium) exported.FExportList.FPlayProps = *medium;
  exported.FExportList.FContent = content;
  exported.FExportList.FSchedule = surface.FrameSchedule(frameIdx);
  return exported.SaveToFile();
}

bool ExportFrame(TSurface& surface, int frameIdx) {
  // The work folder lives only for this call; an empty path means it could not be made. The chain
  // stops at the first failure, so the save dialog appears only after a complete write.
  const TPrivateWorkDir workDir;
  const QString& work = workDir.Path();
  return !work.isEmpty() && WriteFrameObject(surface, frameIdx, work) &&
         PackObjectArchive(surface.Document(), work, surface.GetQVMediaType(frameIdx));
}
