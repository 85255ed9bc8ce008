/*
 * Carries out canvas commands on the frames of a TSurface, mostly by reading a frame's stored
 * fractions with GetFrameInfo, changing them and writing them back with SetFrameInfo. Places and
 * sizes are stored as fractions of the display and converted from and to pixels through
 * GetScreenDim. Helpers such as insideDisplay, KeepOnDisplay and ResizeFrameField keep new or
 * moved frames on the display and their fields in step with their size. Commands that need the
 * user's consent or input ask through prompts(), and those that check the index refuse values
 * below 1.
 */
#include "projects/CanvasActions.h"

#include <QDir>
#include <algorithm>
#include <functional>
#include <QRandomGenerator>
#include <cmath>

#include "common/ColorCodes.h"
#include "common/FileOps.h"
#include "common/MimeTypes.h"
#include "common/Rounding.h"
#include "fields/common/FieldFiles.h"
#include "fields/common/FieldType.h"
#include "fields/common/MediaObjects.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/ListFiles.h"
#include "model/ProjectDocument.h"
#include "model/Surface.h"
#include "platform/UserPrompts.h"
#include "projects/ObjectArchive.h"

namespace {

// Where a new frame of `size` goes when asked for at `at`: moved back inside
// the display as far as its size allows.
QPoint insideDisplay(const QPoint& at, const QSize& size, const TDisplay& screen) {
  // std::clamp needs its lower bound at or below the upper one, hence max(0, …) for a frame larger
  // than the display; for example, a 1920-wide display, a 640-wide frame and x 1500 give x 1280.
  return QPoint(std::clamp(at.x(), 0, std::max(0, screen.Width - size.width())),
                std::clamp(at.y(), 0, std::max(0, screen.Height - size.height())));
}
}  // namespace

QRect LayoutFrameImage(int tag, const QRect& image, const QSize& panel, const QSize& display,
                       const std::optional<QSize>& natural, bool& sizeChange) {
  const int W = panel.width(), H = panel.height();
  QRect r = image;
  // Reports a size change for every tag from 5 up except 11 and 12, the two centering tags.
  sizeChange = tag >= 5 && tag != 11 && tag != 12;
  switch (tag) {
    case 0:
      r.moveTop(0);
      break;
    case 1:
      r.moveTop(H - r.height());
      break;
    case 2:
      r.moveLeft(0);
      break;
    case 3:
      r.moveLeft(W - r.width());
      break;
    case 4:
      // Centering rounds half to even: a panel 101 wide and an image 40 wide give 30.5, which
      // becomes 30.
      r.moveTo(RoundHalfEven((W - r.width()) / 2.0), RoundHalfEven((H - r.height()) / 2.0));
      break;
    case 11:
      r.moveLeft(RoundHalfEven((W - r.width()) / 2.0));
      break;
    case 12:
      r.moveTop(RoundHalfEven((H - r.height()) / 2.0));
      break;
    case 5:
      r = QRect(0, 0, W, H);
      break;
    case 6:
      r = QRect(0, r.top(), W, r.height());
      break;
    case 7:
      r = QRect(r.left(), 0, r.width(), H);
      break;
    case 8:
      r.setHeight(RoundHalfEven(r.width() / 1.0));
      break;
    case 9:
      // Height from width at 4:3; a width of 400 gives 300.0008, which rounds to 300.
      r.setHeight(RoundHalfEven(r.width() / 1.33333));
      break;
    case 10:
      // Height from width at 16:9; a width of 640 gives 360.001, which rounds to 360.
      r.setHeight(RoundHalfEven(r.width() / 1.77777));
      break;
    case 13:
      // Scales the natural pixel size by the panel-to-display ratio; for example, panel 480x270,
      // display 1920x1080 and natural 800x600 give 200x150. The rectangle is left as it is without
      // a natural size or with a zero display dimension.
      if (natural && display.width() > 0 && display.height() > 0)
        r.setSize(QSize(RoundHalfEven(double(W) * natural->width() / display.width()),
                        RoundHalfEven(double(H) * natural->height() / display.height())));
      break;
    default:
      break;
  }
  return r;
}

bool KeepOnDisplay(TEdges& e, const QSize& display) {
  bool corrected = false;
  // Each rule shifts the frame and keeps its size. A bottom edge at 9 or less moves the top to 0,
  // so top -50 and bottom 5 become 0 and 55.
  if (e.Bottom <= 9) e.Bottom -= e.Top, e.Top = 0, corrected = true;
  // A top edge past height minus 10 moves the bottom onto the display's bottom; with height 1080,
  // edges 1075 and 1275 become 880 and 1080.
  if (e.Top > display.height() - 10)
    e.Top += display.height() - e.Bottom, e.Bottom = display.height(), corrected = true;
  if (e.Right < 10) e.Right -= e.Left, e.Left = 0, corrected = true;
  if (e.Left > display.width() - 10) e.Left += display.width() - e.Right, e.Right = display.width(), corrected = true;
  return corrected;
}

QString NewEmptyFrame(TSurface& surface, const QPoint& displayTopLeft) {
  const TDisplay screen = surface.GetScreenDim();
  QRandomGenerator* random = QRandomGenerator::global();
  // Each channel is 255 minus 0 to 127, so the new frame's colour is a random light one with every
  // channel at least 128.
  const int r1 = random->bounded(128), r2 = random->bounded(128), r3 = random->bounded(128);
  const QString color = ColorToHex0x(RgbColor(255 - r1, 255 - r2, 255 - r3));
  TPlayListMedium pause;
  // The new frame's field is a pause, typed by the MIME type of the ".pause" extension.
  pause.FMimetype = MimeTypeOf(QStringLiteral(".pause"));
  const QSize size(screen.Width / 3, screen.Height / 3);
  return surface.AddFrameWithField(size, insideDisplay(displayTopLeft, size, screen), color, TQVMediaType::qvmtUnknown,
                                   pause);
}

QString ImportDisplayObject(TSurface& surface, const QPoint& displayTopLeft,
                            const std::function<bool(TQVMediaType)>& accept) {
  const QString work = ImportObjectArchive(surface.Document());
  // An empty work folder means nothing was imported.
  if (work.isEmpty()) return QString();
  const QString frame = PlaceAdoptedObject(surface, work, displayTopLeft, accept);
  // The work folder is removed whether or not placing succeeded; dropping its last character
  // treats work as ending in a separator.
  DeleteFolder(work.chopped(1));
  return frame;
}

QString PlaceAdoptedObject(TSurface& surface, const QString& work, const std::optional<QPoint>& displayTopLeft,
                           const std::function<bool(TQVMediaType)>& accept) {
  const TExportListMan exported(work);
  const QStringList folders = QDir(work).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  const TExportListObj& list = exported.FExportList;
  // For rejected content, the field folders named like the work folder's subfolders are removed
  // from the document before giving up.
  if (accept && !accept(list.FContent)) {
    for (const QString& folder : folders) RemoveFieldFolder(surface.Document().Folders(), folder, false);
    return QString();
  }
  const TFrameListFrame& frame = list.FFrameProps;
  // The archive's numbers come from a file: a size is kept between 10
  // pixels and the largest display, a place between 0 and that.
  const auto pixels = [](double fraction, int monitor, int least) {
    const double value = fraction * monitor;
    // A non-finite product from a damaged file gives the lower bound; a fraction of 0.25 of 1920
    // gives 480, while 0.001 gives 1.92, which is raised to 10 for a size.
    return std::isfinite(value) ? RoundHalfEven(std::clamp(value, double(least), double(TFrameListMan::MaxPixels))) : least;
  };
  // The archive's monitor size counts only when both dimensions lie in 1 to MaxPixels; otherwise
  // fractions are taken of the current display.
  const bool ownMonitor = list.FMonWidth >= 1 && list.FMonWidth <= TFrameListMan::MaxPixels && list.FMonHeight >= 1 &&
                          list.FMonHeight <= TFrameListMan::MaxPixels;
  const TDisplay screen = surface.GetScreenDim();
  const int width = ownMonitor ? list.FMonWidth : screen.Width, height = ownMonitor ? list.FMonHeight : screen.Height;
  const QSize size(pixels(frame.FWidth, width, 10), pixels(frame.FHeight, height, 10));
  // Without a place given, the object goes where it stood on its screen.
  const QPoint at = displayTopLeft.value_or(QPoint(pixels(frame.FLeft, width, 0), pixels(frame.FTop, height, 0)));
  const TListChange change;
  TPlayListMedium medium = list.FPlayProps;
  const QString name =
      surface.AddFrameWithField(size, insideDisplay(at, size, screen), frame.FBgcolor, list.FContent, medium, true);
  // Nothing new hides an object of the same place and size completely, on
  // an inner surface as on the screen.
  const int index = surface.FrameCount() - 1;
  TFrameListFrame placed;
  if (surface.GetFrameInfo(index, placed)) {
    const TFrameListFrame before = placed;
    surface.StepOffExactCover(placed, index);
    // Written back only when StepOffExactCover actually moved the frame.
    if (placed.FLeft != before.FLeft || placed.FTop != before.FTop) surface.SetFrameInfo(index, placed);
  }
  // A schedule the archive's file spoils is left behind: the object then
  // shows all the time, as the user sees on the canvas.
  if (list.FSchedule && ScheduleProblem(*list.FSchedule).isEmpty())
    surface.SetFrameSchedules({index}, list.FSchedule);
  return name;
}

QString RenameFrameAsked(TSurface& surface, int index) {
  const QString old = surface.GetFrameName(index);
  // Asks again with an empty proposal after each rejected name; only cancel leaves without
  // renaming, and returns an empty string.
  for (;;) {
    const auto name =
        prompts().inputString(QStringLiteral("Name des Anzeigerahmens"),
                              QStringLiteral("Geben Sie für \"%1\" einen neuen Namen ein:").arg(old), QString());
    if (!name) return QString();
    if (!surface.FrameNameIsUnique(*name)) {
      prompts().message(MsgType::Error, QStringLiteral("Umbenennen"),
                        QStringLiteral("Name %1 ist bereits vorhanden - wählen Sie einen anderen!").arg(*name));
      continue;
    }
    if (name->isEmpty()) {
      prompts().message(MsgType::Error, QStringLiteral("Umbenennen"),
                        QStringLiteral("Wählen Sie einen Namen, der mindestens ein Zeichen enthält!"));
      continue;
    }
    surface.RenameFrame(index, *name);
    return *name;
  }
}

bool ResizeFrameField(TSurface& surface, int index, TFrameListFrame& frame, const QSize& pixels) {
  surface.SetFramePlaylist(index);
  const TQVMediaType type = surface.GetQVMediaType(index);
  const TFieldType* described = TFieldTypes::Find(type);
  // A field type that is unknown or has no SetSize counts as resized, so only a media object that
  // refuses the size makes this false.
  const bool resized = TQVMedia::SetSize(index, type, pixels, surface) || !described || !described->SetSize;
  TFrameListFrame stored;
  if (!surface.GetFrameInfo(index, stored)) return false;
  stored.FLeft = frame.FLeft;
  stored.FTop = frame.FTop;
  stored.FWidth = frame.FWidth;
  stored.FHeight = frame.FHeight;
  // Re-reads the stored frame and keeps only the caller's four geometry fractions, so anything
  // else stored during the resize reaches the caller.
  frame = stored;
  return resized;
}

bool PlaceFrameExactly(TSurface& surface, int index, const QRect& displayRect) {
  TFrameListFrame frame;
  if (index < 1 || !surface.GetFrameInfo(index, frame)) return false;
  const TDisplay screen = surface.GetScreenDim();
  // The right and bottom edges are left plus width and top plus height, one past QRect's own
  // right() and bottom().
  TEdges edges{displayRect.left(), displayRect.top(), displayRect.left() + displayRect.width(),
               displayRect.top() + displayRect.height()};
  // The warning only informs the user; the corrected edges are used in every case.
  if (KeepOnDisplay(edges, QSize(screen.Width, screen.Height)))
    prompts().message(MsgType::Warning, QStringLiteral("Pixelgenaue Positionierung"),
                      QStringLiteral("Mit der gewählten Position des Frames würde dieser außerhalb des Displays liegen "
                                     "und damit weder sichtbar noch bearbeitbbar sein.\nDie Position wird jetzt "
                                     "entsprechend korrigiert!"));
  const QSize pixels(edges.Right - edges.Left, edges.Bottom - edges.Top);
  const TFrameListFrame before = frame;
  frame.FLeft = double(edges.Left) / screen.Width;
  frame.FTop = double(edges.Top) / screen.Height;
  // A frame only moved keeps its field as it is, and its stored size.
  if (surface.GetFrameRectPix(index).size() == pixels) {
    surface.SetFrameInfo(index, frame);
    return true;
  }
  frame.FWidth = double(pixels.width()) / screen.Width;
  frame.FHeight = double(pixels.height()) / screen.Height;
  // The frame list takes the new place first, so the field's save finds
  // its frame as it must be and the list is written once; a field that
  // cannot take the new size gets its frame back as it was.
  surface.SetFrameInfo(index, frame);
  if (!ResizeFrameField(surface, index, frame, pixels)) {
    // A refused resize restores the whole frame as it was before, its place included.
    surface.SetFrameInfo(index, before);
    return false;
  }
  surface.SetFrameInfo(index, frame);
  return true;
}

void OrderFrame(TSurface& surface, int index, int tag, int last) {
  // Tags 0 and 1 pass index minus 1 (only above 1) or index to ChangeFrame; tags 2 and 3 move the
  // frame to position 1 or to last; other tags do nothing.
  if (index < 1) return;
  switch (tag) {
    case 0:
      if (index > 1) surface.ChangeFrame(index - 1);
      break;
    case 1:
      surface.ChangeFrame(index);
      break;
    case 2:
      surface.MoveFrame(index, 1);
      break;
    case 3:
      surface.MoveFrame(index, last);
      break;
    default:
      break;
  }
}

bool DeleteFrameAsked(TSurface& surface, int index) { return DeleteFramesAsked(surface, {index}); }

bool DeleteFramesAsked(TSurface& surface, QList<int> indexes) {
  // Indexes below 1 are dropped before counting, so the question names only frames that will go.
  indexes.removeIf([](int index) { return index < 1; });
  if (indexes.isEmpty()) return false;
  const QString question = indexes.size() == 1
                               ? QStringLiteral("Wollen Sie dieses Bildelement wirklich löschen?")
                               : QStringLiteral("Wollen Sie diese %1 Bildelemente wirklich löschen?").arg(indexes.size());
  // The default is No, and any answer other than Yes cancels.
  if (prompts().message(MsgType::Confirmation, QStringLiteral("Löschen"), question, mbYes | mbNo, mbNo) != mbYes)
    return false;
  // From the top down, so that the indexes still to go stay valid.
  std::sort(indexes.begin(), indexes.end(), std::greater<>());
  for (const int index : indexes) surface.RemoveFrame(index);
  return true;
}

bool RemoveSoundAsked(TSurface& surface, int index) {
  if (index < 1) return false;
  if (prompts().message(MsgType::Confirmation, QStringLiteral("Hintergrundsound entfernen"),
                        QStringLiteral("Wollen Sie die Datei für den Hintergrundsound wirklich löschen?"), mbYes | mbNo,
                        mbNo) != mbYes)
    return false;
  // After confirmation the sound is removed as a frame of the surface.
  surface.RemoveFrame(index);
  return true;
}

void PlaceAtBottomLeft(TSurface& surface, int index) {
  TFrameListFrame frame;
  if (!surface.GetFrameInfo(index, frame)) return;
  frame.FLeft = 0;
  // Top = 1 minus height puts the bottom edge on the display's bottom; a height of 0.25 gives a
  // top of 0.75, which StepOffExactCover may still shift away from an exactly covered frame.
  frame.FTop = 1.0 - frame.FHeight;
  surface.StepOffExactCover(frame, index);
  surface.SetFrameInfo(index, frame);
}
