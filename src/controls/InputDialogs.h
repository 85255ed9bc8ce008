#pragma once

#include <QDialog>
#include <QRect>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The small input dialogs of the program. Each is a light panel over the
// top of the window with the input controls, and an OK / Cancel pair below.
// Sizes are those of the whole window as designed, title bar and borders
// included.
class TInputDlgBase : public QDialog {
  Q_OBJECT
 public:
  QWidget* Panel;
  QLabel* Prompt;
  QPushButton* BtnOk;
  QPushButton* BtnCancel;

 protected:
  TInputDlgBase(int formWidth, int formHeight, const QString& caption, const QString& prompt);

  int Margin() const { return FMargin; }
  int ContentWidth() const { return FContentWidth; }
  // OK, then Cancel, after the input controls.
  void FinishTabOrder(QWidget* lastInput);
  // Places the prompt at `top` with its designed height, or with the
  // lines its text needs when that is more; the dialog grows by that much,
  // and the result is how far the controls below move down.
  int PlacePrompt(int top, int designedHeight);

 private:
  int FMargin;
  int FContentWidth;
};

class TInputStringDlg : public TInputDlgBase {
  Q_OBJECT
 public:
  TInputStringDlg(const QString& caption, const QString& prompt, const QString& text, bool password);
  QLineEdit* Edit;
};

class TInputMemoDlg : public TInputDlgBase {
  Q_OBJECT
 public:
  TInputMemoDlg(const QString& caption, const QString& prompt, const QString& text, bool wordWrap);
  QPlainTextEdit* Memo;
};

class TInputComboDlg : public TInputDlgBase {
  Q_OBJECT
 public:
  TInputComboDlg(const QString& caption, const QString& prompt, const QStringList& items);
  QComboBox* ComboBox;
};

// Left, top, width and height of a frame; with the check box on, a new
// width or height changes the other so the original proportions stay.
class TInputFramePixDlg : public TInputDlgBase {
  Q_OBJECT
 public:
  TInputFramePixDlg(const QString& caption, const QString& prompt, const QRect& frame);

  QCheckBox* CheckBox;
  QLineEdit* Edit1;  // left
  QLineEdit* Edit2;  // top
  QLineEdit* Edit3;  // width
  QLineEdit* Edit4;  // height
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;

  // The frame as entered; a text that is not a whole number keeps the
  // original value.
  QRect Frame() const;

 private:
  void WidthEdited();
  void HeightEdited();

  QRect FOriginal;
  int FWidth;
  int FHeight;
  bool FProportional = true;
};

// The dialogs shown modally; an empty optional means the user cancelled.
std::optional<QString> InputStringDlg(const QString& caption, const QString& prompt, const QString& text,
                                      bool password = false);
std::optional<QString> InputMemoDlg(const QString& caption, const QString& prompt, const QString& text,
                                    bool wordWrap = true);
std::optional<int> InputComboDlg(const QString& caption, const QString& prompt, const QStringList& items);
std::optional<QRect> InputFramePixDlg(const QString& caption, const QString& prompt, const QRect& frame);
