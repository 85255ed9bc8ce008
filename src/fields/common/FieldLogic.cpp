#include "fields/common/FieldLogic.h"

#include "common/ColorCodes.h"
#include "common/FileOps.h"
#include "common/MimeTypes.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "common/TextFile.h"
#include "editor/QVMediaHelper.h"
#include "fields/common/BackgroundChoice.h"
#include "fields/common/FieldFiles.h"
#include "fields/common/FontChoice.h"
#include "model/EventListManager.h"
#include "model/FrameListManager.h"
#include "model/ListFiles.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "model/Surface.h"
#include "publish/MailUpdate.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>

namespace {

// The field folder of a medium's file, with '/', empty for a file that lies
// directly in the media folder.
QString relativeFolderOf(const QString& local) {
  const QString folder = FirstPathPart(local);
  return folder.isEmpty() ? QString() : folder + QLatin1Char('/');
}


const TFieldType* describedType(TQVMediaType type) {
  static const TFieldType none;
  const TFieldType* found = TFieldTypes::Find(type);
  return found ? found : &none;
}

}  // namespace

TFieldLogic::TFieldLogic(TQVMediaType type, TSurface& surface)
    : Surface(surface), FMediaType(type), FType(describedType(type)) {
  Size = FType->DefaultSize;
}

QString TFieldLogic::FolderRef() const { return QString(FFolder).replace(QLatin1Char('/'), QLatin1Char('\\')); }

QString TFieldLogic::MediaDir() const { return Surface.Document().MediaDir(); }

QSize TFieldLogic::ShownSize() const { return FrameIdx >= 1 ? Surface.GetFrameRectPix(FrameIdx).size() : QSize(); }

QString TFieldLogic::FieldFile(const QString& name) const { return FieldFilePath(MediaDir(), FFolder, name); }

void TFieldLogic::StoreSizeAndId() {
  Size = Size.expandedTo(QSize(10, 10));
  BaseRecord().FWidth = Size.width();
  BaseRecord().FHeight = Size.height();
  BaseRecord().FFileId = FileId;
}

QString TFieldLogic::RecordFile() const { return Path.isEmpty() ? Path : RecordFileOf(*FType, Path); }

qint64 TFieldLogic::RecordStamp() const {
  return FRetrieve && FType->Form == TFieldRecordForm::Page ? PathStamp : ModificationStamp(RecordFile());
}

QString TFieldLogic::PlayedFile() const { return FType->Prefix + FileId + FType->MainExtension; }

QString TFieldLogic::PlayedMimeType() const { return MimeTypeOf(PlayedFile()); }

void TFieldLogic::StartNew() {
  FRetrieve = false;
  FileId = NewFieldId(Surface.Document().MediaDir(), FType->Prefix);
  FFolder = FType->Prefix + FileId + QLatin1Char('/');
  Path = PathInside(Surface.Document().MediaDir(), FFolder + FType->Prefix + FileId + FType->MainExtension);
}

bool TFieldLogic::StartEdit(int frameIdx) {
  FRetrieve = true;
  FrameIdx = frameIdx;
  // Without its own playlist the frame must not be edited through another one.
  if (!Surface.SetFramePlaylist(frameIdx) || Surface.FindFirstmedium(Medium, frameIdx) != 0) return false;
  // The playlist is a file on disk: its paths are used only inside the media folder.
  FFolder = relativeFolderOf(Medium.FLocal);
  const QString main = FType->Form == TFieldRecordForm::Page ? Medium.FLocal : Medium.FAppended;
  Path = PathInside(Surface.Document().MediaDir(), main, &PathStamp);
  if (Path.isEmpty() || (!FFolder.isEmpty() && !IsPlainName(FFolder.chopped(1)))) {
    ReportRefusedPath(main, Surface.Document().PlayLists().CurrentListName());
    Path.clear();
    return false;
  }
  return true;
}

bool TFieldLogic::LoadField(bool standard) {
  bool read = true;
  if (!FRetrieve || standard) {
    ResetRecord();
    BaseRecord().FFileId = FileId;
  } else {
    read = ReadRecord(RecordFile());
    RefuseForeignNames();
    FileId = BaseRecord().FFileId;
    RememberOldFiles();
  }
  RecordLoaded(standard);
  if (FRetrieve && !standard) TakeFrameSize();
  return read;
}

// A frame keeps its place on the screen as fractions: after a new screen
// format its record still has the old pixels, and saving those would
// reshape the frame. The field takes the size the frame shows now; a pixel
// apart is only the rounding of the fractions.
void TFieldLogic::TakeFrameSize() {
  const QSize shown = ShownSize();
  if (!FType->SetSize || shown.isEmpty()) return;
  if (std::abs(shown.width() - Size.width()) > 1 || std::abs(shown.height() - Size.height()) > 1) Size = shown;
}

// The record names files of the field's own folder; a name that leads
// anywhere else is dropped before anything reads, writes or deletes it.
void TFieldLogic::RefuseForeignNames() {
  const QString source = QFileInfo(RecordFile()).fileName();
  const auto refuse = [&source](QString& name) {
    if (name.isEmpty() || IsPlainName(name)) return;
    ReportRefusedPath(name, source);
    name.clear();
  };
  refuse(BaseRecord().FFileId);
  refuse(BaseRecord().FBgImage);
  if (QString* font = FontFileKey()) refuse(*font);
  if (TMailUpdateKeys* mail = MailKeys()) {
    refuse(mail->FTextFile);
    refuse(mail->FPhpFile);
  }
  for (QString* name : OwnFileNames()) refuse(*name);
}

void TFieldLogic::RememberOldFiles() {
  const QString* font = FontFileKey();
  FOldFontFile = font ? *font : QString();
  FOldBgImage = BaseRecord().FBgImage;
  if (const TMailUpdateKeys* mail = MailKeys()) {
    FOldTextFile = mail->FTextFile;
    FOldPhpFile = mail->FPhpFile;
  }
  RememberOwnOldFiles();
}

void TFieldLogic::RegisterRewritten(const QString& relativeFile, bool mailUpdate) {
  ::RegisterRewritten(&Surface.Document().Files(), relativeFile, mailUpdate);
}

void TFieldLogic::RemoveFromMedia(const QString& relativeFile, bool mailUpdate) {
  ::RemoveFromMedia(Surface.Document().Folders(), relativeFile, mailUpdate);
}

int TFieldLogic::ReloadInterval() const { return Surface.Document().Events().OnlUpdate(); }

bool TFieldLogic::MailUpdate() {
  const TMailUpdateKeys* mail = MailKeys();
  return mail && mail->FMailUpdate == 1;
}

// Switching only names the files; what lies on disk is remembered from
// loading and saving, so switching back and forth before "Übernehmen"
// still removes the files of a field that had them.
void TFieldLogic::SetMailVariant(bool mailUpdate) {
  TMailUpdateKeys* mail = MailKeys();
  if (!mail) return;
  mail->FMailUpdate = mailUpdate ? 1 : 0;
  mail->FTextFile = mailUpdate ? FType->Prefix + FileId + QStringLiteral(".txt") : QString();
  mail->FPhpFile = mailUpdate ? FType->Prefix + FileId + QStringLiteral(".php") : QString();
  if (mailUpdate) return;
  if (FRetrieve) Medium.FUri = Medium.FLocal;
  Medium.FMupd = 0;
}

// A field in the mail-update variant is registered with the mail-update
// server once; the server's address of the file becomes the medium's.
// Without the registration the medium keeps its own address.
void TFieldLogic::RegisterMedium() {
  if (!MailUpdate() || Medium.FMupd == 1) return;
  QString name = Medium.FLocal;
  Medium.FUri = Medium.FLocal;
  const bool registered = RegisterMailFile(Surface.Document(), name);
  if (registered) Medium.FUri = name;
  Medium.FMupd = registered ? 1 : 0;
}

std::optional<QString> TFieldLogic::StoredMailText() {
  const TMailUpdateKeys* mail = MailKeys();
  QString text;
  if (!mail || mail->FTextFile.isEmpty() || !ReadTextFile(FieldFile(mail->FTextFile), text))
    return std::nullopt;
  text = CrLfLineBreaks(text);
  return text.endsWith(QLatin1String("\r\n")) ? text.chopped(2) : text;
}

QString TFieldLogic::StoredMailLink() {
  if (const std::optional<QString> text = StoredMailText()) return text->section(QStringLiteral("\r\n"), 0, 0);
  const TMailUpdateKeys* mail = MailKeys();
  return QStringLiteral("Datei %1 wurde nicht im Medienverzeichnis gefunden!").arg(mail ? mail->FTextFile : QString());
}

void TFieldLogic::ApplyChoices() {
  if (const std::optional<bool> variant = ChosenMailVariant()) SetMailVariant(*variant);
  ContentChosen();
  UpdateMediumFiles();
  QList<int> colors = UsedColors();
  if (const TBackgroundChoice* background = FieldBackground();
      background && background->BgType == TMediaFieldBg::tbColor && !colors.contains(background->BgColor))
    colors.append(background->BgColor);
  for (const int color : colors) Surface.Document().Frames().NewUsedColor(ColorToHex0x(TColor(uint(color))));
}

QString TFieldLogic::TextLikeAppended() {
  const QString folder = FolderRef();
  const TFontChoice* font = FieldFont();
  QString appended = !font || font->FontFile.isEmpty() ? QString() : folder + font->FontFile;
  const TBackgroundChoice* background = FieldBackground();
  if (background && background->BgType == TMediaFieldBg::tbPicture && !background->BgFile.isEmpty())
    appended += QLatin1Char(';') + folder + background->BgFile;
  const TMailUpdateKeys* mail = MailKeys();
  if (mail && !mail->FPhpFile.isEmpty()) appended += QLatin1Char(';') + folder + mail->FPhpFile;
  return appended;
}

QString TFieldLogic::ContextFiles() {
  const TMailUpdateKeys* mail = MailKeys();
  return !mail || mail->FTextFile.isEmpty() ? QString() : FolderRef() + mail->FTextFile;
}

void TFieldLogic::UpdateMediumFiles() {
  Medium.FContext = ContextFiles();
  Medium.FAppended = AppendedFiles();
}

void TFieldLogic::SaveFontFile() {
  const TFontChoice* font = FieldFont();
  const QString* fontKey = FontFileKey();
  if (!font || !fontKey) return;
  const bool mail = MailUpdate();
  // The new font is in place before the old one goes, and a font of the
  // same name is replaced in one step: the page never names a missing font.
  // A font already there as it is stays, and is not sent again.
  const QString fontFile = *fontKey;
  const QString source = font->FontOriPath + font->FontOriFile;
  const QString& media = Surface.Document().MediaDir();
  const QString target = fontFile.isEmpty() ? QString() : PathInside(media, FFolder + fontFile);
  if (!fontFile.isEmpty() && !SameFileContent(source, target) && CopyIntoMedia(media, source, FFolder + fontFile))
    RegisterRewritten(FFolder + fontFile, mail);
  if (FRetrieve && !FOldFontFile.isEmpty() && FOldFontFile != fontFile) RemoveFromMedia(FFolder + FOldFontFile, mail);
  FOldFontFile = fontFile;
}

void TFieldLogic::SaveBackgroundPicture() {
  TBackgroundChoice* background = FieldBackground();
  if (!background) return;
  const bool mail = MailUpdate();
  const QString current = BaseRecord().FBgImage;
  const bool picture = background->BgType == TMediaFieldBg::tbPicture;
  if ((!picture || background->BgNewFile) && !FOldBgImage.isEmpty() && FOldBgImage != current)
    RemoveFromMedia(FFolder + FOldBgImage, mail);
  if (picture && background->BgNewFile && CopyIntoMedia(Surface.Document().MediaDir(), background->SourcePath(), FFolder + background->BgFile)) {
    RegisterRewritten(FFolder + background->BgFile, mail);
    background->BgNewFile = false;
  }
  FOldBgImage = current;
}

// The mail-update variant has a text file and the script that serves it; a
// feed needs the script alone. Files of the variant left behind go.
void TFieldLogic::SaveMailFiles() {
  const TMailUpdateKeys* mail = MailKeys();
  if (!mail || !ChosenMailVariant()) return;
  const bool withText = mail->FMailUpdate == 1 && !mail->FTextFile.isEmpty();
  const bool withScript = !mail->FPhpFile.isEmpty();
  if (!withText && !FOldTextFile.isEmpty()) RemoveFromMedia(FFolder + FOldTextFile, true);
  if (!withScript && !FOldPhpFile.isEmpty()) RemoveFromMedia(FFolder + FOldPhpFile, true);
  const QString textFile = withText ? FieldFile(mail->FTextFile) : QString();
  const QString phpFile = withScript ? FieldFile(mail->FPhpFile) : QString();
  if (!textFile.isEmpty() && WriteTextFile(textFile, MailText())) RegisterRewritten(FFolder + mail->FTextFile, true);
  if (!phpFile.isEmpty() && WritePhpFile(phpFile)) RegisterRewritten(FFolder + mail->FPhpFile, withText);
  FOldTextFile = withText ? mail->FTextFile : QString();
  FOldPhpFile = withScript ? mail->FPhpFile : QString();
}

bool TFieldLogic::Save(bool byButton) {
  TQVMediaThumbs::DeleteThumbFile(MediaDir(), FFolder);
  CopyControlsToRecord();
  UpdateMediumFiles();
  if (!Path.isEmpty()) {
    const QString folder = MediaFile(MediaDir(), FFolder);
    if (folder.isEmpty()) return false;
    const bool folderIsNew = !QFileInfo::exists(folder);
    MakeFolder(folder);
    if (!SaveOwnFiles()) {
      if (folderIsNew) QDir().rmdir(folder);
      return false;
    }
    const QString file = RecordFile();
    QString error;
    if (!WriteRecordFile(file, &error)) {
      ReportSaveFailure(file, error);
      return false;
    }
    SaveFontFile();
    if (byButton) SaveMailFiles();
  }
  SaveBackgroundPicture();
  UpdateMediumFiles();
  return StoreInLists();
}

bool TFieldLogic::StoreInLists() {
  if (!FRetrieve) {
    StoreNew();
    return true;
  }
  return StoreEdited();
}

// False when the frame has lost its playlist meanwhile (another program
// changed the project): its field is not stored through another one.
bool TFieldLogic::StoreEdited() {
  RegisterRewritten(FFolder + QFileInfo(RecordFile()).fileName(), MailUpdate());
  RegisterMedium();
  if (Surface.SaveMedium(Medium, FrameIdx) < 0) return false;
  TFrameListFrame frame;
  if (FrameIdx >= 1 && Surface.GetFrameInfo(FrameIdx, frame)) {
    const TDisplay screen = Surface.GetScreenDim();
    frame.FWidth = double(Size.width()) / screen.Width;
    frame.FHeight = double(Size.height()) / screen.Height;
    Surface.SetFrameInfo(FrameIdx, frame);
  }
  return true;
}

void TFieldLogic::StoreNew() {
  if (FType->Form == TFieldRecordForm::PropertyFile)
    RegisterRewritten(FFolder + QFileInfo(RecordFile()).fileName(), MailUpdate());
  Medium.FLocal = FolderRef() + PlayedFile();
  Medium.FUri = Medium.FLocal;
  Medium.FMimetype = PlayedMimeType();
  Medium.FMupd = 0;
  RegisterMedium();
  const std::optional<QPoint> topLeft = NewFrameTopLeft();
  const QString frame =
      Surface.AddFrameWithField(Size, topLeft.value_or(QPoint(TSurface::NoPosition, 0)), QString(), FMediaType, Medium);
  FrameIdx = Surface.FrameCount() - 1;
  FRetrieve = true;
}

QImage TFieldLogic::DrawThumb(const QSize& frameSize) {
  QImage frame(frameSize.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::transparent);
  const bool onBackground = PictureOnBackground();
  const bool transparent = onBackground && BaseRecord().FBgType == TMediaFieldBg::tbTransparent;
  const QSize shown = ShownSize();
  if (TQVMediaThumbs::ThumbFileToFrame(MediaDir(), FFolder, shown, frame, transparent)) return frame;
  // The field is drawn at its stored size; a frame the screen's format has
  // reshaped since shows it at the size it has there now, as the player does.
  QSize panelSize = PanelSize();
  if (!TQVMediaThumbs::SameShape(panelSize, shown)) panelSize = shown;
  QImage panel = ThumbGround(panelSize, onBackground ? FieldBackground() : nullptr, MediaDir(), FFolder);
  DrawVisual(panel);
  TQVMediaThumbs::ThumbToFrame(panel, MediaDir(), FFolder, frame, transparent);
  return frame;
}

bool TFieldLogic::ApplySize(const QSize& size) {
  Size = size;
  return Save(false);
}
