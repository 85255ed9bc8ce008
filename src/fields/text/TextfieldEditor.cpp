/*
 * Builds the text field dialog and keeps its controls and the field logic `FField` in step.
 * `ControlsFromField` fills the controls while `FLoading` is set, so their change signals do not
 * write back half-loaded values. `ControlsToField` copies the controls back, with alignment stored
 * as names from the tables below. A change of type, font or background runs `ChangeTextfieldType`,
 * which copies the controls in, lets the logic apply them and then redraws. The preview fits the
 * field into the preview box, keeps its aspect ratio and scales the font by the same factor.
 */
#include "fields/text/TextfieldEditor.h"

#include "common/Rounding.h"
#include "config/ConfigManager.h"
#include "controls/BackgroundSelect.h"
#include "controls/FontSelect.h"
#include "controls/SizeSelect.h"
#include "controls/StepScrollArea.h"
#include "controls/SymbolIcons.h"
#include "fields/dialogs/MailTextFile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The checked button's id indexes these tables, so their order must match the order of the hints
// passed to `alignmentGroup`.
const char* const horizontalNames[] = {"left", "center", "right", "justify"};
const char* const verticalNames[] = {"top", "middle", "bottom"};

// Linear, case-sensitive search that returns the position of `value`, or `fallback` when no name
// matches. For example, "justify" gives 3 and an unknown "foo" with fallback 1 gives 1, which is
// center or middle.
int indexOf(const char* const* names, int count, const QString& value, int fallback) {
  for (int i = 0; i < count; ++i)
    if (value == QLatin1String(names[i])) return i;
  return fallback;
}

// Adds one radio button per hint, with id equal to its position and icon `icon(i)`, in a row laid
// out on `box`. The group is parented to `box`, so it is freed with it, and the caller connects
// `idClicked` to react.
QButtonGroup* alignmentGroup(QGroupBox* box, QIcon (*icon)(int), const QStringList& hints) {
  auto* group = new QButtonGroup(box);
  auto* row = new QHBoxLayout(box);
  for (int i = 0; i < hints.size(); ++i) {
    auto* button = new QRadioButton(box);
    button->setIcon(icon(i));
    button->setToolTip(hints[i]);
    // A button that shows only an icon has no text, so the hint also serves as its name for
    // assistive tools.
    button->setAccessibleName(hints[i]);  // a picture alone names nothing
    group->addButton(button, i);
    row->addWidget(button);
  }
  return group;
}


}  // namespace

// The height is 90% of the primary screen's available height, rounded half to even: 1040 available
// pixels give 936. Without a primary screen the dialog keeps its default size.
TTextfieldForm::TTextfieldForm(TSurface& surface, QWidget* parent) : TFieldFormOf(parent, surface) {
  setWindowTitle(QStringLiteral("Textfeld"));
  BuildControls();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    resize(860, RoundHalfEven(screen->availableGeometry().height() * 0.9));
}

TTextfieldForm::~TTextfieldForm() = default;

// Lays out content and settings side by side above the preview and foot buttons, all inside one
// body widget that scrolls as a whole. It then wires each control to the matching handler.
void TTextfieldForm::BuildControls() {
  auto* header = new QLabel(HeaderText(QStringLiteral("Textfeld"), QStringLiteral("Erstellen Sie ein statisches Textfeld")));

  auto* gbContent = new QGroupBox(QStringLiteral("Inhalt"));
  cbTextfieldType = new QComboBox;
  cbTextfieldType->addItems({QStringLiteral("eigener, feststehender Text"), QStringLiteral("Text mit E-Mail-Aktualisierung")});
  memoText = new QPlainTextEdit;
  btnSaveTxt = new QPushButton(QStringLiteral("Textdatei speichern"));
  btnSaveTxt->setToolTip(QStringLiteral("Den Tickertext in eine Textdatei speichern, die als Vorlage für den "
                                        "E-Mail-Anhang genutzt werden kann."));
  auto* content = new QVBoxLayout(gbContent);
  content->addWidget(cbTextfieldType);
  content->addWidget(new QLabel(QStringLiteral("Geben Sie hier Ihren Text ein:")));
  content->addWidget(memoText, 1);
  content->addSpacing(10);
  content->addWidget(btnSaveTxt, 0, Qt::AlignLeft);

  FontSelect = new TQVFontSelect;
  SizeSelect = new TQVSizeSelect;
  // Caps the field size the user can enter at 2000 pixels per side.
  SizeSelect->SetMaxSize(2000);
  BackgroundSelect = new TQVBackgroundSelect;
  auto* gbH = new QGroupBox(QStringLiteral("Textausrichtung - horizontal"));
  rbH = alignmentGroup(gbH, HorizontalAlignIcon,
                       {QStringLiteral("Text linksbündig"), QStringLiteral("Text zentriert"),
                        QStringLiteral("Text rechtsbündig"), QStringLiteral("Blocksatz")});
  auto* gbV = new QGroupBox(QStringLiteral("Textausrichtung - vertikal"));
  rbV = alignmentGroup(gbV, VerticalAlignIcon,
                       {QStringLiteral("Text oben beginnend"), QStringLiteral("Text in der Mitte"),
                        QStringLiteral("Text unten")});
  auto* settings = new QVBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{FontSelect, SizeSelect, BackgroundSelect, gbH, gbV})
    settings->addWidget(w);
  settings->addStretch();

  auto* top = new QHBoxLayout;
  top->addWidget(gbContent, 1);
  top->addLayout(settings);

  gbPreview = new QGroupBox(QStringLiteral("Vorschau"));
  lblPreview = new QLabel(gbPreview);
  lblPreview->setAlignment(Qt::AlignCenter);

  QHBoxLayout* buttons = FootButtons();

  // Below this the preview would show nothing: the dialog scrolls instead.
  gbPreview->setMinimumHeight(160);
  // The top row gets stretch 2 and the preview stretch 3, so spare height goes mostly to the
  // preview.
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->addWidget(header);
  layout->addLayout(top, 2);
  layout->addWidget(gbPreview, 3);
  layout->addLayout(buttons);
  Scroller = new TStepScrollArea(8, body);
  // Zero margins let the scroll area fill the dialog edge to edge.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(Scroller);

  // The combo's item order must match the `TTextfieldType` values, because the index is cast
  // directly: 0 is the fixed text and 1 is the mail-update variant.
  connect(cbTextfieldType, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (FLoading) return;
    FField.TextType = static_cast<TTextfieldType>(index);
    ChangeTextfieldType();
  });
  connect(memoText, &QPlainTextEdit::textChanged, this, [this] {
    if (!FLoading) UpdatePreview();
  });
  // Alignment clicks only redraw; the alignment reaches the record later, in `ControlsToField`.
  connect(rbH, &QButtonGroup::idClicked, this, [this] { UpdatePreview(); });
  connect(rbV, &QButtonGroup::idClicked, this, [this] { UpdatePreview(); });
  // Font and background changes go through the field logic, so they are handled by named methods
  // rather than a plain redraw.
  connect(FontSelect, &TQVFontSelect::OnChanged, this, &TTextfieldForm::FontSelectChanged);
  connect(BackgroundSelect, &TQVBackgroundSelect::OnChanged, this, &TTextfieldForm::BackgroundSelectChanged);
  connect(SizeSelect, &TQVSizeSelect::OnChanged, this, [this] { UpdatePreview(); });
  connect(btnStd, &QPushButton::clicked, this, &TTextfieldForm::btnStdClick);
  connect(btnSaveTxt, &QPushButton::clicked, this, &TTextfieldForm::btnSaveTxtClick);
}

void TTextfieldForm::ControlsFromField() {
  FLoading = true;
  cbTextfieldType->setCurrentIndex(int(FField.TextType));
  // The stored text separates lines with CR LF, while the edit uses LF alone, so each CR is
  // dropped.
  memoText->setPlainText(QString(FField.EditText).remove(QLatin1Char('\r')));
  // A name missing from the tables checks the centre or middle button, and each group always ends
  // up with one button checked.
  rbH->button(indexOf(horizontalNames, 4, FField.Record.FTxAlign, 1))->setChecked(true);
  rbV->button(indexOf(verticalNames, 3, FField.Record.FVerAlign, 1))->setChecked(true);
  FontSelect->SetChoice(FField.Font);
  BackgroundSelect->SetChoice(FField.Background);
  KeepPreviewPicture(FField.Background);
  SizeSelect->SetHoehe(FField.Size.height());
  SizeSelect->SetBreite(FField.Size.width());
  // Saving the text to a file is only useful for the mail-update variant.
  btnSaveTxt->setEnabled(FField.TextType == txMailUpdate);
  FLoading = false;
}

// Copies the dialog's state into the field logic. The size is read only after `EnsureMinimum` has
// raised it to the selector's minimum.
void TTextfieldForm::ControlsToField() {
  FField.EditText = memoText->toPlainText();
  FField.Font = FontSelect->Choice();
  FField.Background = BackgroundSelect->Choice();
  SizeSelect->EnsureMinimum();
  FField.Size = QSize(SizeSelect->Breite(), SizeSelect->Hoehe());
  // `checkedId()` is -1 when no button is checked, so it is clamped to 0, which gives "left" or
  // "top".
  FField.Record.FTxAlign = QString::fromLatin1(horizontalNames[std::max(0, rbH->checkedId())]);
  FField.Record.FVerAlign = QString::fromLatin1(verticalNames[std::max(0, rbV->checkedId())]);
}

// The controls are copied into the field first, so that `FField.ChangeTextfieldType` applies the
// current text and choices. The wait cursor is restored before the preview is redrawn.
void TTextfieldForm::ChangeTextfieldType() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ControlsToField();
  FField.ChangeTextfieldType();
  btnSaveTxt->setEnabled(FField.TextType == txMailUpdate);
  QApplication::restoreOverrideCursor();
  UpdatePreview();
}

void TTextfieldForm::FontSelectChanged() {
  // `ControlsFromField` sets the font control itself, so that change must not trigger the logic
  // again.
  if (FLoading) return;
  ChangeTextfieldType();
}

void TTextfieldForm::BackgroundSelectChanged() {
  // A newly picked background file is kept for the preview before the logic applies the choice.
  if (BackgroundSelect->Choice().BgNewFile) KeepPreviewPicture(BackgroundSelect->Choice());
  ChangeTextfieldType();
}

// Skipped while hidden or loading; `resizeEvent` redraws once the box has a size. Example: a
// 450×300 field (ratio 1.5) in a 618×236 box gives `boxW` 600 and `boxH` 200. Since 600/200 = 3 is
// more than 1.5, the height is the limit: `h` = 200, `w` = 300, `scale` = 0.667, and a 24-pixel
// font becomes 16 pixels.
void TTextfieldForm::UpdatePreview() {
  if (!isVisible() || FLoading) return;
  const QStringList used = UsedColorList();
  FontSelect->SetUsedColors(used);
  BackgroundSelect->SetUsedColors(used);
  // Clamping to 1 keeps the ratio and scale divisions away from zero.
  const int fieldW = std::max(1, SizeSelect->Breite()), fieldH = std::max(1, SizeSelect->Hoehe());
  // 18 pixels of width and 36 of height are kept free inside the group box; the label's placement
  // below uses the same margins.
  const int boxW = std::max(1, gbPreview->width() - 18), boxH = std::max(1, gbPreview->height() - 36);
  int w = fieldW, h = fieldH;
  double scale = 1.0;
  if (w > boxW || h > boxH) {
    const double ratio = double(fieldW) / fieldH;
    if (double(boxW) / boxH > ratio) {
      h = boxH;
      w = RoundHalfEven(ratio * h);
    } else {
      w = boxW;
      h = RoundHalfEven(w / ratio);
    }
    // `scale` is taken from the heights; because one side is derived from the other through the
    // ratio, the width shrinks by about the same factor.
    scale = double(h) / fieldH;
  }
  QImage preview = PreviewBackground(QSize(w, h), BackgroundSelect->Choice());
  QPainter p(&preview);
  QFont font = FontSelect->PreviewFont();
  // Keeps the scaled font at least 1 pixel high.
  font.setPixelSize(std::max(1, RoundHalfEven(font.pixelSize() * scale)));
  p.setFont(font);
  p.setPen(ToQColor(TColor(uint(FontSelect->Choice().Color))));
  // Id 3 (justify) and -1 both fall through to horizontal centre, and id 1 or -1 gives vertical
  // centre.
  const int v = rbV->checkedId(), hz = rbH->checkedId();
  const int align = (v == 0 ? Qt::AlignTop : v == 2 ? Qt::AlignBottom : Qt::AlignVCenter) |
                    (hz == 0 ? Qt::AlignLeft : hz == 2 ? Qt::AlignRight : Qt::AlignHCenter);
  p.drawText(preview.rect(), align | Qt::TextWordWrap, memoText->toPlainText());
  p.end();
  // Centres the label inside the box margins. With the example box of 618×236 and a 300×200
  // picture, x = (618 − 300) / 2 = 159 and y = 18 + (236 − 36 − 200) / 2 = 18.
  lblPreview->setGeometry((gbPreview->width() - w) / 2, 18 + (gbPreview->height() - 36 - h) / 2, w, h);
  lblPreview->setPixmap(QPixmap::fromImage(preview));
}

// The preview's size depends on the box size, so every resize redraws it.
void TTextfieldForm::resizeEvent(QResizeEvent* event) {
  TLMForm::resizeEvent(event);
  UpdatePreview();
}

// The typed text is put into `EditText` before `LoadField(true)`, whose standard load copies
// `EditText` into the record. The defaults therefore reset the settings but keep the text, and the
// controls are then refilled and applied.
void TTextfieldForm::btnStdClick() {
  FField.EditText = memoText->toPlainText();
  FField.LoadField(true);
  ControlsFromField();
  ChangeTextfieldType();
}

void TTextfieldForm::btnSaveTxtClick() {
  // Passes the document, the record's text file name and the current text, together with the
  // dialog title, explanations and file filter that the save dialog shows.
  SaveMailTextFileAsked(
      FField.Surface.Document(), FField.Record.FTextFile, memoText->toPlainText(),
      {QStringLiteral("E-Mail Update"),
       QStringLiteral("Die Datei \"%1\" enthält den aktuellen Text Ihres Textfeldes. Speichern Sie diese, um sie "
                      "bearbeiten und Ihr Textfeld per E-Mail aktualisieren zu können. \r\rBeachten Sie, dass der "
                      "Dateiname NICHT verändert werden darf."),
       QStringLiteral("Textfeld-Text in Datei speichern"), QStringLiteral("Textdatei mit textfeld-Text (*.txt)"),
       QStringLiteral("Zur Aktualisierung Ihres Textfeldes schicken Sie die Datei \"%1\" an die folgende "
                      "E-Mail-Adresse:\r\r%2")});
}

// An empty result means the input is complete. The only check is that a picture background has a
// picture kept for it.
QString TTextfieldForm::IncompleteInput() {
  const TBackgroundChoice& bg = BackgroundSelect->Choice();
  if (bg.BgType == TMediaFieldBg::tbPicture && !HasPreviewPicture(bg))
    return QStringLiteral("Sie haben noch keine Bilddatei für den Textfeld-Hintergrund gewählt.");
  return QString();
}

// Opens the dialog for a new text field or, through `EditTextfieldDlgEx`, for the frame at
// `AFrameIdx`, and returns the generic helper's result.
bool NewTextfieldDlgEx(TSurface& ASurface) { return NewFieldDlg<TTextfieldForm>(ASurface, QString()); }

bool EditTextfieldDlgEx(int AFrameIdx, TSurface& ASurface) { return EditFieldDlg<TTextfieldForm>(AFrameIdx, ASurface); }
