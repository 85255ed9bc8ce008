/*
 * The editing page of the open project's screen: a canvas bound to the document's screen, a layout
 * toolbar, the object list and a palette panel with add-object buttons, undo and redo, the view
 * time, templates and the browser preview. The constructor builds the widgets, LayoutPage places
 * them with fixed pixel sums, and Refresh fits the canvas into CanvasRoom and draws every frame.
 * Each addition runs inside a TUndoAction, so it becomes one undo step. Undo, redo and a reload of
 * the lists redraw the canvas and emit Undone. The page installs the lists reload hook and the
 * history's OnChanged callback, and its destructor empties the hook.
 */
#include "shell/ContentPage.h"

#include "canvas/ScreenObject.h"
#include "canvas/SoundIcon.h"
#include "common/AppContext.h"
#include "common/TimeStamps.h"
#include "config/ConfigManager.h"
#include "controls/DateEdits.h"
#include "controls/PaletteIcons.h"
#include "fields/common/FieldType.h"
#include "fields/common/MediaObjects.h"
#include "model/FrameListManager.h"
#include "model/ListFiles.h"
#include "model/ProjectDocument.h"
#include "model/Surface.h"
#include "platform/UserPrompts.h"
#include "projects/BrowserPreview.h"
#include "projects/OpenProject.h"
#include "projects/TemplateCatalogue.h"
#include "model/UndoHistory.h"
#include "shell/LayoutToolBar.h"
#include "shell/ObjectList.h"
#include "shell/TemplateDialog.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

// "Einzel- Medium" is meant as two lines.
QString captionLines(QString caption) { return caption.replace(QStringLiteral("- "), QStringLiteral("-\n")); }

}  // namespace

TContentPage::TContentPage(TOpenProject& project, QWidget* parent) : QWidget(parent), FProject(project) {
  gbContent = new QGroupBox(QStringLiteral("Inhalte"), this);
  // The canvas asks for the document each time it needs the screen, because a reload replaces the
  // document; with no project open it gets null.
  EditScreen = new TLMScreen(gbContent, QStringLiteral("BASICSCREEN"), oriBasic, [&project] {
    TProjectDoc* doc = project.Document();
    return doc ? &doc->Screen() : nullptr;
  });
  imgSound = new TSoundIcon(gbContent);
  EditScreen->SetSoundIcon(imgSound);
  tbLayout = new TLayoutToolBar(EditScreen, gbContent);
  lbObjectList = new QLabel(QStringLiteral("Objekte"), gbContent);
  lvObjects = new TObjectList(EditScreen, gbContent);
  lbObjectList->setBuddy(lvObjects);
  pnObjects = new QGroupBox(QStringLiteral("Objekte hinzufügen"), gbContent);
  BuildPalette();
  BuildUndo();
  BuildViewTime();
  btnTemplates = new QPushButton(QStringLiteral("Vorlagen ..."), pnObjects);
  btnTemplates->setToolTip(QStringLiteral("Vorgefertigte Objekte einfügen"));
  connect(btnTemplates, &QPushButton::clicked, this, &TContentPage::ShowTemplates);
  // A dropped template name that FindObjectTemplate does not know adds nothing.
  connect(EditScreen, &TLMScreen::OnAddTemplate, this, [this](const QString& name, const QPoint& at) {
    if (const std::optional<TTemplate> entry = FindObjectTemplate(name)) AddFromTemplate(*entry, at);
  });
  connect(EditScreen, &TLMScreen::OnAddObject, this, [this](TQVMediaType type, const QString& file) { AddObject(type, file); });
  // The lists in memory are no longer those on disk (another program
  // changed them, or an action's lists could not be saved): they are read
  // anew once the action that found it out has ended.
  SetListsReloadHook([page = QPointer<TContentPage>(this)] {
    // The QPointer turns a hook call after the page is gone into nothing.
    if (!page) return;
    // singleShot(0) waits for the event loop, so the lists are read anew only after the action
    // that found the mismatch has returned. As in UndoStep, the size handles are switched off
    // before the frames are replaced.
    QTimer::singleShot(0, page, [page] {
      page->EditScreen->DisableSizeCtrl();
      page->FProject.Reload();
      page->Refresh();
      emit page->Undone();
    });
  });
}

// Emptying the hook means a later mismatch of the lists no longer schedules work for this page.
TContentPage::~TContentPage() { SetListsReloadHook({}); }

void TContentPage::BuildPalette() {
  std::vector<std::pair<TQVMediaType, const TFieldType*>> offered;
  // Only field types with a palette place get a button.
  for (const auto& entry : TFieldTypes::All())
    if (entry.second->Offer.PalettePlace) offered.push_back(entry);
  // Column by column, as the keyboard's focus goes through them.
  std::sort(offered.begin(), offered.end(), [](const auto& a, const auto& b) {
    // Sorting by x first puts a whole column before the next one: (0,2) comes before (1,0). The
    // buttons are created in this order, which is also the keyboard's focus order.
    const QPoint p = *a.second->Offer.PalettePlace, q = *b.second->Offer.PalettePlace;
    return std::pair(p.x(), p.y()) < std::pair(q.x(), q.y());
  });
  for (const auto& [type, described] : offered) {
    auto* button = new QToolButton(pnObjects);
    const QString& caption = described->Offer.Caption;
    button->setText(captionLines(caption));
    // The accessible name keeps the one-line caption, while the button shows it split into two
    // lines.
    button->setAccessibleName(caption);
    button->setIcon(PaletteIcon(type));
    button->setIconSize(QSize(36, 36));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont small = button->font();
    small.setPixelSize(11);
    button->setFont(small);
    button->setAutoRaise(true);
    // Only the object types the program has so far can be added.
    const bool available = TFieldTypes::CanCreate(type);
    button->setEnabled(available);
    if (!available) button->setToolTip(QStringLiteral("Dieses Objekt ist noch nicht verfügbar."));
    // A click adds the type with no file, at the canvas' insertion place.
    connect(button, &QToolButton::clicked, this, [this, type = type] { AddObject(type); });
    // The place is kept so that LayoutPage can put the button into its column and row.
    FPalette.append({type, button, *described->Offer.PalettePlace});
  }
  sePreviewScale = new QSpinBox(pnObjects);
  sePreviewScale->setRange(10, 100);
  sePreviewScale->setSingleStep(5);
  sePreviewScale->setSuffix(QStringLiteral(" %"));
  sePreviewScale->setToolTip(QStringLiteral("Skalieren Sie die Vorschau im Browser (%),\num den gesamten Inhalt Ihres "
                                            "Projetes sehen zu können.\n\nDoppelklick für 100%"));
  // The filter on the spin box's inner text field turns a double-click into 100 %, as handled in
  // eventFilter.
  if (QLineEdit* number = sePreviewScale->findChild<QLineEdit*>()) number->installEventFilter(this);
  // The setting is written only when it differs, so the setValue in Refresh, which copies the
  // stored value back, writes nothing.
  connect(sePreviewScale, &QSpinBox::valueChanged, this, [](int value) {
    if (TConfig* config = appContext().Config; config && config->PreviewScale() != value) config->SetPreviewScale(value);
  });
  btnPreview = new QPushButton(QStringLiteral("Vorschau"), pnObjects);
  btnPreview->setToolTip(QStringLiteral("Vorschau im Browser (Firefox)"));
  connect(btnPreview, &QPushButton::clicked, this, [this] {
    // The preview runs only when FProject.Require() succeeds. It opens at ViewTime(), which is a
    // null time while "Jetzt" is checked.
    if (FProject.Require()) StartBrowserPreview(*FProject.Document(), sePreviewScale->value(), ViewTime());
  });
  btnPreviewHint = new QToolButton(pnObjects);
  btnPreviewHint->setText(QStringLiteral("?"));
  connect(btnPreviewHint, &QToolButton::clicked, this, [] {
    prompts().message(
        MsgType::Information, QStringLiteral("Browservorschau"),
        QStringLiteral("Die Browservorschau funktioniert nur mit FireFox 30.0 oder neuer "
                       "(https://www.mozilla.org/de/firefox/). Das Programm stellt Ihr Projekt dafür selbst bereit, "
                       "nur auf diesem Computer erreichbar und solange das Programm läuft; Laufschriften aus "
                       "RSS-Feeds zeigen schon die aktuellen Meldungen. Nach einer Änderung laden Sie die Seite im "
                       "Browser neu (F5). Je nach Konfiguration und Erweiterungen des Browsers kann das Ergebnis von "
                       "der gewünschten Darstellung abweichen.\r\rEine korrekte Wiedergabe erreichen Sie nur mit der "
                       "Quorvan-Playout-Hardware; wenden Sie sich dazu bitte an unseren Support."));
  });
}

void TContentPage::BuildUndo() {
  btnUndo = new QToolButton(pnObjects);
  btnUndo->setText(QStringLiteral("\u21B6"));
  btnRedo = new QToolButton(pnObjects);
  btnRedo->setText(QStringLiteral("\u21B7"));
  connect(btnUndo, &QToolButton::clicked, this, [this] { UndoStep(false); });
  connect(btnRedo, &QToolButton::clicked, this, [this] { UndoStep(true); });
  connect(EditScreen, &TLMScreen::OnUndo, this, &TContentPage::UndoStep);
  // Ctrl+Z undoes; both Ctrl+Y and Ctrl+Shift+Z redo.
  const std::pair<QKeySequence, bool> keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_Z), false},
                                                {QKeySequence(Qt::CTRL | Qt::Key_Y), true},
                                                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), true}};
  for (const auto& [key, redo] : keys) {
    // Anywhere in the window while the page shows: a closed question box
    // leaves the focus nowhere on the page. An edit box still undoes its
    // own typing first.
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, redo = redo] { UndoStep(redo); });
  }
  // This replaces any earlier OnChanged callback. The QPointer keeps a history that outlives the
  // page from calling into it.
  FProject.History().OnChanged = [page = QPointer<TContentPage>(this)] {
    if (page) page->ShowUndoState();
  };
  // The buttons reflect the history that already exists when the page is built.
  ShowUndoState();
}

void TContentPage::BuildViewTime() {
  lbViewTime = new QLabel(QStringLiteral("Ansicht zur Zeit:"), pnObjects);
  cbViewNow = new QCheckBox(QStringLiteral("Jetzt"), pnObjects);
  cbViewNow->setChecked(true);
  // The field starts at the current time and stays disabled while "Jetzt" is checked.
  dtViewTime = GermanDateTimeEdit(CurrentDateTime(), QStringLiteral("ddd dd.MM.yyyy hh:mm"), pnObjects);
  dtViewTime->setEnabled(false);
  dtViewTime->setAccessibleName(lbViewTime->text());
  const QString hint = QStringLiteral("Objekte mit Zeitplan, die zu dieser Zeit nicht gezeigt werden, erscheinen blass; "
                                      "die Vorschau öffnet zu dieser Zeit.");
  for (QWidget* control : {static_cast<QWidget*>(cbViewNow), static_cast<QWidget*>(dtViewTime)}) control->setToolTip(hint);
  connect(cbViewNow, &QCheckBox::toggled, this, [this](bool now) {
    dtViewTime->setEnabled(!now);
    // A chosen time starts from now.
    const QSignalBlocker quiet(dtViewTime);
    // The blocker stops this setDateTime from firing dateTimeChanged, so ShowViewTime passes the
    // time to the canvas once.
    dtViewTime->setDateTime(CurrentDateTime());
    ShowViewTime();
  });
  // Only the user's own edits reach this slot; the program's updates go through blocked signals
  // and ShowViewTime.
  connect(dtViewTime, &QDateTimeEdit::dateTimeChanged, this, [this] { EditScreen->SetViewTime(ViewTime()); });
  // "Jetzt" moves on with the clock: a window that begins shows at once.
  auto* clock = new QTimer(this);
  connect(clock, &QTimer::timeout, this, [this] {
    if (cbViewNow->isChecked() && isVisible()) ShowViewTime();
  });
  // Every 30 s, so a "Jetzt" view lags the clock by at most half a minute.
  clock->start(30000);
}

void TContentPage::ShowViewTime() {
  // The field shows the time the canvas shows, "Jetzt" included.
  if (cbViewNow->isChecked()) {
    const QSignalBlocker quiet(dtViewTime);
    dtViewTime->setDateTime(CurrentDateTime());
  }
  EditScreen->SetViewTime(ViewTime());
}

// With "Jetzt" checked the receivers get a null QDateTime instead of the time shown in the field.
QDateTime TContentPage::ViewTime() const { return cbViewNow->isChecked() ? QDateTime() : dtViewTime->dateTime(); }

void TContentPage::ShowUndoState() {
  const TUndoHistory& history = FProject.History();
  btnUndo->setEnabled(history.CanUndo());
  btnUndo->setToolTip(UndoCaption(&history, false));
  btnRedo->setEnabled(history.CanRedo());
  btnRedo->setToolTip(UndoCaption(&history, true));
}

void TContentPage::UndoStep(bool redo) {
  // The selection holds frame images that the redraw replaces; the frames
  // that are still there are selected again, so the arrow keys go on.
  const QStringList selected = EditScreen->SelectedFrameNames();
  EditScreen->DisableSizeCtrl();
  // Only the frames the step changed are drawn again, unless it changed
  // which frames there are.
  const std::optional<TScreenChange> change = FProject.UndoStep(redo);
  if (change && change->Everything)
    Refresh();
  else if (change)
    EditScreen->RedrawFrames(change->Frames);
  EditScreen->SelectFrames(selected);
  if (change) emit Undone();
}

QToolButton* TContentPage::PaletteButton(TQVMediaType type) const {
  for (const TPaletteButton& entry : FPalette)
    if (entry.type == type) return entry.button;
  return nullptr;
}

// The canvas' room lies between the tools above it, the list of objects
// right of it and the palette at the right.
QRect TContentPage::CanvasRoom() const {
  // The list's width is a seventh of the box, clamped to 110..200 px: a 1050 px box gives 150 px,
  // a 700 px box 110 px.
  const int listWidth = std::clamp(gbContent->width() / 7, 110, 200);
  const int top = 20 + tbLayout->sizeHint().height() + 6;
  // With a toolbar 30 px high, top is 56 and the room starts at y 36. The room's width is the
  // palette's x minus the list width minus 58.
  return QRect(0, top - 20, pnObjects->x() - listWidth - 10 - 48, pnObjects->height() - 40 - (top - 20));
}

void TContentPage::LayoutPage() {
  // The box keeps 25 px to each side and 20 px above and below, and is never smaller than 100×100.
  gbContent->setGeometry(25, 20, std::max(100, width() - 50), std::max(100, height() - 40));
  const int paletteWidth = 252;
  // The palette sits at the box's right, 25 px in from its edge, with 20 px left free above and
  // below.
  pnObjects->setGeometry(gbContent->width() - paletteWidth - 25, 20, paletteWidth, gbContent->height() - 40);
  const QRect room = CanvasRoom();
  tbLayout->setGeometry(12, 20, pnObjects->x() - 22, tbLayout->sizeHint().height());
  // listLeft is the room's width plus 48, which equals pnObjects->x() - listWidth - 10. The list
  // therefore gets exactly listWidth and ends 10 px before the palette.
  const int listLeft = room.width() + 48;
  lbObjectList->setGeometry(listLeft, room.top() + 16, pnObjects->x() - 10 - listLeft, 20);
  lvObjects->setGeometry(listLeft, room.top() + 38, pnObjects->x() - 10 - listLeft, room.height() - 14);
  const int third = paletteWidth / 3;
  for (const TPaletteButton& entry : std::as_const(FPalette))
    entry.button->setGeometry(entry.place.x() * third + 2, 30 + entry.place.y() * 75, third - 4, 70);
  // The lowest row, with the preview controls, sits 42 px above the panel's bottom. Undo, redo and
  // templates lie 32 px above it, and the view-time rows 72 and 96 px above it.
  const int bottom = pnObjects->height() - 16 - 26;
  lbViewTime->setGeometry(10, bottom - 96, paletteWidth - 20, 20);
  cbViewNow->setGeometry(10, bottom - 72, 64, 26);
  dtViewTime->setGeometry(76, bottom - 72, paletteWidth - 86, 26);
  btnUndo->setGeometry(10, bottom - 32, 26, 26);
  btnTemplates->setGeometry(76, bottom - 32, paletteWidth - 86, 26);
  btnRedo->setGeometry(42, bottom - 32, 26, 26);
  btnPreviewHint->setGeometry(10, bottom, 26, 26);
  btnPreview->setGeometry(42, bottom, 100, 26);
  sePreviewScale->setGeometry(148, bottom, paletteWidth - 158, 26);
}

void TContentPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutPage();
}

bool TContentPage::eventFilter(QObject* watched, QEvent* event) {
  // A double-click in the spin box's text field resets it to 100 % and is consumed, so the field
  // does not also select text.
  if (event->type() == QEvent::MouseButtonDblClick && watched == sePreviewScale->findChild<QLineEdit*>()) {
    sePreviewScale->setValue(100);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TContentPage::Refresh() {
  LayoutPage();
  if (const TConfig* config = appContext().Config) sePreviewScale->setValue(config->PreviewScale());
  // Without a project there is no screen to show, not even an empty box.
  const TProjectDoc* doc = FProject.Document();
  const bool open = doc != nullptr;
  EditScreen->setVisible(open);
  // The object list is refreshed even without a project, before the early return.
  lvObjects->ShowFrames();
  if (!open) return;
  const QRect room = CanvasRoom();
  EditScreen->SetMaxSize(room.size(), room.topLeft());
  EditScreen->SetAspectRatio(doc->Frames().ScreenDim().AspectRatio);
  EditScreen->DrawAllFrames();
  const QSize base = EditScreen->BaseFrame->size();
  // The cascade of new objects starts again at a sixth of the base frame: 1200×675 gives
  // (200,112).
  EditScreen->SetMediaOrigin(QPoint(base.width() / 6, base.height() / 6));
}

void TContentPage::ShowTemplates() {
  if (!FProject.Require()) return;
  // A dialog is created only when FTemplates holds none. WA_DeleteOnClose destroys the dialog when
  // it is closed.
  if (!FTemplates) {
    FTemplates = new TTemplateDialog(this);
    FTemplates->setAttribute(Qt::WA_DeleteOnClose);
    connect(FTemplates, &TTemplateDialog::Insert, this, [this](const TTemplate& entry) { AddFromTemplate(entry); });
  }
  FTemplates->show();
  FTemplates->raise();
}

bool TContentPage::AddFromTemplate(const TTemplate& entry, const std::optional<QPoint>& displayPoint) {
  TSurface* screen = EditScreen->Surface();
  if (!FProject.Require() || !screen) return false;
  // The TUndoAction lives until the end of the method, so the placing and the redraw form one undo
  // step.
  const TUndoAction action(FProject.Document(), QStringLiteral("Vorlage einfügen"));
  EditScreen->DisableSizeCtrl();
  const QString frame = PlaceObjectTemplate(*screen, entry, displayPoint);
  EditScreen->DrawAllFrames();
  EditScreen->SelectFrames({frame});
  // False when PlaceObjectTemplate returned no frame name; the canvas is still redrawn and the
  // selection emptied.
  return !frame.isEmpty();
}

bool TContentPage::AddObject(TQVMediaType type, const QString& droppedFile) {
  TSurface* screen = EditScreen->Surface();
  if (!FProject.Require() || !screen) return false;
  // A project holds at most one background sound; a second one is refused before any undo step is
  // opened.
  if (type == TQVMediaType::qvmtSound && EditScreen->HasBackgroundSound()) {
    prompts().message(MsgType::Information, QStringLiteral("Hintergundsound"),
                      QStringLiteral("Ihr Projekt enthält bereits einen Hintergrundsound.\rWenn Sie eine neue Audiodatei "
                                     "hinzufügen wollen, müssen Sie die bestehende zunächst entfernen."));
    return false;
  }
  const TUndoAction action(FProject.Document(), QStringLiteral("Neues Objekt"));
  AppContext& app = appContext();
  // The counter is raised for the creation and lowered again after it, on both outcomes.
  ++app.ShadowDepth;
  // The surface gets the canvas' insertion place before NewField creates the field.
  screen->SetInsertionPlace(EditScreen->InsertionPlace());
  const bool created = TQVMedia::NewField(type, *screen, droppedFile);
  if (created) {
    if (const TFieldType* described = TFieldTypes::Find(type); described && described->Offer.PaletteCascade) {
      const QSize base = EditScreen->BaseFrame->size();
      // Each cascading object moves the origin by a fortieth of the base frame. With 1200×675 that
      // is (30,16) from (200,112); after seven steps x reaches 410, above 400, and the origin goes
      // back to (200,112).
      QPoint origin = EditScreen->MediaOrigin() + QPoint(base.width() / 40, base.height() / 40);
      if (origin.x() > base.width() / 3) origin = QPoint(base.width() / 6, base.height() / 6);
      EditScreen->SetMediaOrigin(origin);
    }
    EditScreen->DrawAllFrames();
  }
  --app.ShadowDepth;
  return created;
}
