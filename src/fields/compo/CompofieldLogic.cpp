#include "fields/compo/CompofieldLogic.h"

#include <QDir>
#include <QPainter>

#include "common/AppContext.h"
#include "common/ColorCodes.h"
#include "common/FileOps.h"
#include "common/Rounding.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "common/Thumbnail.h"
#include "fields/common/FieldEntryPoints.h"
#include "fields/common/FieldFiles.h"
#include "model/PlayListManager.h"
#include "projects/ObjectIds.h"

namespace {

// Combination fields nest only so deep: a record that names itself, or a
// ring of records, would otherwise be walked for ever.
constexpr int deepestNesting = 8;
int walkDepth = 0;

// One level of a walk through nested fields, for its lifetime.
class TNestedWalk {
 public:
  TNestedWalk() { ++walkDepth; }
  ~TNestedWalk() { --walkDepth; }
  TNestedWalk(const TNestedWalk&) = delete;
  TNestedWalk& operator=(const TNestedWalk&) = delete;
  bool TooDeep() const { return walkDepth > deepestNesting; }
};

// The record of the combination field a medium shows, or nothing (also
// when the walk has gone too deep).
std::optional<TCompoFieldObj> recordOf(const TPlayListMedium& medium, const TNestedWalk& walk) {
  if (walk.TooDeep()) return std::nullopt;
  const QString page = PathInside(appContext().MediaDir, medium.FLocal);
  TCompoFieldObj record;
  if (page.isEmpty() || !TMyJSON::TryLoadObject(page, record, jskPage, QString::fromLatin1(TCompoFieldObj::TypeName)))
    return std::nullopt;
  return record;
}

// An element's field folder, when it is a plain folder of the media folder.
QString elementFolder(const TCompoFieldElement& element) {
  const QString folder = FirstPathPart(element.FLocal);
  return IsPlainName(folder) && QFileInfo(appContext().MediaDir + folder).isDir() ? folder : QString();
}

}  // namespace

TCompofieldLogic::TCompofieldLogic(TOrigin origin) : TFieldLogicOf(TQVMediaType::qvmtCompofield, origin) {}

void TCompofieldLogic::RecordLoaded(bool standard) {
  if (!FRetrieve || standard) {
    const QList<TCompoFieldElement> kept = Record.FElements;
    Record = TCompoFieldObj();
    Record.FFileId = FileId;
    if (!InitialSize.isEmpty()) {
      Record.FWidth = InitialSize.width();
      Record.FHeight = InitialSize.height();
    }
    // "Standardwerte" keeps the objects the user has placed.
    if (standard) Record.FElements = kept;
  }
  Background = BackgroundOfRecord(Record, standard);
  Size = QSize(Record.FWidth, Record.FHeight);
  Elements.FileId = FileId;
}

void TCompofieldLogic::CopyControlsToRecord() {
  Record.FFileId = FileId;
  Record.FWidth = std::max(10, Size.width());
  Record.FHeight = std::max(10, Size.height());
  StoreBackground(Background, Record);
}

QString TCompofieldLogic::AppendedFiles() {
  return Record.FBgType == TMediaFieldBg::tbPicture && !Record.FBgImage.isEmpty() ? FolderRef() + Record.FBgImage
                                                                                  : QString();
}

// The background with each inner object's cached picture, or its colour,
// at its place.
void TCompofieldLogic::DrawVisual(QImage& panel) {
  PaintBackground(panel, Record.FBgType == TMediaFieldBg::tbTransparent, TColor(uint(Record.FBgColor)));
  QPainter painter(&panel);
  for (const TCompoFieldElement& element : std::as_const(Record.FElements)) {
    const QRect place(RoundHalfEven(element.FLeft * panel.width()), RoundHalfEven(element.FTop * panel.height()),
                      RoundHalfEven(element.FWidth * panel.width()), RoundHalfEven(element.FHeight * panel.height()));
    const QString folder = elementFolder(element);
    const QImage thumb(folder.isEmpty() ? QString() : appContext().MediaDir + folder + QStringLiteral("/thumb.bmp"));
    if (!thumb.isNull())
      painter.drawImage(place, thumb);
    else if (!element.FBgcolor.isEmpty())
      painter.fillRect(place, ToQColor(HexToColor(element.FBgcolor)));
    else
      painter.drawRect(place.adjusted(0, 0, -1, -1));
  }
}

// Inner objects first, so a nested combination field takes its own along.
void TCompoContainer::DeleteAllFrames(const TPlayListMedium& medium) {
  const TNestedWalk walk;
  const std::optional<TCompoFieldObj> record = recordOf(medium, walk);
  if (!record) return;
  for (const TCompoFieldElement& element : record->FElements) {
    if (TContainerField* inner = ContainerField(element.FMediumType)) inner->DeleteAllFrames(element.Medium());
    RemoveFieldFolder(elementFolder(element), element.FMupd == 1);
  }
}

// Every inner object's folder copied under a new id; the copied container
// page then names the copies (the caller re-keys it with the pairs).
QList<TIdChange> TCompoContainer::DuplicateAllFrames(const TPlayListMedium& medium) {
  QList<TIdChange> copies;
  const TNestedWalk walk;
  const std::optional<TCompoFieldObj> record = recordOf(medium, walk);
  TPlayListMan* playLists = appContext().PlayListMan;
  if (!record || !playLists) return copies;
  for (const TCompoFieldElement& element : record->FElements) {
    const QString folder = elementFolder(element);
    if (folder.isEmpty()) continue;
    TIdChange change;
    if (!playLists->CopyObjectFolder(folder, element.FMediumType, element.Medium(), change).isEmpty())
      copies.append(change);
  }
  return copies;
}

QStringList TCompoContainer::MailFiles(const TPlayListMedium& medium, bool getAll) {
  QStringList files;
  const TNestedWalk walk;
  const std::optional<TCompoFieldObj> record = recordOf(medium, walk);
  if (!record) return files;
  for (const TCompoFieldElement& element : record->FElements) {
    if (TContainerField* inner = ContainerField(element.FMediumType)) {
      files += inner->MailFiles(element.Medium(), getAll);
      continue;
    }
    if (element.FMupd != 1) continue;
    if (getAll) {
      files += element.FAppended.split(QLatin1Char(';'), Qt::SkipEmptyParts);
      if (!element.FContext.isEmpty()) files.append(element.FContext);
      files.append(element.FLocal);
    } else {
      files.append(element.FContext.isEmpty() ? element.FLocal : element.FContext);
    }
  }
  return files;
}

void TCompoContainer::ExportAllFrames(const TPlayListMedium& medium, const QString& dest) {
  const TNestedWalk walk;
  const std::optional<TCompoFieldObj> record = recordOf(medium, walk);
  if (!record) return;
  for (const TCompoFieldElement& element : record->FElements) {
    if (TContainerField* inner = ContainerField(element.FMediumType)) inner->ExportAllFrames(element.Medium(), dest);
    const QString folder = elementFolder(element);
    if (!folder.isEmpty()) CopyFolder(appContext().MediaDir + folder, dest + folder);
  }
}

TFieldType CompofieldType() {
  TFieldType type =
      FieldTypeWithLogic<TCompofieldLogic>(TQVMediaType::qvmtCompofield, QString::fromLatin1(TCompofieldLogic::Prefix),
                                           QSize(TCompoFieldObj::DefaultWidth, TCompoFieldObj::DefaultHeight),
                                           TFieldRecordForm::Page, QStringLiteral(".htm"));
  type.Container = std::make_shared<TCompoContainer>();
  return type;
}
