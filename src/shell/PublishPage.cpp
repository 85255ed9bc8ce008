/*
 * Builds and runs the publish page: picture optimisation, publishing to a web server over FTP or
 * S3 through one or several access profiles, and export to a USB stick. A click first calls
 * BeginRun, which locks the buttons and picks the status label. RunOnWorker then runs the transfer
 * on a QThread, and the callbacks from pageProgress queue every UI update back to the page's
 * thread. The thread's finished signal runs EndRun. FAbort is shared with the worker by pointer
 * and set by Cancel or StopRun. The profile box mirrors the TFtpProfileEditor given to Attach and
 * ticks each profile that is published to as well.
 */
#include "shell/PublishPage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QAbstractItemView>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QPushButton>
#include <QThread>
#include <QToolButton>

#include "common/AppContext.h"
#include "common/UiThread.h"
#include "config/ConfigManager.h"
#include "model/FileListManager.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"
#include "projects/OpenProject.h"
#include "projects/PictureOptimizer.h"
#include "projects/ProjectManager.h"
#include "model/UndoHistory.h"
#include "publish/FtpProfileEditor.h"
#include "publish/FtpUpload.h"
#include "publish/PublishTarget.h"
#include "publish/UsbExport.h"

namespace {

// Fixed pixel measures from which LayoutPage places every control by hand, without Qt layouts.
// publishLeft comes to 775 - 25 - 160 - 25 - 260 = 305.
constexpr int groupWidth = 775;
constexpr int usbGroupHeight = 122;
constexpr int logHeight = 150;
constexpr int profileWidth = 160;
constexpr int publishWidth = 260;
// The publish button's left edge: the progress bar, status and log start there.
constexpr int publishLeft = groupWidth - 25 - profileWidth - 25 - publishWidth;

// Changes only the pixel size of a copy of the widget's current font, so its family and other
// attributes stay.
void SetSmallFont(QWidget* label) {
  QFont font = label->font();
  font.setPixelSize(11);
  label->setFont(font);
}

// False when there is no configuration. It decides both whether log lines are forwarded and
// whether the log box is shown.
bool ftpDebug() {
  const TConfig* config = appContext().Config;
  return config && config->FtpDebug();
}

// Progress arrives from the worker thread and is shown on the page's own.
// The status counts what the run really sends, over all its batches.
// The bar moves on inside a file as well as from file to file.
constexpr int stepsPerFile = 100;

// Builds the callbacks for one run. Each is called on the worker and wraps its UI work in a
// closure queued to the page, so bar, label and log are touched only on the page's thread. The
// bar's maximum is files times 100: for example, 4 files give 400, and after 2 are done the bar
// stands at 200. The callbacks follow the positional order of TXportProgress.
TXportProgress pageProgress(TPublishPage* page, QProgressBar* bar, QLabel* status,
                            const std::function<void(const QString&)>& log, const std::function<void(qint64)>& sent) {
  // A queued invokeMethod on the page runs the closure in the page's event loop, whichever thread
  // queued it.
  const auto onPage = [page](std::function<void()> work) {
    QMetaObject::invokeMethod(page, std::move(work), Qt::QueuedConnection);
  };
  const bool debug = ftpDebug();
  return {[onPage, log, debug](const QString& line) {
            // Log lines are dropped unless FTP debugging was on when the callbacks were built.
            if (debug) onPage([log, line] { log(line); });
          },
          [onPage, bar](int count) {
            onPage([bar, count] {
              // At least one file's worth of steps, so a run of zero files still gets a nonzero
              // maximum.
              bar->setMaximum(std::max(count, 1) * stepsPerFile);
              bar->setValue(0);
            });
          },
          [onPage, bar](int done) { onPage([bar, done] { bar->setValue(done * stepsPerFile); }); },
          [onPage, bar] { onPage([bar] { bar->setValue(bar->maximum()); }); },
          [onPage, sent](qint64 bytes) { onPage([sent, bytes] { sent(bytes); }); },
          [onPage, bar](qint64 part, qint64 total) {
            onPage([bar, part, total] {
              // Rounds the bar down to the start of the current file, then adds that file's share,
              // capped at 99 so that only its done callback completes it. For example, value 250
              // and part 3 of total 4 give 200 + 75 = 275. A total of 0 is treated as 1.
              const int done = bar->value() / stepsPerFile * stepsPerFile;
              bar->setValue(done + int(std::min<qint64>(stepsPerFile - 1, part * stepsPerFile / std::max<qint64>(total, 1))));
            });
          }};
}

// German number format with one decimal and SI units (powers of 1000), as used in the status
// texts.
QString sizeText(qint64 bytes) { return QLocale(QLocale::German).formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat); }

}  // namespace

TPublishPage::TPublishPage(TOpenProject& project, QWidget* parent) : QWidget(parent), FProject(project) {
  gbExpPrep = new QGroupBox(QStringLiteral("Export vorbereiten"), this);
  btnOptimize = new QPushButton(QStringLiteral("Bilder optimieren"), gbExpPrep);
  btnOptimize->setToolTip(QStringLiteral("Bilder mit unnötig großer Auflösung werden verkleinert"));
  btnPicOpt = new QToolButton(gbExpPrep);
  btnPicOpt->setText(QStringLiteral("!"));
  btnPicOpt->setToolTip(QStringLiteral("Bitte beachten!"));
  connect(btnOptimize, &QPushButton::clicked, this, [this] {
    TProjMan* projects = appContext().ProjMan;
    if (!projects || !FProject.Require()) return;
    const TUndoAction action(FProject.Document(), QStringLiteral("Bilder optimieren"));
    OptimizePictures(*projects, *FProject.Document());
  });
  connect(btnPicOpt, &QToolButton::clicked, this, &ShowPictureOptimizationHint);

  BuildWebGroup();

  gbExpUSB = new QGroupBox(QStringLiteral("USB Memory Stick"), this);
  lbExpUSB =
      new QLabel(QStringLiteral("Ihre Quorvan-Inhalte können Sie auch lokal an einem Quorvan-Player abspielen "
                                "lassen, ohne einen Webserver verwenden zu müssen. Exportieren Sie dazu das "
                                "Projekt auf einen USB Memory-Stick und stecken Sie diesen dann am Player-PC an."),
                 gbExpUSB);
  lbExpUSB->setWordWrap(true);
  SetSmallFont(lbExpUSB);
  btnExpUSB = new QPushButton(QStringLiteral("Projekt auf USB Stick speichern"), gbExpUSB);
  btnExpUSB->setProperty("tag", 0);
  lbUsbStatus = new QLabel(gbExpUSB);
  lbUsbStatus->setWordWrap(true);
  SetSmallFont(lbUsbStatus);
  lbUsbStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  connect(btnExpUSB, &QPushButton::clicked, this, &TPublishPage::PublishUsb);
}

// Waits for a running transfer to end before the widgets go away, since the worker's callbacks and
// FAbort point into this page.
TPublishPage::~TPublishPage() { StopRun(); }

void TPublishPage::BuildWebGroup() {
  gbExpWeb = new QGroupBox(QStringLiteral("Web Server"), this);
  lbExpWeb = new QLabel(QStringLiteral("Laden Sie Ihr Quorvan auf einen Webserver, um den Inhalt für alle Ihre "
                                       "Playout-Systeme verfügbar zu machen. Achten Sie darauf, dass Sie in den "
                                       "Einstellungen Ihre Zugangsdaten hinterlegt haben und Ihr Computer mit dem "
                                       "Internet verbunden ist."),
                        gbExpWeb);
  lbExpWeb->setWordWrap(true);
  SetSmallFont(lbExpWeb);
  cbFtpProfile = new QComboBox(gbExpWeb);
  // The filter sits on the popup's viewport, so eventFilter sees clicks on the ticks before the
  // view acts on them.
  cbFtpProfile->view()->viewport()->installEventFilter(this);
  btnExpWeb = new QPushButton(QStringLiteral("Projekt auf Web Server veröffentlichen"), gbExpWeb);
  btnExpWeb->setProperty("tag", 1);
  pbProgress = new QProgressBar(gbExpWeb);
  pbProgress->setTextVisible(false);
  btnExpCancel = new QPushButton(QStringLiteral("Abbrechen"), gbExpWeb);
  // Enabled only during a web run; BeginRun and EndRun switch it.
  btnExpCancel->setEnabled(false);
  lbFtpStatus = new QLabel(gbExpWeb);
  lbFtpStatus->setWordWrap(true);
  SetSmallFont(lbFtpStatus);
  lbFtpStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  DebugListBox = new QListWidget(gbExpWeb);
  btnClip = new QPushButton(QStringLiteral("In Zwischenablage kopieren"), gbExpWeb);
  btnClip->setToolTip(QStringLiteral("Die Logeinträge der FTP-Übertragung in die Zwischenablage kopieren"));

  // activated fires only on a user choice, not on setCurrentIndex from code, so Refresh's scan
  // does not reach this handler.
  connect(cbFtpProfile, &QComboBox::activated, this, [this](int index) {
    if (FProfiles) FProfiles->SetFtpProfileIdx(index);
    ShowTicks();
  });
  connect(btnExpWeb, &QPushButton::clicked, this, &TPublishPage::PublishWeb);
  // The transfer reads FAbort through the pointer it holds. The flag stays set until the next
  // BeginRun resets it.
  connect(btnExpCancel, &QPushButton::clicked, this, [this] { FAbort = true; });
  connect(btnClip, &QPushButton::clicked, this, [this] {
    QStringList lines;
    for (int i = 0; i < DebugListBox->count(); ++i) lines.append(DebugListBox->item(i)->text());
    prompts().setClipboard(lines.join(QLatin1Char('\n')));
  });
}

// Until this is called FProfiles is null, so PublishWeb, Refresh and the box's handlers do
// nothing.
void TPublishPage::Attach(TFtpProfileEditor* profiles) {
  FProfiles = profiles;
  ProfilesChanged();
}

void TPublishPage::ProfilesChanged() {
  if (!FProfiles) return;
  cbFtpProfile->clear();
  // The refill creates new items, so ShowTicks sets their check state afresh.
  cbFtpProfile->addItems(FProfiles->ProfileNames());
  cbFtpProfile->setCurrentIndex(FProfiles->CurrentIndex());
  ShowTicks();
}

// Each profile in the box has a tick: a ticked one gets every run too,
// besides the chosen one.
void TPublishPage::ShowTicks() {
  // Ticks are read from the configuration by row index, so box rows are taken to match the
  // configured profiles' order. A missing profile counts as unticked. The tooltip lists only
  // ticked profiles other than the current one, which is sent in any case.
  const TConfig* config = appContext().Config;
  // Returns early unless the box's model is a QStandardItemModel, whose items can take the
  // checkable flag.
  auto* model = qobject_cast<QStandardItemModel*>(cbFtpProfile->model());
  if (!config || !model) return;
  QStringList also;
  for (int i = 0; i < model->rowCount(); ++i) {
    const bool ticked = config->GetFtpProfile(i).value_or(TFtpProfile()).FPublishAlso;
    QStandardItem* item = model->item(i);
    // ItemIsUserCheckable makes the view draw a check box before each name.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    if (ticked && i != cbFtpProfile->currentIndex()) also << item->text();
  }
  QString hint = QStringLiteral("Zugangsprofil. Mit dem Häkchen vor einem Profil veröffentlichen Sie in einem Lauf "
                                "auch dorthin.");
  if (!also.isEmpty()) hint += QStringLiteral("\nAuch veröffentlicht auf: ") + also.join(QStringLiteral(", "));
  cbFtpProfile->setToolTip(hint);
}

// A click on the tick of a profile in the open box ticks or unticks it and
// leaves the box open; a click on its name chooses it as before.
bool TPublishPage::eventFilter(QObject* watched, QEvent* event) {
  // Handles only presses and releases on the popup's viewport while profiles are attached.
  // Everything else goes to the base filter.
  QAbstractItemView* view = cbFtpProfile->view();
  if (watched != view->viewport() || !FProfiles ||
      (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress))
    return QWidget::eventFilter(watched, event);
  const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
  const QModelIndex index = view->indexAt(at);
  // Clicks more than 24 pixels right of the item's left edge fall through and choose the profile;
  // nearer clicks hit the tick. With an item at x 0, a click at x 10 toggles the tick and a click
  // at x 40 chooses the profile.
  if (!index.isValid() || at.x() > view->visualRect(index).left() + 24) return QWidget::eventFilter(watched, event);
  // The press on the tick is swallowed as well, so the view neither selects nor closes. Only the
  // release toggles the tick.
  if (event->type() == QEvent::MouseButtonRelease) {
    const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // ShowTicks then redraws every tick from the configuration.
    FProfiles->SetPublishAlso(index.row(), !ticked);
    ShowTicks();
  }
  return true;
}

// The project a run sends, as it is when the run asks: lists read anew
// while it runs (another program changed them) replace the document.
std::function<TProjectDoc*()> TPublishPage::OpenDocument() const {
  // Captures FProject by reference rather than the document, so each call gets whatever document
  // is open at that moment. The destructor waits for the run through StopRun.
  return [&project = FProject] { return project.Document(); };
}

QList<int> TPublishPage::PublishProfiles() const {
  // The chosen profile comes first, then every other profile with FPublishAlso set, in
  // configuration order. A single entry therefore means no extra destinations.
  QList<int> chosen{FProfiles->CurrentIndex()};
  const TConfig* config = appContext().Config;
  for (int i = 0; config && i < int(config->FtpProfiles().size()); ++i)
    if (i != chosen.first() && config->FtpProfiles()[i].FPublishAlso) chosen << i;
  return chosen;
}

// Makes current the first profile whose server address for the current project equals the last
// server recorded in the document's file list. If none matches, the earlier choice is restored.
// Nothing is done while a run is in progress.
void TPublishPage::Refresh() {
  LayoutPage();
  const TProjectDoc* doc = FProject.Document();
  const TProjMan* projects = appContext().ProjMan;
  if (!FProfiles || !doc || !projects || Running()) return;
  const int remembered = FProfiles->CurrentIndex();
  const QString lastServer = doc->Files().GetLastSrv();
  for (int i = 0; i < FProfiles->ProfileNames().size(); ++i) {
    // Each candidate is made current in both the editor and the box, because Profile() returns the
    // editor's current profile.
    FProfiles->SetFtpProfileIdx(i);
    cbFtpProfile->setCurrentIndex(i);
    if (ProfileServerAddress(FProfiles->Profile(), projects->CurrentProject()) == lastServer) return;
  }
  FProfiles->SetFtpProfileIdx(remembered);
  cbFtpProfile->setCurrentIndex(remembered);
}

void TPublishPage::AddLogLine(const QString& line) {
  DebugListBox->addItem(line);
  // Selecting the newest line scrolls the list down to it.
  DebugListBox->setCurrentRow(DebugListBox->count() - 1);
}

void TPublishPage::BeginRun(QLabel* status) {
  // Locks the controls against a second run, points FStatus at this run's label, and clears the
  // log, status and bar. FAbort is reset here, so a cancel from an earlier run does not stop this
  // one.
  prompts().setCursor(AppCursor::AppStart);
  btnExpWeb->setEnabled(false);
  btnExpUSB->setEnabled(false);
  cbFtpProfile->setEnabled(false);
  FStatus = status;
  FStatus->clear();
  DebugListBox->clear();
  pbProgress->setValue(0);
  // A stick's copy cannot be stopped midway; the button is the web server's.
  btnExpCancel->setEnabled(status == lbFtpStatus);
  FAbort = false;
  // EndRun emits the matching false.
  emit Busy(true);
}

void TPublishPage::EndRun() {
  // The run changed the files' export status: undoing a step from before it
  // would mark files as sent that the destination never got.
  FProject.History().Clear();
  btnExpWeb->setEnabled(true);
  btnExpUSB->setEnabled(true);
  cbFtpProfile->setEnabled(true);
  btnExpCancel->setEnabled(false);
  // Any result other than xrOk leaves the bar empty and the status reading "Nicht veröffentlicht".
  const bool ok = FResult == TXportResult::xrOk;
  // With a maximum of 1, a value of 1 or 0 shows a full or empty bar, whatever the run's step
  // count was.
  pbProgress->setMaximum(1);
  pbProgress->setValue(ok ? 1 : 0);
  // The status stays: when the project was last published, where to, and
  // what went.
  FStatus->setText(ok ? QStringLiteral("Veröffentlicht am %1: %2 Dateien übertragen (%3)")
                                .arg(QLocale(QLocale::German).toString(QDateTime::currentDateTime(),
                                                                       QStringLiteral("dd.MM.yyyy HH:mm")))
                                .arg(FSentFiles)
                                .arg(sizeText(FSentBytes))
                          : QStringLiteral("Nicht veröffentlicht"));
  // After success the tooltip holds the destination: one address, several joined by newlines, or
  // the USB text.
  FStatus->setToolTip(ok ? FDestination : QString());
  prompts().setCursor(AppCursor::Default);
  emit Busy(false);
}

void TPublishPage::PublishWeb() {
  const TProjMan* projects = appContext().ProjMan;
  // Needs the manager and profiles, no run in progress, and a project that Require can provide.
  if (!projects || !FProfiles || Running() || !FProject.Require()) return;
  // A password still being typed counts.
  FProfiles->PasswordEditingFinished();
  // More than one destination takes the multi-target path, which confirms with the user first.
  if (const QList<int> chosen = PublishProfiles(); chosen.size() > 1) {
    PublishToSeveral(chosen);
    return;
  }
  // A secret the keyring cannot give stops the run before it logs in
  // without one.
  const TFtpProfile& profile = FProfiles->Profile();
  QString error;
  const std::optional<QString> secret = ProfileSecret(profile, &error);
  if (!secret) {
    prompts().message(MsgType::Error, ProfileUploadTitle(profile), KeyringUnreachableText(profile, error));
    return;
  }
  BeginRun(lbFtpStatus);
  // S3 profiles get a TS3Upload and an S3 address for the tooltip; other kinds go over FTP. Both
  // paths share the document getter, the progress callbacks and the abort flag.
  if (profile.FKind == TFtpProfile::KindS3) {
    // The shared_ptr keeps the upload alive inside the worker lambda after this method returns.
    auto upload = std::make_shared<TS3Upload>(
        ProfileS3Upload(profile, *secret, projects->CurrentProject(), projects->ProjectDir()));
    upload->Document = OpenDocument();
    // progress() runs after BeginRun, because its Sent callback writes to FStatus, which BeginRun
    // sets.
    upload->Progress = progress();
    upload->Abort = &FAbort;
    FDestination = S3PlayerAddress(*upload);
    RunOnWorker([upload] { return UploadToS3(*upload); });
    return;
  }
  auto upload = std::make_shared<TFtpUpload>(
      ProfileUpload(profile, *secret, projects->CurrentProject(), projects->ProjectDir()));
  upload->Document = OpenDocument();
  upload->Progress = progress();
  upload->Abort = &FAbort;
  FDestination = PlayerAddress(upload->HttpPath, upload->Project, upload->UseProjDir);
  RunOnWorker([upload] { return UploadByFtp(*upload); });
}

// Several destinations: asked about once, sent to one after the other,
// the summary tells of each what a single run tells; one that fails stops
// none of the others.
void TPublishPage::PublishToSeveral(const QList<int>& profiles) {
  const TProjMan* projects = appContext().ProjMan;
  const TConfig* config = appContext().Config;
  // True only when a configuration exists and SmartFtp is off. The value is passed on to every
  // target.
  const bool sendAll = config && !config->SmartFtp();
  // Builds one target per chosen profile from a copy with FUseProjectDir forced on, leaving the
  // stored profile unchanged. It is called twice: once without a deletion choice to list names and
  // addresses for the question, and once with the answer for the run.
  const auto targetsFor = [&](std::optional<bool> deleteOld) {
    QList<TPublishTarget> targets;
    for (const int index : profiles) {
      TFtpProfile profile = config->GetFtpProfile(index).value_or(TFtpProfile());
      profile.FUseProjectDir = true;
      targets << ProfileTarget(profile, OpenDocument(), projects->CurrentProject(), projects->ProjectDir(), false,
                               sendAll, deleteOld);
    }
    return targets;
  };
  QStringList lines;
  for (const TPublishTarget& target : targetsFor(std::nullopt))
    lines << QStringLiteral("- %1 (%2)").arg(target.Name, target.Address);
  if (prompts().message(MsgType::Confirmation, QStringLiteral("Veröffentlichen"),
                        QStringLiteral("Wollen Sie das Quorvan-Projekt \"%1\" wirklich auf diese Ziele hochladen?\r\r%2")
                            .arg(projects->CurrentProject(), lines.join(QStringLiteral("\r"))),
                        mbYes | mbNo, mbYes) != mbYes)
    return;
  std::optional<bool> deleteOld;
  // The deletion question is asked only when DeleteExport is set. Otherwise deleteOld stays empty
  // for every target.
  if (config->DeleteExport()) {
    const MsgButton answer = prompts().message(
        MsgType::Confirmation, QStringLiteral("Veröffentlichen"),
        QStringLiteral("Sollen auf den Servern alle Dateien einer früheren Veröffentlichung dieses Projekts vorher "
                       "gelöscht werden?"),
        // Enter must not wipe the servers.
        mbYes | mbNo | mbAbort, mbNo);
    // Abort cancels the whole run; Yes or No becomes the choice passed to every target.
    if (answer == mbAbort) return;
    deleteOld = answer == mbYes;
  }
  const QList<TPublishTarget> targets = targetsFor(deleteOld);
  BeginRun(lbFtpStatus);
  QStringList addresses;
  for (const TPublishTarget& target : targets) addresses << target.Address;
  FDestination = addresses.join(QLatin1Char('\n'));
  const TXportProgress shown = progress();
  // The lambda copies the targets and callbacks, so it keeps no reference to this method's locals
  // after return.
  RunOnWorker([targets, shown, abort = &FAbort] {
    QStringList report;
    bool every = true;
    for (const TPublishTarget& target : targets) {
      int files = 0;
      qint64 bytes = 0;
      QStringList notes;
      // Each target gets a copy of the shared callbacks whose Sent also counts files and bytes for
      // that target alone. It then forwards to the page's counter, so the status shows totals over
      // all targets.
      TXportProgress counted = shown;
      counted.Sent = [&files, &bytes, &shown](qint64 sent) {
        ++files;
        bytes += sent;
        if (shown.Sent) shown.Sent(sent);
      };
      // Notices are collected per target and added to the report only once: the same note from two
      // servers appears a single time.
      counted.Notice = [&notes](const QString& note) { notes << note; };
      const TXportResult result = target.Run(counted, abort);
      // A failed target only clears every; the loop still goes on to the next target.
      every = every && result == TXportResult::xrOk;
      report << (result == TXportResult::xrOk
                     ? QStringLiteral("%1: veröffentlicht, %2 (%3 Dateien, %4)")
                           .arg(target.Name, target.Address)
                           .arg(files)
                           .arg(sizeText(bytes))
                     : QStringLiteral("%1: nicht veröffentlicht").arg(target.Name));
      for (const QString& note : std::as_const(notes))
        if (!report.contains(note)) report << note;
    }
    // The summary is shown from the worker through UiThreadPrompts, as a warning if any target
    // failed.
    UiThreadPrompts().message(every ? MsgType::Information : MsgType::Warning, QStringLiteral("Veröffentlichen"),
                              report.join(QStringLiteral("\r")));
    // One failure among the targets makes the whole result xrTranErr, so EndRun shows "Nicht
    // veröffentlicht" even when others succeeded.
    return every ? TXportResult::xrOk : TXportResult::xrTranErr;
  });
}

// Resets the run's file and byte counters, then builds the callbacks. Each Sent call counts as one
// file.
TXportProgress TPublishPage::progress() {
  FSentFiles = 0;
  FSentBytes = 0;
  return pageProgress(
      this, pbProgress, FStatus, [this](const QString& line) { AddLogLine(line); },
      [this](qint64 bytes) {
        ++FSentFiles;
        FSentBytes += bytes;
        FStatus->setText(QStringLiteral("%1 Dateien übertragen (%2)").arg(FSentFiles).arg(sizeText(FSentBytes)));
      });
}

// The run goes on off the window's thread; the page is back once it ended.
void TPublishPage::RunOnWorker(const std::function<TXportResult()>& run) {
  // FResult is written on the worker and read in EndRun only after finished, which is delivered on
  // this page's thread.
  FWorker = QThread::create([this, run] { FResult = run(); });
  connect(FWorker, &QThread::finished, this, [this] {
    // deleteLater, because the thread object is still emitting finished. FWorker is nulled before
    // EndRun, which also ends StopRun's wait.
    FWorker->deleteLater();
    FWorker = nullptr;
    EndRun();
  });
  FWorker->start();
}

void TPublishPage::PublishUsb() {
  const AppContext& app = appContext();
  if (!app.ProjMan || Running() || !FProject.Require()) return;
  BeginRun(lbUsbStatus);
  // Raw allocation owned by the worker lambda, which deletes it once the export returns.
  auto* run = new TUsbExport;
  run->Document = OpenDocument();
  run->Project = app.ProjMan->CurrentProject();
  run->ProjectDir = app.ProjMan->ProjectDir();
  // Without a configuration the export uses the project folder.
  run->UseProjDir = !app.Config || app.Config->UseProjectDir();
  run->OfferFolder = true;
  run->Progress = progress();
  FDestination = QStringLiteral("USB-Stick");
  RunOnWorker([run] {
    const TXportResult result = ExportToUsb(*run);
    delete run;
    return result;
  });
}

// The worker may be waiting for an answer from this thread, so events go
// on while it stops.
void TPublishPage::StopRun() {
  if (!FWorker) return;
  // Sets the abort flag, then pumps events in 50 ms slices until the thread ends. The finished
  // handler runs inside that pump and clears FWorker, which ends the loop.
  FAbort = true;
  while (FWorker && !FWorker->isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void TPublishPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Positions are absolute, so every resize places the controls again.
  LayoutPage();
}

// Places every control by hand from the constants. The web group grows with the description text,
// a two-line status and, when FTP debugging is on, the log.
void TPublishPage::LayoutPage() {
  gbExpPrep->setGeometry(20, 25, groupWidth, 60);
  btnOptimize->setGeometry(groupWidth - 25 - 150, 22, 150, 26);
  btnPicOpt->setGeometry(btnOptimize->x() - 15 - 26, 22, 26, 26);

  const bool debug = ftpDebug();
  // A large system font may need more room than the usual height. A
  // status ("Veröffentlicht am ...: 103 Dateien übertragen (12,3 MB)") may
  // take two lines rather than be cut off.
  const int textWidth = publishLeft - 40;
  const int statusHeight = 2 * lbFtpStatus->fontMetrics().lineSpacing() + 2;
  // Bottom of the status label: top 30, button 27, gap 7, bar 16, gap 7, then the status height.
  const int statusBottom = 30 + 27 + 7 + 16 + 7 + statusHeight;
  // Takes the largest of the USB group's height, the description plus margins, and the status
  // bottom plus 4. With a 15-pixel line spacing the status is 32 high, ends at 119, and needs 123.
  const int webHeight = std::max({usbGroupHeight, 30 + lbExpWeb->heightForWidth(textWidth) + 10, statusBottom + 4});
  gbExpWeb->setGeometry(20, gbExpPrep->geometry().bottom() + 1 + 15, groupWidth, webHeight + (debug ? logHeight : 0));
  btnExpWeb->setGeometry(publishLeft, 30, publishWidth, 27);
  cbFtpProfile->setGeometry(groupWidth - 25 - profileWidth, 30, profileWidth, btnExpWeb->height());
  const int progressTop = btnExpWeb->geometry().bottom() + 1 + 7;
  pbProgress->setGeometry(btnExpWeb->x(), progressTop, groupWidth - 25 - btnExpWeb->x(), 16);
  btnExpCancel->setGeometry(cbFtpProfile->geometry().right() + 1 - 90, pbProgress->geometry().bottom() + 1 + 7, 90, 25);
  // The status is 100 pixels narrower than the bar, leaving room for Cancel at its right.
  lbFtpStatus->setGeometry(pbProgress->x(), pbProgress->geometry().bottom() + 1 + 7, pbProgress->width() - 100, statusHeight);
  DebugListBox->setGeometry(pbProgress->x(), lbFtpStatus->geometry().bottom() + 1 + 12, pbProgress->width(),
                            logHeight - 30);
  lbExpWeb->setGeometry(25, 30, textWidth, lbExpWeb->heightForWidth(textWidth));
  btnClip->adjustSize();
  // The copy button sits left of the log, aligned with its bottom edge.
  btnClip->move(DebugListBox->x() - 15 - btnClip->width(), DebugListBox->geometry().bottom() + 1 - btnClip->height());
  // Log and copy button are shown only with FTP debugging, matching the logHeight added to the
  // group above.
  DebugListBox->setVisible(debug);
  btnClip->setVisible(debug);

  gbExpUSB->setGeometry(20, gbExpWeb->geometry().bottom() + 1 + 15, groupWidth, usbGroupHeight);
  // The USB text takes the same width as the web description.
  lbExpUSB->setGeometry(25, 30, lbExpWeb->width(), lbExpUSB->heightForWidth(lbExpWeb->width()));
  btnExpUSB->setGeometry(groupWidth - 25 - publishWidth, 30, publishWidth, 27);
  lbUsbStatus->setGeometry(btnExpUSB->x(), btnExpUSB->geometry().bottom() + 1 + 10, publishWidth, statusHeight);
}
