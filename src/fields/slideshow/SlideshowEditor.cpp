/*
 * Builds and runs the slideshow field's dialog, with a settings column, the slide list with its
 * buttons, and a column holding the single-slide preview and the tempo and transition controls.
 * ControlsFromField fills the widgets from FField, RefreshList rebuilds the list together with
 * FPreviewSlides, and the handlers wired in ConnectControls change FField and then refresh the
 * list and previews. ControlsToField writes the size, background and flags back. While the code
 * itself changes a widget it sets FLoading, so handlers that check it ignore that change. An
 * object slideshow (Objects()) adds combination-field slides through the media editors, redraws
 * their thumbnails, and on cancel drops fields created since the dialog was shown.
 */
#include "fields/slideshow/SlideshowEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/AppContext.h"
#include "common/OnlineHelp.h"
#include "common/TextCodes.h"
#include "config/ConfigManager.h"
#include "controls/BackgroundSelect.h"
#include "controls/SizeSelect.h"
#include "controls/SlideTempo.h"
#include "controls/SlideTransition.h"
#include "fields/common/MediaObjects.h"
#include "fields/slideshow/SlidePreview.h"
#include "fields/slideshow/SlideTransitions.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"
#include "projects/CanvasActions.h"
#include "projects/DisplayObjectExport.h"

namespace {

const QString pictureFilter = QStringLiteral(
    "unterstützte Mediendateien (*.jpg *.jpeg *.jpe *.jfif *.png *.gif *.bmp *.bm *.pdf);;"
    "Bilddateien (*.jpg *.jpeg *.jpe *.jfif *.png *.gif *.bmp *.bm *.pdf);;Textdokumente (*.pdf);;Alle Dateien (*)");

// The names keep table order, so a row in the transition control equals the table index that
// transitionIndex returns and TransitionChosen reads.
QStringList transitionNames() {
  QStringList names;
  for (const TSlideTransition& t : SlideTransitions()) names.append(QString::fromUtf16(t.Name));
  return names;
}

// Linear search by id; an id not in the table, including an empty one, gives -1.
int transitionIndex(const QString& id) {
  const auto table = SlideTransitions();
  for (size_t i = 0; i < table.size(); ++i)
    if (id == QLatin1String(table[i].Id)) return int(i);
  return -1;
}

}  // namespace

TSlideshowForm::TSlideshowForm(TSurface& surface, TSlideShowKind kind, QWidget* parent)
    : TFieldFormOf(parent, surface, kind) {
  setWindowTitle(QStringLiteral("Slideshow"));
  lblHeader = new QLabel;
  auto* middle = new QHBoxLayout;
  middle->addWidget(BuildSettings());
  middle->addWidget(BuildList(), 1);
  auto* right = new QVBoxLayout;
  SinglePreview = new TQVSlidePreview(TSlidePreviewMode::spSingle);
  SlideTempo = new TQVSlideTempo;
  SlideTransition = new TQVSlideTransition;
  SlideTransition->SetTransItems(transitionNames());
  // The single preview, tempo and transition controls are stacked on the right, and the stretch
  // below keeps them at the top.
  for (QWidget* w : std::initializer_list<QWidget*>{SinglePreview, SlideTempo, SlideTransition}) right->addWidget(w);
  right->addStretch();
  middle->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblHeader);
  layout->addLayout(middle, 1);
  layout->addLayout(FootButtons());
  resize(900, 640);
  // The timer is single-shot and started again on every size change, so a run of edits calls
  // ResizeObjects only once, 1000 ms after the last edit.
  FResizeObjects = new QTimer(this);
  FResizeObjects->setSingleShot(true);
  FResizeObjects->setInterval(1000);
  connect(FResizeObjects, &QTimer::timeout, this, &TSlideshowForm::ResizeObjects);
  // This runs last, because it connects widgets created above, including the footer buttons from
  // FootButtons.
  ConnectControls();
}

QWidget* TSlideshowForm::BuildSettings() {
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  BackgroundSelect = new TQVBackgroundSelect;
  BackgroundSelect->setTitle(QStringLiteral("Hintergrund"));
  SizeSelect = new TQVSizeSelect;
  SizeSelect->SetMaxSize(2000);
  SizeSelect->SetLock(true);
  auto* fit = new QGroupBox(QStringLiteral("Anpassung"));
  cbSizeFit = new QCheckBox(QStringLiteral("Rahmengröße an Objektgröße anpassen"));
  cbFillMode = new QCheckBox(QStringLiteral("Objekte in Rahmen einpassen"));
  auto* fitLayout = new QVBoxLayout(fit);
  fitLayout->addWidget(cbSizeFit);
  fitLayout->addWidget(cbFillMode);
  BatchPreview = new TQVSlidePreview(TSlidePreviewMode::spBatch);
  for (QWidget* w : std::initializer_list<QWidget*>{BackgroundSelect, SizeSelect, fit, BatchPreview})
    layout->addWidget(w);
  layout->addStretch();
  return column;
}

QWidget* TSlideshowForm::BuildList() {
  auto* group = new QGroupBox(QStringLiteral("Slides"));
  lbSlides = new QListWidget;
  lbSlides->setAccessibleName(group->title());
  btnAdd = new QPushButton(QStringLiteral("Hinzufügen"));
  btnRemove = new QPushButton(QStringLiteral("Entfernen"));
  btnUp = new QPushButton(QStringLiteral("nach oben"));
  btnDown = new QPushButton(QStringLiteral("nach unten"));
  btnEdit = new QPushButton(QStringLiteral("Bearbeiten"));
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btnAdd, btnRemove, btnUp, btnDown, btnEdit}) buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(group);
  layout->addWidget(lbSlides, 1);
  layout->addLayout(buttons);
  return group;
}

void TSlideshowForm::ConnectControls() {
  // RefreshList changes the row while FLoading is set and then calls SlideSelected itself, so this
  // guard keeps the handler from running in the middle of a rebuild.
  connect(lbSlides, &QListWidget::currentRowChanged, this, [this] {
    if (!FLoading) SlideSelected();
  });
  // The same button adds pictures from files in a picture slideshow and a new combination field in
  // an object slideshow.
  connect(btnAdd, &QPushButton::clicked, this, [this] { Objects() ? AddObjectClick() : AddClick(); });
  connect(btnEdit, &QPushButton::clicked, this, &TSlideshowForm::EditClick);
  connect(lbSlides, &QListWidget::itemDoubleClicked, this, &TSlideshowForm::EditClick);
  // Mouse events reach the viewport rather than the list, so the filter sits there and passes them
  // to DragInList.
  lbSlides->viewport()->installEventFilter(this);
  lbSlides->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lbSlides, &QListWidget::customContextMenuRequested, this, &TSlideshowForm::ShowListMenu);
  connect(btnRemove, &QPushButton::clicked, this, &TSlideshowForm::RemoveClick);
  connect(btnUp, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
  connect(btnDown, &QPushButton::clicked, this, [this] { MoveSelected(1); });
  connect(SlideTempo, &TQVSlideTempo::OnChanged, this, [this] { FField.SetDuration(Selected(), SlideTempo->Tempo()); });
  connect(SlideTempo, &TQVSlideTempo::OnForAll, this, &TSlideshowForm::TempoForAllClick);
  connect(SlideTransition, &TQVSlideTransition::OnChanged, this, &TSlideshowForm::TransitionChosen);
  connect(SlideTransition, &TQVSlideTransition::OnForAll, this, &TSlideshowForm::TransitionForAllClick);
  // A typed code is stored only when the custom entry (row 0) is chosen; it goes under id "000".
  // Codes typed while FLoading is set are ignored.
  connect(SlideTransition, &TQVSlideTransition::OnEdited, this, [this] {
    if (!FLoading && SlideTransition->TransIndex() == 0)
      FField.SetTransition(Selected(), QStringLiteral("000"), SlideTransition->TransCode());
  });
  // Checking the box saves the current size in FOldWidth/FOldHeight and then fits. Unchecking it
  // restores that saved size, but only if a width above 0 was ever saved.
  connect(cbSizeFit, &QCheckBox::clicked, this, [this](bool checked) {
    FField.Record.FSizeFit = checked ? 1 : 0;
    if (checked) {
      FField.Record.FOldWidth = SizeSelect->Breite();
      FField.Record.FOldHeight = SizeSelect->Hoehe();
      ApplySizeFit();
    } else if (FField.Record.FOldWidth > 0) {
      SizeSelect->SetLockedSize(QSize(FField.Record.FOldWidth, FField.Record.FOldHeight));
    }
    UpdatePreview();
  });
  connect(cbFillMode, &QCheckBox::clicked, this, [this](bool checked) {
    // The record gets 1 when checked and 5 otherwise, the same pair ControlsToField and ShowLayout
    // use.
    FField.Record.FFillMode = checked ? 1 : 5;
    UpdatePreview();
  });
  // A size typed by the user ends the automatic fit.
  connect(SizeSelect, &TQVSizeSelect::OnChanged, this, [this] {
    // Sizes set by the code (loading, ApplySizeFit) come with FLoading set and therefore leave the
    // fit box alone.
    if (FLoading) return;
    cbSizeFit->setChecked(false);
    FField.Record.FSizeFit = 0;
    FField.Record.FOldWidth = SizeSelect->Breite();
    FField.Record.FOldHeight = SizeSelect->Hoehe();
    // The stored size never drops below 10 pixels: a typed 4×300 is stored as 10×300, while
    // FOldWidth/FOldHeight keep 4×300.
    FField.Record.FWidth = std::max(SizeSelect->Breite(), 10);
    FField.Record.FHeight = std::max(SizeSelect->Hoehe(), 10);
    // The combination fields are resized only after the timer delay, not on each step of the
    // selector.
    if (Objects()) FResizeObjects->start();
    UpdatePreview();
  });
  connect(BackgroundSelect, &TQVBackgroundSelect::OnChanged, this, [this] {
    // A newly chosen background file is kept for the preview before it is redrawn.
    if (BackgroundSelect->Choice().BgNewFile) KeepPreviewPicture(BackgroundSelect->Choice());
    UpdatePreview();
  });
  // The standard button reloads the field with LoadField(true), then refills the controls, refits
  // the size and redraws.
  connect(btnStd, &QPushButton::clicked, this, [this] {
    FField.LoadField(true);
    ControlsFromField();
    ApplySizeFit();
    UpdatePreview();
  });
}

int TSlideshowForm::Selected() const { return lbSlides->currentRow(); }

// FLoading stays set while the widgets are filled, so their change handlers leave FField as it is.
void TSlideshowForm::ControlsFromField() {
  FLoading = true;
  // Missing slides are dropped before anything is shown, so the list holds only the remaining
  // slides and the warning at the end names each dropped file on its own line.
  FField.DropMissingSlides();
  lblHeader->setText(HeaderText(QStringLiteral("Slideshow"),
                                Objects() ? QStringLiteral("Präsentieren Sie ein Folge von Kombinatonsfeldern")
                                          : QStringLiteral("Präsentieren Sie Ihre Fotos in einer Slideshow")));
  btnEdit->setEnabled(Objects());
  SinglePreview->SetKind(FField.Kind);
  BatchPreview->SetKind(FField.Kind);
  const TSlideshowObj& r = FField.Record;
  SizeSelect->SetLockedSize(FField.Size);
  BackgroundSelect->SetChoice(FField.Background);
  BackgroundSelect->SetUsedColors(UsedColorList());
  KeepPreviewPicture(FField.Background);
  cbSizeFit->setChecked(r.FSizeFit == 1);
  cbFillMode->setChecked(r.FFillMode == 1);
  SlideTempo->SetForAll(r.FTempoForAll == 1);
  SlideTransition->SetForAll(r.FTransForAll == 1);
  FLoading = false;
  // RefreshList runs only after FLoading is cleared, because it sets and clears the flag itself.
  RefreshList(0);
  if (!FField.MissingSlides.isEmpty())
    prompts().message(MsgType::Warning, QStringLiteral("Slideshow"),
                      QStringLiteral("Diese Bilder der Slideshow fehlen und werden übersprungen:\n%1")
                          .arg(FField.MissingSlides.join(QLatin1Char('\n'))));
}

void TSlideshowForm::ControlsToField() {
  // EnsureMinimum runs before the size is read, so the stored size is the corrected one.
  SizeSelect->EnsureMinimum();
  FField.Size = QSize(SizeSelect->Breite(), SizeSelect->Hoehe());
  FField.Background = BackgroundSelect->Choice();
  FField.Record.FSizeFit = cbSizeFit->isChecked() ? 1 : 0;
  FField.Record.FFillMode = cbFillMode->isChecked() ? 1 : 5;
  FField.Record.FTempoForAll = SlideTempo->ForAll() ? 1 : 0;
  FField.Record.FTransForAll = SlideTransition->ForAll() ? 1 : 0;
}

// The list shows each picture's file name, or each combination field's page
// below the media folder; the selection stays where it was, or goes to the
// first slide.
void TSlideshowForm::RefreshList(int selected) {
  // clear() and setCurrentRow emit currentRowChanged; FLoading makes those calls skip
  // SlideSelected until the list is complete.
  FLoading = true;
  lbSlides->clear();
  FPreviewSlides.clear();
  for (int i = 0; i < FField.Slides.size(); ++i) {
    const QString& file = FField.Slides[i].File;
    // Object slides show their page path with SlashPath applied; picture slides show only the file
    // name.
    lbSlides->addItem(Objects() ? SlashPath(file) : QFileInfo(file).fileName());
    FPreviewSlides.append(FField.SlidePath(i));
  }
  // A row outside the list falls back to 0. For example, removing slide 2 of three gives
  // RefreshList(2) with a count of 2, so row 0 is selected. On an empty list no row becomes
  // current and Selected() stays -1.
  lbSlides->setCurrentRow(selected >= 0 && selected < lbSlides->count() ? selected : 0);
  FLoading = false;
  // Tempo controls appear only with two or more slides; transition controls also need a picture
  // slideshow, since the page emits transitions only for pictures.
  const bool several = FField.Slides.size() > 1;
  SlideTempo->setVisible(several);
  SlideTransition->setVisible(several && !Objects());
  // Called directly, because the row change above was muted by FLoading.
  SlideSelected();
  UpdatePreview();
}

void TSlideshowForm::SlideSelected() {
  const int index = Selected();
  // Both previews are updated even without a valid selection; only the tempo and transition
  // controls need one.
  SinglePreview->SetImages(&FPreviewSlides, FField.MediaDir());
  SinglePreview->SetImageIdx(index);
  if (index < 0 || index >= FField.Slides.size()) return;
  const TSlideshowLogic::TSlide& slide = FField.Slides[index];
  const TSlideshowObj& r = FField.Record;
  FLoading = true;
  // With "for all" on, the controls show the shared values from the record; otherwise they show
  // the slide's own. FLoading keeps the edit handlers from writing these back.
  SlideTempo->SetTempo(SlideTempo->ForAll() ? r.FTempoAll : slide.Duration);
  const QString id = SlideTransition->ForAll() ? r.FTransAllId : slide.TransId;
  // An id that is not in the table gives index -1.
  SlideTransition->SetTransIndex(transitionIndex(id));
  SlideTransition->SetTransCode(SlideTransition->ForAll() ? r.FTransAll : slide.Transition);
  FLoading = false;
}

void TSlideshowForm::AddClick() {
  TConfig* config = appContext().Config;
  const QStringList files = prompts().openFiles(QStringLiteral("Mediendateien auswählen"),
                                                config ? config->OpenFileDir() : QString(), pictureFilter);
  if (files.isEmpty()) return;
  // The folder of the first chosen file becomes the start folder of the next file dialog.
  if (config) config->SetOpenFileDir(QFileInfo(files.first()).absolutePath());
  // The first files get a default shared tempo of 5000 ms and transition "001", but only if none
  // is set yet.
  if (FField.Record.FTempoAll == 0) FField.Record.FTempoAll = 5000;
  if (FField.Record.FTransAll.isEmpty()) {
    FField.Record.FTransAllId = QStringLiteral("001");
    FField.Record.FTransAll = SlideTransitionCode(FField.Record.FTransAllId);
  }
  FField.AddSlides(files);
  ApplySizeFit();
  RefreshList(Selected());
}

// A combination field made on the slideshow's surface, at its last size,
// becomes the last slide.
void TSlideshowForm::AddObjectClick() {
  AppContext& app = appContext();
  const int before = int(FField.Slides.size());
  // ShadowDepth is raised only while NewField runs and lowered again right after it returns.
  ++app.ShadowDepth;
  TQVMedia::NewField(TQVMediaType::qvmtCompofield, FField.Elements, QString());
  --app.ShadowDepth;
  FField.AddObjectSlide();
  // An unchanged slide count means no field was added, so nothing is redrawn. Otherwise the new
  // slide's index is the old count.
  if (FField.Slides.size() == before) return;
  // The thumbnail is drawn before the list is rebuilt, so the previews already show the new slide.
  RefreshObjectThumb(before);
  RefreshList(before);
}

void TSlideshowForm::EditClick() {
  const int index = Selected();
  if (!Objects() || index < 0 || index >= FField.Slides.size()) return;
  // Elements are counted from 1, so slide i is element i + 1.
  TQVMedia::EditField(FField.Elements.GetQVMediaType(index + 1), index + 1, FField.Elements);
  RefreshObjectThumb(index);
  RefreshList(index);
}

// The list's menu: the entries for one slide only over a slide, which
// becomes the selection; of the new objects only a combination field, and
// only in an object slideshow.
void TSlideshowForm::ShowListMenu(const QPoint& at) {
  // A right-click on an item first makes it the current one, so the handlers reached from the menu
  // act on it through Selected().
  QListWidgetItem* item = lbSlides->itemAt(at);
  if (item) lbSlides->setCurrentItem(item);
  QMenu menu(this);
  QMenu* add = menu.addMenu(QStringLiteral("Neu"));
  // All nine object types are listed. Only the combination field is connected, and it is enabled
  // only in an object slideshow.
  for (const char16_t* name : {u"Einzelmedium", u"Video-Film", u"Textfeld", u"Ticker", u"Web-Seite",
                               u"Quick Response Code (QR)", u"Kombinationsfeld", u"YouTube Video", u"Slideshow"}) {
    QAction* entry = add->addAction(QString::fromUtf16(name));
    const bool compo = QStringView(name) == u"Kombinationsfeld";
    entry->setEnabled(compo && Objects());
    if (compo) connect(entry, &QAction::triggered, this, &TSlideshowForm::AddObjectClick);
  }
  // Entries for one slide are enabled only when the click hit an item and the entry's own
  // condition holds.
  const auto slideEntry = [&](const QString& text, void (TSlideshowForm::*slot)(), bool enabled) {
    QAction* entry = menu.addAction(text, this, slot);
    entry->setEnabled(item != nullptr && enabled);
  };
  slideEntry(QStringLiteral("Bearbeiten"), &TSlideshowForm::EditClick, Objects());
  slideEntry(QStringLiteral("Duplizieren"), &TSlideshowForm::DuplicateClick, true);
  slideEntry(QStringLiteral("Exportieren"), &TSlideshowForm::ExportClick, Objects());
  slideEntry(QStringLiteral("Entfernen"), &TSlideshowForm::RemoveClick, true);
  // Up and down only where the slide can go.
  const int row = item ? lbSlides->row(item) : -1;
  // Row 0 cannot move up and the last row cannot move down; with no item under the cursor, row is
  // -1 and both entries are disabled.
  menu.addAction(QStringLiteral("nach oben"), this, [this] { MoveSelected(-1); })->setEnabled(row > 0);
  menu.addAction(QStringLiteral("nach unten"), this, [this] { MoveSelected(1); })
      ->setEnabled(row >= 0 && row < lbSlides->count() - 1);
  menu.addSeparator();
  menu.addAction(QStringLiteral("Importieren"), this, &TSlideshowForm::ImportClick);
  // "Abbrechen" has no handler, so choosing it only closes the menu; exec blocks until the menu
  // closes.
  menu.addAction(QStringLiteral("Abbrechen"));
  menu.exec(lbSlides->viewport()->mapToGlobal(at));
}

// A copy of the slide at the end: an object slide's combination field is
// copied with its objects under new ids; a picture is shown once more.
void TSlideshowForm::DuplicateClick() {
  const int index = Selected();
  if (index < 0 || index >= FField.Slides.size()) return;
  // Nothing is copied unless the user answers yes.
  if (prompts().message(MsgType::Confirmation, QStringLiteral("Duplizieren"),
                        QStringLiteral("Wollen Sie dieses Bildelement wirklich duplizieren?"), mbYes | mbNo,
                        mbYes) != mbYes)
    return;
  // The copy goes at the end, so its index is the old count; an unchanged count afterwards means
  // nothing was copied.
  const int copy = int(FField.Slides.size());
  if (Objects()) {
    // AddObjectSlide runs only when DuplicateFrame returns a non-empty result.
    if (!FField.Elements.DuplicateFrame(index + 1).isEmpty()) FField.AddObjectSlide();
  } else {
    FField.Slides.append(FField.Slides[index]);
  }
  if (FField.Slides.size() == copy) return;
  if (Objects()) RefreshObjectThumb(copy);
  RefreshList(copy);
}

void TSlideshowForm::ExportClick() {
  const int index = Selected();
  if (!Objects() || index < 0 || index >= FField.Slides.size()) return;
  if (prompts().message(MsgType::Confirmation, QStringLiteral("Exportieren"),
                        QStringLiteral("Wollen Sie dieses Bildelement wirklich exportieren?"), mbYes | mbNo,
                        mbYes) != mbYes)
    return;
  // The selected slide is exported as element index + 1.
  ExportFrame(FField.Elements, index + 1);
}

// Only combination fields come in as slides; anything else is refused
// and leaves nothing behind. A picture slideshow takes no display objects:
// it says so before anyone picks an archive in vain.
void TSlideshowForm::ImportClick() {
  if (!Objects()) {
    prompts().message(MsgType::Information, QStringLiteral("Importieren"),
                      QStringLiteral("Eine Bilder-Slideshow nimmt ihre Bilder mit \"Hinzufügen\" auf. Anzeige-Objekte "
                                     "können nur in eine Objekt-Slideshow importiert werden."));
    return;
  }
  // The filter both accepts combination fields and, for any other type, shows the error itself
  // before refusing.
  const auto onlyCompo = [](TQVMediaType type) {
    if (type == TQVMediaType::qvmtCompofield) return true;
    prompts().message(MsgType::Error, QStringLiteral("Importieren"),
                      QStringLiteral("In einer Objekt-Slideshow können nur Compobox-Objekte importiert werden"));
    return false;
  };
  const int copy = int(FField.Slides.size());
  // The object is placed at (0, 0). An empty result means nothing came in, so no slide is added.
  if (ImportDisplayObject(FField.Elements, QPoint(0, 0), onlyCompo).isEmpty()) return;
  FField.AddObjectSlide();
  RefreshObjectThumb(copy);
  RefreshList(copy);
}

void TSlideshowForm::ResizeObjects() {
  FField.ResizeSlides();
  // Each thumbnail is redrawn after the resize, because its size depends on the field size.
  for (int i = 0; i < FField.Slides.size(); ++i) RefreshObjectThumb(i);
  RefreshList(Selected());
}

void TSlideshowForm::RefreshObjectThumb(int index) {
  // The thumbnail uses the same 10-pixel minimum as the stored record size.
  FField.Elements.DrawObject(index, QSize(std::max(SizeSelect->Breite(), 10), std::max(SizeSelect->Hoehe(), 10)));
}

void TSlideshowForm::showEvent(QShowEvent* event) {
  TFieldForm::showEvent(event);
  // The folders are recorded only at the first show; later shows keep the first snapshot.
  if (!FFoldersAtOpening) FFoldersAtOpening = ObjectFolders(FField.Record.FElements);
}

void TSlideshowForm::done(int result) {
  // Stopping the timer keeps ResizeObjects from running after the dialog has ended.
  FResizeObjects->stop();
  // On any result other than Accepted, combination fields that were not in the snapshot are
  // removed from the document's folders.
  if (result != QDialog::Accepted && Objects() && FFoldersAtOpening)
    RemoveObjectsNotIn(FField.Surface.Document().Folders(), FField.Record.FElements, *FFoldersAtOpening);
  TFieldForm::done(result);
}

// A removed slide that was copied into the field folder goes when the
// field is saved; a picture from elsewhere is never touched; an object
// slide's combination field goes at once (shadow copies bring it back).
void TSlideshowForm::RemoveClick() {
  const int index = Selected();
  if (index < 0) return;
  FField.RemoveSlide(index);
  // The size is fitted again, because the fitted size depends on the remaining slides.
  ApplySizeFit();
  // Passing the old row selects the slide that moved up into it, or the first slide if the last
  // one was removed.
  RefreshList(index);
}

void TSlideshowForm::MoveSelected(int step) {
  const int index = Selected();
  // The selection follows the moved slide; if MoveSlide refuses the move, the list is left
  // unchanged.
  if (FField.MoveSlide(index, index + step)) RefreshList(index + step);
}

bool TSlideshowForm::eventFilter(QObject* watched, QEvent* event) {
  // The event is swallowed only while DragInList claims it; everything else goes on to the list.
  if (watched == lbSlides->viewport() && DragInList(event)) return true;
  return TFieldForm::eventFilter(watched, event);
}

// A press only records the row under the cursor and is passed on, so the list still selects it. A
// left-button move of at least startDragDistance (Manhattan length) starts a drag, for example a
// distance of 10 is reached going from (10,10) to (16,14). Once dragging, moves and the release
// are swallowed.
bool TSlideshowForm::DragInList(QEvent* event) {
  const auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (!mouse) return false;
  const QPoint at = mouse->position().toPoint();
  const auto rowAt = [this](const QPoint& point) {
    QListWidgetItem* item = lbSlides->itemAt(point);
    return item ? lbSlides->row(item) : -1;
  };
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // Only a left press over an item arms a drag; any other press sets -1, so later moves never
      // drag.
      FDragRow = mouse->button() == Qt::LeftButton ? rowAt(at) : -1;
      FDragStart = at;
      FDragging = false;
      return false;
    case QEvent::MouseMove:
      if (FDragRow >= 0 && (mouse->buttons() & Qt::LeftButton) && !FDragging &&
          (at - FDragStart).manhattanLength() >= QApplication::startDragDistance()) {
        FDragging = true;
        lbSlides->viewport()->setCursor(Qt::DragMoveCursor);
      }
      return FDragging;
    case QEvent::MouseButtonRelease: {
      if (!FDragging) return false;
      FDragging = false;
      lbSlides->viewport()->unsetCursor();
      const int target = rowAt(at);
      // A drop outside any row beeps and leaves the order as it is. A refused move rebuilds the
      // list on the source row so the selection stays on the dragged slide.
      if (target < 0)
        QApplication::beep();
      else if (FField.MoveSlide(FDragRow, target))
        RefreshList(target);
      else
        RefreshList(FDragRow);
      FDragRow = -1;
      return true;
    }
    default:
      return false;
  }
}

void TSlideshowForm::ApplySizeFit() {
  // Fitting applies only to picture slideshows with the fit box checked.
  if (!cbSizeFit->isChecked() || Objects()) return;
  // 1920×1080 is used unless the surface reports a screen with a positive width and height.
  QSize screen(1920, 1080);
  const TDisplay display = FField.Surface.GetScreenDim();
  if (display.Width > 0 && display.Height > 0) screen = QSize(display.Width, display.Height);
  // With no selected slide, for example an empty list, the default field size is used instead of a
  // fitted one.
  const QSize size =
      Selected() >= 0 ? FField.FittedSize(screen) : QSize(TSlideshowObj::DefaultWidth, TSlideshowObj::DefaultHeight);
  // FLoading keeps the size handler from unchecking the fit box in response to this change.
  FLoading = true;
  SizeSelect->SetLockedSize(size);
  FLoading = false;
}

void TSlideshowForm::TempoForAllClick() {
  // Unchecking clears the flag and shows the selected slide's own values again.
  if (!SlideTempo->ForAll()) {
    FField.Record.FTempoForAll = 0;
    SlideSelected();
    return;
  }
  // The question shows whole seconds by integer division, so 2500 ms appears as 2. A "no" unchecks
  // the box again.
  if (prompts().message(
          MsgType::Confirmation, QStringLiteral("Dauer für alle gleich"),
          QStringLiteral("Sollen wirklich alle Objekte einheitlich für die Dauer von %1 Sekunden angezeigt "
                         "werden?")
              .arg(SlideTempo->Tempo() / 1000),
          mbYes | mbNo, mbYes) != mbYes) {
    SlideTempo->SetForAll(false);
    return;
  }
  FField.Record.FTempoForAll = 1;
  FField.SetDuration(Selected(), SlideTempo->Tempo());
}

void TSlideshowForm::TransitionChosen() {
  // With no row chosen (-1) the index is clamped to 0, which is the custom entry.
  const int index = std::max(SlideTransition->TransIndex(), 0);
  const TSlideTransition& t = SlideTransitions()[size_t(index)];
  // The custom entry keeps the typed code; any other entry takes the code from the table.
  const QString code = index == 0 ? SlideTransition->TransCode() : QString::fromLatin1(t.Code);
  FField.SetTransition(Selected(), QString::fromLatin1(t.Id), code);
  // The code is written back under FLoading so the OnEdited handler does not store it a second
  // time.
  FLoading = true;
  SlideTransition->SetTransCode(code);
  FLoading = false;
}

void TSlideshowForm::TransitionForAllClick() {
  if (!SlideTransition->ForAll()) {
    FField.Record.FTransForAll = 0;
    SlideSelected();
    return;
  }
  const int index = std::max(SlideTransition->TransIndex(), 0);
  // The question names the transition currently chosen, and a "no" unchecks the box again.
  if (prompts().message(MsgType::Confirmation, QStringLiteral("Übergangseffekte für alle gleich"),
                        QStringLiteral("Wollen Sie den Übergangseffekt \"%1\" wirklich auf alle Objekte anwenden?")
                            .arg(QString::fromUtf16(SlideTransitions()[size_t(index)].Name)),
                        mbYes | mbNo, mbYes) != mbYes) {
    SlideTransition->SetForAll(false);
    return;
  }
  FField.Record.FTransForAll = 1;
  // TransitionChosen stores the current choice now that the flag is set.
  TransitionChosen();
}

void TSlideshowForm::UpdatePreview() { ShowLayout(false); }

void TSlideshowForm::ShowLayout(bool animated) {
  // A hidden dialog draws nothing; the previews are filled once it is visible.
  if (!isVisible()) return;
  const TBackgroundChoice& background = BackgroundSelect->Choice();
  // The preview uses the selector's size as shown, not the 10-pixel-clamped record size.
  BatchPreview->SetSize(QSize(SizeSelect->Breite(), SizeSelect->Hoehe()));
  BatchPreview->SetImages(&FPreviewSlides, FField.MediaDir());
  BatchPreview->SetFillMode(cbFillMode->isChecked() ? 1 : 5);
  BatchPreview->SetBgType(background.BgType);
  BatchPreview->SetBgColor(ToQColor(TColor(uint(background.BgColor))));
  BatchPreview->SetBgFile(PreviewPicture(background));
  BatchPreview->SetAnimation(animated);
  BatchPreview->Execute();
  // A click on the preview asks to see the stacking.
  BatchPreview->SetAnimation(true);
}

// An empty result means the input is complete. An empty slide list is checked first, then a
// picture background that has no file.
QString TSlideshowForm::IncompleteInput() {
  if (FField.Slides.isEmpty())
    return QStringLiteral(
        "Ihre Slideshow ist noch leer! Wählen Sie eine oder mehrere Mediendateien für eine "
        "funktionierende Slideshow aus.");
  if (BackgroundSelect->Choice().BgType == TMediaFieldBg::tbPicture && !HasPreviewPicture(BackgroundSelect->Choice()))
    return QStringLiteral("Die haben noch keine Bilddatei für den Textfeld-Hintergrund gewählt.");
  return QString();
}

void TSlideshowForm::keyPressEvent(QKeyEvent* event) {
  // Ctrl+L refits and then draws the layout animated. Other modifiers held with Ctrl still match.
  if (event->key() == Qt::Key_L && event->modifiers() & Qt::ControlModifier) {
    ApplySizeFit();
    ShowLayout(true);
    return;
  }
  if (event->key() == Qt::Key_F1) {
    OpenHelp(QStringLiteral("slideshow"));
    return;
  }
  TFieldForm::keyPressEvent(event);
}
