/*
 * Implements TInnerElements, which presents a container record's element list as a surface. Frame
 * 0 is built on each request from the record's own size and colour, and frame k maps to
 * FElements[k-1]. Element geometry is kept as fractions of the container's pixel size and turned
 * back into pixels on request. Adding, duplicating and removing frames also handle the elements'
 * field folders and nested containers. FActive and FMediaType carry state between calls, because
 * AddNewMedium and SaveMedium store media under the type that AddNewPlayList or FindFirstmedium
 * set last; ResizeObjects and DrawObject bound their recursion with TNestedWalk.
 */
#pragma once

// The definitions of TInnerElements, for the files that instantiate it.
#include <QDir>

#include "common/ColorCodes.h"
#include "common/FrameNames.h"
#include "common/Rounding.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "fields/common/ContainerDialog.h"
#include "fields/common/FieldFiles.h"
#include "fields/common/InnerContainer.h"
#include "fields/common/InnerElements.h"
#include "fields/common/InnerLists.h"
#include "fields/common/MediaObjects.h"
#include "model/ObjectIds.h"
#include "model/EventListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"

// The record and the document are held by reference and must outlive the surface.
template <class Record>
TInnerElements<Record>::TInnerElements(Record& record, TProjectDoc& doc, TOrigin origin)
    : FRecord(record),
      FDoc(doc),
      FOrigin(origin),
      // A slideshow's surface holds combination fields only; the playlist
      // manager names no type for it.
      FMediaType(origin == oriSlide ? TQVMediaType::qvmtCompofield : TQVMediaType::qvmtUnknown) {}

template <class Record>
TDisplay TInnerElements<Record>::GetScreenDim() const {
  TDisplay display;
  display.Width = FRecord.FWidth;
  display.Height = FRecord.FHeight;
  display.Rotation = TRotation::rt00;
  // Height is clamped to 1 so a zero height gives no division by zero; a zero width gives a ratio
  // of 0.
  display.AspectRatio = double(FRecord.FWidth) / std::max(FRecord.FHeight, 1);
  return display;
}

template <class Record>
bool TInnerElements<Record>::GetFrameInfo(int frameIdx, TFrameListFrame& frame) const {
  if (frameIdx == 0) {
    frame = TFrameListFrame();
    // For example, FileId "12" names the frame "cmp12", or "slide12" on a slideshow.
    frame.FName = (FOrigin == oriSlide ? QStringLiteral("slide") : QStringLiteral("cmp")) + FileId;
    frame.FBgcolor = ColorToHex0x(TColor(uint(FRecord.FBgColor)));
    frame.FLeft = 0;
    frame.FTop = 0;
    frame.FWidth = FRecord.FWidth;
    frame.FHeight = FRecord.FHeight;
    frame.FZ_index = 0;
    return true;
  }
  if (!IsElement(frameIdx)) return false;
  frame = At(frameIdx).Frame();
  return true;
}

template <class Record>
bool TInnerElements<Record>::SetFrameInfo(int frameIdx, const TFrameListFrame& frame) {
  // Frame 0 has no element behind it, so changes to it are refused with false.
  if (!IsElement(frameIdx)) return false;
  At(frameIdx).SetFrame(frame);
  return true;
}

template <class Record>
QString TInnerElements<Record>::AddNewFrame(const QSize& size, const QPoint& place, const QString& color) {
  QStringList names;
  for (const Element& element : std::as_const(FRecord.FElements)) names.append(element.FName);
  Element element;
  element.FName = NewFrameName(names, FOrigin);
  element.FBgcolor = color;
  const double width = std::max(FRecord.FWidth, 1);
  const double height = std::max(FRecord.FHeight, 1);
  // A slideshow ignores the place; an x of NoPosition means the main window's insertion point.
  const QPoint at = FOrigin == oriSlide ? QPoint(0, 0) : place.x() == NoPosition ? InsertionPoint : place;
  // Stored as fractions: in a 1920x1080 container, a 480x270 frame at (960,540) gives FWidth 0.25,
  // FHeight 0.25, FLeft 0.5 and FTop 0.5.
  element.FWidth = size.width() / width;
  element.FHeight = size.height() / height;
  element.FLeft = at.x() / width;
  element.FTop = at.y() / height;
  element.FZ_index = 0;
  FRecord.FElements.append(element);
  // The new element becomes active; its frame index equals the new element count.
  FActive = int(FRecord.FElements.size());
  return element.FName;
}

// The element's own objects and folder go with it; only a folder inside the
// media folder is ever deleted.
template <class Record>
void TInnerElements<Record>::RemoveFrame(int frameIdx) {
  if (!IsElement(frameIdx)) return;
  // A copy, because removeAt below invalidates a reference into the list.
  const Element element = At(frameIdx);
  const TProjectFolders project = FDoc.Folders();
  // A nested container's own objects are removed before the element goes.
  if (TContainerField* container = ContainerField(element.FMediumType)) container->DeleteAllFrames(project, element.Medium());
  FRecord.FElements.removeAt(frameIdx - 1);
  // The folder stays when another element still names the same first path part; OwnedInnerFolder
  // also keeps folders used elsewhere in the project.
  const bool shared = std::any_of(FRecord.FElements.cbegin(), FRecord.FElements.cend(), [&element](const Element& other) {
    return FirstPathPart(other.FLocal) == FirstPathPart(element.FLocal);
  });
  if (!shared) RemoveFieldFolder(project, OwnedInnerFolder(project, element.FLocal), element.FMupd == 1);
  // Keeps FActive within range; it drops to 0 once the list is empty.
  FActive = std::min(FActive, int(FRecord.FElements.size()));
}

template <class Record>
bool TInnerElements<Record>::MoveFrame(int frameIdx, int newIndex) {
  if (!IsElement(frameIdx) || !IsElement(newIndex)) return false;
  FRecord.FElements.move(frameIdx - 1, newIndex - 1);
  return true;
}

template <class Record>
bool TInnerElements<Record>::ChangeFrame(int frameIdx) {
  // Swaps an element with the next one, so the last element cannot be changed.
  if (!IsElement(frameIdx) || !IsElement(frameIdx + 1)) return false;
  FRecord.FElements.swapItemsAt(frameIdx - 1, frameIdx);
  return true;
}

// The copy gets its own field folder under a new id, a little below and
// to the right of the original.
template <class Record>
QString TInnerElements<Record>::DuplicateFrame(int frameIdx) {
  if (!IsElement(frameIdx)) return QString();
  Element copy = At(frameIdx);
  const QString folder = FirstPathPart(copy.FLocal);
  // Only an element whose folder exists gets its own copied folder; when copying fails, nothing is
  // added and an empty name is returned.
  if (!folder.isEmpty() && QFileInfo(MediaPath(FDoc.MediaDir(), folder)).isDir()) {
    TIdChange change;
    const QString newFolder = CopyObjectFolder(FDoc.Folders(), folder, copy.FMediumType, copy.Medium(), change);
    if (newFolder.isEmpty()) return QString();
    // The new id is written into every text that can name the folder.
    for (QString* text : {&copy.FUri, &copy.FLocal, &copy.FAppended, &copy.FContext}) *text = change.Apply(*text);
  }
  QStringList names;
  for (const Element& element : std::as_const(FRecord.FElements)) names.append(element.FName);
  copy.FName = NewFrameName(names, FOrigin);
  // Matches GenerateMediaName: an element's one medium is its frame name plus "~001".
  copy.FMName = copy.FName + QStringLiteral("~001");
  copy.FLeft += 0.03;
  copy.FTop += 0.03;
  // For example, FLeft 0.79 becomes 0.82, over 0.8, so both FLeft and FTop restart at 0.01.
  if (copy.FLeft > 0.8 || copy.FTop > 0.8) copy.FLeft = copy.FTop = 0.01;
  FRecord.FElements.append(copy);
  return copy.FName;
}

template <class Record>
void TInnerElements<Record>::RenameFrame(int frameIdx, const QString& name) {
  if (IsElement(frameIdx)) At(frameIdx).FName = name;
}

template <class Record>
QString TInnerElements<Record>::GetFrameColor(int frameIdx) const {
  if (frameIdx == 0) return ColorToHex0x(TColor(uint(FRecord.FBgColor)));
  return IsElement(frameIdx) ? At(frameIdx).FBgcolor : QString();
}

template <class Record>
void TInnerElements<Record>::SetFrameColor(int frameIdx, const QString& color) {
  if (frameIdx == 0) {
    // Setting the container's colour also switches its background type to a plain colour.
    FRecord.FBgColor = int(uint(HexToColor(color)));
    FRecord.FBgType = TMediaFieldBg::tbColor;
  } else if (IsElement(frameIdx)) {
    At(frameIdx).FBgcolor = color;
  }
}

template <class Record>
QRect TInnerElements<Record>::GetFrameRectPix(int frameIdx) const {
  if (!IsElement(frameIdx)) return QRect();
  const Element& e = At(frameIdx);
  // Ties round to even: with a width of 5 and FLeft 0.5, 2.5 gives 2. The right edge adds the
  // rounded width to the rounded left.
  const int left = RoundHalfEven(FRecord.FWidth * e.FLeft);
  const int top = RoundHalfEven(FRecord.FHeight * e.FTop);
  return QRect(QPoint(left, top), QPoint(left + RoundHalfEven(FRecord.FWidth * e.FWidth),
                                         top + RoundHalfEven(FRecord.FHeight * e.FHeight)));
}

template <class Record>
bool TInnerElements<Record>::FrameIsEmpty(int frameIdx) const {
  // Frame 0 and indices out of range count as empty.
  return !IsElement(frameIdx) || At(frameIdx).FMediumType == TQVMediaType::qvmtUnknown;
}

template <class Record>
bool TInnerElements<Record>::FrameNameIsUnique(const QString& name) const {
  // Only element names are compared; frame 0's generated name is not.
  return std::none_of(FRecord.FElements.cbegin(), FRecord.FElements.cend(),
                      [&name](const Element& e) { return e.FName == name; });
}

template <class Record>
bool TInnerElements<Record>::SetFramePlaylist(int frameIdx) {
  // Always true; an index out of range leaves the active frame as it was.
  if (IsElement(frameIdx)) FActive = frameIdx;
  return true;
}

template <class Record>
TQVMediaType TInnerElements<Record>::GetQVMediaType(int frameIdx) const {
  return IsElement(frameIdx) ? At(frameIdx).FMediumType : TQVMediaType::qvmtUnknown;
}

template <class Record>
int TInnerElements<Record>::FindFirstmedium(TPlayListMedium& medium, int frameIdx) {
  if (!IsElement(frameIdx)) return -1;
  medium = At(frameIdx).Medium();
  // Remembers the element's type so that a following SaveMedium stores the medium with it.
  FMediaType = At(frameIdx).FMediumType;
  return 0;
}

template <class Record>
std::optional<TPlayListMedium> TInnerElements<Record>::FirstMedium(int frameIdx) const {
  if (!IsElement(frameIdx)) return std::nullopt;
  return At(frameIdx).Medium();
}

template <class Record>
void TInnerElements<Record>::StoreMedium(Element& element, const TPlayListMedium& medium, TQVMediaType type) {
  element.SetMedium(medium);
  element.FMediumType = type;
  // The element takes the event list's online-update setting.
  element.FUpdate = FDoc.Events().OnlUpdate();
  // Backslashes become slashes before the URI is URL-encoded.
  element.FUri = UrlEncodeAnsi(SlashPath(medium.FUri));
}

template <class Record>
void TInnerElements<Record>::AddNewMedium(const TPlayListMedium& medium) {
  // The medium goes into the last element, the one AddNewFrame has just appended; with no elements
  // it is dropped.
  if (FRecord.FElements.isEmpty()) return;
  // A medium with no local file leaves the element typed as unknown.
  StoreMedium(FRecord.FElements.last(), medium, medium.FLocal.isEmpty() ? TQVMediaType::qvmtUnknown : FMediaType);
  FDoc.PlayLists().RegisterMediumFiles(medium);
}

template <class Record>
int TInnerElements<Record>::SaveMedium(const TPlayListMedium& medium, int frameIdx) {
  if (IsElement(frameIdx)) StoreMedium(At(frameIdx), medium, FMediaType);
  return 0;
}

template <class Record>
void TInnerElements<Record>::ResizeObjects(const std::function<QSize(const Element&)>& sizeOf) {
  const TNestedWalk walk;
  // Beyond eight nested levels nothing is resized.
  if (walk.TooDeep()) return;
  for (int i = 0; i < FRecord.FElements.size(); ++i) {
    const Element element = FRecord.FElements[i];
    // Elements are tracked by FLocal, so a second element naming the same local file is skipped.
    if (!walk.Enter(element.FLocal)) continue;
    const QSize size = sizeOf(element);
    // A size under 10 pixels in either direction is ignored; element i is frame i + 1.
    if (size.width() >= 10 && size.height() >= 10) TQVMedia::SetSize(i + 1, element.FMediumType, size, *this);
  }
}

template <class Record>
QImage TInnerElements<Record>::DrawObject(int index, const QSize& size) {
  const TNestedWalk walk;
  // Object indices start at 0, so object `index` is frame index + 1.
  if (walk.TooDeep() || size.isEmpty() || !IsElement(index + 1)) return {};
  QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
  // Starts transparent so the thumbnail draws over transparency; when the type draws nothing, a
  // null image is returned.
  drawn.fill(Qt::transparent);
  return TQVMedia::GetFieldThumb(index + 1, drawn, *this) ? drawn : QImage();
}
