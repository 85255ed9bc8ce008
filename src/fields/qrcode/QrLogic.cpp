/*
 * Ties a QR code field into the shared field cycle: the editor sets Text and Size, Generate turns
 * them into Picture through the encoder, CopyControlsToRecord stores the size and text in the
 * record, and SaveOwnFiles writes Picture as PNG under the record's QR file name. RecordLoaded
 * goes the other way, filling Text and Size from the record. QrCodeFieldType registers the type
 * with its palette symbol, a size reader that works from the property file, and a command-line
 * form that needs --text.
 */
#include "fields/qrcode/QrLogic.h"

#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "common/TextFile.h"
#include "common/Thumbnail.h"
#include "fields/common/FieldEntryPoints.h"
#include "fields/common/PaletteSymbols.h"
#include "fields/qrcode/QrEncoder.h"
#include "model/ListFiles.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>

namespace {

// A square code fits the screen's shorter edge.
int screenMaxSize(const TSurface& surface) {
  const TDisplay screen = surface.GetScreenDim();
  // Gives the width when width ≤ height, else the height, so the shorter edge: a 1920x1080 screen
  // gives 1080 and an 800x1280 screen gives 800. A zero height falls to the second branch and is
  // returned as is.
  return screen.Height > 0 && double(screen.Width) / screen.Height <= 1 ? screen.Width : screen.Height;
}

}  // namespace

TQrLogic::TQrLogic(TSurface& surface) : TFieldLogicOf(TQVMediaType::qvmtQrCode, surface) { MaxSize = screenMaxSize(surface); }

bool TQrLogic::Generate(QString* error) {
  // Only the width is used because the code is square. Picture is replaced on every call, with a
  // null image on failure, so SaveOwnFiles then writes nothing.
  std::optional<QImage> picture = QrCodePicture(Text, Size.width(), error);
  Picture = picture.value_or(QImage());
  return picture.has_value();
}

void TQrLogic::RecordLoaded(bool standard) {
  const QString propFile = QFileInfo(RecordFile()).fileName();
  // A new field, or a reset to standard, takes fresh file names. Retrieving an existing field
  // keeps its stored QR file name and fills it in only when it is empty.
  if (!FRetrieve || standard) {
    Record.FPropFile = propFile;
    Record.FQrFile = PlayedFile();
    // On a reset the text in the editor wins and is written back, which is why the last line of
    // this method skips the record's text when standard.
    if (standard) Record.FQRText = Text;
  } else {
    if (Record.FQrFile.isEmpty()) Record.FQrFile = PlayedFile();
    Record.FPropFile = propFile;
  }
  Size = QSize(Record.FSize, Record.FSize);
  if (!standard) Text = Record.FQRText;
}

void TQrLogic::CopyControlsToRecord() {
  // Both edges come from the width, clamped to at least 10: a width of 4 becomes 10x10.
  Size = QSize(std::max(10, Size.width()), std::max(10, Size.width()));
  Record.FSize = Size.width();
  // Stored with CR LF line breaks, the form in which the record keeps its text.
  Record.FQRText = CrLfLineBreaks(Text);
  Record.FFileId = FileId;
}

bool TQrLogic::SaveOwnFiles() {
  // With no picture, because none was generated or generation failed, the save counts as done and
  // nothing is written.
  if (Picture.isNull()) return true;
  QByteArray png;
  QBuffer buffer(&png);
  // The PNG is encoded into memory first, so the file gets its bytes in a single write call.
  buffer.open(QIODevice::WriteOnly);
  Picture.save(&buffer, "PNG");
  // The folder-relative name is used in the failure message when FieldFile gives an empty path,
  // and to register the rewrite.
  const QString relative = Folder() + Record.FQrFile;
  QString error;
  if (const QString path = FieldFile(Record.FQrFile); !WriteFileAtomic(path, png, &error)) {
    ReportSaveFailure(path.isEmpty() ? relative : path, error);
    return false;
  }
  // Only a retrieved field registers its rewritten file, flagged for mail update when FMailUpdate
  // is 1.
  if (FRetrieve) RegisterRewritten(relative, Record.FMailUpdate == 1);
  return true;
}

void TQrLogic::DrawVisual(QImage& panel) { DrawThumbnail(FieldFile(Record.FQrFile), panel); }

namespace {

// A code's three finder squares and a few modules: what makes a QR code
// recognisable even at the size of a palette icon.
void drawSymbol(QPainter& p, const QRectF& in) {
  // An 18x18 square, centred horizontally and placed 1 pixel below the top of the given rect.
  const QRectF code(in.center().x() - 9, in.top() + 1, 18, 18);
  const auto finder = [&p](const QPointF& at) {
    p.fillRect(QRectF(at, QSizeF(7, 7)), SymbolInk);
    p.fillRect(QRectF(at + QPointF(1, 1), QSizeF(5, 5)), Qt::white);
    p.fillRect(QRectF(at + QPointF(2, 2), QSizeF(3, 3)), SymbolInk);
  };
  p.fillRect(code, Qt::white);
  finder(code.topLeft());
  // Each finder is 7 wide, so subtracting 7 puts it flush into the top-right and bottom-left
  // corners, and the bottom-right corner stays free.
  finder(code.topRight() - QPointF(7, 0));
  finder(code.bottomLeft() - QPointF(0, 7));
  for (const QPointF module : {QPointF(9, 9), QPointF(12, 9), QPointF(9, 13), QPointF(14, 12), QPointF(11, 15),
                               QPointF(15, 15), QPointF(9, 2), QPointF(2, 9)})
    p.fillRect(QRectF(code.topLeft() + module, QSizeF(2, 2)), SymbolInk);
}

}  // namespace

TFieldType QrCodeFieldType() {
  TFieldType type = FieldTypeWithLogic<TQrLogic>(TQVMediaType::qvmtQrCode, QString::fromLatin1(TQrLogic::Prefix),
                                                 QSize(TQrFieldObj::DefaultSize, TQrFieldObj::DefaultSize),
                                                 TFieldRecordForm::PropertyFile, QStringLiteral(".png"));
  // The code is square: its one size answers for both edges.
  type.GetSize = [](const QString& file, int& width, int& height) {
    TQrFieldObj record;
    // Reads the property record belonging to `file`. If it cannot be read, both edges report
    // DefaultSize, 200, and the result is false.
    const bool read = TMyJSON::TryLoadObject(RecordFileOf(*TFieldTypes::Find(TQVMediaType::qvmtQrCode), file), record,
                                             jskPage, QString::fromLatin1(TQrFieldObj::TypeName));
    width = height = read ? record.FSize : TQrFieldObj::DefaultSize;
    return read;
  };
  type.Offer = {.Caption = QStringLiteral("QR-Code"), .ObjectButtonCaption = QStringLiteral("QR-Code"),
                .NewMenuCaption = QStringLiteral("Quick Response Code (QR)"), .Symbol = drawSymbol};
  type.Cli = TFieldCliKind{
      .Name = QStringLiteral("qr"),
      .Help = QStringLiteral("--text T                QR-Code (--size N: Kantenlänge)"),
      .NotSquare = QStringLiteral("Ein QR-Code ist quadratisch: --size erwartet eine Kantenlänge, zum Beispiel 300."),
      .Check = [](const TCliOptions& options) {
        return CliNeeds(options, QStringLiteral("--text"), QStringLiteral("Ein QR-Code"));
      },
      .Fill = CliFillOf<TQrLogic>([](auto& code, const TCliOptions& options, bool) -> TCliCheck {
        // Generate runs here so that a text the encoder refuses stops the command with the
        // encoder's reason. A nullopt result means the field was accepted.
        code.Text = options.value(QStringLiteral("--text"));
        QString error;
        if (code.Generate(&error)) return std::nullopt;
        return TCliRefusal{false, error};
      })};
  return type;
}
