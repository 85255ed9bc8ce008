#pragma once

#include "platform/UserPrompts.h"

#include <QDialog>
#include <memory>

// The base of the object editor dialogs: a top-level window of its own.
class TLMForm : public QDialog {
  Q_OBJECT
 public:
  explicit TLMForm(QWidget* parent = nullptr);

 protected:
  // A dialog centred over a smaller main window may start above the top of
  // the screen, its title bar out of reach: it is moved inside the screen.
  void showEvent(QShowEvent* event) override;
};

// Creates the form into `form` unless it already holds one (then the user is
// told), and shows it when asked, modally or not.
template <class TForm>
void CreateFormOnce(std::unique_ptr<TForm>& form, bool show, const QString& caller, bool modal) {
  Q_UNUSED(caller);
  if (form) {
    prompts().message(MsgType::Warning, QString(),
                      QStringLiteral("Achtung! Es gibt bereits eine Instanz von \n") +
                          QString::fromLatin1(TForm::staticMetaObject.className()));
  } else {
    form = std::make_unique<TForm>();
  }
  if (!show) return;
  if (modal) {
    if constexpr (std::is_base_of_v<QDialog, TForm>)
      form->exec();
    else
      form->show();
  } else {
    form->show();
  }
}

template <class TForm>
void FreeFormRef(std::unique_ptr<TForm>& form, const QString& caller) {
  Q_UNUSED(caller);
  form.reset();
}

// Moves a window so that its title bar lies on its screen's free area; one
// larger than that keeps its top left corner there.
void KeepOnScreen(QWidget* window);

// Gives the colour dialogs the recently used colours (colour texts) as
// their custom colours.
void SetCustomColors(const QStringList& usedColors);

// Moves a control one step up (forward) or down among its siblings; the
// order of all others stays.
void MoveZOrderStep(QWidget* control, bool forward);
