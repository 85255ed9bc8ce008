/*
 * Tests the manager of a folder of projects through its public calls, with every dialog answered
 * by testPrompts(), which hands out queued answers in order and records each prompt and message.
 * Each test lays out project folders under a fresh temporary directory, then constructs a TProjMan
 * on a root and a standard directory, which scans the root as it is built. It then runs new,
 * delete, rename, duplicate or directory changes and checks the folders on disk, the current
 * project and the recorded texts. Answers must be queued before the call that asks for them.
 */
#include "projects/ProjectManager.h"

#include "projects/ProjectNames.h"
#include "projects/TemplateCatalogue.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test gets its own QTemporaryDir, so no folder or project survives from one test to the
// next.
class ProjectManagerTest : public testing::Test {
 protected:
  // Neither root() nor stdDir() is created by the fixture; makeProject's mkpath creates root on
  // the way, otherwise the manager is left to make it.
  QString root() const { return dir.filePath(QStringLiteral("Quorvan")); }
  QString stdDir() const { return dir.filePath(QStringLiteral("Std/Quorvan")); }
  // A project here is a folder with both a media and a content subfolder; folders lacking either
  // serve as non-projects.
  void makeProject(const QString& name) {
    QDir().mkpath(root() + QLatin1Char('/') + name + QStringLiteral("/media"));
    QDir().mkpath(root() + QLatin1Char('/') + name + QStringLiteral("/content"));
  }
  // Checks content alone; the manager creates both subfolders, and test 36 checks media separately
  // where it matters.
  bool projectOnDisk(const QString& name) const {
    return QFileInfo(root() + QLatin1Char('/') + name + QStringLiteral("/content")).isDir();
  }
  // Folders are scanned when the manager is constructed, so tests call open() only after
  // makeProject.
  std::unique_ptr<TProjMan> open() { return std::make_unique<TProjMan>(root(), stdDir()); }

  QTemporaryDir dir;
};

// An empty root is filled with one default project. StdProjectDir() is false because root()
// differs from stdDir().
TEST_F(ProjectManagerTest, EmptyDirectoryGetsTheDefaultProject) {
  auto pm = open();
  EXPECT_EQ(pm->Projects(), QStringList{QStringLiteral("MyQvnProject")});
  EXPECT_TRUE(projectOnDisk(QStringLiteral("MyQvnProject")));
  EXPECT_TRUE(QFileInfo(root() + QStringLiteral("/MyQvnProject/media")).isDir());
  EXPECT_FALSE(pm->StdProjectDir());
  pm->ChangeProject(QStringLiteral("MyQvnProject"));
  EXPECT_EQ(pm->CurrentProject(), QStringLiteral("MyQvnProject"));
}

// Expected: "Backup" and "Export" are reserved names, while "backup" differs in case and counts.
// ".versteckt" is hidden, NurMedia lacks content, and Verweis is a link to Laden. The order
// "backup" before "Laden" shows the list is not sorted by plain code point, where 'L' would come
// first.
TEST_F(ProjectManagerTest, OnlyFoldersWithMediaAndContentAreProjects) {
  makeProject(QStringLiteral("Laden"));
  makeProject(QStringLiteral("Backup"));
  makeProject(QStringLiteral("Export"));
  makeProject(QStringLiteral("backup"));
  makeProject(QStringLiteral(".versteckt"));
  QDir().mkpath(root() + QStringLiteral("/NurMedia/media"));
  // On Unix QFile::link makes a symbolic link, so Verweis has media and content through Laden yet
  // must not be listed.
  QFile::link(root() + QStringLiteral("/Laden"), root() + QStringLiteral("/Verweis"));
  auto pm = open();
  EXPECT_EQ(pm->Projects(), (QStringList{QStringLiteral("backup"), QStringLiteral("Laden")}));
}

TEST_F(ProjectManagerTest, MissingProjectOpensTheFirst) {
  makeProject(QStringLiteral("A"));
  makeProject(QStringLiteral("B"));
  auto pm = open();
  // Argument 1 of OnProjectChanged is the index of the project opened.
  QSignalSpy changed(pm.get(), &TProjMan::OnProjectChanged);
  // An unknown name falls back to the first project, index 0, and still emits the signal exactly
  // once.
  pm->ChangeProject(QStringLiteral("gibt es nicht"));
  EXPECT_EQ(pm->CurrentProject(), QStringLiteral("A"));
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][1].toInt(), 0);
  pm->ChangeProject(QStringLiteral("B"));
  // ProjectIdx is the position in Projects(): A is 0, B is 1.
  EXPECT_EQ(pm->ProjectIdx(), 1);
}

TEST_F(ProjectManagerTest, DeletingTheOnlyProjectCreatesTheDefaultOne) {
  makeProject(QStringLiteral("Einzig"));
  auto pm = open();
  pm->ChangeProject(QStringLiteral("Einzig"));
  // Consumed by the confirmation in DeleteProject; the information about the new default project
  // needs no answer, yet it is still recorded as the second message.
  testPrompts().answerButton(mbYes);
  pm->DeleteProject();
  const auto m = testPrompts().messages();
  ASSERT_EQ(m.size(), 2);
  EXPECT_EQ(m[0].type, MsgType::Confirmation);
  EXPECT_EQ(m[0].title, QStringLiteral("Quorvan-Projekt löschen"));
  EXPECT_EQ(m[0].text, QStringLiteral("Wollen Sie das Projekt \"Einzig\" komplett löschen?\rBeachten Sie, dass "
                                      "sämtliche dem Projekt hinzugefügten Dateien unwiderruflich verloren gehen!"));
  EXPECT_EQ(m[1].type, MsgType::Information);
  EXPECT_EQ(m[1].text, QStringLiteral("Sie haben das letzte vorhandene Projekt (\"Einzig\") gelöscht.\rEs wurde "
                                      "daraufhin automatisch ein neues, leeres Standard-Projekt mit dem Namen "
                                      "\"MyQvnProject\" angelegt."));
  EXPECT_FALSE(QFile::exists(root() + QStringLiteral("/Einzig")));
  EXPECT_EQ(pm->CurrentProject(), QStringLiteral("MyQvnProject"));
}

// Five projects P0..P4, so the index of each project matches its digit.
TEST_F(ProjectManagerTest, DeletingOpensThePreviousProject) {
  for (const char* n : {"P0", "P1", "P2", "P3", "P4"}) makeProject(QString::fromLatin1(n));
  auto pm = open();
  pm->ChangeProject(QStringLiteral("P3"));
  testPrompts().answerButton(mbYes);
  pm->DeleteProject();
  // Deleting P3 at index 3 opens the one before it, P2.
  EXPECT_EQ(pm->CurrentProject(), QStringLiteral("P2"));
  pm->ChangeProject(QStringLiteral("P0"));
  testPrompts().answerButton(mbYes);
  pm->DeleteProject();
  // P0 at index 0 has no predecessor, so the project now first, P1, is opened.
  EXPECT_EQ(pm->CurrentProject(), QStringLiteral("P1"));
  EXPECT_EQ(pm->Projects(), (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P4")}));

  // Declining the confirmation leaves the current project P1 on disk.
  testPrompts().answerButton(mbAbort);
  pm->DeleteProject();
  EXPECT_TRUE(projectOnDisk(QStringLiteral("P1")));
}

// "Neues Projekt" first offers the program's project templates; one chosen
// starts the new project as its copy, "Leeres Projekt" as before.
TEST_F(ProjectManagerTest, ANewProjectStartsEmptyOrFromATemplate) {
  auto pm = open();
  const QList<TTemplate> templates = ProjectTemplates();
  // Combo index 2 is used below, so at least three templates are required.
  ASSERT_GE(templates.size(), 3);
  testPrompts().answerIndex(2);
  testPrompts().answerText(QStringLiteral("Filiale"));
  NewProjectChoosingTemplate(*pm);
  ASSERT_EQ(testPrompts().records.size(), 2);
  EXPECT_EQ(testPrompts().records[0].kind, ScriptedPrompts::Kind::InputCombo);
  EXPECT_EQ(testPrompts().records[0].title, QStringLiteral("Neues Projekt"));
  EXPECT_EQ(testPrompts().records[0].text, QStringLiteral("Womit soll das neue Projekt beginnen?"));
  EXPECT_EQ(pm->CurrentProject(), QStringLiteral("Filiale"));
  // The template's frame list is copied byte for byte into the new project's content folder.
  const QString copy = root() + QStringLiteral("/Filiale/content/_framelist.json");
  EXPECT_EQ(ReadBytes(copy), ReadBytes(templates[1].Archive + QStringLiteral("/content/_framelist.json")));

  testPrompts().clear();
  testPrompts().answerIndex(0);
  testPrompts().answerText(QStringLiteral("Leer"));
  NewProjectChoosingTemplate(*pm);
  EXPECT_TRUE(projectOnDisk(QStringLiteral("Leer")));
  EXPECT_FALSE(QFile::exists(root() + QStringLiteral("/Leer/content/_framelist.json")));

  // The user's own project as a template, offered after the program's.
  // A name that is taken is asked for again.
  testPrompts().clear();
  // The first name is taken by a built-in template and is rejected with a message before the
  // second answer is asked for.
  testPrompts().answerText(templates[0].Name);
  testPrompts().answerText(QStringLiteral("Meine Filiale"));
  pm->ChangeProject(QStringLiteral("Filiale"));
  SaveProjectAsTemplate(*pm);
  ASSERT_EQ(testPrompts().messages().size(), 2);
  EXPECT_EQ(testPrompts().messages()[0].text,
            QStringLiteral("Eine Vorlage \"%1\" gibt es schon. Wählen Sie einen anderen Namen.").arg(templates[0].Name));
  EXPECT_EQ(testPrompts().messages()[1].text, QStringLiteral("\"Neues Projekt\" bietet jetzt die Vorlage \"Meine Filiale\" an."));
  // ProjectTemplates() is read anew; the user template is appended after the built-in ones and is
  // not marked Builtin.
  ASSERT_EQ(ProjectTemplates().size(), templates.size() + 1);
  EXPECT_FALSE(ProjectTemplates().last().Builtin);
  testPrompts().clear();
  // With the empty entry at 0, the user template sits at templates.size() + 1, e.g. index 4 for
  // three built-in templates.
  testPrompts().answerIndex(int(templates.size()) + 1);
  testPrompts().answerText(QStringLiteral("Zweite"));
  NewProjectChoosingTemplate(*pm);
  EXPECT_EQ(ReadBytes(root() + QStringLiteral("/Zweite/content/_framelist.json")), ReadBytes(copy));
}

TEST_F(ProjectManagerTest, NewProjectNamesAreCheckedAndAskedAgain) {
  auto pm = open();
  pm->ChangeProject(QStringLiteral("MyQvnProject"));
  // "Büro" is refused for its "ü". The prompt is shown again and the second answer, nullopt,
  // cancels it, so nothing is created.
  testPrompts().answerText(QStringLiteral("Büro"));
  testPrompts().answerText(std::nullopt);
  pm->NewProject();
  ASSERT_EQ(testPrompts().records.size(), 3);
  EXPECT_EQ(testPrompts().records[0].title, QStringLiteral("Neues Projekt"));
  EXPECT_EQ(testPrompts().records[0].text, QStringLiteral("Geben Sie einen Projektnamen ein"));
  EXPECT_EQ(testPrompts().records[1].title, QStringLiteral("Neues Projekt"));
  EXPECT_EQ(testPrompts().records[1].text, QStringLiteral("Der angegebene Projektname enthält das nicht erlaubte "
                                                          "Zeichen \"ü\".\nWählen Sie einen andere Bezeichnung."));
  EXPECT_EQ(testPrompts().records[2].kind, ScriptedPrompts::Kind::InputString);
  EXPECT_FALSE(QFile::exists(root() + QStringLiteral("/Büro")));

  testPrompts().clear();
  // Names are compared with letter case, so this counts as new beside "MyQvnProject".
  testPrompts().answerText(QStringLiteral("myqvnproject"));  // differs in letter case only
  pm->NewProject();
  EXPECT_TRUE(projectOnDisk(QStringLiteral("myqvnproject")));
  EXPECT_EQ(pm->CurrentProject(), QStringLiteral("myqvnproject"));

  testPrompts().clear();
  // An exact duplicate is refused with a single message and no new prompt.
  testPrompts().answerText(QStringLiteral("MyQvnProject"));
  pm->NewProject();
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].text,
            QStringLiteral("Projekt kann nicht angelegt werden. Der Name \"MyQvnProject\" ist bereits vorhanden"));
}

// Per the table, "€" alone is allowed, as "€uro" shows, so "Büro€" fails on its "ü". The length
// limit sits between 255 and 256 plain letters. 90 euro signs fail although 90 characters is under
// that limit. Tab, "~", "/" and ".." are refused, and so are the reserved names.
TEST_F(ProjectManagerTest, NameRules) {
  const struct {
    QString name;
    bool valid;
  } cases[] = {
      {QStringLiteral("Schaufenster Süd"), false}, {QStringLiteral("Laden 1"), true},
      {QStringLiteral("a/b"), false},              {QStringLiteral("../x"), false},
      {QStringLiteral(".."), false},               {QStringLiteral("Backup"), false},
      {QStringLiteral("Export"), false},           {QStringLiteral("Büro€"), false},
      {QStringLiteral("€uro"), true},              {QString(255, QLatin1Char('a')), true},
      {QString(256, QLatin1Char('a')), false},     {QString(90, QChar(0x20AC)), false},
      {QStringLiteral("tab\tname"), false},        {QStringLiteral("a~b"), false},
  };
  // The name is streamed into the failure output so a failing case can be identified.
  for (const auto& c : cases) EXPECT_EQ(ProjectNameProblem(c.name).isEmpty(), c.valid) << c.name.toStdString();
  // An empty name yields its own message instead of a character complaint.
  EXPECT_EQ(ProjectNameProblem(QString()),
            QStringLiteral("Der Name des Projektes darf nicht leer bleiben. Geben Sie mindestens ein Zeichen ein."));
}

TEST_F(ProjectManagerTest, RenameNeverReplacesAnotherFolder) {
  makeProject(QStringLiteral("Alt"));
  makeProject(QStringLiteral("Anderes"));
  // The marker file must be unchanged afterwards, showing the rename did not replace or merge into
  // Anderes.
  WriteBytes(root() + QStringLiteral("/Anderes/content/keep.json"), "keep");
  auto pm = open();
  pm->ChangeProject(QStringLiteral("Alt"));

  testPrompts().answerText(QStringLiteral("Anderes"));
  pm->RenameProject();
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("Das Projekt kann nicht umbenannt werden. Der Name \"Anderes\" ist bereits vorhanden."));
  EXPECT_TRUE(projectOnDisk(QStringLiteral("Alt")));
  EXPECT_EQ(ReadBytes(root() + QStringLiteral("/Anderes/content/keep.json")), QByteArray("keep"));

  testPrompts().clear();
  // "../Draußen" is invalid. Its message is the only one recorded and carries the dialog title,
  // and the nullopt answer to the repeated prompt cancels the rename.
  testPrompts().answerText(QStringLiteral("../Draußen"));
  testPrompts().answerText(std::nullopt);
  pm->RenameProject();
  EXPECT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Umbenennen"));
  EXPECT_TRUE(projectOnDisk(QStringLiteral("Alt")));

  testPrompts().clear();
  // A valid name moves the folder, so Alt is gone, and the renamed project becomes current.
  testPrompts().answerText(QStringLiteral("Neu"));
  pm->RenameProject();
  EXPECT_EQ(testPrompts().records[0].title, QStringLiteral("Umbenennen"));
  EXPECT_EQ(testPrompts().records[0].text, QStringLiteral("Geben Sie einen neuen Projektnamen ein"));
  EXPECT_FALSE(QFile::exists(root() + QStringLiteral("/Alt")));
  EXPECT_TRUE(projectOnDisk(QStringLiteral("Neu")));
  EXPECT_EQ(pm->CurrentProject(), QStringLiteral("Neu"));
}

TEST_F(ProjectManagerTest, DuplicateCopiesTheProjectAndOpensTheCopy) {
  makeProject(QStringLiteral("Laden"));
  // A media file is written so the copy can be checked byte for byte.
  WriteBytes(root() + QStringLiteral("/Laden/media/a.txt"), "a");
  auto pm = open();
  pm->ChangeProject(QStringLiteral("Laden"));
  testPrompts().answerText(QStringLiteral("Laden - Kopie"));
  pm->DuplicateProject();
  EXPECT_EQ(testPrompts().records[0].title, QStringLiteral("Projekt duplizieren"));
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("Es wurde erfolgreich eine Kopie des Projektes unter dem Namen \"Laden - Kopie\" angelegt"));
  EXPECT_EQ(ReadBytes(root() + QStringLiteral("/Laden - Kopie/media/a.txt")), QByteArray("a"));
  EXPECT_EQ(pm->CurrentProject(), QStringLiteral("Laden - Kopie"));

  testPrompts().clear();
  // Duplicating onto an existing project's name is refused with a message.
  testPrompts().answerText(QStringLiteral("Laden"));
  pm->DuplicateProject();
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("Es kann keine Kopie des Projektes unter dem Name \"Laden\" angelegt werden. Der Name "
                           "wurde bereits für ein anderes Projekt vergeben."));
}

TEST_F(ProjectManagerTest, ChosenDirectoryGetsTheQuorvanFolder) {
  auto pm = open();
  QSignalSpy dirChanged(pm.get(), &TProjMan::OnDirChanged);
  // The chosen folder gets a "Quorvan" subfolder holding a new default project.
  testPrompts().answerText(dir.filePath(QStringLiteral("Daten")));
  pm->ChangeProjectDir();
  EXPECT_EQ(testPrompts().records[0].title,
            QStringLiteral("Wählen Sie einen Ordner aus, in dem Ihre Projekte gespeichert werden sollen:"));
  EXPECT_EQ(pm->ProjectDir(), dir.filePath(QStringLiteral("Daten/Quorvan")));
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("Daten/Quorvan/MyQvnProject/content"))).isDir());

  // A folder whose name starts with "Quorvan" is used here without another subfolder.
  testPrompts().answerText(dir.filePath(QStringLiteral("Quorvan-Alt")));
  pm->ChangeProjectDir();
  EXPECT_EQ(pm->ProjectDir(), dir.filePath(QStringLiteral("Quorvan-Alt")));

  // Cancelling leaves the directory unchanged and emits nothing, so only two OnDirChanged signals
  // are counted.
  testPrompts().answerText(std::nullopt);
  pm->ChangeProjectDir();
  EXPECT_EQ(pm->ProjectDir(), dir.filePath(QStringLiteral("Quorvan-Alt")));
  EXPECT_EQ(dirChanged.size(), 2);

  testPrompts().clear();
  // mbOk confirms the reset message, whose text includes the standard path.
  testPrompts().answerButton(mbOk);
  pm->SetStdProjectDir();
  EXPECT_EQ(testPrompts().records[0].text,
            QStringLiteral("Ihr Projektverzeichnis wird auf den empfohlenen Standardwert\r%1\rzurück gesetzt.").arg(stdDir()));
  EXPECT_EQ(pm->ProjectDir(), stdDir());
  EXPECT_TRUE(pm->StdProjectDir());
}

TEST_F(ProjectManagerTest, UnusableDirectoryFallsBackToTheStandardOne) {
  // A plain file named "datei" makes a folder below it impossible to create.
  WriteBytes(dir.filePath(QStringLiteral("datei")), "x");
  // The failure is reported in one message titled Projektverzeichnis, and the manager falls back
  // to the standard directory with a default project there.
  TProjMan pm(dir.filePath(QStringLiteral("datei/Quorvan")), stdDir());
  EXPECT_EQ(pm.ProjectDir(), stdDir());
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Projektverzeichnis"));
  EXPECT_EQ(pm.Projects(), QStringList{QStringLiteral("MyQvnProject")});
}

}  // namespace
