/*
 * Dialog for a video collection field that keeps its state in FField, a TVideoCollectionLogic, and
 * mirrors that state in its controls. ControlsFromField fills the controls and the list from the
 * field, and ControlsToField writes size, background and volume back. ShowEntries redraws the list
 * after each change of FField.Entries and remeasures the running time. For the games kind
 * (FField.Special()) the size, background and volume controls are disabled, and the catalogue is
 * loaded from the games folder. In that kind, adding opens a checkable catalogue list over the
 * video list, and a double click on the header checks every game's clips.
 */
#include "fields/vidcoll/VideoCollectionEditor.h"

#include "fields/dialogs/MediaFileChooser.h"

#include <QDir>

#include "common/AppContext.h"
#include "common/TextCodes.h"
#include "config/ConfigManager.h"
#include "config/LogFile.h"
#include "controls/BackgroundSelect.h"
#include "controls/SizeSelect.h"
#include "controls/VolumeSelect.h"
#include "fields/dialogs/MediaPreview.h"
#include "fields/video/VideoLogic.h"
#include "platform/UserPrompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TVideoCollectionForm::TVideoCollectionForm(TSurface& surface, TVCollectionKind kind, QWidget* parent)
    : TFieldFormOf(parent, surface, kind) {
  setWindowTitle(QStringLiteral("Video Collection"));
  // The subtitle and the hint button depend on the kind the field was created with.
  const QString subtitle = FField.Special() ? QStringLiteral("Dadir Irorezediz AR für Varnek-Werbefilme")
                                            : QStringLiteral("Spielen Sie ausgewählte Videos in Rehenfolge ab.");
  lbHeader = new QLabel(HeaderText(QStringLiteral("Video Collection"), subtitle));
  lbHeader->installEventFilter(this);
  SizeSelect = new TQVSizeSelect;
  // The size is locked and capped at 2000.
  SizeSelect->SetMaxSize(2000);
  SizeSelect->SetLock(true);
  BackgroundSelect = new TQVBackgroundSelect;
  // What the chosen background looks like: the pattern for transparent.
  imgBackground = new QLabel;
  // A small 16:9 swatch.
  imgBackground->setFixedSize(96, 54);
  VolumeCtrl = new TQVVolumeCtrl;
  VolumeCtrl->setTitle(QStringLiteral("Volume"));
  auto* gbPreview = new QGroupBox(QStringLiteral("Vorschau"));
  Preview = new TMediaPreview(true);
  (new QVBoxLayout(gbPreview))->addWidget(Preview);
  auto* settings = new QVBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{SizeSelect, BackgroundSelect}) settings->addWidget(w);
  settings->addWidget(imgBackground, 0, Qt::AlignRight);
  for (QWidget* w : std::initializer_list<QWidget*>{VolumeCtrl, gbPreview}) settings->addWidget(w);
  settings->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(BuildList(), 1);
  middle->addLayout(settings);
  btnSeHint = new QToolButton;
  btnSeHint->setText(QStringLiteral("!"));
  btnSeHint->setToolTip(QStringLiteral("Bitte beachten!"));
  btnSeHint->setVisible(FField.Special());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbHeader);
  layout->addLayout(middle, 1);
  layout->addLayout(FootButtons({btnSeHint}));
  resize(760, 560);

  // The field's save path uses these two hooks: CopyProgress while copying files, and
  // CopyClipsAsked before the games kind copies its clips.
  FField.CopyProgress = CopyProgressDialog(this);
  FField.CopyClipsAsked = [] {
    // Any answer other than No counts as yes.
    return prompts().message(MsgType::Information, QStringLiteral("DadirIrorezediz AR"),
                             QStringLiteral("Alle Video-Dateien kopieren?\r(Kann sehr lange daueren.)"), mbYes | mbNo,
                             mbYes) != mbNo;
  };
  connect(VolumeCtrl, &TQVVolumeCtrl::OnChanged, this, [this] { Preview->SetVolume(VolumeCtrl->Volume()); });
  connect(BackgroundSelect, &TQVBackgroundSelect::OnChanged, this, [this] {
    // A newly chosen picture is kept before the preview is redrawn.
    if (BackgroundSelect->Choice().BgNewFile) KeepPreviewPicture(BackgroundSelect->Choice());
    UpdatePreview();
  });
  connect(btnStd, &QPushButton::clicked, this, [this] {
    // Reloads the field with its standard values and then shows them in the controls.
    FField.LoadField(true);
    ControlsFromField();
    UpdatePreview();
  });
  connect(btnSeHint, &QToolButton::clicked, this, &TVideoCollectionForm::btnSeHintClick);
}

QWidget* TVideoCollectionForm::BuildList() {
  auto* group = new QGroupBox(QStringLiteral("Video auswählen"));
  lbVideosBox = new QListWidget;
  lbVideosBox->setAccessibleName(group->title());
  lbVideosBox->setDragDropMode(QAbstractItemView::InternalMove);
  clbGames = new QListWidget;
  clbGames->setAccessibleName(QStringLiteral("Spiele"));
  // Shares its grid cell with lbVideosBox; ShowGameChoice shows only one of the two at a time.
  clbGames->hide();
  btnAdd = new QPushButton(QStringLiteral("Hinzufügen"));
  btnDel = new QPushButton(QStringLiteral("Entfernen"));
  btnUp = new QPushButton(QStringLiteral("nach oben"));
  btnDown = new QPushButton(QStringLiteral("nach unten"));
  btnAccept = new QPushButton(QStringLiteral("Übernehmen"));
  btnReject = new QPushButton(QStringLiteral("Abbrechen"));
  btnAccept->hide();
  btnReject->hide();
  lblDuration = new QLabel;
  pbCopy = new QProgressBar;
  // pbCopy and lblDuration share the bottom row, and VerifyClips swaps one for the other.
  pbCopy->hide();
  auto* grid = new QGridLayout(group);
  grid->addWidget(lbVideosBox, 0, 0, 1, 4);
  grid->addWidget(clbGames, 0, 0, 1, 4);
  grid->addWidget(btnAdd, 1, 0);
  grid->addWidget(btnDel, 1, 1);
  grid->addWidget(btnUp, 1, 2);
  grid->addWidget(btnDown, 1, 3);
  grid->addWidget(btnAccept, 2, 0);
  grid->addWidget(btnReject, 2, 1);
  grid->addWidget(lblDuration, 3, 0, 1, 4);
  grid->addWidget(pbCopy, 3, 0, 1, 4);
  connect(btnAdd, &QPushButton::clicked, this, &TVideoCollectionForm::btnAddClick);
  connect(btnDel, &QPushButton::clicked, this, [this] {
    FField.RemoveEntry(lbVideosBox->currentRow());
    ShowEntries();
  });
  connect(btnUp, &QPushButton::clicked, this, [this] {
    const int row = lbVideosBox->currentRow();
    FField.MoveEntry(row, -1);
    ShowEntries();
    // On row 0 MoveEntry ignores the move, and the selection stays at 0.
    lbVideosBox->setCurrentRow(std::max(0, row - 1));
  });
  connect(btnDown, &QPushButton::clicked, this, [this] {
    const int row = lbVideosBox->currentRow();
    FField.MoveEntry(row, 1);
    ShowEntries();
    // The selection follows the moved entry, clamped to the last row.
    lbVideosBox->setCurrentRow(std::min(int(FField.Entries.size()) - 1, row + 1));
  });
  connect(btnAccept, &QPushButton::clicked, this, &TVideoCollectionForm::btnAcceptClick);
  connect(btnReject, &QPushButton::clicked, this, [this] { ShowGameChoice(false); });
  // A dragged entry moves to where it was dropped.
  connect(lbVideosBox->model(), &QAbstractItemModel::rowsMoved, this,
          [this](const QModelIndex&, int from, int, const QModelIndex&, int before) {
            // The widget has already moved the row itself, so only the field follows, without
            // calling ShowEntries. before is the drop row counted before the removal: dragging row
            // 0 below row 2 gives before 3, and the entry lands at 2.
            FField.MoveEntryTo(from, before > from ? before - 1 : before);
          });
  connect(lbVideosBox, &QListWidget::currentRowChanged, this, [this](int row) {
    // clear() and an empty list report row -1, hence the bounds check.
    if (row >= 0 && row < FField.Entries.size()) Preview->Prepare(FField.EntryFile(FField.Entries[row]));
  });
  lbVideosBox->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(lbVideosBox, &QListWidget::customContextMenuRequested, this, &TVideoCollectionForm::ShowListMenu);
  return group;
}

// A right click selects the entry under it and offers what the buttons do;
// editing and new entries are not offered here.
void TVideoCollectionForm::ShowListMenu(const QPoint& at) {
  QListWidgetItem* item = lbVideosBox->itemAt(at);
  // The menu opens only for a click on an item.
  if (!item) return;
  lbVideosBox->setCurrentItem(item);
  auto* menu = new QMenu(this);
  // The menu is freed when it closes; popup() returns at once without waiting.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addAction(QStringLiteral("Bearbeiten"))->setEnabled(false);
  menu->addAction(QStringLiteral("Neu"))->setEnabled(false);
  menu->addSeparator();
  // Each action clicks its button, so the menu and the buttons share one code path.
  menu->addAction(QStringLiteral("nach oben"), btnUp, &QPushButton::click);
  menu->addAction(QStringLiteral("nach unten"), btnDown, &QPushButton::click);
  menu->addAction(QStringLiteral("Entfernen"), btnDel, &QPushButton::click);
  menu->addSeparator();
  menu->addAction(QStringLiteral("Abbrechen"));
  menu->popup(lbVideosBox->viewport()->mapToGlobal(at));
}

void TVideoCollectionForm::ControlsFromField() {
  // FLoading stays true while the controls are set from the field and is cleared before
  // ShowEntries runs.
  FLoading = true;
  SizeSelect->SetLockedSize(FField.Size);
  BackgroundSelect->SetChoice(FField.Background);
  KeepPreviewPicture(FField.Background);
  VolumeCtrl->SetVolume(FField.Volume);
  VolumeCtrl->SetMute(FField.Mute);
  // The games kind fixes size, background and volume, so these controls only display values.
  for (QWidget* w : std::initializer_list<QWidget*>{SizeSelect, BackgroundSelect, VolumeCtrl}) w->setEnabled(!FField.Special());
  if (FField.Special()) {
    QString error;
    // If loading fails, the catalogue becomes empty and the reason is shown.
    FField.Catalogue = LoadGameCatalogue(FField.GamesFolder, &error).value_or(QStringList());
    if (!error.isEmpty()) prompts().message(MsgType::Error, QStringLiteral("XSD Load"), error);
  }
  FLoading = false;
  ShowEntries();
}

// The list, the running time and the preview of the played video.
void TVideoCollectionForm::ShowEntries() {
  lbVideosBox->clear();
  // Only the last part of each entry's path is shown.
  for (const QString& entry : FField.Entries) lbVideosBox->addItem(LastPathPart(entry));
  // While the dialog is hidden, the list is filled but nothing is measured or selected.
  if (!isVisible()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Each entry's file is opened to read its length, with one error box for each file that fails.
  FField.MeasureDurations([](const QString& error) { prompts().message(MsgType::Error, QStringLiteral("MediaInfo.dll"), error); });
  QApplication::restoreOverrideCursor();
  lblDuration->setText(FField.DurationText());
  // Selecting row 0 prepares its video through the currentRowChanged handler.
  if (!FField.Entries.isEmpty()) lbVideosBox->setCurrentRow(0);
}

void TVideoCollectionForm::ControlsToField() {
  // The size is first raised to the control's minimum, so the width and height read next satisfy
  // it.
  SizeSelect->EnsureMinimum();
  FField.Size = QSize(SizeSelect->Breite(), SizeSelect->Hoehe());
  FField.Background = BackgroundSelect->Choice();
  FField.Volume = VolumeCtrl->Volume();
  FField.Mute = VolumeCtrl->Mute();
}

void TVideoCollectionForm::UpdatePreview() {
  // The preview is redrawn only while the dialog is visible.
  if (!isVisible()) return;
  BackgroundSelect->SetUsedColors(UsedColorList());
  imgBackground->setPixmap(QPixmap::fromImage(PreviewBackground(imgBackground->size(), BackgroundSelect->Choice())));
  Preview->SetVolume(VolumeCtrl->Volume());
}

void TVideoCollectionForm::btnAddClick() {
  if (FField.Special()) {
    ShowGameChoice(true);
    return;
  }
  TConfig* config = appContext().Config;
  const QStringList files =
      prompts().openFiles(QStringLiteral("Video-Datei auswählen"), config ? config->OpenFileDir() : QString(), VideoFilter());
  if (files.isEmpty()) return;
  // The folder of the first chosen file becomes the next start folder.
  if (config) config->SetOpenFileDir(QFileInfo(files.first()).absolutePath());
  FField.AddVideos(files);
  ShowEntries();
}

// The catalogue lies over the list while games are chosen; the rest of the
// dialog waits.
void TVideoCollectionForm::ShowGameChoice(bool show) {
  if (show) {
    clbGames->clear();
    for (const QString& game : FField.Catalogue) {
      auto* item = new QListWidgetItem(game, clbGames);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      // A game starts checked when its name is already an entry.
      item->setCheckState(FField.Entries.contains(game) ? Qt::Checked : Qt::Unchecked);
    }
  }
  clbGames->setVisible(show);
  lbVideosBox->setVisible(!show);
  btnAccept->setVisible(show);
  btnReject->setVisible(show);
  // The field's other actions, including OK and Cancel, stay disabled until the choice is accepted
  // or rejected.
  for (QWidget* w : std::initializer_list<QWidget*>{btnUp, btnDown, btnDel, btnStd, btnOk, btnCancel}) w->setEnabled(!show);
}

void TVideoCollectionForm::btnAcceptClick() {
  QStringList chosen;
  for (int i = 0; i < clbGames->count(); ++i)
    if (clbGames->item(i)->checkState() == Qt::Checked) chosen.append(clbGames->item(i)->text());
  // The entries become the checked games in catalogue order, not in their previous order.
  FField.Entries = chosen;
  // For the games kind, the played file is the marker name in the field folder, not a clip.
  FField.CurrentFile = FField.Folder() + QString::fromLatin1(TVideoCollectionLogic::GameMarker);
  ShowGameChoice(false);
  ShowEntries();
}

void TVideoCollectionForm::btnSeHintClick() {
  const QString xml = FField.XmlFolder;
  // GamesFolder ends with "/", so appending ".." gives its parent, the projects folder.
  const QString projects = QDir(FField.GamesFolder + QStringLiteral("..")).absolutePath();
  prompts().message(
      MsgType::Information, QStringLiteral("Dadir Irorezediz AR"),
      QStringLiteral("Die XSD-Datei, das Hintergrundbild und die Video-Clips sind gespeichert im Ordner \"%1\" im "
                     "Projekteverzeichnis: \r%2\rDiese Einstellung ist momentan NICHT veränderbar!\r\rDie "
                     "Bildschirmgröße ist auf 1920 x 1080 Pixel fixiert und kann nicht verändert werden.\r\rDer "
                     "Hintergrundmodus kann nicht verändert werden. Das fest vorgegebene Hintergundbild muss den "
                     "Dateinamen \"%3\" haben und befindet sich im Verzeichnis: \r%4\r\rEin ggf. vorhandener Tonkanal "
                     "ist dauerhaft stumm geschaltet.\r\rDie resultierenden XML-Dateien werden im Verzeichnis %5 abgelegt")
          .arg(QStringLiteral("GAMES/"), projects, QStringLiteral("background.png"), FField.GamesFolder, xml));
}

bool TVideoCollectionForm::eventFilter(QObject* watched, QEvent* event) {
  // A double click on the header starts the clip check, in the games kind only; the event still
  // passes on to the base filter.
  if (watched == lbHeader && event->type() == QEvent::MouseButtonDblClick && FField.Special()) VerifyClips();
  return TFieldForm::eventFilter(watched, event);
}

// Every game's four clips should run equally long: the log says where not.
void TVideoCollectionForm::VerifyClips() {
  // ResetLogFile supplies the log path shown in the question; choosing Abort ends the check.
  if (prompts().message(MsgType::Information, QStringLiteral("Überprüfung der Video Clips"),
                        QStringLiteral("Das Ergebnis wird hier gespeichert: \r") + ResetLogFile(), mbOk | mbAbort,
                        mbOk) == mbAbort)
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  lblDuration->hide();
  pbCopy->show();
  // The check runs synchronously, and processEvents lets the progress bar repaint between clips.
  FField.VerifyGameClips([this](int percent) {
    pbCopy->setValue(percent);
    QApplication::processEvents();
  });
  pbCopy->hide();
  lblDuration->show();
  QApplication::restoreOverrideCursor();
}

QString TVideoCollectionForm::IncompleteInput() {
  // Returns the hint when no entry is listed and an empty text otherwise.
  return FField.Entries.isEmpty() ? QStringLiteral("Wählen Sie eine Video-Datei aus!") : QString();
}

void TVideoCollectionForm::done(int result) {
  // The preview is closed on accept and reject alike.
  Preview->Close();
  TFieldForm::done(result);
}

bool NewVideoCollectionDlgEx(TSurface& ASurface, TVCollectionKind AKind) {
  TVideoCollectionForm form(ASurface, AKind);
  // The field starts new before the dialog is shown; the result is true only when the dialog is
  // accepted.
  form.Field().StartNew();
  return form.exec() == QDialog::Accepted;
}
