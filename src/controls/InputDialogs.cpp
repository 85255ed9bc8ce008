/*
 * Builds the program's small modal input dialogs on one base. The base lays out a light panel, a
 * word-wrapped prompt and the OK and Cancel buttons at the designed window size, and each subclass
 * adds its inputs below the prompt. PlacePrompt runs first, and the growth it returns pushes later
 * controls down; FinishTabOrder runs last so the buttons follow the inputs. One free function per
 * dialog runs it with exec and returns the input, or an empty optional when cancelled.
 */
#include "controls/InputDialogs.h"

#include "common/Rounding.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace {

// The designed sizes include a title bar and borders of this height.
constexpr int windowChrome = 30;
// Dark blue text for the prompts and labels of the combo and frame dialogs.
const QString navy = QStringLiteral("color: #000080;");


void styleRedBold(QLineEdit* edit) {
  QFont f = edit->font();
  f.setBold(true);
  f.setPixelSize(13);
  edit->setFont(f);
  edit->setStyleSheet(QStringLiteral("color: red;"));
}

// Surrounding blanks are allowed. An empty text, any other non-digit or a value beyond int gives
// no value.
std::optional<int> wholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

TInputDlgBase::TInputDlgBase(int formWidth, int formHeight, const QString& caption, const QString& prompt)
    : QDialog(QApplication::activeWindow()),
      FMargin(RoundHalfEven(formWidth * 0.05)),
      FContentWidth(RoundHalfEven(formWidth * 0.875)) {
  setWindowTitle(caption);
  // A 300 by 160 design gives a 300 by 130 client area.
  setFixedSize(formWidth, formHeight - windowChrome);

  Panel = new QWidget(this);
  // For a 160-high design, the panel is 83 high and the buttons sit from 97 to 120 in the 130-high
  // client area.
  Panel->setGeometry(0, 0, formWidth, formHeight - 77);
  Panel->setAutoFillBackground(true);
  QPalette pal = Panel->palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Light));
  Panel->setPalette(pal);

  Prompt = new QLabel(prompt, Panel);
  Prompt->setWordWrap(true);

  BtnOk = new QPushButton(QStringLiteral("OK"), this);
  BtnOk->setGeometry(formWidth - 226, formHeight - 63, 98, 23);
  BtnOk->setDefault(true);
  BtnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
  BtnCancel->setGeometry(formWidth - 118, formHeight - 63, 98, 23);
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // The dialog is centred on the primary screen's free area rather than over the active window
    // that owns it.
    move(area.center() - rect().center());
  }
}

int TInputDlgBase::PlacePrompt(int top, int designedHeight) {
  // The designed height holds one line, give or take a pixel of the font.
  const int needed = Prompt->heightForWidth(ContentWidth());
  // The prompt grows only when it needs more than half a text line beyond its designed height. For
  // a designed 13 with a 16-pixel line, up to 21 is allowed; needing 30 gives an extra of 17.
  const int extra = needed > designedHeight + Prompt->fontMetrics().height() / 2 ? needed - designedHeight : 0;
  Prompt->setGeometry(Margin(), top, ContentWidth(), designedHeight + extra);
  if (extra > 0) {
    // The window and panel grow, and the buttons move, by the same amount, so the layout below the
    // prompt keeps its gaps.
    setFixedSize(width(), height() + extra);
    Panel->resize(Panel->width(), Panel->height() + extra);
    for (QWidget* button : {static_cast<QWidget*>(BtnOk), static_cast<QWidget*>(BtnCancel)})
      button->move(button->x(), button->y() + extra);
  }
  return extra;
}

void TInputDlgBase::FinishTabOrder(QWidget* lastInput) {
  // Only chains from the last input; each dialog sets the order among its own inputs.
  setTabOrder(lastInput, BtnOk);
  setTabOrder(BtnOk, BtnCancel);
}

TInputStringDlg::TInputStringDlg(const QString& caption, const QString& prompt, const QString& text, bool password)
    : TInputDlgBase(300, 160, caption, prompt) {
  const int extra = PlacePrompt(Margin(), 13);
  Edit = new QLineEdit(text, Panel);
  // The edit's designed top of 40 moves down by any growth of the prompt.
  Edit->setGeometry(Margin(), 40 + extra, ContentWidth(), 24);
  styleRedBold(Edit);
  if (password) Edit->setEchoMode(QLineEdit::Password);
  // The given text is selected so that typing replaces it.
  Edit->selectAll();
  Edit->setFocus();
  FinishTabOrder(Edit);
}

TInputMemoDlg::TInputMemoDlg(const QString& caption, const QString& prompt, const QString& text, bool wordWrap)
    : TInputDlgBase(390, 230, caption, prompt) {
  PlacePrompt(Margin(), 13);
  Memo = new QPlainTextEdit(text, Panel);
  // Measured from the prompt's final height, so no extra offset is needed here.
  Memo->setGeometry(Margin(), Margin() + Prompt->height() + 10, ContentWidth(), 94);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  Memo->setFocus();
  FinishTabOrder(Memo);
  // Enter makes a new line in the memo; only the button accepts.
  BtnOk->setDefault(false);
  BtnOk->setAutoDefault(false);
  BtnCancel->setAutoDefault(false);
}

TInputComboDlg::TInputComboDlg(const QString& caption, const QString& prompt, const QStringList& items)
    : TInputDlgBase(300, 170, caption, prompt) {
  Prompt->setStyleSheet(navy);
  PlacePrompt(Margin(), 26);
  ComboBox = new QComboBox(Panel);
  ComboBox->addItems(items);
  // An empty list leaves no item selected, so OK then returns -1.
  ComboBox->setCurrentIndex(items.isEmpty() ? -1 : 0);
  ComboBox->setGeometry(Margin(), Margin() + Prompt->height() + 10, ContentWidth(), 24);
  ComboBox->setFocus();
  FinishTabOrder(ComboBox);
}

TInputFramePixDlg::TInputFramePixDlg(const QString& caption, const QString& prompt, const QRect& frame)
    : TInputDlgBase(300, 271, caption, prompt), FOriginal(frame), FWidth(frame.width()), FHeight(frame.height()) {
  Prompt->setStyleSheet(navy);
  // This prompt starts at 16, not at the margin of 15.
  const int extra = PlacePrompt(16, 13);

  const QString captions[] = {QStringLiteral("Links:"), QStringLiteral("Oben:"), QStringLiteral("Breite:"),
                              QStringLiteral("Höhe:")};
  const int values[] = {frame.left(), frame.top(), frame.width(), frame.height()};
  // Each label sits 4 pixels below its edit's top, which centres a 16-high label on a 24-high
  // edit.
  const int labelTops[] = {44, 72, 100, 129};
  const int editTops[] = {40, 68, 96, 125};
  QLabel* labels[4];
  QLineEdit* edits[4];
  for (int i = 0; i < 4; ++i) {
    labels[i] = new QLabel(captions[i], Panel);
    labels[i]->setGeometry(Margin(), labelTops[i] + extra, 100, 16);
    labels[i]->setStyleSheet(navy);
    edits[i] = new QLineEdit(QString::number(values[i]), Panel);
    edits[i]->setGeometry(119, editTops[i] + extra, 129, 24);
    styleRedBold(edits[i]);
  }
  Label1 = labels[0], Label2 = labels[1], Label3 = labels[2], Label4 = labels[3];
  Edit1 = edits[0], Edit2 = edits[1], Edit3 = edits[2], Edit4 = edits[3];

  CheckBox = new QCheckBox(QStringLiteral("Breite und Höhe proportional ändern"), Panel);
  // Ten pixels below the bottom of the height edit, which is 125 + 24 plus any extra.
  CheckBox->setGeometry(Margin(), editTops[3] + extra + 24 + 10, ContentWidth(), 20);
  CheckBox->setStyleSheet(navy);
  CheckBox->setChecked(true);
  // Only user clicks emit clicked, and FProportional starts true to match the checked box.
  connect(CheckBox, &QCheckBox::clicked, this, [this](bool on) { FProportional = on; });
  connect(Edit3, &QLineEdit::textEdited, this, &TInputFramePixDlg::WidthEdited);
  connect(Edit4, &QLineEdit::textEdited, this, &TInputFramePixDlg::HeightEdited);

  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, Edit3);
  setTabOrder(Edit3, Edit4);
  setTabOrder(Edit4, CheckBox);
  FinishTabOrder(CheckBox);
  Edit1->setFocus();
}

// Only the user's own typing triggers these, so the other edit's new text
// does not echo back.
void TInputFramePixDlg::WidthEdited() {
  // A zero original width gives no ratio, so nothing is scaled.
  if (!FProportional || FWidth == 0) return;
  const int width = wholeNumber(Edit3->text()).value_or(FWidth);
  // Height follows width by the original ratio: for a 200 by 100 frame, typing a width of 300
  // gives a height of 150. A width text that is not a number counts as the original width.
  Edit4->setText(QString::number(RoundHalfEven(double(width) * FHeight / FWidth)));
}

void TInputFramePixDlg::HeightEdited() {
  if (!FProportional || FHeight == 0) return;
  const int height = wholeNumber(Edit4->text()).value_or(FHeight);
  // With the roles swapped, a height of 50 typed for a 200 by 100 frame gives a width of 100.
  Edit3->setText(QString::number(RoundHalfEven(double(height) * FWidth / FHeight)));
}

QRect TInputFramePixDlg::Frame() const {
  return QRect(wholeNumber(Edit1->text()).value_or(FOriginal.left()),
               wholeNumber(Edit2->text()).value_or(FOriginal.top()), wholeNumber(Edit3->text()).value_or(FWidth),
               wholeNumber(Edit4->text()).value_or(FHeight));
}

std::optional<QString> InputStringDlg(const QString& caption, const QString& prompt, const QString& text,
                                      bool password) {
  TInputStringDlg dlg(caption, prompt, text, password);
  // The dialog lives on the stack, so its controls are read after exec returns and before it is
  // destroyed.
  return dlg.exec() == QDialog::Accepted ? std::optional<QString>(dlg.Edit->text()) : std::nullopt;
}

std::optional<QString> InputMemoDlg(const QString& caption, const QString& prompt, const QString& text,
                                    bool wordWrap) {
  TInputMemoDlg dlg(caption, prompt, text, wordWrap);
  return dlg.exec() == QDialog::Accepted ? std::optional<QString>(dlg.Memo->toPlainText()) : std::nullopt;
}

std::optional<int> InputComboDlg(const QString& caption, const QString& prompt, const QStringList& items) {
  TInputComboDlg dlg(caption, prompt, items);
  return dlg.exec() == QDialog::Accepted ? std::optional<int>(dlg.ComboBox->currentIndex()) : std::nullopt;
}

std::optional<QRect> InputFramePixDlg(const QString& caption, const QString& prompt, const QRect& frame) {
  TInputFramePixDlg dlg(caption, prompt, frame);
  return dlg.exec() == QDialog::Accepted ? std::optional<QRect>(dlg.Frame()) : std::nullopt;
}
