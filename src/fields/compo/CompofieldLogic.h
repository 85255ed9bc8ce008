#pragma once

#include "fields/common/BackgroundChoice.h"
#include "fields/common/FieldLogic.h"
#include "fields/compo/CompoElements.h"
#include "fields/compo/CompoFieldHtml.h"

// What is a combination field's own in the shared editor cycle: its
// background and size, and the inner objects kept in its record.
class TCompofieldLogic : public TFieldLogicOf<TCompoFieldObj, TCompoField> {
 public:
  static constexpr const char* Prefix = "cmp";

  explicit TCompofieldLogic(TSurface& surface);

  // The size a new field starts with (none: the standard 640 x 360).
  QSize InitialSize;
  TBackgroundChoice Background;
  // The surface the list managers work on while the dialog is open.
  TCompoElements Elements{Record, Surface.Document(), oriCompo};

  QString UnreadableRecordText() const override {
    return QStringLiteral("Fehler beim Einlesen eines Compofield-Objektes");
  }

 protected:
  void RecordLoaded(bool standard) override;
  // "Standardwerte" keeps the objects the user has placed.
  void ResetRecord() override;
  void CopyControlsToRecord() override;
  QString AppendedFiles() override;
  bool SaveOwnFiles() override;
  void DrawVisual(QImage& panel) override;
  TBackgroundChoice* FieldBackground() override { return &Background; }

 private:
  QSize FLaidOutSize;  // the size the objects inside were last laid out for
};

TFieldType CompofieldType();
