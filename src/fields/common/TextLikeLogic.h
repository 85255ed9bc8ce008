#pragma once

#include "fields/common/BackgroundChoice.h"
#include "fields/common/FontChoice.h"
#include "fields/common/FieldLogic.h"
#include "fields/common/FontKeys.h"

// The logic of the types that show a text of their own in a font on a
// background, with a mail-update variant: the record `R` has the font keys,
// the background keys and the mail-update keys.
template <class R, class G>
class TTextLikeLogic : public TFieldLogicOf<R, G> {
 public:
  using TFieldLogicOf<R, G>::TFieldLogicOf;

  using TFieldLogicOf<R, G>::Record;
  TFontChoice Font;
  TBackgroundChoice Background;

 protected:

  // The record's font and background into the choices of the dialog.
  void LoadFontAndBackground(bool standard) {
    Font = FontOfKeys(Record, Record.FFileId, this->Visible);
    Background = BackgroundOfRecord(Record, standard);
  }
  // The choices of the dialog into the record.
  void StoreFontAndBackground() {
    StoreFontKeys(Font, Record);
    StoreBackground(Background, Record);
  }

  // What the field shows when its mail-update text file is missing.
  QString MissingMailTextNote() const {
    return QStringLiteral("Datei %1 nicht im Medienverzeichnis gefunden!").arg(Record.FTextFile);
  }

  QString AppendedFiles() override { return this->TextLikeAppended(); }
  TBackgroundChoice* FieldBackground() override { return &Background; }
  const TFontChoice* FieldFont() const override { return &Font; }
  QString* FontFileKey() override { return &Record.FFontFile; }
  TMailUpdateKeys* MailKeys() override { return &Record; }
  QList<int> UsedColors() const override { return {Font.Color}; }
};
