/*
 * Runs the main window: a header band, a tab widget with six pages and a status bar. The
 * constructor builds the pages first, then creates the configuration and profile editor and hands
 * them to the settings and publish pages. It then creates the project manager, whose signals open
 * and reopen the shared TOpenProject that all pages read. While the configuration and project
 * manager live, appContext() carries pointers to them for other code. Closing tears everything
 * down once in FormClose, each owner outliving its users, and reports through OnClosed.
 */
#include "shell/StartCenter.h"

#include "canvas/ScreenObject.h"
#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/OnlineHelp.h"
#include "common/TimeStamps.h"
#include "common/VersionInfo.h"
#include "controls/FormHelper.h"
#include "fields/FieldEditors.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"
#include "model/UndoHistory.h"
#include "shell/ContentPage.h"
#include "shell/HeaderBand.h"
#include "shell/ProjectPage.h"
#include "shell/PublishPage.h"
#include "shell/QuickStartPage.h"
#include "shell/ScreenFormatPage.h"
#include "shell/SettingsPage.h"
#include "shell/StatusPanels.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString makerSite = QStringLiteral("https://www.quorvan.de");

struct PageInfo {
  const char16_t* caption;
  const char16_t* title;
};

// Row i gives the tab caption of the i-th page added in BuildPages and the header title shown
// while that page is current, so both lists must keep one order.
constexpr PageInfo pages[] = {
    {u" Projekt ", u"Projektverwaltung"},
    {u"Bildformat", u"Bildschirmeinstellungen"},
    {u"Inhalt", u"Inhaltsgestaltung"},
    {u"Veröffentlichen", u"Projekt veröffentlichen"},
    {u"Einstellungen", u"Programmoptionen"},
    {u"Erste Schritte", u"Kurzanleitung"},
};

}  // namespace

// Pages come before the configuration, so Attach has targets; the configuration comes before
// RestoreWindow and the project manager, which read it.
TStartCenterForm::TStartCenterForm(const StartCenterOptions& options, QWidget* parent) : QWidget(parent) {
  setMinimumSize(MinWidth, MinHeight);
  setWindowTitle(QStringLiteral("Quorvan Content Manager"));
  RegisterFieldEditors();
  BuildPages();

  FConfig = std::make_unique<TConfig>(options.ConfigFolder);
  appContext().Config = FConfig.get();
  FProfileEditor = std::make_unique<TFtpProfileEditor>(*FConfig);
  FSettingsPage->Attach(FConfig.get(), FProfileEditor.get());
  FPublishPage->Attach(FProfileEditor.get());
  RecordVersionData();
  RestoreWindow();

  FProjMan = std::make_unique<TProjMan>(FConfig->ProjectDir());
  appContext().ProjMan = FProjMan.get();
  // Connected before ProjectDirChanged is called, so the project that ChangeProject opens reaches
  // ProjectChanged.
  connect(FProjMan.get(), &TProjMan::OnDirChanged, this, &TStartCenterForm::ProjectDirChanged);
  connect(FProjMan.get(), &TProjMan::OnProjectChanged, this, &TStartCenterForm::ProjectChanged);
  // The open project's lock is released before its folder is left.
  connect(FProjMan.get(), &TProjMan::CurrentFolderLeaving, this, [this] { FProject.Lock().Release(); });
  // The starting directory came from the configuration, not from a signal, so the change handling
  // is run once by hand to open the last project.
  ProjectDirChanged();

  appContext().ShadowDepth = 0;

  FRealTime = new QTimer(this);
  FRealTime->setInterval(15000);
  connect(FRealTime, &QTimer::timeout, this, &TStartCenterForm::RealTimeTimer);
  FRealTime->start();
  // Run once straight away, so the status bar is filled before the first 15 s tick.
  RealTimeTimer();

  MediaInfoLibrary::CheckInstallation(appContext().ProgramDir + QStringLiteral("scripts"),
                                      options.MediaInfoLibraryName);
}

TStartCenterForm::~TStartCenterForm() {
  // The pages and a publishing run (the publish page waits for it) hold
  // the open project: they end before it does, also when the window goes
  // without having been closed.
  delete FPageControl;
  // The shared pointers are cleared only if they still point to this window's objects; after
  // FormClose they are already null.
  if (appContext().Config == FConfig.get()) appContext().Config = nullptr;
  if (appContext().ProjMan == FProjMan.get()) appContext().ProjMan = nullptr;
}

void TStartCenterForm::BuildPages() {
  FHeader = new HeaderBand(this);
  // The help button is hidden, but F1 still reaches btnHelpClick through keyPressEvent.
  FHeader->btnHelp->hide();
  connect(FHeader->btnHelp, &QToolButton::clicked, this, &TStartCenterForm::btnHelpClick);
  FHeader->TopLogo->setToolTip(QStringLiteral("www.quorvan.de"));
  FHeader->TopLogo->setCursor(Qt::PointingHandCursor);
  // The logo is a label; eventFilter turns a mouse release on it into TopLogoClick.
  FHeader->TopLogo->installEventFilter(this);
  connect(FHeader->btnInfo, &QToolButton::clicked, this, &TStartCenterForm::btnInfoClick);
  connect(FHeader->btnExit, &QToolButton::clicked, this, &QWidget::close);

  FPageControl = new QTabWidget(this);
  FPageControl->setAccessibleName(QStringLiteral("Seiten"));
  // Created without a parent; addTab below makes the tab widget their parent, so deleting
  // FPageControl deletes them.
  FProjectPage = new TProjectPage(FProject);
  FScreenFormatPage = new TScreenFormatPage(FProject);
  FContentPage = new TContentPage(FProject);
  FPublishPage = new TPublishPage(FProject);
  FSettingsPage = new TSettingsPage(FProject);
  FQuickStartPage = new TQuickStartPage;
  QWidget* const built[] = {FProjectPage, FScreenFormatPage, FContentPage, FPublishPage, FSettingsPage, FQuickStartPage};
  for (int i = 0; i < int(std::size(pages)); ++i) FPageControl->addTab(built[i], QString::fromUtf16(pages[i].caption));
  connect(FProjectPage, &TProjectPage::ProjectTouched, this, &TStartCenterForm::RefreshStatusBar);
  connect(FScreenFormatPage, &TScreenFormatPage::FormatChanged, this, &TStartCenterForm::RefreshStatusBar);
  connect(FContentPage, &TContentPage::Undone, this, &TStartCenterForm::RefreshStatusBar);
  connect(FPageControl, &QTabWidget::currentChanged, this,
          [this] { PageControlChange(!FOwnPageChange); });
  connect(FQuickStartPage, &TQuickStartPage::JumpTo, this, &TStartCenterForm::btnHelpStepClick);
  connect(FSettingsPage, &TSettingsPage::ProfileChanged, FPublishPage, &TPublishPage::ProfilesChanged);
  // While a publish run goes on, the project must stay as it is.
  connect(FPublishPage, &TPublishPage::Busy, this, [this](bool busy) {
    // While busy, no other page can be chosen and the exit button is off.
    FPageControl->tabBar()->setEnabled(!busy);
    FHeader->btnExit->setEnabled(!busy);
  });

  FStatusBar = new StatusPanels(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FHeader);
  layout->addWidget(FPageControl, 1);
  layout->addWidget(FStatusBar);
}

void TStartCenterForm::RecordVersionData() {
  FConfig->SetBuild(GetVersionInfo(1));
  FConfig->SetLink(GetVersionInfo(2));
  // Each start stores the version data and the current date and time in the configuration.
  FConfig->SetWorkout(ShortDateTime(CurrentDateTime()));
  FConfig->SetFileVer(GetVersionInfo(0));
  FConfig->SetProdVer(GetVersionInfo(4));
}

void TStartCenterForm::RestoreWindow() {
  // Only state 2 (maximized, as FormCloseQuery stores it) is restored; a window closed minimized
  // comes back normal.
  FRestoredState = FConfig->WindowState() == 2 ? 2 : 0;
  // The minimum size still applies, so the all-zero defaults give 860 x 705.
  resize(std::max(FConfig->WindowWidth(), MinWidth), std::max(FConfig->WindowHeight(), MinHeight));
  // Unless the window opens maximized, the first show centres it and replaces this stored
  // position.
  move(FConfig->WindowLeft(), FConfig->WindowTop());
}

void TStartCenterForm::ShowRestored() {
  if (FRestoredState == 2)
    showMaximized();
  else
    show();
}

void TStartCenterForm::CentreOnWorkArea() {
  // Uses the screen the window is on, or the primary screen before it has one.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  // A size kept from a larger screen would put the title bar above this one.
  KeepOnScreen(this);
}

void TStartCenterForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show centres the window, picks the page and lays out; later shows, such as
  // after minimizing, keep what the user did.
  if (FShownOnce) return;
  FShownOnce = true;
  if (!isMaximized()) CentreOnWorkArea();
  FormShow();
  FormResize();
}

void TStartCenterForm::FormShow() {
  // The quick start page opens on the very first run only, since FirstOfAll is cleared below;
  // every later run opens the content page.
  const int page = FConfig->FirstOfAll() ? pgQuickStart : pgContent;
  FOwnPageChange = true;
  // setCurrentIndex emits no currentChanged for the page already shown, so the refresh is called
  // directly in that case.
  if (FPageControl->currentIndex() == page)
    PageControlChange(false);
  else
    FPageControl->setCurrentIndex(page);
  FOwnPageChange = false;
  FConfig->SetFirstOfAll(false);
}

void TStartCenterForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

void TStartCenterForm::FormResize() {
  // Nothing is laid out while hidden or minimized; the first show calls this itself.
  if (!isVisible() || isMinimized()) return;
  FHeader->LayoutButtons();
  FOwnPageChange = true;
  // A resize refreshes the current page as the program's own change, so the last tab is not
  // rewritten.
  PageControlChange(false);
  FOwnPageChange = false;
  FStatusBar->SetPanelWidths({250, 300, 155, 66, 48});
}

void TStartCenterForm::PageControlChange(bool fromPageControl) {
  const int index = FPageControl->currentIndex();
  // Size control of the content page's edit screen is turned off on every page change and resize.
  FContentPage->EditScreen->DisableSizeCtrl();
  // The last tab is stored only for user changes and only while a configuration exists.
  if (fromPageControl && FConfig) FConfig->SetLastTab(index);
  if (index >= 0 && index < int(std::size(pages)))
    FHeader->TopHeader->setText(QString::fromUtf16(pages[index].title));
  switch (index) {
    case pgProject: FProjectPage->Refresh(); break;
    case pgScreenFormat: FScreenFormatPage->Refresh(); break;
    case pgContent: FContentPage->Refresh(); break;
    case pgPublish: FPublishPage->Refresh(); break;
    case pgSettings: FSettingsPage->Refresh(); break;
    // The quick start page has no refresh.
    default: break;
  }
}

// A quick-start jump is the program's own page change: the last page the
// user chose stays the one remembered.
void TStartCenterForm::btnHelpStepClick(int page) {
  FOwnPageChange = true;
  if (FPageControl->currentIndex() == page)
    PageControlChange(false);
  else
    FPageControl->setCurrentIndex(page);
  FOwnPageChange = false;
}

void TStartCenterForm::RealTimeTimer() { RefreshStatusBar(); }

void TStartCenterForm::ProjectDirChanged() {
  FConfig->SetProjectDir(FProjMan->ProjectDir());
  // Leftovers of undo history in the new directory are removed before the last project is opened
  // there.
  TUndoHistory::RemoveLeftovers(FProjMan->ProjectDir());
  FProjMan->ChangeProject(FConfig->LastProject());
}

void TStartCenterForm::ProjectChanged() {
  // Undo history begins only when opening succeeded and gave a document, keyed by the project's
  // path.
  if (FProject.Open(FConfig.get(), *FProjMan) && FProject.Document())
    FProject.History().Begin(FProjMan->ProjectPath(FProjMan->CurrentProject()));
  RefreshStatusBar();
  FProjectPage->Refresh();
}

void TStartCenterForm::RefreshStatusBar() {
  // A project another program holds is not open here, whatever was chosen.
  const TProjectDoc* doc = FProject.Document();
  // Without a document the name is empty, so the title ends in the separator. Panel 2 is not
  // written here.
  const QString project = FConfig && doc ? FConfig->LastProject() : QString();
  const QDateTime now = CurrentDateTime();
  FStatusBar->SetPanelText(0, QStringLiteral(" Aktuelles Projekt: ") + project);
  if (doc)
    FStatusBar->SetPanelText(1, QStringLiteral("Display: %1 x %2 Pixel")
                                    .arg(doc->Frames().ScreenDim().Width)
                                    .arg(doc->Frames().ScreenDim().Height));
  else
    FStatusBar->SetPanelText(1, QString());
  FStatusBar->SetPanelText(3, QLatin1Char(' ') + now.toString(QStringLiteral("dd.MM.yyyy")));
  FStatusBar->SetPanelText(4, QLatin1Char(' ') + now.toString(QStringLiteral("hh:mm")));
  setWindowTitle(QStringLiteral("Quorvan Content Manager  -  ") + project);
}

void TStartCenterForm::btnInfoClick() {
  // The open project's file list goes to the clipboard before the information box shows.
  if (const TProjectDoc* doc = FProject.Document()) doc->Files().ListToClpbrd();
  prompts().message(MsgType::Information, QStringLiteral("Quorvan"),
                    QStringLiteral("Quorvan Content Manager\rProgrammversion: ") + GetVersionInfo(0) +
                        QStringLiteral("\r\u00A9 Kestrum. Alle Rechte vorbehalten."));
}

void TStartCenterForm::TopLogoClick() {
  ShellOpen(QStringLiteral("Quorvan"), QStringLiteral("Die Web-Seite konnte nicht geöffnet werden."), QStringLiteral("open"),
            QString(), makerSite);
}

void TStartCenterForm::btnHelpClick() {
  OpenHelp();
}

bool TStartCenterForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FHeader->TopLogo && event->type() == QEvent::MouseButtonRelease) {
    TopLogoClick();
    // Returning true consumes the release, so the label gets none of its own.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TStartCenterForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    btnHelpClick();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TStartCenterForm::closeEvent(QCloseEvent* event) {
  // A publish run is stopped on every close, even a repeated one; the teardown below runs only
  // once.
  FPublishPage->StopRun();
  if (!FClosed) {
    FormCloseQuery();
    FormClose();
  }
  event->accept();
}

void TStartCenterForm::FormCloseQuery() {
  // 2 means maximized, 1 minimized and 0 normal. Bounds are stored only in the normal state, so a
  // maximized window keeps its last normal size.
  const int state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
  FConfig->SetWindowState(state);
  if (state != 0) return;
  const QRect bounds = geometry();
  FConfig->SetWindowTop(bounds.y());
  FConfig->SetWindowLeft(bounds.x());
  FConfig->SetWindowWidth(bounds.width());
  FConfig->SetWindowHeight(bounds.height());
}

void TStartCenterForm::FormClose() {
  // Set first so a second close event skips this teardown.
  FClosed = true;
  // Stopped before the configuration goes, since each tick refreshes the status bar.
  FRealTime->stop();
  appContext().Config = nullptr;
  // A password still being typed is kept before the profiles go.
  FProfileEditor->PasswordEditingFinished();
  // The settings and publish pages drop the profile editor before it is destroyed, and the editor
  // goes before the configuration it was built on.
  FSettingsPage->Detach();
  FPublishPage->Attach(nullptr);
  FProfileEditor.reset();
  FConfig.reset();
  // Cleared from the context before the manager is destroyed.
  appContext().ProjMan = nullptr;
  FProjMan.reset();
  // Undo history is ended while the project is still open.
  FProject.History().End();
  FProject.Close();
  prompts().setClipboard(QString());
  // Called last, after all teardown; the splash uses it to close and quit.
  if (OnClosed) OnClosed();
}
