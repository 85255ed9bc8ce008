#pragma once

#include "controls/FormHelper.h"
#include "fields/common/FieldLogic.h"

#include <QDialog>
#include <QTemporaryDir>
#include <utility>

class QHBoxLayout;
class QPushButton;
struct TBackgroundChoice;

// What every field dialog shares: loading the field when it is first shown,
// the shadow copies that "Abbrechen" restores, the preview copy of a picked
// background picture, the used colours for the colour dialogs and the
// check before "Übernehmen" saves through the field logic.
class TFieldForm : public TLMForm {
  Q_OBJECT
 public:
  explicit TFieldForm(QWidget* parent);

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

  // The dialog's field logic (a member of the type's dialog).
  virtual TFieldLogic& Logic() = 0;
  virtual void ControlsFromField() = 0;
  virtual void ControlsToField() = 0;
  virtual void UpdatePreview() = 0;
  // The text of the box "Unvollständige Angaben!"; empty when the input is complete.
  virtual QString IncompleteInput() { return QString(); }
  // Further checks that ask the user themselves; false keeps the dialog open.
  virtual bool AcceptInput() { return true; }

  // "Übernehmen": the checks, the controls into the field, the save.
  void btnOkClick();

  // Copies the background picture for the preview: the picked one, or the
  // field's own when the dialog opens.
  void KeepPreviewPicture(const TBackgroundChoice& background);
  bool HasPreviewPicture(const TBackgroundChoice& background) const;
  // The previews' copy of the background picture; empty without one.
  QString PreviewPicture(const TBackgroundChoice& background) const;

  // The background as the preview shows it.
  QImage PreviewBackground(const QSize& size, const TBackgroundChoice& background) const;

  // The row at the dialog's foot: "Standardwerte" and `extra` on the left,
  // "Übernehmen" (the default button, saving) and "Abbrechen" on the right.
  QHBoxLayout* FootButtons(QPushButton*& btnStd, QPushButton*& btnOk, QPushButton*& btnCancel,
                           const QList<QWidget*>& extra = {});

  // The project's recently used colours, for the colour dialogs.
  QStringList UsedColorList();

  // The dialog's title line in large bold, and below it what the dialog does.
  static QString HeaderText(const QString& title, const QString& subtitle = QString());

  bool FLoading = false;

 private:
  void FormShow();
  QString PreviewCopyPath(const TBackgroundChoice& background) const;

  QTemporaryDir FPreviewDir;
  bool FShownOnce = false;
  bool FShadowed = false;
};

// The base of a field type's dialog: the type's field logic `L`, made from
// the dialog's arguments (its surface first), and the three buttons of the
// dialog's foot.
template <class L>
class TFieldFormOf : public TFieldForm {
 public:
  L& Field() { return FField; }

  QPushButton* btnStd = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;

 protected:
  template <class... Args>
  explicit TFieldFormOf(QWidget* parent, Args&&... logicArguments)
      : TFieldForm(parent), FField(std::forward<Args>(logicArguments)...) {}

  TFieldLogic& Logic() override { return FField; }
  // The foot row with this dialog's three buttons and `extra` on the left.
  QHBoxLayout* FootButtons(const QList<QWidget*>& extra = {}) {
    return TFieldForm::FootButtons(btnStd, btnOk, btnCancel, extra);
  }

  L FField;
};

// The dialog entry points of a field type whose dialog is `Form`
// (constructed from a surface, with its logic as Field()).
template <class Form>
bool NewFieldDlg(TSurface& surface, const QString& droppedFile) {
  Form form(surface);
  form.Field().StartNew();
  if constexpr (requires { form.SetDroppedFile(droppedFile); }) form.SetDroppedFile(droppedFile);
  return form.exec() == QDialog::Accepted;
}

template <class Form>
bool EditFieldDlg(int frameIdx, TSurface& surface) {
  Form form(surface);
  if (!form.Field().StartEdit(frameIdx)) return false;
  form.exec();
  return true;
}
