/*
 * Shared behaviour of the field dialogs. The first show loads the field through the dialog's
 * logic, fills the controls and, when an existing field is edited and the configuration allows it,
 * starts shadow copies of the content and media folders. "Übernehmen" runs IncompleteInput,
 * AcceptInput, ControlsToField, ApplyChoices and Save in that order and closes only after a
 * successful save. done() ends the shadow copies, keeping the changes only on acceptance. A picked
 * background picture is copied under its plain name into a temporary folder, from which the
 * previews read it.
 */
#include "fields/dialogs/FieldForm.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/Thumbnail.h"
#include "config/ConfigManager.h"
#include "fields/common/BackgroundChoice.h"
#include "fields/dialogs/ShadowCopy.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"

TFieldForm::TFieldForm(QWidget* parent) : TLMForm(parent) {}

void TFieldForm::showEvent(QShowEvent* event) {
  TLMForm::showEvent(event);
  // showEvent comes with every show; the flag lets the loading run on the first one only.
  if (FShownOnce) return;
  FShownOnce = true;
  FormShow();
}

void TFieldForm::FormShow() {
  Logic().Visible = true;
  // A failed load is reported only when the type supplies a text; with an empty text it passes
  // silently.
  if (!Logic().LoadField(false) && !Logic().UnreadableRecordText().isEmpty())
    prompts().message(MsgType::Error, QStringLiteral("DEBUG"), Logic().UnreadableRecordText());
  ControlsFromField();
  const TConfig* config = appContext().Config;
  TProjectDoc& doc = Logic().Surface.Document();
  // Shadow copies are made only for an existing field, and then when there is no configuration or
  // it asks for shadow editing.
  if (Logic().FRetrieve && (!config || config->ShadowEdit())) {
    FShadowed = ShadowCopyBegin({doc.ContentDir(), doc.MediaDir()});
    doc.ReloadFileList();
  }
  UpdatePreview();
}

void TFieldForm::btnOkClick() {
  if (const QString incomplete = IncompleteInput(); !incomplete.isEmpty()) {
    prompts().message(MsgType::Error, QStringLiteral("Unvollständige Angaben!"), incomplete);
    return;
  }
  if (!AcceptInput()) return;
  ControlsToField();
  Logic().ApplyChoices();
  // A failed save leaves the dialog open with the user's input.
  if (Logic().Save(true)) accept();
}

void TFieldForm::done(int result) {
  if (FShadowed) {
    TProjectDoc& doc = Logic().Surface.Document();
    ShadowCopyEnd({doc.ContentDir(), doc.MediaDir()}, result == QDialog::Accepted);
    // After a cancel restores the folders, the file list is read again to match them.
    if (result != QDialog::Accepted) doc.ReloadFileList();
    FShadowed = false;
  }
  TLMForm::done(result);
}

void TFieldForm::KeepPreviewPicture(const TBackgroundChoice& background) {
  if (background.BgType != TMediaFieldBg::tbPicture || background.BgFile.isEmpty()) return;
  // A newly picked picture is copied from where the user chose it, otherwise the field's own
  // stored file.
  const QString source =
      background.BgNewFile ? background.SourcePath() : Logic().FieldFile(background.BgFile);
  QString copy = PreviewCopyPath(background);
  if (!copy.isEmpty()) ShellCopy(source, copy);
}

bool TFieldForm::HasPreviewPicture(const TBackgroundChoice& background) const {
  return !PreviewPicture(background).isEmpty();
}

QString TFieldForm::PreviewPicture(const TBackgroundChoice& background) const {
  const QString copy = PreviewCopyPath(background);
  return !copy.isEmpty() && QFileInfo::exists(copy) ? copy : QString();
}

// The picture's name comes from the field's page: a plain name only.
QString TFieldForm::PreviewCopyPath(const TBackgroundChoice& background) const {
  // A name that is not plain gets no path, so no copy is made or read.
  return IsPlainName(background.BgFile) ? FPreviewDir.filePath(background.BgFile) : QString();
}

QImage TFieldForm::PreviewBackground(const QSize& size, const TBackgroundChoice& background) const {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // Only a picture background is read: no other has a file to load.
  const bool pictured = background.BgType == TMediaFieldBg::tbPicture && !background.BgFile.isEmpty();
  const QString file = pictured ? PreviewPicture(background) : QString();
  const QImage picture = file.isEmpty() ? QImage() : QImage(file);
  // A colour background is always painted by colour; a picture background whose copy is missing or
  // unreadable falls to the last branch.
  if (background.BgType == TMediaFieldBg::tbColor) {
    PaintBackground(image, false, TColor(uint(background.BgColor)));
  } else if (!picture.isNull()) {
    QPainter(&image).drawImage(image.rect(), picture);
  } else {
    PaintBackground(image, true, clNone);
  }
  return image;
}

QHBoxLayout* TFieldForm::FootButtons(QPushButton*& btnStd, QPushButton*& btnOk, QPushButton*& btnCancel,
                                     const QList<QWidget*>& extra) {
  btnStd = new QPushButton(QStringLiteral("Standardwerte"));
  btnOk = new QPushButton(QStringLiteral("Übernehmen"));
  // As the default button, "Übernehmen" also answers the Enter key.
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Abbrechen"));
  auto* row = new QHBoxLayout;
  row->addWidget(btnStd);
  for (QWidget* widget : extra) row->addWidget(widget);
  row->addStretch();
  row->addWidget(btnOk);
  row->addWidget(btnCancel);
  connect(btnOk, &QPushButton::clicked, this, &TFieldForm::btnOkClick);
  // "Abbrechen" rejects, so done() receives a result other than Accepted and the shadow copies are
  // undone.
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  return row;
}

QStringList TFieldForm::UsedColorList() {
  return Logic().Surface.Document().Frames().Record().FUsedColors;
}

QString TFieldForm::HeaderText(const QString& title, const QString& subtitle) {
  const QString line = QStringLiteral("<b style='font-size:16pt'>%1</b>").arg(title);
  // Without a subtitle the header is the bold title line alone.
  return subtitle.isEmpty() ? line : line + QStringLiteral("<br>") + subtitle;
}
