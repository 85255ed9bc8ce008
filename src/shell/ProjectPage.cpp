/*
 * Builds and drives the project page: a combo box of projects, buttons for new, rename, duplicate,
 * delete and save-as-template, a read-only project description, printing, and backup and import
 * menus. Most actions go to the application's project manager, which is fetched anew on each use
 * and skipped when absent. After each project operation the page refills itself through Refresh
 * and emits ProjectTouched. Refresh rebuilds the list under the FFilling guard, so filling the
 * combo box never switches projects.
 */
#include "shell/ProjectPage.h"

#include "common/AppContext.h"
#include "common/TextCodes.h"
#include "config/ConfigManager.h"
#include "model/EventListManager.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"
#include "projects/InfoSheet.h"
#include "projects/OpenProject.h"
#include "projects/ProjectManager.h"
#include "projects/TemplateCatalogue.h"
#include "model/UndoHistory.h"
#include "shell/InfoSheetPrint.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {
// Read from the context on each call rather than cached, so every action sees the manager the
// context holds at that moment; most callers test it for null.
TProjMan* projects() { return appContext().ProjMan; }

}  // namespace

TProjectPage::TProjectPage(TOpenProject& project, QWidget* parent) : QWidget(parent), FProject(project) { Build(); }

void TProjectPage::Build() {
  auto* group = new QGroupBox(QStringLiteral("Aktives Projekt"), this);
  group->setGeometry(25, 20, 775, 520);
  cbProjekte = new QComboBox;
  cbProjekte->setToolTip(QStringLiteral("Wählen Sie hier das aktuell zu bearbeitende Projekt aus"));
  btnProNew = new QPushButton(QStringLiteral("Neues Projekt"));
  btnProRename = new QPushButton(QStringLiteral("Umbenennen"));
  btnProDup = new QPushButton(QStringLiteral("Projekt duplizieren"));
  btnProDelete = new QPushButton(QStringLiteral("Projekt löschen"));
  btnProTemplate = new QPushButton(QStringLiteral("Als Vorlage speichern ..."));
  btnProTemplate->setToolTip(QStringLiteral("Das Projekt als Vorlage für neue Projekte bereitstellen"));
  memComment = new QPlainTextEdit;
  // The description changes only through btnComment, which wraps the edit in an undo action.
  memComment->setReadOnly(true);
  btnComment = new QPushButton(QStringLiteral("Projektbeschreibung ändern"));
  btnMemo = new QPushButton(QStringLiteral("Projektinfo drucken"));
  btnMemo->setToolTip(QStringLiteral("Projektbezogene Informationonen als \"Merkzettel\" ausdrucken"));
  connect(btnMemo, &QPushButton::clicked, this, [this] {
    // The sheet is printed only when Require succeeds, because Document is dereferenced right
    // after.
    if (FProject.Require()) PrintInfoSheet(*FProject.Document(), this);
  });
  btnProBackupEx = new QToolButton;
  btnProBackupEx->setText(QStringLiteral("Backup"));
  // MenuButtonPopup: a click on the button runs its default action, connected further down, and
  // the arrow opens the menu.
  btnProBackupEx->setPopupMode(QToolButton::MenuButtonPopup);
  btnProImportEx = new QToolButton;
  btnProImportEx->setText(QStringLiteral("Import"));
  btnProImportEx->setPopupMode(QToolButton::MenuButtonPopup);
  btnProImportEx->setToolTip(DisplayLineBreaks(QStringLiteral(
      "Quorvan-Projekt importieren\r * aus lokalem Verzeichnis, z.B. von einem USB-Stick,\r * von einem FTP-Server "
      "oder\r * aus einem Quorvan-Archiv (ZIP-Datei).")));

  auto* popBackup = new QMenu(this);
  popBackup->addAction(QStringLiteral("Backup"), this, [] { if (projects()) projects()->Backup(); });
  popBackup->addAction(QStringLiteral("Restore"), this, [] { if (projects()) projects()->Restore(); });
  popBackup->addAction(QStringLiteral("Backupverzeichnis öffnen"), this, [] { if (projects()) projects()->OpenBack(); });
  // An entry with no slot, so choosing it only closes the menu.
  popBackup->addAction(QStringLiteral("Abbrechen"));
  btnProBackupEx->setMenu(popBackup);
  auto* popImport = new QMenu(this);
  popImport->addAction(QStringLiteral("... aus einem lokalen Verzeichnis"), this, [] { if (projects()) projects()->Import(); });
  popImport->addAction(QStringLiteral("... einer ZIP-Datei"), this, &TProjectPage::ArchivClick);
  popImport->addAction(QStringLiteral("Abbrechen"));
  btnProImportEx->setMenu(popImport);

  auto* grid = new QGridLayout(group);
  grid->addWidget(cbProjekte, 0, 0, 1, 3);
  grid->addWidget(btnProNew, 1, 0);
  grid->addWidget(btnProRename, 1, 1);
  grid->addWidget(btnProDup, 2, 0);
  grid->addWidget(btnProDelete, 2, 1);
  grid->addWidget(btnProTemplate, 2, 2);
  grid->addWidget(new QLabel(QStringLiteral("Projektinfo")), 3, 0);
  grid->addWidget(memComment, 4, 0, 1, 3);
  grid->addWidget(btnComment, 5, 0);
  grid->addWidget(btnMemo, 5, 1);
  grid->addWidget(btnProBackupEx, 6, 0);
  grid->addWidget(btnProImportEx, 6, 1);

  // Switches only on a real user choice. FFilling suppresses the signals that clearing and
  // refilling in FillProjects cause, and an empty name or the already current project is ignored.
  connect(cbProjekte, &QComboBox::currentTextChanged, this, [this](const QString& name) {
    if (!FFilling && projects() && !name.isEmpty() && name != projects()->CurrentProject()) projects()->ChangeProject(name);
  });
  connect(btnProBackupEx, &QToolButton::clicked, this, [] { if (projects()) projects()->Backup(); });
  connect(btnProImportEx, &QToolButton::clicked, this, [] { if (projects()) projects()->Import(); });
  // Every project operation ends with a fresh page and status bar.
  const std::pair<QPushButton*, std::function<void(TProjMan&)>> operations[] = {
      {btnProNew, NewProjectChoosingTemplate},
      {btnProRename, &TProjMan::RenameProject},
      {btnProDup,
       [this](TProjMan& projects) {
         // The parameter shadows the file's projects() helper. Only after a successful duplicate
         // is the open document handed to SeparateCopiedProject.
         if (projects.DuplicateProject() && FProject.Document()) SeparateCopiedProject(*FProject.Document());
       }},
      {btnProDelete, &TProjMan::DeleteProject},
      {btnProTemplate, SaveProjectAsTemplate},
  };
  // Each button gets one slot that runs its operation on the manager, then refreshes the page and
  // emits ProjectTouched. The std::function is captured by value, so the local array may go out of
  // scope when Build returns.
  for (const auto& [button, operation] : operations)
    connect(button, &QPushButton::clicked, this, [this, operation] {
      operation(*projects());
      Refresh();
      emit ProjectTouched();
    });
  connect(btnComment, &QPushButton::clicked, this, [this] {
    if (TProjectDoc* doc = FProject.Document()) {
      // The scoped TUndoAction spans the call to SetProjectComment and is named after the button.
      const TUndoAction action(doc, QStringLiteral("Projektbeschreibung ändern"));
      doc->Events().SetProjectComment();
    }
    // Runs even without a document, so the shown description is brought up to date in every case.
    Refresh();
  });
}

void TProjectPage::FillProjects() {
  if (!projects()) return;
  FFilling = true;
  // The list is rescanned before the combo box is cleared and refilled, so the box shows the
  // manager's current list and index.
  projects()->RescanKeepingCurrent();
  cbProjekte->clear();
  cbProjekte->addItems(projects()->Projects());
  // This selection fires currentTextChanged, but FFilling is still set, so ChangeProject is not
  // called.
  cbProjekte->setCurrentIndex(projects()->ProjectIdx());
  FFilling = false;
}

void TProjectPage::Refresh() {
  FillProjects();
  const TProjectDoc* doc = FProject.Document();
  // Without a document the description is emptied. Otherwise its info text is shown with line
  // breaks converted for display.
  memComment->setPlainText(doc ? DisplayLineBreaks(ProjectInfoText(*doc, true)) : QString());
  // The backup tooltip is rebuilt on each Refresh, so it names the manager's current BackupDir.
  if (projects())
    btnProBackupEx->setToolTip(DisplayLineBreaks(
        QStringLiteral("Quorvan-Projekt in einem ZIP-Archiv sichern\roder wiederherstellen.\rDer Pfad des aktuellen "
                       "Sicherungsordner lautet:\r") +
        projects()->BackupDir()));
}

void TProjectPage::ArchivClick() {
  TConfig* config = appContext().Config;
  // The dialog starts in the remembered folder, or with an empty start folder when there is no
  // configuration.
  const QString file = prompts().openFile(QStringLiteral("Quorvan Archiv auswählen"),
                                          config ? config->OpenFileDir() : QString(),
                                          QStringLiteral("Quorvan Archivdatei (*.zip)"));
  // A cancelled dialog gives an empty name and ends here, before the remembered folder is changed.
  if (file.isEmpty() || !projects()) return;
  if (config) config->SetOpenFileDir(QFileInfo(file).absolutePath());
  // Restore with a file name restores from that archive; the menu's Restore entry calls it without
  // one.
  projects()->Restore(file);
  Refresh();
}
