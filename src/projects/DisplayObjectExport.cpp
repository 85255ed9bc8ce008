#include "projects/DisplayObjectExport.h"

#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "model/FileListManager.h"
#include "model/Surface.h"
#include "projects/ObjectArchive.h"

bool ExportDisplayObject(const TDisplay& screen, const TFrameListFrame& frame, TQVMediaType content,
                         const TPlayListMedium* medium, const std::optional<TFrameSchedule>& schedule) {
  const TPrivateWorkDir workDir;
  const QString& work = workDir.Path();
  if (work.isEmpty()) return false;
  if (medium) {
    if (TContainerField* container = ContainerField(content)) container->ExportAllFrames(*medium, work);
    const QString folder = FirstPathPart(medium->FLocal);
    if (IsPlainName(folder)) CopyFolder(MediaPath(folder), work + folder);
  }
  TExportListMan exported(work);
  exported.FExportList.FMonWidth = screen.Width;
  exported.FExportList.FMonHeight = screen.Height;
  exported.FExportList.FFrameProps = frame;
  if (medium) exported.FExportList.FPlayProps = *medium;
  exported.FExportList.FContent = content;
  exported.FExportList.FSchedule = schedule;
  return exported.SaveToFile() && PackObjectArchive(work, content);
}

bool ExportFrame(TSurface& surface, int frameIdx) {
  TFrameListFrame frame;
  if (frameIdx < 1 || !surface.GetFrameInfo(frameIdx, frame) || !surface.HasPlayList(frameIdx)) return false;
  const std::optional<TPlayListMedium> medium = surface.FirstMedium(frameIdx);
  return ExportDisplayObject(surface.GetScreenDim(), frame, surface.GetQVMediaType(frameIdx), medium ? &*medium : nullptr,
                             surface.FrameSchedule(frameIdx));
}
