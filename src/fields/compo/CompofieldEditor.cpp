/*
 * Builds the combination-field dialog: size, background and a grid of object buttons on the left,
 * and on the right a preview canvas that reads the field's inner objects through FField.Elements.
 * Changes in the controls go into FField.Record and end in UpdatePreview, which does nothing until
 * the dialog is visible. New objects come from their own type's dialog, opened through AddObject.
 * On first show the folders of the objects already there are noted, and done() with any result but
 * acceptance removes every object whose folder is not among them.
 */
#include "fields/compo/CompofieldEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/AppContext.h"
#include "common/Rounding.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "controls/BackgroundSelect.h"
#include "controls/SizeSelect.h"
#include "fields/common/MediaObjects.h"
#include "canvas/ScreenObject.h"
#include "fields/common/FieldType.h"
#include "model/ProjectDocument.h"
#include "fields/common/FieldFiles.h"
#include "platform/UserPrompts.h"
#include "controls/PaletteIcons.h"

TCompofieldForm::TCompofieldForm(TSurface& surface, QWidget* parent) : TFieldFormOf(parent, surface) {
  setWindowTitle(QStringLiteral("Kombinationsfeld"));
  auto* header = new QLabel(
      HeaderText(QStringLiteral("Kombinationsfeld"), QStringLiteral("Kombinieren Sie verschiedene Anzeigeobjekte miteinander")));
  SizeSelect = new TQVSizeSelect;
  SizeSelect->SetMaxSize(2000);
  BackgroundSelect = new TQVBackgroundSelect;
  BackgroundSelect->setTitle(QStringLiteral("Hintergrund"));
  auto* settings = new QVBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{SizeSelect, BackgroundSelect, BuildObjectButtons()})
    settings->addWidget(w);
  settings->addStretch();
  gbPreview = new QGroupBox(QStringLiteral("Vorschau"));
  // The canvas gets a getter rather than the list itself, so it always reaches the logic's current
  // Elements.
  Canvas = new TLMScreen(gbPreview, QStringLiteral("COMPOFIELD"), oriCompo, [this] { return &FField.Elements; });
  // The keys of the canvas (arrows, Ctrl+V) work from the start.
  Canvas->setFocus();
  auto* middle = new QHBoxLayout;
  middle->addLayout(settings);
  middle->addWidget(gbPreview, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addLayout(middle, 1);
  layout->addLayout(FootButtons());
  // As tall as most of the screen: the canvas is the dialog's reason to be.
  const QScreen* screen = QGuiApplication::primaryScreen();
  resize(980, screen ? RoundHalfEven(0.9 * screen->availableGeometry().height()) : 680);

  connect(Canvas, &TLMScreen::OnAddObject, this, [this](TQVMediaType type, const QString&) { AddObject(type); });
  connect(Canvas, &TLMScreen::OnBgColorChanged, this, [this](QObject*, int color) {
    TBackgroundChoice choice = BackgroundSelect->Choice();
    choice.ChooseKind(TMediaFieldBg::tbColor);
    choice.PickColor(color);
    BackgroundSelect->SetChoice(choice);
  });
  connect(SizeSelect, &TQVSizeSelect::OnChanged, this, [this] {
    // FLoading keeps ControlsFromField's own SetLockedSize from writing back into the record, and
    // a width or height under 100 is never taken into it.
    if (FLoading || SizeSelect->Breite() < 100 || SizeSelect->Hoehe() < 100) return;
    FField.Record.FWidth = SizeSelect->Breite();
    FField.Record.FHeight = SizeSelect->Hoehe();
    UpdatePreview();
  });
  connect(BackgroundSelect, &TQVBackgroundSelect::OnChanged, this, [this] {
    // A newly picked picture is copied for the preview first, so that PreviewBackground finds the
    // copy when UpdatePreview runs.
    if (BackgroundSelect->Choice().BgNewFile) KeepPreviewPicture(BackgroundSelect->Choice());
    UpdatePreview();
  });
  connect(btnStd, &QPushButton::clicked, this, [this] {
    // The reload with standard set keeps the placed objects, so only size and background return to
    // their defaults before the controls and preview follow.
    FField.LoadField(true);
    ControlsFromField();
    UpdatePreview();
  });
}

QWidget* TCompofieldForm::BuildObjectButtons() {
  auto* group = new QGroupBox(QStringLiteral("Objekte hinzufügen"));
  auto* grid = new QGridLayout(group);
  int i = 0;
  // One button per type offered with an ObjectButtonPlace, three to a row: the fifth button (i =
  // 4) goes to row 1, column 1.
  for (const auto& [type, described] : TFieldTypes::OfferedIn(&TFieldOffer::ObjectButtonPlace)) {
    auto* button = new QToolButton;
    button->setText(described->Offer.ObjectButtonCaption);
    button->setIcon(PaletteIcon(type));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setMinimumWidth(80);
    // The type is copied into the lambda so each button keeps adding its own type.
    connect(button, &QToolButton::clicked, this, [this, type = type] { AddObject(type); });
    grid->addWidget(button, i / 3, i % 3);
    ObjectButtons.append(button);
    ++i;
  }
  return group;
}

// The canvas shows the field's elements, which go before the dialog's
// child widgets would.
TCompofieldForm::~TCompofieldForm() { delete Canvas; }

void TCompofieldForm::showEvent(QShowEvent* event) {
  TFieldForm::showEvent(event);
  // The base showEvent loads the field on first show, so the folders are noted from the loaded
  // record, and only once.
  if (!FFoldersAtOpening) FFoldersAtOpening = ObjectFolders(FField.Record.FElements);
  UpdatePreview();
}

bool TCompofieldForm::AddObject(TQVMediaType type) {
  // A project holds one background sound, so a second sound object is refused before any dialog
  // opens, and false is returned.
  if (type == TQVMediaType::qvmtSound && Canvas->HasBackgroundSound()) {
    prompts().message(
        MsgType::Information, QStringLiteral("Hintergundsound"),
        QStringLiteral("Ihr Projekt enthält bereits einen Hintergrundsound.\rWenn Sie eine neue Audiodatei "
                       "hinzufügen wollen, müssen Sie die bestehende zunächst entfernen."));
    return false;
  }
  AppContext& app = appContext();
  // ShadowDepth stays raised only while the nested object dialog runs and is lowered again whether
  // or not an object was made.
  ++app.ShadowDepth;
  const bool created = TQVMedia::NewField(type, FField.Elements, QString());
  --app.ShadowDepth;
  UpdatePreview();
  return created;
}

void TCompofieldForm::ControlsFromField() {
  FLoading = true;
  SizeSelect->SetLockedSize(FField.Size);
  BackgroundSelect->SetChoice(FField.Background);
  BackgroundSelect->SetUsedColors(UsedColorList());
  KeepPreviewPicture(FField.Background);
  FLoading = false;
}

void TCompofieldForm::ControlsToField() {
  // The minimum is enforced before the values are read, so the field never gets a size below what
  // the control allows.
  SizeSelect->EnsureMinimum();
  FField.Size = QSize(SizeSelect->Breite(), SizeSelect->Hoehe());
  FField.Background = BackgroundSelect->Choice();
}

void TCompofieldForm::UpdatePreview() {
  if (!isVisible()) return;
  // The canvas fits inside the group box less margins: a 700 x 500 box allows at most 660 x 452.
  Canvas->SetMaxSize(QSize(gbPreview->width() - 40, gbPreview->height() - 48));
  // A zero or negative size in the record is drawn as 1 pixel rather than as an empty screen.
  Canvas->SetScreenSize(QSize(std::max(FField.Record.FWidth, 1), std::max(FField.Record.FHeight, 1)));
  Canvas->SetBackgroundLayer(PreviewBackground(Canvas->CanvasSize(), BackgroundSelect->Choice()));
  Canvas->DrawAllFrames();
}

void TCompofieldForm::resizeEvent(QResizeEvent* event) {
  TFieldForm::resizeEvent(event);
  UpdatePreview();
}

QString TCompofieldForm::IncompleteInput() {
  // Only a picture background with no preview copy counts as incomplete; colour and other kinds
  // always pass.
  if (BackgroundSelect->Choice().BgType == TMediaFieldBg::tbPicture && !HasPreviewPicture(BackgroundSelect->Choice()))
    return QStringLiteral("Sie haben noch keine Bilddatei für den Textfeld-Hintergrund gewählt.");
  return QString();
}

// Objects that came in while the dialog was open vanish unless it was
// accepted, a nested container's own objects with them; only folders of
// the media folder are ever deleted.
void TCompofieldForm::done(int result) {
  // Without a first show no folders were noted, and nothing is removed.
  if (result != QDialog::Accepted && FFoldersAtOpening) RemoveObjectsNotIn(FField.Surface.Document().Folders(), FField.Record.FElements, *FFoldersAtOpening);
  TFieldForm::done(result);
}
