/*
 * Runs backup, restore and import against a temporary Quorvan root with one project, Werbung, and
 * a fixed clock. Backups become zip archives in the Backup folder named project_date_time. Restore
 * unpacks one and replaces the project folder after the user confirms, and import copies a project
 * folder from elsewhere. The tests check that failures, such as a truncated or foreign archive, a
 * full disk, a bad name or a symbolic link, leave existing files as they were and report in the
 * prompts.
 */
#include "projects/ProjectBackup.h"

#include "common/TimeStamps.h"
#include "common/ZipArchive.h"
#include "projects/ProjectManager.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ProjectBackupTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fixed clock makes the archive name predictable: 2019-07-15 14:32:05 gives
    // Werbung_20190715_1432.zip, and the seconds are dropped.
    SetClock([] { return QDateTime(QDate(2019, 7, 15), QTime(14, 32, 5)); });
    makeProject(QStringLiteral("Werbung"));
    // Non-ASCII bytes and CRLF endings check that a round trip keeps file content byte for byte.
    WriteBytes(path(QStringLiteral("Werbung/media/text1/text1.htm")), "<p>Gr\xFC\xDF" "e</p>\r\n");
    WriteBytes(path(QStringLiteral("Werbung/content/_framelist.json")), "{\"name\":\"FrameList\"}\r\n");
    WriteBytes(path(QStringLiteral("Werbung/basic_frame.html")), "<html></html>\r\n");
    // The manager is rooted at root(), so backups land in root()/Backup and restored or imported
    // projects become folders under root().
    pm = std::make_unique<TProjMan>(root(), dir.filePath(QStringLiteral("Std/Quorvan")));
    pm->ChangeProject(QStringLiteral("Werbung"));
  }
  // Resetting the clock keeps the fixed time from leaking into other tests.
  void TearDown() override { SetClock({}); }
  QString root() const { return dir.filePath(QStringLiteral("Quorvan")); }
  QString path(const QString& rel) const { return root() + QLatin1Char('/') + rel; }
  void makeProject(const QString& name) {
    QDir().mkpath(path(name + QStringLiteral("/media/text1")));
    QDir().mkpath(path(name + QStringLiteral("/content")));
  }
  // Maps each file's path relative to the project folder to its bytes, so two snapshots compare
  // whole trees, including added or missing files.
  QMap<QString, QByteArray> files(const QString& project) const {
    QMap<QString, QByteArray> result;
    QDirIterator it(path(project), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      result[QDir(path(project)).relativeFilePath(f)] = ReadBytes(f);
    }
    return result;
  }

  QTemporaryDir dir;
  std::unique_ptr<TProjMan> pm;
};

TEST_F(ProjectBackupTest, BackupAndRestoreGiveTheSameFiles) {
  const auto before = files(QStringLiteral("Werbung"));
  // No declines the offer to open the backup folder after a successful backup.
  testPrompts().answerButton(mbNo);
  ASSERT_TRUE(pm->Backup());
  const QString archive = path(QStringLiteral("Backup/Werbung_20190715_1432.zip"));
  ASSERT_TRUE(QFile::exists(archive));
  EXPECT_EQ(testPrompts().messages()[0].text,
            QStringLiteral("Es wurde erfolgreich eine Sicherungskopie des aktuellen Projektes angelegt. \nDateiname: "
                           "Werbung_20190715_1432.zip\nSpeicherort: %1\n\nMöchten Sie das Backup-Verzeichnis öffnen?")
                .arg(pm->BackupDir()));

  // The changed file and the added extra.txt must both be gone after the restore for the snapshots
  // to match.
  WriteBytes(path(QStringLiteral("Werbung/media/text1/text1.htm")), "changed");
  WriteBytes(path(QStringLiteral("Werbung/media/extra.txt")), "new file");
  testPrompts().clear();
  // Index 0 chooses the first archive offered, and Yes confirms overwriting the existing Werbung.
  testPrompts().answerIndex(0);
  testPrompts().answerButton(mbYes);
  ASSERT_TRUE(pm->Restore());
  EXPECT_EQ(testPrompts().records[0].title, QStringLiteral("Restore"));
  EXPECT_EQ(testPrompts().messages()[0].text,
            QStringLiteral("Ein Projekt mit dem Namen \"Werbung\" ist bereits vorhanden. Wollen Sie dieses überschreiben?"));
  EXPECT_EQ(testPrompts().messages()[1].text, QStringLiteral("Das Projekt \"Werbung\" wurde erfolgreich wiederhergestellt."));
  EXPECT_EQ(files(QStringLiteral("Werbung")), before);
  EXPECT_EQ(pm->Projects(), QStringList{QStringLiteral("Werbung")});

  testPrompts().clear();
  testPrompts().answerIndex(0);
  // Declining the overwrite makes Restore return false and leaves the current folder, including
  // keep.txt, as it was.
  testPrompts().answerButton(mbNo);
  WriteBytes(path(QStringLiteral("Werbung/media/keep.txt")), "keep");
  EXPECT_FALSE(pm->Restore());
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("Werbung/media/keep.txt"))));
}

TEST_F(ProjectBackupTest, ForeignNamesEmptyFolderAndBrokenArchives) {
  testPrompts().answerButton(mbNo);
  pm->Backup();
  // The copy's name lacks the date and time part, so restore first asks whether to go on anyway.
  QFile::copy(path(QStringLiteral("Backup/Werbung_20190715_1432.zip")), dir.filePath(QStringLiteral("Laden.zip")));
  testPrompts().clear();
  testPrompts().answerButton(mbYes);
  ASSERT_TRUE(pm->Restore(dir.filePath(QStringLiteral("Laden.zip"))));
  EXPECT_EQ(testPrompts().messages()[0].text,
            QStringLiteral("Die ausgewählte Datei \"Laden.zip\" ist kein gültiges Quorvan Archiv. Wollen Sie dennoch fortfahren?"));
  // The project name comes from the archive's base name, and the restored project becomes current.
  EXPECT_EQ(pm->CurrentProject(), QStringLiteral("Laden"));

  // A truncated archive leaves the existing project as it was.
  const auto before = files(QStringLiteral("Werbung"));
  const QByteArray bytes = ReadBytes(path(QStringLiteral("Backup/Werbung_20190715_1432.zip")));
  // Half the archive's bytes cannot be unpacked, so the restore fails before the existing Werbung
  // folder is replaced.
  WriteBytes(dir.filePath(QStringLiteral("Werbung_20190715_1433.zip")), bytes.left(bytes.size() / 2));
  testPrompts().clear();
  testPrompts().answerButton(mbYes);
  EXPECT_FALSE(pm->Restore(dir.filePath(QStringLiteral("Werbung_20190715_1433.zip"))));
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("Restore"));
  EXPECT_EQ(files(QStringLiteral("Werbung")), before);

  // With the backup folder gone, there is no archive to offer and Restore fails at once.
  QDir(pm->BackupDir()).removeRecursively();
  testPrompts().clear();
  EXPECT_FALSE(pm->Restore());
  EXPECT_EQ(testPrompts().messages()[0].text, QStringLiteral("Es wurde keine Sichrungsdateien von Ihren Projekten gefunden."));
}

TEST_F(ProjectBackupTest, ImportCopiesProjectsAndRefusesOthers) {
  QTemporaryDir stick;
  // A folder with only media is refused; once content/_eventlist.json is added below, the same
  // folder is accepted.
  QDir().mkpath(stick.filePath(QStringLiteral("Filiale/media")));
  testPrompts().answerText(stick.filePath(QStringLiteral("Filiale")));
  EXPECT_FALSE(pm->Import());
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Projekt-Import"));
  EXPECT_EQ(testPrompts().messages()[0].text, QStringLiteral("Der ausgewählte Ordner enthält kein gültiges Quorvan-Projekt!"));

  QDir().mkpath(stick.filePath(QStringLiteral("Filiale/content")));
  WriteBytes(stick.filePath(QStringLiteral("Filiale/content/_eventlist.json")), "{}");
  testPrompts().clear();
  testPrompts().answerText(stick.filePath(QStringLiteral("Filiale")));
  ASSERT_TRUE(pm->Import());
  EXPECT_EQ(testPrompts().messages()[0].text, QStringLiteral("Das Projekt \"Filiale\" wurde erfolgreich importiert."));
  EXPECT_EQ(ReadBytes(path(QStringLiteral("Filiale/content/_eventlist.json"))), QByteArray("{}"));
  EXPECT_EQ(pm->CurrentProject(), QStringLiteral("Filiale"));

  testPrompts().clear();
  // Importing the project's own folder onto itself is refused and leaves its files in place.
  testPrompts().answerText(path(QStringLiteral("Filiale")));  // itself
  EXPECT_FALSE(pm->Import());
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("Filiale/content/_eventlist.json"))));
}

TEST_F(ProjectBackupTest, FullDiskLeavesNoArchiveAndForeignArchivesAreRefused) {
  WriteBytes(path(QStringLiteral("Werbung/media/big.bin")), QByteArray(4096, 'x'));
  bool saved = false;
  {
    // The limit lives only in this block, so the steps after it write normally.
    const FileSizeLimit full(64);
    saved = pm->Backup();
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("Backup"));
  // A failed backup leaves no file in the backup folder, not even a hidden one.
  EXPECT_TRUE(QDir(pm->BackupDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());

  QProcess python;
  const QString foreign = dir.filePath(QStringLiteral("Fremd_20190715_1432.zip"));
  // The archive is written by Python's zipfile module, so it holds only a.txt and nothing of a
  // Quorvan project.
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"), QStringLiteral("import zipfile;z=zipfile.ZipFile('%1','w');z.writestr('a.txt','x');z.close()").arg(foreign)});
  python.waitForFinished();
  testPrompts().clear();
  EXPECT_FALSE(pm->Restore(foreign));
  EXPECT_EQ(testPrompts().messages()[0].text,
            QStringLiteral("Das Archiv \"Fremd_20190715_1432.zip\" enthält kein Quorvan-Projekt."));
  // A refused archive creates no project folder named after it.
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Fremd"))));

  testPrompts().clear();
  // The same archive under a non-ASCII project name is refused for its characters.
  QFile::copy(foreign, dir.filePath(QString::fromUtf8("B\xC3\xBCro_20190715_1432.zip")));
  EXPECT_FALSE(pm->Restore(dir.filePath(QString::fromUtf8("B\xC3\xBCro_20190715_1432.zip"))));
  EXPECT_TRUE(testPrompts().messages()[0].text.contains(QStringLiteral("nicht erlaubte Zeichen")));

  // With the project folder deleted, Backup fails and says the project is missing from the project
  // folder.
  QDir(path(QStringLiteral("Werbung"))).removeRecursively();
  testPrompts().clear();
  EXPECT_FALSE(pm->Backup());
  EXPECT_TRUE(testPrompts().messages()[0].text.startsWith(QStringLiteral("Das Projekt \"Werbung\" ist im Projektverzeichnis")));
}

TEST(ProjectBackupNames, ArchiveNamesAndProjects) {
  // The date and time part must be present and the extension is matched in any case;
  // ProjectNameOfArchive drops that part or else takes the plain base name.
  EXPECT_TRUE(IsBackupArchiveName(QStringLiteral("Werbung_20190715_1432.zip")));
  EXPECT_TRUE(IsBackupArchiveName(QStringLiteral("Werbung_20190715_1432.ZIP")));
  EXPECT_FALSE(IsBackupArchiveName(QStringLiteral("Werbung.zip")));
  EXPECT_EQ(ProjectNameOfArchive(QStringLiteral("Werbung_20190715_1432.zip")), QStringLiteral("Werbung"));
  EXPECT_EQ(ProjectNameOfArchive(QStringLiteral("Werbung.zip")), QStringLiteral("Werbung"));
}

// Nothing an import or restore makes is a link, and links planted at the
// hidden working names are removed, never written through.
TEST_F(ProjectBackupTest, LinksAreNeitherImportedNorFollowed) {
  // The source is reached through a link to real/Filiale, holds a link to victim.json, and a link
  // to outside sits at the hidden working name .Filiale.importing.
  QTemporaryDir stick;
  const QString victim = dir.filePath(QStringLiteral("victim.json"));
  WriteBytes(victim, "keep");
  QDir().mkpath(stick.filePath(QStringLiteral("real/Filiale/media")));
  QDir().mkpath(stick.filePath(QStringLiteral("real/Filiale/content")));
  WriteBytes(stick.filePath(QStringLiteral("real/Filiale/content/_eventlist.json")), "{}");
  ASSERT_TRUE(QFile::link(victim, stick.filePath(QStringLiteral("real/Filiale/content/filelist.json"))));
  ASSERT_TRUE(QFile::link(stick.filePath(QStringLiteral("real/Filiale")), stick.filePath(QStringLiteral("Filiale"))));
  const QString outside = dir.filePath(QStringLiteral("outside"));
  QDir().mkpath(outside);
  ASSERT_TRUE(QFile::link(outside, path(QStringLiteral(".Filiale.importing"))));

  testPrompts().answerText(stick.filePath(QStringLiteral("Filiale")));
  ASSERT_TRUE(pm->Import());
  const QString imported = path(QStringLiteral("Filiale"));
  EXPECT_FALSE(QFileInfo(imported).isSymLink());
  EXPECT_TRUE(QFileInfo(imported + QStringLiteral("/content/_eventlist.json")).isFile());
  EXPECT_FALSE(QFileInfo::exists(imported + QStringLiteral("/content/filelist.json")));
  EXPECT_FALSE(QFileInfo(imported + QStringLiteral("/content/filelist.json")).isSymLink());
  // Skipped links are listed relative to the project, separated by carriage returns.
  EXPECT_EQ(testPrompts().messages()[0].text,
            QStringLiteral("Das Projekt \"Filiale\" wurde erfolgreich importiert.\r\rDiese Verknüpfungen wurden nicht "
                           "übernommen:\rcontent/filelist.json"));
  // Nothing was written through the planted link, which was removed instead, and the linked victim
  // file keeps its bytes.
  EXPECT_TRUE(QDir(outside).isEmpty());
  EXPECT_FALSE(QFileInfo(path(QStringLiteral(".Filiale.importing"))).isSymLink());
  EXPECT_EQ(ReadBytes(victim), QByteArray("keep"));
}

// A hidden copy left by an earlier failed swap holds the user's data: a
// later restore leaves it alone.
TEST_F(ProjectBackupTest, AnEarlierHiddenCopyOutlivesTheNextRestore) {
  testPrompts().answerButton(mbNo);
  ASSERT_TRUE(pm->Backup());
  // .Werbung.replaced is created by hand before the restore, with a file in it.
  const QString earlier = path(QStringLiteral(".Werbung.replaced"));
  QDir().mkpath(earlier);
  WriteBytes(earlier + QStringLiteral("/kept.txt"), "old");
  testPrompts().answerButton(mbYes);
  ASSERT_TRUE(pm->Restore(path(QStringLiteral("Backup/Werbung_20190715_1432.zip"))));
  EXPECT_EQ(ReadBytes(earlier + QStringLiteral("/kept.txt")), QByteArray("old"));
  // The restore leaves the existing hidden copy in place and creates no .replaced-2 folder next to
  // it.
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".Werbung.replaced-2"))));
}

// A crash's left-over of an atomic write is no part of the project.
TEST_F(ProjectBackupTest, BackupsLeaveOutHalfWrittenFiles) {
  // A leftover with a random suffix after the file name must stay out of the archive while the
  // real _framelist.json goes in.
  WriteBytes(path(QStringLiteral("Werbung/content/_framelist.json.aB3dE9")), "half");
  testPrompts().answerButton(mbNo);
  ASSERT_TRUE(pm->Backup());
  QString error;
  // The archive is unpacked into x so its entries can be checked as ordinary files.
  ASSERT_TRUE(UnzipInto(path(QStringLiteral("Backup/Werbung_20190715_1432.zip")), dir.filePath(QStringLiteral("x")), &error));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x/content/_framelist.json.aB3dE9"))));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("x/content/_framelist.json"))));
}

}  // namespace
