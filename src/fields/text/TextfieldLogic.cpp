#include "fields/text/TextfieldLogic.h"

#include "common/AppContext.h"
#include "common/TextFile.h"
#include "editor/QVMediaHelper.h"
#include "fields/common/FieldFiles.h"
#include "fields/text/TextfieldHtml.h"
#include "model/EventListManager.h"
#include "model/FrameListManager.h"
#include "model/JsonHelper.h"
#include "model/ListFiles.h"
#include "model/PlayListManager.h"
#include "platform/UserPrompts.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QPainter>

namespace {

// Texts from the dialog come with LF; the record keeps CR LF lines.
QString crlfLines(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString relativeFolderOf(const QString& local) {
  const qsizetype slash = local.indexOf(QLatin1Char('\\'));
  return slash < 0 ? QString() : local.left(slash) + QLatin1Char('/');
}

Qt::Alignment alignmentOf(const TTextFieldObj& r) {
  Qt::Alignment a = r.FVerAlign == QStringLiteral("top")      ? Qt::AlignTop
                    : r.FVerAlign == QStringLiteral("bottom") ? Qt::AlignBottom
                                                              : Qt::AlignVCenter;
  a |= r.FTxAlign == QStringLiteral("left")    ? Qt::AlignLeft
       : r.FTxAlign == QStringLiteral("right") ? Qt::AlignRight
                                               : Qt::AlignHCenter;
  return a;
}

}  // namespace

TTextfieldLogic::TTextfieldLogic(TOrigin origin) : Origin(origin) {}

QString TTextfieldLogic::FolderRef() const { return QString(FFolder).replace(QLatin1Char('/'), QLatin1Char('\\')); }

void TTextfieldLogic::StartNew() {
  FRetrieve = false;
  FileId = NewFieldId(QString::fromLatin1(Prefix));
  FFolder = QString::fromLatin1(Prefix) + FileId + QLatin1Char('/');
  Path = appContext().MediaDir + FFolder + PageName();
}

bool TTextfieldLogic::StartEdit(int frameIdx) {
  FRetrieve = true;
  FrameIdx = frameIdx;
  TPlayListMan* playLists = appContext().PlayListMan;
  // Without its own playlist the frame must not be edited through another one.
  if (!playLists || !playLists->SetCurrentListByFrameIndex(frameIdx, Origin)) return false;
  if (playLists->FindFirstmediumEx(Origin, Medium, frameIdx) != 0) return false;
  FFolder = relativeFolderOf(Medium.FLocal);
  Path = appContext().MediaDir + QString(Medium.FLocal).replace(QLatin1Char('\\'), QLatin1Char('/'));
  return true;
}

bool TTextfieldLogic::LoadField(bool standard) {
  bool read = true;
  const QString keptText = EditText;
  if (!FRetrieve || standard) {
    Record = TTextFieldObj();
    Record.FFileId = FileId;
  } else {
    TTextFieldObj stored;
    read = TMyJSON::TryLoadObject(Path, stored, jskPage, QStringLiteral("TTextfieldForm.LoadField"));
    if (read) Record = stored;
    FileId = Record.FFileId;
    FOldFontFile = Record.FFontFile;
    FOldBgImage = Record.FBgImage;
    FOldTextFile = Record.FTextFile;
    FOldPhpFile = Record.FPhpFile;
  }
  if (!standard) TextType = Record.FMailUpdate == 1 ? txMailUpdate : txNormal;
  if (standard)
    Record.FText = keptText;
  else
    EditText = Record.FText;

  Font.FontFile = Record.FFontFile;
  Font.FileId = Record.FFileId;
  Font.Color = Record.FColor;
  Font.Italic = Record.F_FontStyle == QStringLiteral("italic");
  Font.Bold = Record.F_FontWeight == QStringLiteral("bold");
  Font.Family = Record.FFontName;
  if (!Font.Analyse() && Visible)
    prompts().message(MsgType::Warning, QStringLiteral("Nichtinstallierte Schriftart"),
                      QStringLiteral("In Ihrem Layout ist die Schriftart \"%1\" enthalten, die NICHT auf Ihrem System "
                                     "installiert ist. Installieren Sie die fehlende Schrift zunächst auf Ihrem "
                                     "Computer, bevor Sie die Bearbeitung des Signages fortsetzen!")
                          .arg(Font.Family));
  Font.PixelSize = Record.FFontSize.chopped(std::min<qsizetype>(2, Record.FFontSize.size())).toInt();

  Background = TBackgroundChoice();
  Background.FileId = Record.FFileId;
  Background.BgType = Record.FBgType;
  Background.SetColor(Record.FBgColor);
  Background.BgOldColor = Record.FBgOldColor;
  Background.BgFile = standard ? QString() : Record.FBgImage;
  Size = QSize(Record.FWidth, Record.FHeight);

  if (TextType == txMailUpdate && !Record.FTextFile.isEmpty()) {
    QString text;
    if (ReadTextFile(appContext().MediaDir + FFolder + Record.FTextFile, text)) {
      EditText = crlfLines(text.endsWith(QLatin1String("\r\n")) ? text.chopped(2) : text);
      Record.FText = EditText;
    } else {
      Record.FText = QStringLiteral("Datei ") + Record.FTextFile + QStringLiteral(" nicht im Medienverzeichnis gefunden!");
    }
  }
  return read;
}

void TTextfieldLogic::ChangeTextfieldType() {
  const QString id = FileId;
  if (TextType == txNormal) {
    FOldTextFile = Record.FTextFile;
    FOldPhpFile = Record.FPhpFile;
    Record.FMailUpdate = 0;
    Record.FTextFile.clear();
    Record.FPhpFile.clear();
  } else {
    FOldTextFile.clear();
    FOldPhpFile = Record.FPhpFile;
    Record.FMailUpdate = 1;
    Record.FTextFile = QString::fromLatin1(Prefix) + id + QStringLiteral(".txt");
    Record.FPhpFile = QString::fromLatin1(Prefix) + id + QStringLiteral(".php");
  }
  if (FRetrieve) Medium.FUri = Medium.FLocal;
  // Registration with the mail-update server comes with that service; until
  // then the medium does not take part in it.
  Medium.FMupd = 0;
  Record.FText = EditText;
  UpdateMediumFiles();
  if (TFrameListMan* frames = appContext().FrameListMan) {
    frames->NewUsedColor(ColorToHex0x(TColor(uint(Font.Color))));
    if (Background.BgType == TMediaFieldBg::tbColor) frames->NewUsedColor(ColorToHex0x(TColor(uint(Background.BgColor))));
  }
}

void TTextfieldLogic::UpdateMediumFiles() {
  const QString folder = FolderRef();
  Medium.FContext = Record.FTextFile.isEmpty() ? QString() : folder + Record.FTextFile;
  QString appended = Font.FontFile.isEmpty() || !Font.SystemFont ? QString() : folder + Font.FontFile;
  if (Background.BgType == TMediaFieldBg::tbPicture && !Background.BgFile.isEmpty())
    appended += QLatin1Char(';') + folder + Background.BgFile;
  if (!Record.FPhpFile.isEmpty()) appended += QLatin1Char(';') + folder + Record.FPhpFile;
  Medium.FAppended = appended;
}

void TTextfieldLogic::CopyControlsToRecord() {
  Size = Size.expandedTo(QSize(10, 10));
  Record.FColor = Font.Color;
  Record.FFontSize = QString::number(std::abs(Font.PixelSize)) + QStringLiteral("px");
  Record.FFontName = Font.Family;
  Record.FFontStyle = Font.FontStyle;
  Record.F_FontStyle = Font._FontStyle();
  Record.FFontWeight = Font.FontWeight;
  Record.F_FontWeight = Font._FontWeight();
  Record.FFontVariant.clear();
  Record.FFontFile = Font.SystemFont ? Font.FontFile : QString();
  Record.FBgType = Background.BgType;
  Record.FBgColor = Background.BgColor;
  Record.FBgOldColor = Background.BgOldColor;
  Record.FBgImage = Background.BgType == TMediaFieldBg::tbPicture ? Background.BgFile : QString();
  Record.FWidth = Size.width();
  Record.FHeight = Size.height();
  Record.FText = crlfLines(EditText);
  Record.FFileId = FileId;
}

void TTextfieldLogic::SaveFontFile() {
  const bool mail = Record.FMailUpdate == 1;
  if (FRetrieve && !FOldFontFile.isEmpty()) {
    RemoveFromMedia(FFolder + FOldFontFile, mail);
    FOldFontFile.clear();
  }
  if (Record.FFontFile.isEmpty()) return;
  if (CopyIntoMedia(Font.FontOriPath + Font.FontOriFile, FFolder + Record.FFontFile))
    RegisterRewritten(FFolder + Record.FFontFile, mail);
  FOldFontFile = Record.FFontFile;
}

void TTextfieldLogic::SaveBackgroundPicture() {
  const bool mail = Record.FMailUpdate == 1;
  const bool picture = Background.BgType == TMediaFieldBg::tbPicture;
  if ((!picture || Background.BgNewFile) && !FOldBgImage.isEmpty() && FOldBgImage != Record.FBgImage) {
    RemoveFromMedia(FFolder + FOldBgImage, mail);
  }
  if (picture && Background.BgNewFile && CopyIntoMedia(Background.SourcePath(), FFolder + Background.BgFile)) {
    RegisterRewritten(FFolder + Background.BgFile, mail);
    Background.BgNewFile = false;
  }
  FOldBgImage = Record.FBgImage;
}

void TTextfieldLogic::SaveMailFiles() {
  const QString media = appContext().MediaDir + FFolder;
  if (TextType == txNormal) {
    for (const QString& old : {FOldTextFile, FOldPhpFile})
      if (!old.isEmpty()) RemoveFromMedia(FFolder + old, true);
    FOldTextFile.clear();
    FOldPhpFile.clear();
    return;
  }
  if (WriteTextFile(media + Record.FTextFile, Record.FText)) RegisterRewritten(FFolder + Record.FTextFile, true);
  if (WritePhpFile(media + Record.FPhpFile)) RegisterRewritten(FFolder + Record.FPhpFile, true);
}

bool TTextfieldLogic::Save(bool byButton) {
  TQVMediaThumbs::DeleteThumbFile(FFolder);
  CopyControlsToRecord();
  UpdateMediumFiles();
  if (!Path.isEmpty()) {
    QDir().mkpath(appContext().MediaDir + FFolder);
    TTextField page(Record);
    QString error;
    if (!page.SaveToFile(Path, &error)) {
      ReportSaveFailure(Path, error);
      return false;
    }
    SaveFontFile();
    if (byButton) SaveMailFiles();
  }
  SaveBackgroundPicture();
  UpdateMediumFiles();
  StoreInLists();
  return true;
}

void TTextfieldLogic::StoreInLists() {
  AppContext& app = appContext();
  TPlayListMan* playLists = app.PlayListMan;
  TFrameListMan* frames = app.FrameListMan;
  if (!playLists || !frames || !app.EventListMan) return;
  if (FRetrieve) {
    RegisterRewritten(FFolder + PageName(), Record.FMailUpdate == 1);
    playLists->SaveMediumEx(Origin, Medium, FrameIdx);
    TFrameListFrame frame;
    if (FrameIdx >= 1 && frames->GetFrameInfoEx(Origin, FrameIdx, frame)) {
      const TDisplay screen = frames->GetScreenDimEx(Origin);
      frame.FWidth = double(Size.width()) / screen.Width;
      frame.FHeight = double(Size.height()) / screen.Height;
      frames->SetFrameInfoEx(Origin, FrameIdx, frame);
    }
    return;
  }
  Medium.FLocal = FolderRef() + PageName();
  Medium.FUri = Medium.FLocal;
  Medium.FMimetype = QStringLiteral("text/html");
  Medium.FMupd = 0;
  const QString frame = frames->AddNewFrame(Origin, Size);
  playLists->AddNewPlayList(Origin, TQVMediaType::qvmtTextField);
  Medium.FName = playLists->GenerateMediaName(Origin, frame);
  playLists->AddNewMediumEx(Origin, Medium);
  app.EventListMan->AddNewPlayListEvent(Origin, frame);
  FrameIdx = frames->FrameCount() - 1;
  FRetrieve = true;
}

QImage TTextfieldLogic::DrawThumb(const QSize& frameSize) {
  QImage frame(frameSize.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::transparent);
  const bool transparent = Record.FBgType == TMediaFieldBg::tbTransparent;
  if (TQVMediaThumbs::ThumbFileToFrame(FFolder, frame, transparent)) return frame;

  QImage panel = TQVMediaThumbs::GetThumbGround(QSize(Record.FWidth, Record.FHeight), &Background,
                                                appContext().MediaDir + FFolder);
  QPainter p(&panel);
  QFont font(Record.FFontName);
  font.setPixelSize(std::max(1, Record.FFontSize.chopped(std::min<qsizetype>(2, Record.FFontSize.size())).toInt()));
  font.setBold(Record.F_FontWeight == QStringLiteral("bold"));
  font.setItalic(Record.F_FontStyle == QStringLiteral("italic"));
  p.setFont(font);
  // Black is the transparent colour of thumbnails: keep black text visible.
  const TColor color = Record.FColor == 0 ? TColor(1) : TColor(uint(Record.FColor));
  p.setPen(ToQColor(color));
  p.drawText(panel.rect(), int(alignmentOf(Record)) | Qt::TextWordWrap, QString(Record.FText).remove(QLatin1Char('\r')));
  p.end();
  TQVMediaThumbs::ThumbToFrame(panel, FFolder, frame, transparent);
  return frame;
}

bool TTextfieldLogic::ApplySize(const QSize& size) {
  Size = size;
  return Save(false);
}

namespace {
// Whether the page's field has a transparent background, remembered while
// the page stays the same: canvases redraw every thumbnail often.
std::optional<bool> transparentBackground(const QString& page) {
  struct Entry {
    QDateTime modified;
    bool transparent;
  };
  static QHash<QString, Entry> known;
  const QFileInfo info(page);
  if (const auto it = known.constFind(page); it != known.constEnd() && it->modified == info.lastModified())
    return it->transparent;
  TTextFieldObj record;
  if (!TMyJSON::TryLoadObject(page, record, jskPage, QStringLiteral("GetTextfieldThumbEx"))) return std::nullopt;
  if (known.size() > 2000) known.clear();
  known.insert(page, {info.lastModified(), record.FBgType == TMediaFieldBg::tbTransparent});
  return record.FBgType == TMediaFieldBg::tbTransparent;
}
}  // namespace

bool GetTextfieldThumbEx(int AFrameIdx, QImage& AThumbPic, TOrigin AOrigin) {
  TTextfieldLogic field(AOrigin);
  if (!field.StartEdit(AFrameIdx)) return false;
  // A cached thumbnail needs only the background kind of the record.
  if (QFileInfo::exists(TQVMediaThumbs::ThumbFile(field.Folder()))) {
    const auto transparent = transparentBackground(field.Path);
    if (transparent && TQVMediaThumbs::ThumbFileToFrame(field.Folder(), AThumbPic, *transparent)) return true;
  }
  field.LoadField(false);
  AThumbPic = field.DrawThumb(AThumbPic.size());
  return true;
}

bool GetTextfieldSize(const QString& AFile, int& AWidth, int& AHeight) {
  TTextFieldObj record;
  const bool read = TMyJSON::TryLoadObject(AFile, record, jskPage, QStringLiteral("GetTextfieldSize"));
  AWidth = read ? record.FWidth : TTextFieldObj::DefaultWidth;
  AHeight = read ? record.FHeight : TTextFieldObj::DefaultHeight;
  return read;
}

bool SetTextfieldSizeEx(int AFrameIdx, const QSize& ASize, TOrigin AOrigin) {
  TTextfieldLogic field(AOrigin);
  if (!field.StartEdit(AFrameIdx)) return false;
  field.LoadField(false);
  return field.ApplySize(ASize);
}
