#pragma once

#include "fields/common/FieldLogic.h"
#include "fields/html/HtmlPage.h"

enum THtmlFieldType { hfNormal = 0, hfMailUpdate = 1 };

// What is an HTML page field's own: the address, fixed or exchanged by
// e-mail, the cut-out and the renewal period.
class THtmlLogic : public TFieldLogicOf<TLMHtmlObj, TLMHtml> {
 public:
  static constexpr const char* Prefix = "html";

  explicit THtmlLogic(TSurface& surface);

  void ChangeHtmlFieldType() { ApplyChoices(); }
  // An address is needed: empty or only "http://" is none.
  bool HasLink() const;

  THtmlFieldType HtmlType = hfNormal;
  QString CurrentLink;
  QPoint Clip;  // left and top of the cut-out
  int Renew = 5;

 protected:
  void RecordLoaded(bool standard) override;
  void CopyControlsToRecord() override;
  QString AppendedFiles() override { return Record.FPhpFile.isEmpty() ? QString() : FolderRef() + Record.FPhpFile; }
  void DrawVisual(QImage& panel) override;
  TMailUpdateKeys* MailKeys() override { return &Record; }
  std::optional<bool> ChosenMailVariant() const override { return HtmlType == hfMailUpdate; }
  void ContentChosen() override { Record.FLink = CurrentLink; }
  QString MailText() const override { return CurrentLink; }
};

TFieldType HtmlFieldType();
