/*
 * Holds the editor logic of image and object slideshows and builds their two field types. The
 * logic keeps an editable list of slides (file, duration in milliseconds, transition) beside the
 * record's elements. For an object slideshow the two lists are kept index for index, and the inner
 * frames in Elements run one ahead of the slides. Loading fills the slides from the record and
 * drops any slide whose path leads out of the media folder. Saving copies outside pictures in,
 * writes the slides back into the record, re-lays object slides whose size changed, removes unused
 * pictures and copies the player files.
 */
#include "fields/slideshow/SlideshowLogic.h"

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/MimeTypes.h"
#include "common/Rounding.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "common/Thumbnail.h"
#include "fields/common/FieldEntryPoints.h"
#include "fields/common/FieldFiles.h"
#include "fields/common/InnerContainer.h"
#include "fields/common/InnerElementsImpl.h"
#include "fields/common/MediaMeasure.h"
#include "fields/common/PaletteSymbols.h"
#include "fields/slideshow/SlideThumb.h"
#include "fields/slideshow/SlideTransitions.h"
#include "platform/UserPrompts.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSet>

namespace {

// A duration that is no positive number of milliseconds (a hand-edited or
// damaged record) plays for the standard five seconds, not for none.
int storedDuration(const QString& text) {
  // The text is trimmed before parsing. For example, " 3000 " gives 3000, while "0", "-200" and
  // "abc" each give 5000.
  bool number = false;
  const int milliseconds = text.trimmed().toInt(&number);
  return number && milliseconds > 0 ? milliseconds : 5000;
}

}  // namespace

namespace {

const QString sliderScript = QStringLiteral("slideshow.comp.min.js");
const QString busyPicture = QStringLiteral("loading.gif");

// The number is one-based and padded to at least three digits: index 0 gives "SL001" and index 11
// gives "SL012". From index 999 on the name grows past three digits.
QString slideName(int index) { return QStringLiteral("SL%1").arg(index + 1, 3, 10, QLatin1Char('0')); }

}  // namespace

// This explicit instantiation is paired with the extern template declaration in the header, so the
// element code is compiled here once.
template class TInnerElements<TSlideshowObj>;

// The kind fixes the media type: skCompo gives qvmtSlideShowEx, and every other kind gives
// qvmtSlideShow.
TSlideshowLogic::TSlideshowLogic(TSurface& surface, TSlideShowKind kind)
    : TFieldLogicOf(kind == TSlideShowKind::skCompo ? TQVMediaType::qvmtSlideShowEx : TQVMediaType::qvmtSlideShow,
                    surface),
      Kind(kind) {}

// Files are appended in the order given, and a file listed twice becomes two slides.
void TSlideshowLogic::AddSlides(const QStringList& files) {
  for (const QString& file : files) {
    TSlide slide = NewSlide();
    slide.File = file;
    Slides.append(slide);
  }
}

// A slide starts at TSlide's 5000 ms unless the record sets one positive duration for all slides.
// Its transition is the record's shared one only while that is on and has an id. Otherwise the
// code is looked up from the default id "001".
TSlideshowLogic::TSlide TSlideshowLogic::NewSlide() const {
  TSlide slide;
  if (Record.FTempoForAll == 1 && Record.FTempoAll > 0) slide.Duration = Record.FTempoAll;
  if (Record.FTransForAll == 1 && !Record.FTransAllId.isEmpty()) {
    slide.TransId = Record.FTransAllId;
    slide.Transition = Record.FTransAll;
  } else {
    slide.Transition = SlideTransitionCode(slide.TransId);
  }
  return slide;
}

void TSlideshowLogic::AddObjectSlide() {
  // A slide is added only when exactly one new element follows the slides. Any other count does
  // nothing, so elements and slides never drift out of step here.
  if (Record.FElements.size() != Slides.size() + 1) return;
  TSlide slide = NewSlide();
  slide.File = SlashPath(Record.FElements.last().FLocal);
  Slides.append(slide);
}

void TSlideshowLogic::ResetRecord() {
  // The elements are copied before the base reset and put back afterwards, so an object slideshow
  // keeps its combination fields whatever the reset does to the record.
  const QList<TSlideshowElement> objects = Record.FElements;
  TFieldLogicOf::ResetRecord();
  Record.FElements = objects;
}

// A slide read from the record is used only when its picture lies in the
// media folder.
void TSlideshowLogic::RecordLoaded(bool standard) {
  // The elements are copied before the record may be replaced by a fresh one.
  const QList<TSlideshowElement> objects = Record.FElements;
  if (!FRetrieve || standard) Record = NewSlideshowRecord(FileId, Kind);
  Elements.FileId = FileId;
  // "Standardwerte" keeps an object slideshow's combination fields.
  if (standard && Kind == TSlideShowKind::skCompo) Record.FElements = objects;
  Background = BackgroundOfRecord(Record, standard);
  // "Standardwerte" keeps the slides with the standard duration and transition.
  if (standard) {
    for (TSlide& slide : Slides) {
      slide.Duration = Record.FTempoAll;
      slide.Transition = Record.FTransAll;
    }
    return;
  }
  // The kind is the field type's, also when the page could not be read.
  Record.FKind = Kind;
  Size = QSize(Record.FWidth, Record.FHeight);
  // This is the size the loaded slides were laid out for. SaveOwnFiles compares against it to
  // decide whether object slides must be resized.
  FLaidOutSize = Size;
  Slides.clear();
  MissingSlides.clear();
  QList<TSlideshowElement> kept;
  for (const TSlideshowElement& element : std::as_const(Record.FElements)) {
    const QString path = PathInside(Surface.Document().MediaDir(), element.FSlide);
    // A refused element is left out of both the slides and the kept elements, so the two lists
    // still match index for index.
    if (path.isEmpty()) {
      ReportRefusedPath(element.FSlide, QFileInfo(RecordFile()).fileName());
      continue;
    }
    // A slide whose picture is missing is still kept; it is only listed so the dialog can offer to
    // drop it.
    if (!QFileInfo::exists(path)) MissingSlides.append(SlashPath(element.FSlide));
    Slides.append({SlashPath(element.FSlide), storedDuration(element.FDurationS), element.FTransId, element.FTransition});
    kept.append(element);
  }
  // An object slideshow's elements stay in step with its slides.
  Record.FElements = kept;
}

void TSlideshowLogic::DropMissingSlides() {
  // The loop runs backwards so that removing an entry does not shift the ones still to be checked.
  // The same index is removed from the record's elements, and every slide with a missing file
  // goes, duplicates included.
  for (qsizetype i = Slides.size() - 1; i >= 0; --i)
    if (MissingSlides.contains(Slides[i].File)) {
      Slides.removeAt(i);
      Record.FElements.removeAt(i);
    }
}

// An object slide's combination field goes with its objects and folder.
void TSlideshowLogic::RemoveSlide(int index) {
  // An index out of range is ignored. For an object slideshow the matching inner frame, one
  // position ahead, is removed first.
  if (index < 0 || index >= Slides.size()) return;
  if (Kind == TSlideShowKind::skCompo) Elements.RemoveFrame(index + 1);
  Slides.removeAt(index);
}

bool TSlideshowLogic::MoveSlide(int from, int to) {
  // Also false when `from` is out of range, so nothing moves.
  if (from < 0 || from >= Slides.size() || to < 0 || to >= Slides.size() || from == to) return false;
  if (Kind == TSlideShowKind::skCompo) Elements.MoveFrame(from + 1, to + 1);
  Slides.move(from, to);
  return true;
}

void TSlideshowLogic::SetDuration(int index, int milliseconds) {
  // While one duration holds for all slides, `index` is ignored and every slide plus the record's
  // shared value change together.
  if (Record.FTempoForAll == 1) {
    Record.FTempoAll = milliseconds;
    for (TSlide& slide : Slides) slide.Duration = milliseconds;
  } else if (index >= 0 && index < Slides.size()) {
    Slides[index].Duration = milliseconds;
  }
}

void TSlideshowLogic::SetTransition(int index, const QString& id, const QString& code) {
  if (Record.FTransForAll == 1) {
    Record.FTransAllId = id;
    Record.FTransAll = code;
    for (TSlide& slide : Slides) {
      slide.TransId = id;
      slide.Transition = code;
    }
  } else if (index >= 0 && index < Slides.size()) {
    Slides[index].TransId = id;
    Slides[index].Transition = code;
  }
}

QString TSlideshowLogic::SlidePath(int index) const {
  // A path that is still absolute belongs to a picture not yet copied in and is returned
  // unchanged. A relative one is resolved inside the media folder.
  const QString& file = Slides.value(index).File;
  return QDir::isRelativePath(file) ? PathInside(Surface.Document().MediaDir(), file) : file;
}

QSize TSlideshowLogic::FittedSize(const QSize& screen) const {
  // Width and height start at 1 so that the ratio below never divides by zero. They are maximised
  // separately and may come from different slides.
  int widest = 1;
  int highest = 1;
  for (int i = 0; i < Slides.size(); ++i) {
    const QSize natural = SlideNaturalSize(SlidePath(i));
    widest = std::max(widest, natural.width());
    highest = std::max(highest, natural.height());
  }
  if (Slides.isEmpty()) return QSize(TSlideshowObj::DefaultWidth, TSlideshowObj::DefaultHeight);
  const double ratio = double(widest) / highest;
  // For example, slides of 800x600 and 1200x400 give 1200 by 600, a ratio of 2.0. On a 1024x768
  // screen (ratio 1.33) the width is min(1024, 1200) = 1024 and the height is round(1024 / 2) =
  // 512. A single 600x900 slide (ratio 0.67) takes the other branch: height 768 and width
  // round(0.67 x 768) = 512.
  if (ratio >= double(screen.width()) / screen.height()) {
    const int width = std::min(screen.width(), widest);
    return QSize(width, RoundHalfEven(width / ratio));
  }
  const int height = std::min(screen.height(), highest);
  return QSize(RoundHalfEven(ratio * height), height);
}

void TSlideshowLogic::CopyControlsToRecord() {
  Record.FFileId = FileId;
  StoreBackground(Background, Record);
  Record.FKind = Kind;
  Record.FWidth = Size.width();
  Record.FHeight = Size.height();
  // An existing script name is kept; only an empty one is derived from the prefix and field id.
  if (Record.FJsFile.isEmpty()) Record.FJsFile = Prefix + FileId + QStringLiteral(".js");
  // Object slides update their existing elements in place, stopping at the shorter list, so each
  // combination field keeps its frame and medium. Image slides have their elements rebuilt from
  // scratch below.
  if (Kind == TSlideShowKind::skCompo) {
    for (int i = 0; i < Slides.size() && i < Record.FElements.size(); ++i) {
      TSlideshowElement& element = Record.FElements[i];
      element.FSlide = element.FLocal;
      element.FDurationS = QString::number(Slides[i].Duration);
      element.FTransition = Slides[i].Transition;
      element.FTransId = Slides[i].TransId;
    }
    return;
  }
  Record.FElements.clear();
  for (int i = 0; i < Slides.size(); ++i) Record.FElements.append(Element(i));
}

TSlideshowElement TSlideshowLogic::Element(int index) const {
  const TSlide& slide = Slides[index];
  TSlideshowElement element;
  element.FName = slideName(index);
  element.FMName = element.FName + QStringLiteral("~001");
  element.FMediumType = TQVMediaType::qvmtSlideShowIm;
  // Relative paths are stored with backslashes, while the URI is built from the slash form.
  // Absolute paths stay as they are.
  element.FSlide =
      QDir::isRelativePath(slide.File) ? QString(slide.File).replace(QLatin1Char('/'), QLatin1Char('\\')) : slide.File;
  element.FLocal = element.FSlide;
  element.FUri = UrlEncodeAnsi(SlashPath(element.FSlide));
  element.FMimetype = MimeTypeOf(slide.File);
  element.FDurationS = QString::number(slide.Duration);
  // While one transition holds for all slides, the record's shared values override the slide's
  // own.
  element.FTransition = Record.FTransForAll == 1 ? Record.FTransAll : slide.Transition;
  element.FTransId = Record.FTransForAll == 1 ? Record.FTransAllId : slide.TransId;
  return element;
}

QString TSlideshowLogic::AppendedFiles() {
  // For example, with folder reference F and script name S this gives "F" + S + ";F" +
  // "loading.gif".
  return FolderRef() + Record.FJsFile + QLatin1Char(';') + FolderRef() + busyPicture;
}

QString TSlideshowLogic::ContextFiles() {
  QStringList slides;
  // Gives an empty string when the record has no elements.
  for (const TSlideshowElement& element : std::as_const(Record.FElements)) slides.append(element.FSlide);
  return slides.join(QLatin1Char(';'));
}

bool TSlideshowLogic::ApplySize(const QSize& size) {
  // Fit mode 0 stops the automatic fit, and the given size is also kept as the old width and
  // height before the base class applies it.
  Record.FSizeFit = 0;
  Record.FOldWidth = size.width();
  Record.FOldHeight = size.height();
  return TFieldLogic::ApplySize(size);
}

void TSlideshowLogic::ResizeSlides() {
  if (Kind != TSlideShowKind::skCompo) return;
  const QSize size(Record.FWidth, Record.FHeight);
  // Every combination field gets the record's size, whatever it was laid out for. Updating the
  // laid-out size keeps the next save from resizing again.
  Elements.ResizeObjects([size](const TSlideshowElement&) { return size; });
  FLaidOutSize = size;
}

bool TSlideshowLogic::SaveOwnFiles() {
  // Pictures are copied in first, so CopyControlsToRecord writes their project paths. A failed
  // copy stops the save before the record is touched. Unused pictures are removed only after the
  // slide list is final.
  if (!CopySlidesIn()) return false;
  CopyControlsToRecord();
  if (QSize(Record.FWidth, Record.FHeight) != FLaidOutSize) ResizeSlides();
  UpdateMediumFiles();
  RemoveUnusedPictures();
  return CopyPlayerScripts();
}

// Pictures from elsewhere come into the field folder under a name of their
// own; a picture already in the media folder stays where it is.
bool TSlideshowLogic::CopySlidesIn() {
  for (TSlide& slide : Slides) {
    // A relative path is already in the project and is not copied again.
    if (QDir::isRelativePath(slide.File)) continue;
    QString target = FieldFile(QFileInfo(slide.File).fileName());
    if (target.isEmpty() || !ShellCopy(slide.File, target, true)) {
      prompts().message(MsgType::Error, QStringLiteral("Fehler beim Kopieren"),
                        QStringLiteral("Das Bild \"%1\" konnte nicht in das Projekt kopiert werden.").arg(slide.File));
      // Slides copied before the failing one keep their rewritten project paths.
      return false;
    }
    slide.File = Folder() + QFileInfo(target).fileName();
    RegisterRewritten(slide.File, MailUpdate());
  }
  return true;
}

// Only pictures inside the field folder are ever removed.
void TSlideshowLogic::RemoveUnusedPictures() {
  QSet<QString> used;
  for (const TSlide& slide : std::as_const(Slides)) used.insert(SlashPath(slide.File));
  const QString path = MediaPath(MediaDir(), Folder());
  if (path.isEmpty()) return;
  const QDir folder(path);
  // The record file, the script, the busy picture, the cached thumbnail and the background image
  // are never removed, even though no slide shows them.
  const QSet<QString> own{QFileInfo(RecordFile()).fileName(), Record.FJsFile, busyPicture, QStringLiteral("thumb.bmp"),
                          Record.FBgImage};
  for (const QString& name : folder.entryList(QDir::Files)) {
    if (own.contains(name) || used.contains(Folder() + name)) continue;
    // Only images and PDF files are removed; files of other types in the folder stay.
    if (MimeTypeOf(name).startsWith(QStringLiteral("image/")) || MimeTypeOf(name) == QStringLiteral("application/pdf"))
      RemoveFromMedia(Folder() + name, MailUpdate());
  }
}

bool TSlideshowLogic::CopyPlayerScripts() {
  const QString scripts = appContext().ProgramDir + QStringLiteral("scripts/");
  // Both source files are checked before either is copied, so a missing one copies nothing.
  if (!QFileInfo::exists(scripts + sliderScript) || !QFileInfo::exists(scripts + busyPicture)) {
    prompts().message(
        MsgType::Error, QStringLiteral("Installationsfehler"),
        QStringLiteral("Eine oder mehrere für die Ausführung notwendigen Dateien fehlen.\r(%1)\rInstallieren "
                       "Sie das Autorentool neu.")
            .arg(Record.FJsFile + QStringLiteral(", ") + busyPicture));
    return false;
  }
  // The slider script is copied under the record's script name, and the busy picture keeps its own
  // name.
  for (const auto& [source, name] : {std::pair{sliderScript, Record.FJsFile}, std::pair{busyPicture, busyPicture}}) {
    QString target = FieldFile(name);
    if (target.isEmpty()) {
      ReportRefusedPath(Folder() + name, QFileInfo(RecordFile()).fileName());
      return false;
    }
    if (!ShellCopy(scripts + source, target)) return false;
    RegisterRewritten(Folder() + name, MailUpdate());
  }
  return true;
}

// The first slide on the background the panel comes with, fitted or at
// its own size as it plays; an object slide by its combination field's
// cached picture.
void TSlideshowLogic::DrawVisual(QImage& panel) {
  // Nothing is drawn when there are no slides or the first slide's path is refused.
  if (Slides.isEmpty() || SlidePath(0).isEmpty()) return;
  const QString shown =
      Kind == TSlideShowKind::skCompo ? QFileInfo(SlidePath(0)).path() + QStringLiteral("/thumb.bmp") : SlidePath(0);
  // A slide saved since (a resize saves every slide) has no cached picture
  // until it is drawn again.
  if (Kind == TSlideShowKind::skCompo && !QFileInfo::exists(shown)) {
    const QImage slide = Elements.DrawObject(0, QSize(Record.FWidth, Record.FHeight));
    if (slide.isNull()) return;
    // The freshly drawn combination field is stretched over the whole panel.
    QPainter(&panel).drawImage(panel.rect(), slide);
    return;
  }
  DrawSlideThumb(shown, panel, 1, Record.FFillMode, false);
}

namespace {

// Slides stacked: the front one shows a picture, or an object's lines.
void drawSlides(QPainter& p, const QRectF& in, bool pictures) {
  // The back slide is offset up and to the right of the front one. The front one holds either a
  // picture symbol with no outline or one horizontal line across its middle, inset 3 pixels.
  p.setBrush(SymbolScreen.lighter(110));
  p.drawRect(in.adjusted(5, -1, 1, -7));
  const QRectF front = in.adjusted(0, 5, -6, 0);
  p.drawRect(front);
  if (pictures) {
    p.setPen(Qt::NoPen);
    DrawPictureSymbol(p, front.adjusted(1, 1, -1, -1));
  } else {
    p.drawLine(QPointF(front.left() + 3, front.center().y()), QPointF(front.right() - 3, front.center().y()));
  }
}

}  // namespace

TFieldType ObjectSlideshowFieldType() {
  TFieldType type = FieldTypeWithLogic<TObjectSlideshowLogic>(
      TQVMediaType::qvmtSlideShowEx, QString::fromLatin1(TSlideshowLogic::Prefix),
      QSize(TSlideshowObj::DefaultWidth, TSlideshowObj::DefaultHeight), TFieldRecordForm::Page, QStringLiteral(".htm"));
  // Only the object slideshow gets an inner container, which holds its combination fields.
  type.Container = std::make_shared<TInnerContainer<TSlideshowObj>>();
  type.Offer = {.Caption = QStringLiteral("Objekt Show"),
                .Symbol = [](QPainter& p, const QRectF& in) { drawSlides(p, in, false); }};
  return type;
}

TFieldType SlideshowFieldType() {
  TFieldType type = FieldTypeWithLogic<TSlideshowLogic>(TQVMediaType::qvmtSlideShow, QString::fromLatin1(TSlideshowLogic::Prefix),
                                             QSize(TSlideshowObj::DefaultWidth, TSlideshowObj::DefaultHeight),
                                             TFieldRecordForm::Page, QStringLiteral(".htm"));
  // The image slideshow offers captions for the object button and the new menu as well, and its
  // symbol shows a picture.
  type.Offer = {.Caption = QStringLiteral("Bilder Show"), .ObjectButtonCaption = QStringLiteral("Slide Show"),
                .NewMenuCaption = QStringLiteral("Slideshow"),
                .Symbol = [](QPainter& p, const QRectF& in) { drawSlides(p, in, true); }};
  return type;
}
