#pragma once

#include "fields/common/FieldLogic.h"
#include "fields/common/PropertyFile.h"
#include "fields/qrcode/QrFieldObject.h"

// What is a QR code's own in the shared editor cycle: its text, the square
// picture made from it and the picture's size.
class TQrLogic : public TFieldLogicOf<TQrFieldObj, TPropertyFile<TQrFieldObj>> {
 public:
  static constexpr const char* Prefix = "qrc";

  explicit TQrLogic(TSurface& surface);

  // Makes the picture from the text at the size's width; false, with the
  // reason, when the text cannot be encoded.
  bool Generate(QString* error = nullptr);

  QString Text;     // lines joined by CR LF
  QImage Picture;   // the code as shown; saved only when there is one
  int MaxSize = 0;  // the longest edge the screen offers

 protected:
  void RecordLoaded(bool standard) override;
  void CopyControlsToRecord() override;
  QString AppendedFiles() override { return FolderRef() + Record.FPropFile; }
  QSize PanelSize() override { return QSize(Record.FSize, Record.FSize); }
  void DrawVisual(QImage& panel) override;
  bool SaveOwnFiles() override;
  bool MailUpdate() override { return Record.FMailUpdate == 1; }
  QList<QString*> OwnFileNames() override { return {&Record.FQrFile}; }
};

TFieldType QrCodeFieldType();
