#include "projects/DisplayObjectExport.h"

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "projects/ObjectArchive.h"

bool ExportDisplayObject(const TDisplay& screen, const TFrameListFrame& frame, TQVMediaType content,
                         const TPlayListMedium* medium) {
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
  return exported.SaveToFile() && PackObjectArchive(work, content);
}

bool ExportFrame(TProjectDoc& doc, int frameIdx, TOrigin origin) {
  if (TContainerEditor* editor = ContainerEditor(origin)) return editor->ExportFrame(frameIdx);
  TFrameListFrame frame;
  if (origin != oriBasic || frameIdx < 1 || !doc.Frames().GetFrameInfoEx(oriBasic, frameIdx, frame)) return false;
  const TPlayListObj* list = doc.PlayLists().ListByName(doc.PlayListNameOf(frameIdx));
  if (!list) return false;
  std::optional<TPlayListMedium> medium;
  if (!list->FMedia.isEmpty()) {
    medium = list->FMedia[0];
    medium->FUri = UrlDecodeAnsi(medium->FUri);
  }
  return ExportDisplayObject(doc.Frames().ScreenDim(), frame, list->FContent, medium ? &*medium : nullptr);
}
