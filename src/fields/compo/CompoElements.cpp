#include "fields/compo/CompoElements.h"

#include <QDir>

#include "common/AppContext.h"
#include "common/ColorCodes.h"
#include "common/FrameNames.h"
#include "common/Rounding.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "fields/common/FieldFiles.h"
#include "fields/common/InnerLists.h"
#include "model/DisplayObjectExport.h"
#include "model/PlayListManager.h"
#include "projects/ObjectIds.h"

TCompoElements::TCompoElements(TCompoFieldObj& record, TOrigin origin) : FRecord(record), FOrigin(origin) {}

TDisplay TCompoElements::GetScreenDim() {
  TDisplay display;
  display.Width = FRecord.FWidth;
  display.Height = FRecord.FHeight;
  display.Rotation = TRotation::rt00;
  display.AspectRatio = double(FRecord.FWidth) / std::max(FRecord.FHeight, 1);
  return display;
}

bool TCompoElements::GetFrameInfo(int frameIdx, TFrameListFrame& frame) {
  if (frameIdx == 0) {
    frame = TFrameListFrame();
    frame.FName = QStringLiteral("cmp") + FileId;
    frame.FBgcolor = ColorToHex0x(TColor(uint(FRecord.FBgColor)));
    frame.FLeft = 0;
    frame.FTop = 0;
    frame.FWidth = FRecord.FWidth;
    frame.FHeight = FRecord.FHeight;
    frame.FZ_index = 0;
    return true;
  }
  if (!IsElement(frameIdx)) return false;
  frame = Element(frameIdx).Frame();
  return true;
}

bool TCompoElements::SetFrameInfo(int frameIdx, const TFrameListFrame& frame) {
  if (!IsElement(frameIdx)) return false;
  Element(frameIdx).SetFrame(frame);
  return true;
}

QString TCompoElements::AddNewFrame(const QSize& size, const QPoint& origin, const QString& color) {
  QStringList names;
  for (const TCompoFieldElement& element : std::as_const(FRecord.FElements)) names.append(element.FName);
  TCompoFieldElement element;
  element.FName = NewFrameName(names, FOrigin);
  element.FBgcolor = color;
  const double width = std::max(FRecord.FWidth, 1);
  const double height = std::max(FRecord.FHeight, 1);
  const QPoint at = origin.x() == -99999 ? InsertionPoint : origin;
  element.FWidth = size.width() / width;
  element.FHeight = size.height() / height;
  element.FLeft = at.x() / width;
  element.FTop = at.y() / height;
  element.FZ_index = 0;
  FRecord.FElements.append(element);
  FActive = int(FRecord.FElements.size());
  return element.FName;
}

// The element's own objects and folder go with it; only a folder inside the
// media folder is ever deleted.
void TCompoElements::RemoveFrame(int frameIdx) {
  if (!IsElement(frameIdx)) return;
  const TCompoFieldElement element = Element(frameIdx);
  if (TContainerField* container = ContainerField(element.FMediumType)) container->DeleteAllFrames(element.Medium());
  RemoveFieldFolder(FirstPathPart(element.FLocal), element.FMupd == 1);
  FRecord.FElements.removeAt(frameIdx - 1);
  FActive = std::min(FActive, int(FRecord.FElements.size()));
}

bool TCompoElements::MoveFrame(int frameIdx, int newIndex) {
  if (!IsElement(frameIdx) || !IsElement(newIndex)) return false;
  FRecord.FElements.move(frameIdx - 1, newIndex - 1);
  return true;
}

bool TCompoElements::ChangeFrame(int frameIdx) {
  if (!IsElement(frameIdx) || !IsElement(frameIdx + 1)) return false;
  FRecord.FElements.swapItemsAt(frameIdx - 1, frameIdx);
  return true;
}

// The copy gets its own field folder under a new id, a little below and
// to the right of the original.
QString TCompoElements::DuplicateFrame(int elementIdx) {
  if (!IsElement(elementIdx + 1)) return QString();
  TCompoFieldElement copy = FRecord.FElements[elementIdx];
  const QString folder = FirstPathPart(copy.FLocal);
  TPlayListMan* playLists = appContext().PlayListMan;
  if (!folder.isEmpty() && playLists && QFileInfo(appContext().MediaDir + folder).isDir()) {
    TIdChange change;
    const QString newFolder = playLists->CopyObjectFolder(folder, copy.FMediumType, copy.Medium(), change);
    if (newFolder.isEmpty()) return QString();
    for (QString* text : {&copy.FUri, &copy.FLocal, &copy.FAppended, &copy.FContext}) *text = change.Apply(*text);
  }
  QStringList names;
  for (const TCompoFieldElement& element : std::as_const(FRecord.FElements)) names.append(element.FName);
  copy.FName = NewFrameName(names, FOrigin);
  copy.FMName = copy.FName + QStringLiteral("~001");
  copy.FLeft += 0.03;
  copy.FTop += 0.03;
  if (copy.FLeft > 0.8 || copy.FTop > 0.8) copy.FLeft = copy.FTop = 0.01;
  FRecord.FElements.append(copy);
  return copy.FName;
}

bool TCompoElements::ExportFrame(int frameIdx) {
  TFrameListFrame frame;
  if (!IsElement(frameIdx) || !GetFrameInfo(frameIdx, frame)) return false;
  const TPlayListMedium medium = Element(frameIdx).Medium();
  return ExportDisplayObject(GetScreenDim(), frame, Element(frameIdx).FMediumType, &medium);
}

void TCompoElements::RenameFrame(int frameIdx, const QString& name) {
  if (IsElement(frameIdx)) Element(frameIdx).FName = name;
}

QString TCompoElements::GetFrameColor(int frameIdx) {
  if (frameIdx == 0) return ColorToHex0x(TColor(uint(FRecord.FBgColor)));
  return IsElement(frameIdx) ? Element(frameIdx).FBgcolor : QString();
}

void TCompoElements::SetFrameColor(int frameIdx, const QString& color) {
  if (frameIdx == 0) {
    FRecord.FBgColor = int(uint(HexToColor(color)));
    FRecord.FBgType = TMediaFieldBg::tbColor;
  } else if (IsElement(frameIdx)) {
    Element(frameIdx).FBgcolor = color;
  }
}

QRect TCompoElements::GetFrameRectPix(int frameIdx) {
  if (!IsElement(frameIdx)) return QRect();
  const TCompoFieldElement& e = Element(frameIdx);
  const int left = RoundHalfEven(FRecord.FWidth * e.FLeft);
  const int top = RoundHalfEven(FRecord.FHeight * e.FTop);
  return QRect(QPoint(left, top), QPoint(left + RoundHalfEven(FRecord.FWidth * e.FWidth),
                                         top + RoundHalfEven(FRecord.FHeight * e.FHeight)));
}

bool TCompoElements::FrameIsEmpty(int frameIdx) {
  return !IsElement(frameIdx) || Element(frameIdx).FMediumType == TQVMediaType::qvmtUnknown;
}

bool TCompoElements::FrameNameIsUnique(const QString& name) {
  return std::none_of(FRecord.FElements.cbegin(), FRecord.FElements.cend(),
                      [&name](const TCompoFieldElement& e) { return e.FName == name; });
}

void TCompoElements::SetFramePlaylist(int frameIdx) {
  if (IsElement(frameIdx)) FActive = frameIdx;
}

TQVMediaType TCompoElements::GetQVMediaType(int frameIdx) {
  return IsElement(frameIdx) ? Element(frameIdx).FMediumType : TQVMediaType::qvmtUnknown;
}

int TCompoElements::FindNextmedium(TPlayListMedium& medium, int index) {
  if (!IsElement(index)) return -1;
  medium = Element(index).Medium();
  FMediaType = Element(index).FMediumType;
  return 0;
}

QString TCompoElements::GetFirstFrameMedium(int frameIdx) {
  return IsElement(frameIdx) ? Element(frameIdx).FLocal : QString();
}

void TCompoElements::StoreMedium(TCompoFieldElement& element, const TPlayListMedium& medium, TQVMediaType type) {
  element.SetMedium(medium);
  element.FMediumType = type;
  element.FUpdate = CurrentReloadInterval();
  element.FUri = UrlEncodeAnsi(SlashPath(medium.FUri));
}

void TCompoElements::AddNewMedium(const TPlayListMedium& medium) {
  if (FRecord.FElements.isEmpty()) return;
  StoreMedium(FRecord.FElements.last(), medium, medium.FLocal.isEmpty() ? TQVMediaType::qvmtUnknown : FMediaType);
}

int TCompoElements::SaveMedium(const TPlayListMedium& medium, int frameIdx) {
  if (IsElement(frameIdx)) StoreMedium(Element(frameIdx), medium, FMediaType);
  return 0;
}
