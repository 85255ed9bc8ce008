#include "common/JsonHelper.h"
#include "common/TextFile.h"
#include "config/ConfigManager.h"
#include "model/FrameListManager.h"
#include "model/ListFiles.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "model/ProjectLock.h"
#include "projects/OpenProject.h"
#include "projects/ProjectManager.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <sys/inotify.h>
#include <unistd.h>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <random>
#include <gtest/gtest.h>
#include <sys/stat.h>

// quorvan-cli run as a process on projects in a temporary folder, with a
// home of its own so no user configuration is touched.
namespace {

struct CliRun {
  int status = -1;
  QString out;
  QString err;
};

class CliTest : public testing::Test {
 protected:
  void SetUp() override { QDir().mkpath(projects()); }
  // With a `wrapper` (a program and its arguments) the command runs under it.
  void start(QProcess& process, const QStringList& arguments, bool ftpPassword = true,
             const QStringList& wrapper = {}) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    if (ftpPassword) env.insert(QStringLiteral("QVN_FTP_PASSWORD"), QStringLiteral("geheim"));
    env.insert(QStringLiteral("AWS_ACCESS_KEY_ID"), QStringLiteral("S3RVER"));
    env.insert(QStringLiteral("AWS_SECRET_ACCESS_KEY"), QStringLiteral("S3RVER"));
    process.setProcessEnvironment(env);
    const QStringList command = QStringList{QStringLiteral(QVN_CLI), QStringLiteral("--projects-dir"), projects()} + arguments;
    if (wrapper.isEmpty())
      process.start(command.first(), command.mid(1));
    else
      process.start(wrapper.first(), wrapper.mid(1) + command);
  }
  CliRun cli(const QStringList& arguments, bool ftpPassword = true) const {
    QProcess process;
    start(process, arguments, ftpPassword);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
  }
  QJsonValue json(const QStringList& arguments) const {
    const CliRun run = cli(QStringList{QStringLiteral("--json")} + arguments);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8());
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
  }
  QString projects() const { return dir.filePath(QStringLiteral("Quorvan")); }
  QString path(const QString& rel) const { return projects() + QLatin1Char('/') + rel; }
  // Every file below the projects folder with its bytes.
  QMap<QString, QByteArray> snapshot() const {
    QMap<QString, QByteArray> files;
    QDirIterator it(projects(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      files[file] = ReadBytes(file);
    }
    return files;
  }

  QTemporaryDir dir;
};

TEST_F(CliTest, ProjectsAreMadeRenamedCopiedBackedUpRestoredAndDeleted) {
  // Looking creates nothing; the first change makes the standard project as the desktop does.
  EXPECT_EQ(json({QStringLiteral("projects")}), QJsonArray());
  EXPECT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Laden")}).status, 0);
  EXPECT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), QStringLiteral("Laden"), QStringLiteral("--text"), QStringLiteral("Eins")}).status, 0);
  EXPECT_EQ(cli({QStringLiteral("project"), QStringLiteral("rename"), QStringLiteral("Laden"), QStringLiteral("Filiale")}).status, 0);
  const auto namedProjects = [this](const QString& project) {
    QStringList names;
    for (const QFileInfo& list : QDir(path(project + QStringLiteral("/content"))).entryInfoList({QStringLiteral("*.json")}))
      names << QJsonDocument::fromJson(ReadBytes(list.filePath())).object().value(QStringLiteral("project")).toString();
    names.removeDuplicates();
    return names;
  };
  EXPECT_EQ(namedProjects(QStringLiteral("Filiale")), QStringList{QStringLiteral("Filiale")}) << "every list's header";
  // A copy is a project of its own at the mail-update server.
  const QString original = path(QStringLiteral("Filiale/content/filelist.json"));
  TFileListObj registered = TMyJSON::LoadObject<TFileListObj>(original, {}, jskFile).value_or(TFileListObj());
  registered.FProjid = QStringLiteral("p42");
  ASSERT_TRUE(TMyJSON::SaveObject(original, registered, jskFile, true));
  EXPECT_EQ(cli({QStringLiteral("project"), QStringLiteral("duplicate"), QStringLiteral("Filiale"), QStringLiteral("Kopie")}).status, 0);
  EXPECT_EQ(cli({QStringLiteral("projects")}).out, QStringLiteral("Filiale\nKopie\nMyQvnProject\n"));
  EXPECT_EQ(namedProjects(QStringLiteral("Kopie")), QStringList{QStringLiteral("Kopie")});
  const QString copy = path(QStringLiteral("Kopie/content/filelist.json"));
  EXPECT_EQ(TMyJSON::LoadObject<TFileListObj>(copy, {}, jskFile).value_or(TFileListObj()).FProjid, QString());
  EXPECT_EQ(TMyJSON::LoadObject<TFileListObj>(original, {}, jskFile).value_or(TFileListObj()).FProjid,
            QStringLiteral("p42"));

  const CliRun backup = cli({QStringLiteral("project"), QStringLiteral("backup"), QStringLiteral("Filiale")});
  ASSERT_EQ(backup.status, 0) << backup.err.toStdString();
  const QString archive = backup.out.trimmed();
  EXPECT_TRUE(QFileInfo(archive).isFile());
  EXPECT_TRUE(backup.err.startsWith(QStringLiteral("Backup: Es wurde erfolgreich eine Sicherungskopie")));

  // Questions need --yes; without it nothing changes and the status is 2.
  const CliRun asked = cli({QStringLiteral("project"), QStringLiteral("delete"), QStringLiteral("Kopie")});
  EXPECT_EQ(asked.status, 2);
  EXPECT_TRUE(QFileInfo(path(QStringLiteral("Kopie"))).isDir());
  EXPECT_EQ(cli({QStringLiteral("--yes"), QStringLiteral("project"), QStringLiteral("delete"), QStringLiteral("Kopie")}).status, 0);
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Kopie"))));

  WriteBytes(path(QStringLiteral("Filiale/media/neu.txt")), "nach dem Backup");
  EXPECT_EQ(cli({QStringLiteral("project"), QStringLiteral("restore"), QStringLiteral("Filiale"), archive}).status, 2);
  const CliRun restored = cli({QStringLiteral("--yes"), QStringLiteral("project"), QStringLiteral("restore"), QStringLiteral("Filiale"), archive});
  EXPECT_EQ(restored.status, 0);
  EXPECT_FALSE(restored.err.contains(QStringLiteral(".quorvan.lock"))) << restored.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Filiale/media/neu.txt"))));
  EXPECT_EQ(cli({QStringLiteral("project"), QStringLiteral("restore"), QStringLiteral("Anders"), archive}).status, 2);

  QTemporaryDir stick;
  QDir().mkpath(stick.filePath(QStringLiteral("Messe/media")));
  QDir().mkpath(stick.filePath(QStringLiteral("Messe/content")));
  EXPECT_EQ(cli({QStringLiteral("project"), QStringLiteral("import"), stick.filePath(QStringLiteral("Messe"))}).status, 0);
  EXPECT_TRUE(QFileInfo(path(QStringLiteral("Messe/content"))).isDir());
}

// A project laid out only through the command line, as the desktop opens it.
TEST_F(CliTest, ScreenFramesAndTextFieldsAreLaidOut) {
  const QString p = QStringLiteral("MyQvnProject");
  EXPECT_EQ(json({QStringLiteral("screen"), p, QStringLiteral("--size"), QStringLiteral("1280x720"), QStringLiteral("--rotation"),
                  QStringLiteral("90"), QStringLiteral("--wall"), QStringLiteral("2x1")}),
            QJsonObject({{QStringLiteral("width"), 1440}, {QStringLiteral("height"), 1280}, {QStringLiteral("rotation"), 90},
                         {QStringLiteral("wallColumns"), 2}, {QStringLiteral("wallRows"), 1}}));
  // The same command again gives the same screen; --size is one monitor's.
  EXPECT_EQ(json({QStringLiteral("screen"), p, QStringLiteral("--size"), QStringLiteral("1280x720"), QStringLiteral("--rotation"),
                  QStringLiteral("90"), QStringLiteral("--wall"), QStringLiteral("2x1")})[QStringLiteral("width")], 1440);
  EXPECT_EQ(cli({QStringLiteral("screen"), p, QStringLiteral("--size"), QStringLiteral("1920x1080"), QStringLiteral("--rotation"),
                 QStringLiteral("0"), QStringLiteral("--wall"), QStringLiteral("1x1")}).out,
            QStringLiteral("1920x1080 rotation 0 wall 1x1\n"));

  const CliRun made = cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("Heute frisch"),
                        QStringLiteral("--at"), QStringLiteral("100,50"), QStringLiteral("--size"), QStringLiteral("800x200"),
                        QStringLiteral("--font-size"), QStringLiteral("48"), QStringLiteral("--color"), QStringLiteral("#FFFF00"),
                        QStringLiteral("--bgcolor"), QStringLiteral("#000080")});
  ASSERT_EQ(made.status, 0) << made.err.toStdString();
  EXPECT_EQ(made.out, QStringLiteral("Frame001\n"));
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("Zweites")}).status, 0);
  EXPECT_EQ(cli({QStringLiteral("frame"), QStringLiteral("rename"), p, QStringLiteral("Frame002"), QStringLiteral("Preis")}).status, 0);
  EXPECT_EQ(cli({QStringLiteral("frame"), QStringLiteral("place"), p, QStringLiteral("Preis"), QStringLiteral("--at"),
                 QStringLiteral("960,540"), QStringLiteral("--size"), QStringLiteral("400x300")}).status, 0);
  EXPECT_EQ(cli({QStringLiteral("frame"), QStringLiteral("back"), p, QStringLiteral("Preis")}).status, 0);
  EXPECT_EQ(cli({QStringLiteral("text"), QStringLiteral("set"), p, QStringLiteral("Frame001"), QStringLiteral("--text"),
                 QStringLiteral("Morgen frisch")}).status, 0);

  const QJsonArray frames = json({QStringLiteral("frames"), p}).toArray();
  ASSERT_EQ(frames.size(), 2);
  EXPECT_EQ(frames[0].toObject(), QJsonObject({{QStringLiteral("name"), QStringLiteral("Preis")}, {QStringLiteral("type"), QStringLiteral("textfield")},
                                               {QStringLiteral("x"), 960}, {QStringLiteral("y"), 540}, {QStringLiteral("width"), 400},
                                               {QStringLiteral("height"), 300}, {QStringLiteral("playlist"), QStringLiteral("_playlist002.json")}}));
  EXPECT_EQ(frames[1].toObject()[QStringLiteral("name")], QStringLiteral("Frame001"));
  EXPECT_EQ(frames[1].toObject()[QStringLiteral("width")], 800);
  EXPECT_EQ(cli({QStringLiteral("check"), p}).status, 0);

  // The desktop program opens the project with the same frames in the same places.
  const auto before = TMyJSON::LoadObject<TFrameListObj>(path(QStringLiteral("MyQvnProject/content/_framelist.json")), {}, jskFile);
  ASSERT_TRUE(before);
  TProjMan manager(projects());
  manager.ChangeProject(p);
  TestProject().Open(nullptr, manager);
  EXPECT_EQ(Doc().Frames().Record().FFields, before->FFields);
  EXPECT_EQ(Doc().Frames().GetFrameRectPixEx(2), QRect(100, 50, 800, 200));
  TestProject().Close();
}

// While the desktop program has a project open, a command that would change
// it is refused and changes nothing (a listing only looks and runs); once
// the desktop lets go it runs.
TEST_F(CliTest, AProjectOpenInTheDesktopIsNotChangedBehindItsBack) {
  const QString p = QStringLiteral("MyQvnProject");
  // A command that may change the projects makes the first one, as the
  // desktop does.
  ASSERT_EQ(cli({QStringLiteral("screen"), p}).status, 0);
  TProjMan manager(projects());
  manager.ChangeProject(p);
  ASSERT_TRUE(TestProject().Open(nullptr, manager));
  const auto before = snapshot();
  EXPECT_EQ(cli({QStringLiteral("frames"), p}).status, 0);
  for (const QStringList& arguments :
       {QStringList{QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("x")},
        QStringList{QStringLiteral("project"), QStringLiteral("rename"), p, QStringLiteral("Neu")}}) {
    const CliRun refused = cli(arguments);
    EXPECT_EQ(refused.status, 3) << "in use: a status of its own, to try again later";
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Das Projekt \"%1\" wird gerade von %2 (Prozess %3 auf ")
                                         .arg(p, QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                                         .arg(QCoreApplication::applicationPid())))
        << refused.err.toStdString();
    EXPECT_EQ(snapshot(), before);
  }
  // What the desktop writes while a command waits stays written.
  QProcess waiting;
  waiting.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  waiting.start(QStringLiteral(QVN_CLI), {QStringLiteral("--projects-dir"), projects(), QStringLiteral("text"),
                                          QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("y")});
  QTest::qWait(1000);
  const QString frameList = path(p + QStringLiteral("/content/_framelist.json"));
  const QByteArray saved = ReadBytes(frameList) + " ";
  WriteBytes(frameList, saved);
  ASSERT_TRUE(waiting.waitForFinished(60000));
  EXPECT_EQ(waiting.exitCode(), 3);
  EXPECT_EQ(ReadBytes(frameList), saved);
  // Restoring a backup over it is refused as well.
  const QString archive = dir.filePath(QStringLiteral("Backup/%1_20261213_0000.zip").arg(p));
  QDir().mkpath(dir.filePath(QStringLiteral("Backup")));
  WriteBytes(archive, "PK");
  const CliRun restore =
      cli({QStringLiteral("--json"), QStringLiteral("--yes"), QStringLiteral("project"), QStringLiteral("restore"), p, archive});
  EXPECT_EQ(restore.status, 3);
  EXPECT_EQ(QJsonDocument::fromJson(restore.out.toUtf8()).object().value(QStringLiteral("status")).toInt(), 3);
  EXPECT_TRUE(restore.err.contains(QStringLiteral("wird gerade von"))) << restore.err.toStdString();
  TestProject().Close();
  TestProject().Lock().Release();
  EXPECT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("x")}).status, 0);
  EXPECT_FALSE(QFileInfo::exists(path(p + QStringLiteral("/.quorvan.lock"))));

  // A lock file left empty by a crash long ago is no holder.
  WriteBytes(path(p + QStringLiteral("/.quorvan.lock")), "");
  QFile stale(path(p + QStringLiteral("/.quorvan.lock")));
  ASSERT_TRUE(stale.open(QIODevice::ReadWrite));
  ASSERT_TRUE(stale.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
  stale.close();
  EXPECT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("z")}).status, 0);
}

// Options anywhere and with '=', answered questions kept quiet, errors as
// JSON for scripts, a full stdout as a failure, a square QR code.
TEST_F(CliTest, TheCommandLineBehavesAsUnixUsersExpect) {
  const QString p = QStringLiteral("MyQvnProject");
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text=eins")}).status, 0);
  EXPECT_TRUE(cli({QStringLiteral("--version")}).out.startsWith(QStringLiteral("quorvan-cli 2.0.")));

  const CliRun deleted = cli({QStringLiteral("frame"), QStringLiteral("delete"), p, QStringLiteral("Frame001"), QStringLiteral("--yes")});
  EXPECT_EQ(deleted.status, 0);
  EXPECT_EQ(deleted.err, QString()) << "a question --yes answers is not printed";

  const CliRun missing = cli({QStringLiteral("frames"), QStringLiteral("Fehlt"), QStringLiteral("--json")});
  EXPECT_EQ(missing.status, 1);
  const QJsonObject error = QJsonDocument::fromJson(missing.out.toUtf8()).object();
  EXPECT_EQ(error[QStringLiteral("status")], 1);
  EXPECT_TRUE(error[QStringLiteral("error")].toString().startsWith(QStringLiteral("Das Projekt \"Fehlt\" gibt es")));

  WriteBytes(path(p + QStringLiteral("/media/verwaist.png")), "x");
  const QJsonArray findings{QJsonObject{{QStringLiteral("code"), QStringLiteral("unlisted-file")},
                                         {QStringLiteral("text"), QStringLiteral("In keiner Liste: media/verwaist.png")}}};
  const CliRun checked = cli({QStringLiteral("--json"), QStringLiteral("check"), p});
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(QJsonDocument::fromJson(checked.out.toUtf8()).array(), findings);

  QProcess full;
  full.setStandardOutputFile(QStringLiteral("/dev/full"));
  full.start(QStringLiteral(QVN_CLI), {QStringLiteral("--projects-dir=") + projects(), QStringLiteral("projects")});
  ASSERT_TRUE(full.waitForFinished(60000));
  EXPECT_EQ(full.exitCode(), 1);

  const QString frame = cli({QStringLiteral("field"), QStringLiteral("new"), p, QStringLiteral("qr"), QStringLiteral("--text"),
                             QStringLiteral("x"), QStringLiteral("--size"), QStringLiteral("300")}).out.trimmed();
  // Without --at fields go into the desktop palette's cascade, never onto
  // one another.
  ASSERT_FALSE(cli({QStringLiteral("field"), QStringLiteral("new"), p, QStringLiteral("qr"), QStringLiteral("--text"),
                    QStringLiteral("y"), QStringLiteral("--size=300")}).out.isEmpty());
  const QJsonArray placed = json({QStringLiteral("frames"), p}).toArray();
  EXPECT_EQ(placed.last().toObject()[QStringLiteral("width")], 300);
  const auto topLeft = [&placed](qsizetype i) {
    const QJsonObject f = placed[i].toObject();
    return QPoint(f[QStringLiteral("x")].toInt(), f[QStringLiteral("y")].toInt());
  };
  EXPECT_EQ(topLeft(placed.size() - 2), QPoint(320, 180));
  EXPECT_EQ(topLeft(placed.size() - 1), QPoint(320 + 48, 180 + 27));
  EXPECT_FALSE(frame.isEmpty());
  EXPECT_EQ(cli({QStringLiteral("field"), QStringLiteral("new"), p, QStringLiteral("qr"), QStringLiteral("--text"),
                 QStringLiteral("x"), QStringLiteral("--size"), QStringLiteral("300x100")}).status, 2);
}

// A command whose lists cannot be saved (a full disk) reports its failure
// only and leaves no field folder behind.
TEST_F(CliTest, ACommandThatCannotSaveReportsOnlyItsFailureAndLeavesNothing) {
  const QString p = QStringLiteral("Laden");
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), p}).status, 0);
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("Erstes")}).status, 0);
  const auto before = snapshot();
  CliRun run;
  {
    FileSizeLimit limit(600);
    run = cli({QStringLiteral("--json"), QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"),
               QStringLiteral("Zweites")});
  }
  EXPECT_EQ(run.status, 1);
  const QJsonObject reported = QJsonDocument::fromJson(run.out.toUtf8()).object();
  EXPECT_FALSE(reported.contains(QStringLiteral("frame"))) << run.out.toStdString();
  EXPECT_TRUE(reported.contains(QStringLiteral("error"))) << run.out.toStdString();
  EXPECT_EQ(snapshot().keys(), before.keys());
  EXPECT_TRUE(snapshot() == before);
}

// The refusal tells how to remove a lock: once it is gone, a command may
// change the project under the desktop. The desktop's next save notices,
// writes nothing over it, and reads the project anew; so does a list that
// another program replaced while the lock stood.
TEST_F(CliTest, TheDesktopNeverWritesOverWhatAnotherProgramChangedUnderIt) {
  const QString p = QStringLiteral("Laden");
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), p}).status, 0);
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("Eins")}).status, 0);
  TProjMan manager(projects());
  manager.ChangeProject(p);
  ASSERT_TRUE(TestProject().Open(nullptr, manager));
  int reloads = 0;
  SetListsReloadHook([&reloads] { ++reloads; });
  const auto moveFirstFrame = [](double left) {
    TListChange change;
    TFrameListFrame frame;
    Doc().Frames().GetFrameInfoEx(1, frame);
    frame.FLeft = left;
    Doc().Frames().SetFramesInfoEx({{1, frame}});
    return change.End();
  };
  const QString frameList = path(p + QStringLiteral("/content/_framelist.json"));
  const auto changedOutside = [](const QString& list) {
    return QStringLiteral("Das Projekt wurde außerhalb des Programms geändert (%1). Ihre letzte Änderung wurde nicht "
                          "gespeichert; das Projekt wird neu gelesen.")
        .arg(list);
  };

  ASSERT_TRUE(QFile::remove(path(p + QStringLiteral("/.quorvan.lock"))));
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("Zwei")}).status, 0);
  const QByteArray written = ReadBytes(frameList);
  testPrompts().clear();
  EXPECT_FALSE(moveFirstFrame(0.5));
  EXPECT_EQ(ReadBytes(frameList), written) << "the command's frame stays";
  ASSERT_FALSE(testPrompts().messages().isEmpty());
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("Die Sperrdatei des Projekts \"Laden\" wurde entfernt, während es geöffnet war; ein anderes "
                           "Programm kann es inzwischen geändert haben. Ihre letzte Änderung wurde nicht gespeichert; das "
                           "Projekt wird neu gelesen."));
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(QFileInfo::exists(path(p + QStringLiteral("/.quorvan.lock")))) << "the lock is the desktop's again";
  TestProject().Reload();
  EXPECT_EQ(Doc().Frames().FrameCount(), 3) << "the screen and both text frames";

  // Lists just read are watched as well as lists just written.
  WriteFileAtomic(frameList, ReadBytes(frameList) + " ");
  testPrompts().clear();
  EXPECT_FALSE(moveFirstFrame(0.5));
  EXPECT_TRUE(ReadBytes(frameList).endsWith(" "));
  EXPECT_EQ(testPrompts().messages().last().text, changedOutside(QStringLiteral("_framelist.json")));
  EXPECT_EQ(reloads, 2);
  TestProject().Reload();
  EXPECT_TRUE(moveFirstFrame(0.25));

  // So is a playlist that is read only when first used.
  const QString playList = path(p + QStringLiteral("/content/_playlist001.json"));
  ASSERT_NE(Doc().PlayLists().ListByName(QStringLiteral("_playlist001.json")), nullptr);
  WriteFileAtomic(playList, ReadBytes(playList) + " ");
  testPrompts().clear();
  {
    TListChange change;
    Doc().PlayLists().SaveAllToFile();
    EXPECT_FALSE(change.End());
  }
  EXPECT_TRUE(ReadBytes(playList).endsWith(" "));
  EXPECT_EQ(testPrompts().messages().last().text, changedOutside(QStringLiteral("_playlist001.json")));
  EXPECT_EQ(reloads, 3);
  TestProject().Reload();

  // While another program holds the lock, every write waits for it.
  const QString lock = path(p + QStringLiteral("/.quorvan.lock"));
  ASSERT_TRUE(QFile::remove(lock));
  QProcess other;
  other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
  ASSERT_TRUE(other.waitForStarted());
  WriteBytes(lock, QByteArray::number(other.processId()) + "\nsleep\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  for (const double left : {0.5, 0.75}) {
    testPrompts().clear();
    EXPECT_FALSE(moveFirstFrame(left));
    EXPECT_TRUE(testPrompts().messages().last().text.startsWith(QStringLiteral("Das Projekt \"Laden\" wird gerade von ")))
        << testPrompts().messages().last().text.toStdString();
  }
  other.kill();
  other.waitForFinished();
  ASSERT_TRUE(QFile::remove(lock));
  testPrompts().clear();
  EXPECT_FALSE(moveFirstFrame(0.5)) << "taken back, the lock says the project may have changed";
  TestProject().Reload();
  EXPECT_TRUE(moveFirstFrame(0.5));
  SetListsReloadHook({});
  TestProject().Close();
  TestProject().Lock().Release();
}

// Another program replaces a list while a command is reading it (strace
// holds the command in its first read of the list): the command must not
// write its copy over the other program's list.
TEST_F(CliTest, AListReplacedWhileACommandReadsItIsNotWrittenOver) {
  if (QProcess::execute(QStringLiteral("strace"), {QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("true")}) != 0)
    GTEST_SKIP() << "strace cannot follow a program here";
  const QString p = QStringLiteral("Laden");
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), p}).status, 0);
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("Eins")}).status, 0);
  int step = 0;
  for (const QString list : {QStringLiteral("_framelist.json"), QStringLiteral("_eventlist.json")}) {
    const QString file = path(p + QStringLiteral("/content/") + list);
    QProcess held;
    start(held, {QStringLiteral("frame"), QStringLiteral("place"), p, QStringLiteral("Frame001"), QStringLiteral("--at"),
                 QStringLiteral("40,%1").arg(40 + ++step)},
          true,
          {QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
           QStringLiteral("-P"), file, QStringLiteral("-e"), QStringLiteral("inject=read:delay_exit=2000000:when=1")});
    ASSERT_TRUE(held.waitForStarted());
    QTest::qSleep(1000);
    const QByteArray theirs = ReadBytes(file).replace("\"comment\":\"\"", "\"comment\":\"fremd\"");
    ASSERT_TRUE(theirs.contains("fremd"));
    ASSERT_TRUE(WriteFileAtomic(file, theirs));
    ASSERT_TRUE(held.waitForFinished(60000));
    EXPECT_EQ(held.exitCode(), 1) << list.toStdString();
    EXPECT_EQ(ReadBytes(file), theirs) << list.toStdString();
    EXPECT_TRUE(QString::fromLocal8Bit(held.readAllStandardError())
                    .contains(QStringLiteral("Das Projekt wurde außerhalb des Programms geändert (%1).").arg(list)));
  }
}

// An empty projects folder named on the command line is that folder: the
// commands that only look find no project there and make none.
TEST_F(CliTest, AnEmptyProjectsFolderIsLookedAtAndLeftEmpty) {
  QTemporaryDir empty;
  QProcess listing;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
  listing.setProcessEnvironment(env);
  listing.start(QStringLiteral(QVN_CLI), {QStringLiteral("--projects-dir"), empty.path(), QStringLiteral("projects")});
  ASSERT_TRUE(listing.waitForFinished(60000));
  EXPECT_EQ(listing.exitCode(), 0);
  EXPECT_EQ(listing.readAllStandardOutput(), QByteArray());
  EXPECT_EQ(listing.readAllStandardError(), QByteArray()) << "no other folder is used instead";
  for (const char* command : {"check", "frames"}) {
    QProcess looking;
    looking.setProcessEnvironment(env);
    looking.start(QStringLiteral(QVN_CLI),
                  {QStringLiteral("--projects-dir"), empty.path(), QString::fromLatin1(command), QStringLiteral("MyQvnProject")});
    ASSERT_TRUE(looking.waitForFinished(60000));
    EXPECT_EQ(looking.exitCode(), 1) << command;
  }
  EXPECT_TRUE(QDir(empty.path()).isEmpty());
}

// Wrong words, missing projects and frames, bad sizes and a hostile
// archive: a message on stderr, status 1 or 2, and no file changed.
TEST_F(CliTest, BadInputChangesNothing) {
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), QStringLiteral("MyQvnProject"), QStringLiteral("--text"), QStringLiteral("x")}).status, 0);
  QTemporaryDir crafted;
  QDir().mkpath(crafted.filePath(QStringLiteral("src")));
  WriteBytes(crafted.filePath(QStringLiteral("src/exportlist.json")), "{}");
  const QString hostile = crafted.filePath(QStringLiteral("evil.zip"));
  QProcess zip;
  zip.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                        QStringLiteral("import zipfile;z=zipfile.ZipFile('%1','w');z.writestr('../../boese.txt','x');z.close()").arg(hostile)});
  zip.waitForFinished();
  const auto before = snapshot();
  const struct {
    QStringList arguments;
    int status;
  } cases[] = {
      {{QStringLiteral("bogus")}, 2},
      {{QStringLiteral("projects"), QStringLiteral("--bogus"), QStringLiteral("1")}, 2},
      {{QStringLiteral("frames")}, 2},
      {{QStringLiteral("frames"), QStringLiteral("Fehlt")}, 1},
      {{QStringLiteral("frame"), QStringLiteral("delete"), QStringLiteral("MyQvnProject"), QStringLiteral("Frame009")}, 1},
      {{QStringLiteral("frame"), QStringLiteral("delete"), QStringLiteral("MyQvnProject"), QStringLiteral("Frame001")}, 2},
      {{QStringLiteral("screen"), QStringLiteral("MyQvnProject"), QStringLiteral("--size"), QStringLiteral("0x0")}, 2},
      {{QStringLiteral("screen"), QStringLiteral("MyQvnProject"), QStringLiteral("--size"), QStringLiteral("abcxdef")}, 2},
      {{QStringLiteral("screen"), QStringLiteral("MyQvnProject"), QStringLiteral("--rotation"), QStringLiteral("45")}, 2},
      {{QStringLiteral("text"), QStringLiteral("set"), QStringLiteral("MyQvnProject"), QStringLiteral("Frame001"), QStringLiteral("--color"), QStringLiteral("gelb")}, 2},
      {{QStringLiteral("text"), QStringLiteral("new"), QStringLiteral("MyQvnProject"), QStringLiteral("--text"), QStringLiteral("x"), QStringLiteral("--font"), QStringLiteral("Keine Solche Schrift")}, 2},
      {{QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("../draussen")}, 1},
      {{QStringLiteral("object"), QStringLiteral("import"), QStringLiteral("MyQvnProject"), hostile}, 1},
  };
  for (const auto& c : cases) {
    const CliRun run = cli(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments.join(QLatin1Char(' ')).toStdString() << "\n" << run.err.toStdString();
    EXPECT_FALSE(run.err.isEmpty()) << c.arguments.join(QLatin1Char(' ')).toStdString();
  }
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("boese.txt"))));
}

// The check reads what lies on disk and names what is broken, without
// changing a byte.
TEST_F(CliTest, CheckNamesWhatIsBroken) {
  const QString p = QStringLiteral("MyQvnProject");
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("eins")}).status, 0);
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("zwei")}).status, 0);
  const QStringList fields = QDir(path(QStringLiteral("MyQvnProject/media"))).entryList({QStringLiteral("text*")}, QDir::Dirs, QDir::Name);
  ASSERT_EQ(fields.size(), 2);
  QFile::remove(path(QStringLiteral("MyQvnProject/media/%1/%1.htm").arg(fields[0])));
  WriteBytes(path(QStringLiteral("MyQvnProject/content/_playlist002.json")), "{kaputt");
  WriteBytes(path(QStringLiteral("MyQvnProject/media/verwaist.png")), "x");
  const auto before = snapshot();
  const CliRun run = cli({QStringLiteral("check"), p});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("Datei fehlt: media/%1/%1.htm (_playlist001.json)").arg(fields[0]),
                         QStringLiteral("Listendatei nicht lesbar: content/_playlist002.json"),
                         QStringLiteral("Rahmen ohne Wiedergabeliste: Frame002 (_playlist002.json)"),
                         QStringLiteral("In keiner Liste: media/verwaist.png")}));
  EXPECT_EQ(snapshot(), before);
  // A listing reads broken lists too: they are kept aside and made anew
  // only where the command looks, never in the project.
  WriteBytes(path(QStringLiteral("MyQvnProject/content/_playlist.json")), "{kaputt");
  WriteBytes(path(QStringLiteral("MyQvnProject/content/_framelist.json")), "{kaputt");
  const auto broken = snapshot();
  for (const QString& looking : {QStringLiteral("frames"), QStringLiteral("screen")}) {
    const CliRun listed = cli({looking, p});
    EXPECT_EQ(listed.status, 0) << listed.err.toStdString();
    EXPECT_EQ(snapshot(), broken) << looking.toStdString();
    EXPECT_TRUE(listed.err.contains(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.")
                                        .arg(path(QStringLiteral("MyQvnProject/content/_framelist.json")))))
        << listed.err.toStdString();
    EXPECT_FALSE(listed.err.contains(QStringLiteral("gesichert"))) << "nothing is kept where the command looks";
  }
}

// Lists and media written through a link would land anywhere, and a copy
// would leave the linked part out: such a project is neither opened nor
// copied, and nothing of it changes.
TEST_F(CliTest, AProjectWhoseContentIsALinkIsNeitherOpenedNorCopied) {
  const QString p = QStringLiteral("Verlinkt");
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), p}).status, 0);
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("eins")}).status, 0);
  const QString elsewhere = dir.filePath(QStringLiteral("woanders"));
  ASSERT_TRUE(QDir().rename(path(p + QStringLiteral("/content")), elsewhere));
  ASSERT_TRUE(QFile::link(elsewhere, path(p + QStringLiteral("/content"))));
  const auto before = snapshot();
  const CliRun placed = cli({QStringLiteral("frame"), QStringLiteral("place"), p, QStringLiteral("Frame001"),
                             QStringLiteral("--at"), QStringLiteral("1,1")});
  EXPECT_EQ(placed.status, 1);
  EXPECT_TRUE(placed.err.contains(QStringLiteral("Im Projekt \"Verlinkt\" ist \"content\" eine Verknüpfung und kein "
                                                 "Ordner. Das Projekt wird nicht geöffnet.")))
      << placed.err.toStdString();
  const CliRun copied = cli({QStringLiteral("project"), QStringLiteral("duplicate"), p, QStringLiteral("Kopie")});
  EXPECT_EQ(copied.status, 1);
  EXPECT_TRUE(copied.err.contains(QStringLiteral("Im Projekt \"Verlinkt\" ist \"content\" eine Verknüpfung und kein "
                                                 "Ordner. Das Projekt wird nicht kopiert.")))
      << copied.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Kopie"))));
  EXPECT_EQ(snapshot(), before);
}

// A list gone from a project that has lists is named; a project never
// opened has none and is no finding.
TEST_F(CliTest, CheckNamesAMissingList) {
  const QString p = QStringLiteral("MyQvnProject");
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Leer")}).status, 0);
  EXPECT_EQ(cli({QStringLiteral("check"), QStringLiteral("Leer")}).status, 0);
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("eins")}).status, 0);
  for (const QString list : {QStringLiteral("_framelist.json"), QStringLiteral("_eventlist.json"),
                             QStringLiteral("filelist.json"), QStringLiteral("_playlist.json")}) {
    const QString file = path(p + QStringLiteral("/content/") + list);
    const QByteArray kept = ReadBytes(file);
    ASSERT_TRUE(QFile::remove(file));
    const CliRun run = cli({QStringLiteral("check"), p});
    EXPECT_EQ(run.status, 1) << list.toStdString();
    EXPECT_TRUE(run.out.split(QLatin1Char('\n')).contains(QStringLiteral("Listendatei fehlt: content/") + list))
        << run.out.toStdString();
    WriteBytes(file, kept);
  }
}

// A project received from someone else or left half-changed: stored names
// and player addresses leading out, leftovers nothing refers to, links and
// empty scripts are named, with a relative projects directory as with an
// absolute one.
TEST_F(CliTest, CheckNamesHostileNamesAndLeftovers) {
  const QString p = QStringLiteral("MyQvnProject");
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("eins")}).status, 0);
  const QString field = QDir(path(p + QStringLiteral("/media"))).entryList({QStringLiteral("text*")}, QDir::Dirs).value(0);
  const QString page = path(QStringLiteral("%1/media/%2/%2.htm").arg(p, field));
  WriteBytes(page, ReadBytes(page).replace("<!--{", "<!--{\"jsFile\":\"..\\/..\\/x.js\","));
  const QString fileList = path(p + QStringLiteral("/content/filelist.json"));
  WriteBytes(fileList, ReadBytes(fileList).replace("\"media\":[", "\"media\":[{\"name\":\"..\\/..\\/victim2.txt\",\"status\":\"qvmsDeleted\"},"));
  const QString events = path(p + QStringLiteral("/content/_eventlist.json"));
  WriteBytes(events, ReadBytes(events).replace("\"param2\":\"Frame001\"", "\"param2\":\"Frame005\""));
  const QString playList = path(p + QStringLiteral("/content/_playlist001.json"));
  WriteBytes(playList, ReadBytes(playList).replace(QStringLiteral("\"uri\":\"%1\\/").arg(field).toUtf8(), "\"uri\":\"../../etc/"));
  QFile::copy(path(p + QStringLiteral("/content/_playlist001.json")), path(p + QStringLiteral("/content/_playlist009.json")));
  QDir().mkpath(path(p + QStringLiteral("/media/text999")));
  WriteBytes(path(p + QStringLiteral("/media/text999/text999.htm")), "<p>");
  WriteBytes(path(p + QStringLiteral("/media/%1/leer.js").arg(field)), "");
  QFile::link(QStringLiteral("/etc/hostname"), path(p + QStringLiteral("/media/link.png")));
  const QStringList expected{
      QStringLiteral("Pfad außerhalb des Projekts: ../../victim2.txt (filelist.json)"),
      QStringLiteral("Adresse außerhalb des Projekts: ../../etc/%1.htm (_playlist001.json)").arg(field),
      QStringLiteral("Feldeintrag nennt eine Datei außerhalb seines Ordners: media/%1/%1.htm (../../x.js)").arg(field),
      QStringLiteral("Adresse außerhalb des Projekts: ../../etc/%1.htm (_playlist009.json)").arg(field),
      QStringLiteral("Rahmen ohne Ereignis: Frame001"),
      QStringLiteral("Ereignis ohne Rahmen: Frame005 (_playlist001.json)"),
      QStringLiteral("Wiedergabeliste ohne Rahmen: content/_playlist009.json"),
      QStringLiteral("Ordner ohne Rahmen: media/text999"),
      QStringLiteral("In keiner Liste: media/link.png"),
      QStringLiteral("In keiner Liste: media/%1/leer.js").arg(field),
      QStringLiteral("In keiner Liste: media/text999/text999.htm"),
      QStringLiteral("Verknüpfung, wird nicht veröffentlicht: media/link.png"),
      QStringLiteral("Leere Player-Datei: media/%1/leer.js").arg(field)};
  const CliRun absolute = cli({QStringLiteral("check"), p});
  EXPECT_EQ(absolute.status, 1);
  EXPECT_EQ(absolute.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
  QProcess relative;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
  relative.setProcessEnvironment(env);
  relative.setWorkingDirectory(dir.path());
  relative.start(QStringLiteral(QVN_CLI), {QStringLiteral("--projects-dir"), QStringLiteral("Quorvan"), QStringLiteral("check"), p});
  ASSERT_TRUE(relative.waitForFinished(60000));
  EXPECT_EQ(QString::fromUtf8(relative.readAllStandardOutput()), absolute.out);
}

// Display objects go out to an archive and come back as new frames; an
// existing archive is replaced only with --yes; commands that only look
// leave every byte as it was.
TEST_F(CliTest, ObjectsTravelAndLookingChangesNothing) {
  const QString p = QStringLiteral("MyQvnProject");
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("Angebot"),
                 QStringLiteral("--at"), QStringLiteral("99999,99999")}).status, 0);
  // Placed as "pixelgenau" places it: pushed back onto the display.
  const QJsonObject placed = json({QStringLiteral("frames"), p}).toArray()[0].toObject();
  EXPECT_EQ(placed[QStringLiteral("x")].toInt() + placed[QStringLiteral("width")].toInt(), 1920);
  EXPECT_EQ(placed[QStringLiteral("y")].toInt() + placed[QStringLiteral("height")].toInt(), 1080);
  const QString archive = dir.filePath(QStringLiteral("angebot.zip"));
  EXPECT_EQ(json({QStringLiteral("object"), QStringLiteral("export"), p, QStringLiteral("Frame001"), archive}),
            QJsonObject({{QStringLiteral("archive"), archive}}));
  EXPECT_EQ(cli({QStringLiteral("object"), QStringLiteral("export"), p, QStringLiteral("Frame001"), archive}).status, 2);
  EXPECT_EQ(cli({QStringLiteral("--yes"), QStringLiteral("object"), QStringLiteral("export"), p, QStringLiteral("Frame001"), archive}).status, 0);
  EXPECT_EQ(json({QStringLiteral("object"), QStringLiteral("import"), p, archive, QStringLiteral("--at"), QStringLiteral("100,100")}),
            QJsonObject({{QStringLiteral("frame"), QStringLiteral("Frame002")}}));
  EXPECT_EQ(json({QStringLiteral("frame"), QStringLiteral("front"), p, QStringLiteral("Frame001")}),
            QJsonObject({{QStringLiteral("frame"), QStringLiteral("Frame001")}}));
  EXPECT_EQ(QDir(path(QStringLiteral("MyQvnProject/media"))).entryList({QStringLiteral("text*")}, QDir::Dirs).size(), 2);

  const auto before = snapshot();
  // A second later a change would date the project anew: exporting is none.
  QTest::qSleep(1100);
  for (const QStringList& looking : {QStringList{QStringLiteral("frames"), p}, QStringList{QStringLiteral("screen"), p},
                                     QStringList{QStringLiteral("check"), p}, QStringList{QStringLiteral("projects")},
                                     QStringList{QStringLiteral("--yes"), QStringLiteral("object"), QStringLiteral("export"),
                                                 p, QStringLiteral("Frame001"), archive}})
    EXPECT_EQ(cli(looking).status, 0) << looking.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(cli({QStringLiteral("--yes"), QStringLiteral("frame"), QStringLiteral("delete"), p, QStringLiteral("Frame002")}).status, 0);
  EXPECT_EQ(json({QStringLiteral("frames"), p}).toArray().size(), 1);
}

// A café's day from the command line: breakfast on weekdays in Advent,
// lunch and evening in two windows; bad values are refused by name and
// change nothing; an exported object takes its schedule along.
TEST_F(CliTest, ACafesDayIsScheduledFromTheCommandLine) {
  const QString p = QStringLiteral("MyQvnProject");
  const auto run = [this, &p](const QString& verb, QStringList rest) {
    return cli(QStringList{verb, rest.takeFirst(), p} + rest);
  };
  for (const QString text : {QStringLiteral("Frühstück"), QStringLiteral("Mittag")})
    ASSERT_EQ(run(QStringLiteral("text"), {QStringLiteral("new"), QStringLiteral("--text"), text}).status, 0);
  const QStringList breakfast{QStringLiteral("schedule"), QStringLiteral("Frame001"), QStringLiteral("--days"),
                              QStringLiteral("Mo-Fr"), QStringLiteral("--from"), QStringLiteral("7:00"),
                              QStringLiteral("--to"), QStringLiteral("11:00"), QStringLiteral("--dates"),
                              QStringLiteral("2026-12-01..2026-12-24")};
  const CliRun told = run(QStringLiteral("frame"), breakfast);
  EXPECT_EQ(told.status, 0) << told.err.toStdString();
  EXPECT_EQ(told.out, QStringLiteral("Frame001\tMo-Fr 07:00-11:00, 01.12.2026-24.12.2026\n"));
  const QJsonObject meals = json({QStringLiteral("frame"), QStringLiteral("schedule"), p, QStringLiteral("Frame002"),
                                  QStringLiteral("--days"), QStringLiteral("Mo-Fr"), QStringLiteral("--from"),
                                  QStringLiteral("11:30"), QStringLiteral("--to"), QStringLiteral("14:00"),
                                  QStringLiteral("--from"), QStringLiteral("17:00"), QStringLiteral("--to"),
                                  QStringLiteral("21:00")}).toObject();
  EXPECT_EQ(QJsonDocument(meals).toJson(QJsonDocument::Compact),
            R"({"frame":"Frame002","schedule":{"days":[1,2,3,4,5],"windows":[{"from":"11:30","to":"14:00"},{"from":"17:00","to":"21:00"}]}})");
  const QJsonArray frames = json({QStringLiteral("frames"), p}).toArray();
  EXPECT_EQ(QJsonDocument(frames[0][QStringLiteral("schedule")].toObject()).toJson(QJsonDocument::Compact),
            R"({"dates":{"from":"2026-12-01","to":"2026-12-24"},"days":[1,2,3,4,5],"windows":[{"from":"07:00","to":"11:00"}]})");
  EXPECT_EQ(frames[1][QStringLiteral("schedule")].toObject(), meals[QStringLiteral("schedule")].toObject());

  const auto before = snapshot();
  const struct {
    QStringList options;
    const char* message;
  } refused[] = {
      {{QStringLiteral("--from"), QStringLiteral("25:00"), QStringLiteral("--to"), QStringLiteral("11:00")},
       "Zeitfenster 1: Der Beginn \"25:00\" ist keine Uhrzeit (hh:mm)."},
      {{QStringLiteral("--days"), QStringLiteral("Mo-Xy")}, "--days erwartet Wochentage wie Mo-Fr oder Sa,So, nicht \"Mo-Xy\"."},
      {{QStringLiteral("--from"), QStringLiteral("07:00")}, "Zu jedem --from gehört ein --to."},
      {{QStringLiteral("--dates"), QStringLiteral("2026-12-24..2026-12-01")}, "Zeitraum: Das Ende liegt vor dem Beginn."},
      {{QStringLiteral("--dates"), QStringLiteral("24.12.2026")}, "Zeitraum: Der Beginn \"24.12.2026\" ist kein Datum (JJJJ-MM-TT)."},
      {{QStringLiteral("--dates"), QStringLiteral("2026-12-01..2026-12-24..2026-12-31")},
       "--dates erwartet JJJJ-MM-TT..JJJJ-MM-TT, nicht \"2026-12-01..2026-12-24..2026-12-31\"."},
      {{QStringLiteral("--always"), QStringLiteral("--days"), QStringLiteral("Sa")}, "--always steht allein, ohne --days, --from, --to und --dates."},
      {{}, "Es fehlt der Zeitplan: --days, --from und --to, --dates oder --always."},
  };
  for (const auto& bad : refused) {
    const CliRun result = run(QStringLiteral("frame"), QStringList{QStringLiteral("schedule"), QStringLiteral("Frame002")} + bad.options);
    EXPECT_EQ(result.status, 2) << bad.message;
    EXPECT_TRUE(result.err.startsWith(QString::fromUtf8(bad.message))) << result.err.toStdString();
  }
  EXPECT_EQ(snapshot(), before);

  const QString archive = dir.filePath(QStringLiteral("fruehstueck.zip"));
  ASSERT_EQ(run(QStringLiteral("object"), {QStringLiteral("export"), QStringLiteral("Frame001"), archive}).status, 0);
  ASSERT_EQ(run(QStringLiteral("object"), {QStringLiteral("import"), archive}).status, 0);
  ASSERT_EQ(run(QStringLiteral("frame"), {QStringLiteral("schedule"), QStringLiteral("Frame002"), QStringLiteral("--always")}).status, 0);
  const QJsonArray after = json({QStringLiteral("frames"), p}).toArray();
  EXPECT_EQ(after[2][QStringLiteral("schedule")], frames[0][QStringLiteral("schedule")]);
  EXPECT_FALSE(after[1].toObject().contains(QStringLiteral("schedule")));

  // A schedule spoiled by hand is named by check; the frame then shows always.
  const QString events = path(QStringLiteral("MyQvnProject/content/_eventlist.json"));
  WriteBytes(events, ReadBytes(events).replace("\"07:00\"", "\"7 Uhr\""));
  const CliRun checked = cli({QStringLiteral("check"), p});
  EXPECT_EQ(checked.status, 1);
  EXPECT_TRUE(checked.out.contains(QStringLiteral(
      "Zeitplan von Frame001 unbrauchbar, der Rahmen wird immer gezeigt: Zeitfenster 1: Der Beginn \"7 Uhr\" ist keine Uhrzeit (hh:mm).")))
      << checked.out.toStdString();
}

// Names that are taken, and a projects directory that is not there, fail
// with status 1 instead of doing something else.
TEST_F(CliTest, TakenNamesAndMissingDirectoriesFail) {
  EXPECT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Neu")}).status, 0);
  const auto before = snapshot();
  for (const QStringList& refused :
       {QStringList{QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Neu")},
        QStringList{QStringLiteral("project"), QStringLiteral("rename"), QStringLiteral("Neu"), QStringLiteral("MyQvnProject")},
        QStringList{QStringLiteral("project"), QStringLiteral("duplicate"), QStringLiteral("Neu"), QStringLiteral("MyQvnProject")}}) {
    const CliRun run = cli(refused);
    EXPECT_EQ(run.status, 1) << refused.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(run.err.isEmpty());
  }
  EXPECT_EQ(snapshot(), before);
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(QVN_CLI), {QStringLiteral("--projects-dir"), dir.filePath(QStringLiteral("fehlt")), QStringLiteral("projects")});
  process.waitForFinished(60000);
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
}

TEST_F(CliTest, EveryFieldTypeCanBeMadeAndBadValuesChangeNothing) {
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Laden")}).status, 0);
  QImage picture(320, 240, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  picture.save(dir.filePath(QStringLiteral("bild.png")));
  WriteBytes(dir.filePath(QStringLiteral("musik.mp3")), "ID3");
  const auto field = [this](const QStringList& rest) {
    return cli(QStringList{QStringLiteral("field"), QStringLiteral("new"), QStringLiteral("Laden")} + rest);
  };
  const struct {
    QStringList arguments;
    QString type;
  } made[] = {
      {{QStringLiteral("ticker"), QStringLiteral("--text"), QStringLiteral("Heute offen")}, QStringLiteral("ticker")},
      {{QStringLiteral("ticker"), QStringLiteral("--feed"), QStringLiteral("http://127.0.0.1/f.rss")}, QStringLiteral("ticker")},
      {{QStringLiteral("qr"), QStringLiteral("--text"), QStringLiteral("Grüße"), QStringLiteral("--size"), QStringLiteral("150x150")}, QStringLiteral("qrcode")},
      {{QStringLiteral("youtube"), QStringLiteral("--link"), QStringLiteral("https://youtu.be/dQw4w9WgXcQ")}, QStringLiteral("youtube")},
      {{QStringLiteral("html"), QStringLiteral("--link"), QStringLiteral("http://127.0.0.1/plan.html")}, QStringLiteral("html")},
      {{QStringLiteral("media"), QStringLiteral("--file"), dir.filePath(QStringLiteral("bild.png")), QStringLiteral("--at"), QStringLiteral("10,20")}, QStringLiteral("singledoc")},
      {{QStringLiteral("sound"), QStringLiteral("--file"), dir.filePath(QStringLiteral("musik.mp3"))}, QStringLiteral("sound")},
  };
  for (const auto& m : made) {
    const CliRun run = field(m.arguments);
    EXPECT_EQ(run.status, 0) << m.arguments.join(' ').toStdString() << run.err.toStdString();
  }
  const QJsonArray frames = json({QStringLiteral("frames"), QStringLiteral("Laden")}).toArray();
  ASSERT_EQ(frames.size(), qsizetype(std::size(made)));
  for (qsizetype i = 0; i < frames.size(); ++i)
    EXPECT_EQ(frames[i].toObject()[QStringLiteral("type")].toString(), made[i].type) << i;
  EXPECT_EQ(frames[5].toObject()[QStringLiteral("x")].toInt(), 10);
  EXPECT_EQ(frames[5].toObject()[QStringLiteral("width")].toInt(), 320);

  const QMap<QString, QByteArray> before = snapshot();
  const struct {
    QStringList arguments;
    int status;
  } refused[] = {
      {{QStringLiteral("ticker")}, 2},
      {{QStringLiteral("ticker"), QStringLiteral("--feed"), QStringLiteral("www.example.org/feed")}, 2},
      {{QStringLiteral("qr"), QStringLiteral("--text"), QString(3000, QChar(0x20AC))}, 1},
      {{QStringLiteral("youtube"), QStringLiteral("--link"), QStringLiteral("https://vimeo.com/1")}, 1},
      {{QStringLiteral("html"), QStringLiteral("--link"), QStringLiteral("http://")}, 1},
      {{QStringLiteral("media"), QStringLiteral("--file"), dir.filePath(QStringLiteral("fehlt.png"))}, 1},
      {{QStringLiteral("video"), QStringLiteral("--file"), dir.filePath(QStringLiteral("bild.png")), QStringLiteral("--volume"), QStringLiteral("101")}, 2},
      {{QStringLiteral("sound"), QStringLiteral("--file"), dir.filePath(QStringLiteral("musik.mp3"))}, 1},
      {{QStringLiteral("karussell")}, 2},
      // A call that does not fit is told so before anything it names is looked at.
      {{QStringLiteral("media"), QStringLiteral("--file"), dir.filePath(QStringLiteral("fehlt.png")), QStringLiteral("--at"), QStringLiteral("x")}, 2},
      {{QStringLiteral("youtube"), QStringLiteral("--link"), QStringLiteral("https://vimeo.com/1"), QStringLiteral("--at"), QStringLiteral("x")}, 2},
      {{QStringLiteral("sound"), QStringLiteral("--file"), dir.filePath(QStringLiteral("fehlt.mp3")), QStringLiteral("--size"), QStringLiteral("3")}, 2},
  };
  for (const auto& r : refused) {
    const CliRun run = field(r.arguments);
    EXPECT_EQ(run.status, r.status) << r.arguments.join(' ').left(80).toStdString() << run.err.toStdString();
    EXPECT_FALSE(run.err.isEmpty());
  }
  EXPECT_EQ(snapshot(), before);
}

// A cron job's publish: to an FTP server and a USB folder in one command,
// then again with only what changed; a destination that fails stops none
// of the others, and a wrong one stops the run before anything is sent.
// A command writes what it changes and nothing else: a moved frame keeps
// its field's files, a new text keeps the font, and neither counts as new
// for the next publish run.
TEST_F(CliTest, AChangeRewritesOnlyTheFilesItChanges) {
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Laden")}).status, 0);
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), QStringLiteral("Laden"), QStringLiteral("--text"),
                 QStringLiteral("Heute offen"), QStringLiteral("--at"), QStringLiteral("10,10")})
                .status,
            0);
  QStringList page = QDir(path(QStringLiteral("Laden/media"))).entryList({QStringLiteral("text*")}, QDir::Dirs);
  ASSERT_EQ(page.size(), 1);
  const QString folder = path(QStringLiteral("Laden/media/") + page[0]);
  const auto inode = [](const QString& file) {
    struct stat info {};
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : 0;
  };
  const QString pageFile = folder + QLatin1Char('/') + page[0] + QStringLiteral(".htm");
  const QStringList fonts = QDir(folder).entryList({QStringLiteral("*.ttf")}, QDir::Files);
  ASSERT_EQ(fonts.size(), 1);
  const QString fontFile = folder + QLatin1Char('/') + fonts[0];
  const auto pageBefore = inode(pageFile), fontBefore = inode(fontFile);
  const double width = json({QStringLiteral("frames"), QStringLiteral("Laden")}).toArray()[0][QStringLiteral("width")].toDouble();

  ASSERT_EQ(cli({QStringLiteral("frame"), QStringLiteral("place"), QStringLiteral("Laden"), QStringLiteral("Frame001"),
                 QStringLiteral("--at"), QStringLiteral("200,100")})
                .status,
            0);
  EXPECT_EQ(inode(pageFile), pageBefore) << "only moved: the page stays";
  EXPECT_EQ(json({QStringLiteral("frames"), QStringLiteral("Laden")}).toArray()[0][QStringLiteral("width")].toDouble(), width);
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("set"), QStringLiteral("Laden"), QStringLiteral("Frame001"),
                 QStringLiteral("--text"), QStringLiteral("Morgen offen")})
                .status,
            0);
  EXPECT_NE(inode(pageFile), pageBefore);
  EXPECT_EQ(inode(fontFile), fontBefore) << "the same font is not copied again";
}

// A resize saves the field, moves the frame and dates the project: still
// each file takes its new bytes once, and of the playlists only the frame's
// own is read.
TEST_F(CliTest, ACommandReplacesEachFileOnce) {
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Laden")}).status, 0);
  for (const QString& text : {QStringLiteral("Brot"), QStringLiteral("Kuchen")})
    ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), QStringLiteral("Laden"), QStringLiteral("--text"), text}).status, 0);
  const QString page = QDir(path(QStringLiteral("Laden/media"))).entryList({QStringLiteral("text*")}, QDir::Dirs).value(0);
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  for (const QString& folder : {QStringLiteral("Laden/content"), QStringLiteral("Laden/media/") + page})
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(path(folder)).constData(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_OPEN), 0);

  ASSERT_EQ(cli({QStringLiteral("frame"), QStringLiteral("place"), QStringLiteral("Laden"), QStringLiteral("Frame001"),
                 QStringLiteral("--at"), QStringLiteral("200,100"), QStringLiteral("--size"), QStringLiteral("500x200")})
                .status,
            0);
  QMap<QString, int> replaced;
  QSet<QString> opened;
  alignas(inotify_event) char buffer[64 * 1024];
  for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;)
    for (char* at = buffer; at < buffer + got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      if (event->len > 0 && (event->mask & IN_MOVED_TO)) ++replaced[QString::fromUtf8(event->name)];
      if (event->len > 0 && (event->mask & IN_OPEN)) opened.insert(QString::fromUtf8(event->name));
      at += sizeof(inotify_event) + event->len;
    }
  ::close(watch);
  EXPECT_EQ(replaced.value(QStringLiteral("_framelist.json")), 1);
  EXPECT_EQ(replaced.value(page + QStringLiteral(".htm")), 1);
  for (auto it = replaced.cbegin(); it != replaced.cend(); ++it) EXPECT_EQ(it.value(), 1) << it.key().toStdString();
  // Nothing else: a command renews no list it does not change.
  for (const QString& untouched : {QStringLiteral("_playlist001.json"), QStringLiteral("_playlist002.json"),
                                   QStringLiteral("framelist.json")})
    EXPECT_FALSE(replaced.contains(untouched)) << untouched.toStdString();
  EXPECT_TRUE(opened.contains(QStringLiteral("_playlist001.json")));
  EXPECT_FALSE(opened.contains(QStringLiteral("_playlist002.json"))) << "another frame's playlist is not read";
}

// Published twice with nothing changed in between, the second smart run
// sends nothing: no list was rewritten with a new date.
TEST_F(CliTest, ASecondSmartPublishOfAnUnchangedProjectSendsNothing) {
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Laden")}).status, 0);
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), QStringLiteral("Laden"), QStringLiteral("--text"),
                 QStringLiteral("Brot")}).status, 0);
  QTemporaryDir store;
  const auto s3 = LoopbackServer::S3(store.path(), QStringLiteral("screens"));
  const QStringList publish{QStringLiteral("publish"), QStringLiteral("Laden"), QStringLiteral("--smart"),
                            QStringLiteral("--s3-endpoint"), QStringLiteral("http://127.0.0.1:%1").arg(s3->port),
                            QStringLiteral("--s3-bucket"), QStringLiteral("screens"), QStringLiteral("--s3-path-style")};
  const CliRun first = cli(QStringList{QStringLiteral("--verbose")} + publish);
  ASSERT_EQ(first.status, 0) << first.err.toStdString();
  EXPECT_TRUE(first.err.contains(QStringLiteral("PUT ")));
  const CliRun second = cli(QStringList{QStringLiteral("--verbose")} + publish);
  ASSERT_EQ(second.status, 0) << second.err.toStdString();
  EXPECT_FALSE(second.err.contains(QStringLiteral("PUT "))) << second.err.toStdString();

  // Without --verbose a run tells its outcome in one line, and with
  // --quiet nothing at all when it works: what cron mails is a failure.
  const CliRun normal = cli(publish);
  EXPECT_EQ(normal.err.trimmed(), QStringLiteral("Ziel \"s3://screens\": veröffentlicht (0 Dateien, 0 Bytes)"));
  EXPECT_TRUE(normal.out.contains(QStringLiteral("basic_frame.html")));
  const CliRun quiet = cli(QStringList{QStringLiteral("--quiet")} + publish);
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.err + quiet.out, QString());
  QStringList refused = publish;
  refused[refused.indexOf(QStringLiteral("http://127.0.0.1:%1").arg(s3->port))] = QStringLiteral("http://127.0.0.1:1");
  const CliRun failed = cli(QStringList{QStringLiteral("--quiet")} + refused);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, QString());
  EXPECT_EQ(failed.err.trimmed().count(QLatin1Char('\n')), 0) << failed.err.toStdString();
  EXPECT_TRUE(failed.err.contains(QStringLiteral("nicht erreichbar"))) << failed.err.toStdString();
  // With --json the failure carries its reason.
  const CliRun reported = cli(QStringList{QStringLiteral("--json"), QStringLiteral("--quiet")} + refused);
  const QJsonObject result = QJsonDocument::fromJson(reported.out.toUtf8()).array().at(0).toObject();
  EXPECT_EQ(result.value(QStringLiteral("result")).toString(), QStringLiteral("failed"));
  EXPECT_TRUE(result.value(QStringLiteral("error")).toString().contains(QStringLiteral("nicht erreichbar")))
      << reported.out.toStdString();
}

// A change holds the lists it writes: a command that changes nothing does
// not date the project, and a wall made smaller leaves no list of a cell
// it no longer has, also of cells whose files were already missing.
TEST_F(CliTest, HeldListsAreComparedAndRemovedAsTheyStand) {
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Laden")}).status, 0);
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), QStringLiteral("Laden"), QStringLiteral("--text"),
                 QStringLiteral("Brot"), QStringLiteral("--at"), QStringLiteral("10,10")})
                .status,
            0);
  const QString events = path(QStringLiteral("Laden/content/_eventlist.json"));
  const QByteArray dated = ReadBytes(events);
  QThread::msleep(1100);  // opening dates every other list's header anew
  ASSERT_EQ(cli({QStringLiteral("frame"), QStringLiteral("place"), QStringLiteral("Laden"), QStringLiteral("Frame001"),
                 QStringLiteral("--at"), QStringLiteral("10,10")})
                .status,
            0);
  EXPECT_EQ(ReadBytes(events), dated) << "nothing changed, nothing dated";

  const QStringList cells{QStringLiteral("eventlist_?_?.json"), QStringLiteral("playlist_?_?.json")};
  const QDir content(path(QStringLiteral("Laden/content")));
  ASSERT_EQ(cli({QStringLiteral("screen"), QStringLiteral("Laden"), QStringLiteral("--wall"), QStringLiteral("2x2")}).status, 0);
  ASSERT_EQ(content.entryList(cells, QDir::Files).size(), 8);
  for (const QString& cell : content.entryList(cells, QDir::Files)) QFile::remove(content.filePath(cell));
  ASSERT_EQ(cli({QStringLiteral("screen"), QStringLiteral("Laden"), QStringLiteral("--wall"), QStringLiteral("1x1")}).status, 0);
  EXPECT_EQ(content.entryList(cells, QDir::Files), QStringList());
}

// Killed at any point of opening (every list renewed) or of a change, a
// command leaves every list whole: old or new, never empty or cut.
TEST_F(CliTest, AKilledCommandLeavesEveryListWhole) {
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Laden")}).status, 0);
  for (int i = 0; i < 12; ++i)
    ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), QStringLiteral("Laden"), QStringLiteral("--text"),
                   QStringLiteral("Feld %1").arg(i)})
                  .status,
              0);
  const QDir content(path(QStringLiteral("Laden/content")));
  // The kills fall anywhere within the time a whole command takes here.
  QElapsedTimer whole;
  whole.start();
  ASSERT_EQ(cli({QStringLiteral("frame"), QStringLiteral("place"), QStringLiteral("Laden"), QStringLiteral("Frame001"),
                 QStringLiteral("--at"), QStringLiteral("5,5")})
                .status,
            0);
  const auto lasts = unsigned(whole.nsecsElapsed() / 1000);
  std::mt19937 random(20261213);
  int killedMidway = 0;
  for (int round = 0; round < 25; ++round) {
    QProcess command;
    start(command, {QStringLiteral("frame"), QStringLiteral("place"), QStringLiteral("Laden"), QStringLiteral("Frame001"),
                    QStringLiteral("--at"), QStringLiteral("%1,%1").arg(10 + round), QStringLiteral("--size"),
                    QStringLiteral("%1x200").arg(300 + round)});
    ASSERT_TRUE(command.waitForStarted());
    QThread::usleep(std::uniform_int_distribution<unsigned>(0, lasts)(random));
    if (command.state() == QProcess::Running) ++killedMidway;
    command.kill();
    command.waitForFinished();
    for (const QString& list : content.entryList({QStringLiteral("*.json")}, QDir::Files)) {
      QJsonParseError error{};
      QJsonDocument::fromJson(ReadBytes(content.filePath(list)), &error);
      ASSERT_EQ(error.error, QJsonParseError::NoError) << "round " << round << ": " << list.toStdString();
    }
  }
  EXPECT_GT(killedMidway, 5) << "most commands were killed while they ran";
  EXPECT_EQ(cli({QStringLiteral("check"), QStringLiteral("Laden")}).status, 0);
}

// A file the lists name but the project lacks is told of before the rest
// is published; quiet, only failures are told.
TEST_F(CliTest, PublishingWarnsOfAMissingFileAndSendsTheRest) {
  const QString p = QStringLiteral("Laden");
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), p}).status, 0);
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), p, QStringLiteral("--text"), QStringLiteral("eins")}).status, 0);
  const QString field = QDir(path(p + QStringLiteral("/media"))).entryList({QStringLiteral("text*")}, QDir::Dirs).value(0);
  ASSERT_TRUE(QFile::remove(path(QStringLiteral("%1/media/%2/%2.htm").arg(p, field))));
  QTemporaryDir stick;
  const CliRun told = cli({QStringLiteral("publish"), p, QStringLiteral("--usb"), stick.path()});
  EXPECT_EQ(told.status, 0) << told.err.toStdString();
  EXPECT_TRUE(told.err.split(QLatin1Char('\n')).contains(
      QStringLiteral("Warnung: Datei fehlt: media/%1/%1.htm (_playlist001.json)").arg(field)))
      << told.err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(stick.filePath(p + QStringLiteral("/content/_framelist.json"))));
  const CliRun quiet = cli({QStringLiteral("--quiet"), QStringLiteral("--yes"), QStringLiteral("publish"), p,
                            QStringLiteral("--usb"), stick.path()});
  EXPECT_EQ(quiet.status, 0) << quiet.err.toStdString();
  EXPECT_FALSE(quiet.err.contains(QStringLiteral("Warnung"))) << quiet.err.toStdString();
}

TEST_F(CliTest, PublishSendsToEveryDestinationAndTellsEachResult) {
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Laden")}).status, 0);
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), QStringLiteral("Laden"), QStringLiteral("--text"),
                 QStringLiteral("Heute offen")})
                .status,
            0);
  QTemporaryDir ftpRoot, stick;
  const auto server = LoopbackServer::Ftp(ftpRoot.path());
  const QString ftp = QStringLiteral("ftp://qvn@127.0.0.1:%1/screens").arg(server->port);
  const QStringList destinations{QStringLiteral("--ftp-url"), ftp, QStringLiteral("--public-url"),
                                 QStringLiteral("http://cdn.example/screens"), QStringLiteral("--usb"), stick.path()};

  const CliRun first = cli(QStringList{QStringLiteral("publish"), QStringLiteral("Laden"), QStringLiteral("--smart")} +
                           destinations);
  ASSERT_EQ(first.status, 0) << first.err.toStdString();
  EXPECT_EQ(first.out, QStringLiteral("http://cdn.example/screens/Laden/basic_frame.html\n/USB-Memory-Stick/Laden\n"));
  EXPECT_EQ(ReadBytes(ftpRoot.filePath(QStringLiteral("screens/Laden/content/_framelist.json"))),
            ReadBytes(path(QStringLiteral("Laden/content/_framelist.json"))));
  EXPECT_EQ(ReadBytes(stick.filePath(QStringLiteral("Laden/content/_framelist.json"))),
            ReadBytes(path(QStringLiteral("Laden/content/_framelist.json"))));
  EXPECT_TRUE(first.err.contains(QStringLiteral("Ziel \"%1\": veröffentlicht (").arg(ftp))) << first.err.toStdString();

  const QJsonArray again = json(QStringList{QStringLiteral("publish"), QStringLiteral("Laden"), QStringLiteral("--smart"),
                                            QStringLiteral("--ftp-url"), ftp})
                               .toArray();
  ASSERT_EQ(again.size(), 1);
  const QJsonObject sent = again[0].toObject();
  EXPECT_EQ(sent[QStringLiteral("result")].toString(), QStringLiteral("ok"));
  EXPECT_EQ(sent[QStringLiteral("address")].toString(), QStringLiteral("http://127.0.0.1/screens/Laden/basic_frame.html"));
  const QJsonObject all = json(QStringList{QStringLiteral("publish"), QStringLiteral("Laden"), QStringLiteral("--all"),
                                           QStringLiteral("--ftp-url"), ftp})
                             .toArray()[0]
                             .toObject();
  EXPECT_GT(sent[QStringLiteral("files")].toInt(), 0);
  EXPECT_LT(sent[QStringLiteral("files")].toInt(), all[QStringLiteral("files")].toInt()) << "the media went only once";
  EXPECT_LT(sent[QStringLiteral("bytes")].toInt(), all[QStringLiteral("bytes")].toInt());
  // Without a choice the settings decide; nothing is asked.
  const CliRun chosenBySettings = cli({QStringLiteral("publish"), QStringLiteral("Laden"), QStringLiteral("--ftp-url"), ftp});
  EXPECT_EQ(chosenBySettings.status, 0) << chosenBySettings.err.toStdString();

  // A server that does not answer fails; the stick still gets the project.
  QTemporaryDir secondStick;
  const CliRun refused = cli({QStringLiteral("--json"), QStringLiteral("publish"), QStringLiteral("Laden"),
                              QStringLiteral("--all"), QStringLiteral("--ftp-url"),
                              QStringLiteral("ftp://qvn@127.0.0.1:%1/x").arg(FreeLoopbackPort()), QStringLiteral("--usb"),
                              secondStick.path()});
  EXPECT_EQ(refused.status, 1);
  const QJsonArray results = QJsonDocument::fromJson(refused.out.toUtf8()).array();
  ASSERT_EQ(results.size(), 2) << refused.out.toStdString();
  EXPECT_EQ(results[0].toObject()[QStringLiteral("result")].toString(), QStringLiteral("failed"));
  EXPECT_EQ(results[1].toObject()[QStringLiteral("result")].toString(), QStringLiteral("ok"));
  EXPECT_TRUE(QFileInfo::exists(secondStick.filePath(QStringLiteral("Laden/basic_frame.html"))));

  // A profile that does not exist stops the run before anything is sent.
  QTemporaryDir thirdStick;
  const CliRun wrong = cli({QStringLiteral("publish"), QStringLiteral("Laden"), QStringLiteral("--usb"),
                            thirdStick.path(), QStringLiteral("--ftp"), QStringLiteral("Filiale")});
  EXPECT_EQ(wrong.status, 1);
  EXPECT_TRUE(wrong.err.startsWith(QStringLiteral("Ein FTP-Profil \"Filiale\" gibt es nicht.")));
  EXPECT_TRUE(QDir(thirdStick.path()).isEmpty());
  EXPECT_EQ(cli({QStringLiteral("publish"), QStringLiteral("Laden"), QStringLiteral("--ftp-url"),
                 QStringLiteral("ftp://qvn:geheim@127.0.0.1/x")})
                .status,
            2) << "a password on the command line is refused";
}

// A profile whose password the desktop's keyring keeps is published by a
// cron job with the password of QVN_FTP_PASSWORD: no keyring is asked.
TEST_F(CliTest, AKeyringProfileTakesThePasswordOfTheEnvironment) {
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Laden")}).status, 0);
  QTemporaryDir ftpRoot;
  const auto ftpServer = LoopbackServer::Ftp(ftpRoot.path());
  {
    TConfig config(dir.filePath(QStringLiteral("home/.config/Quorvan")));
    TFtpProfile profile;
    profile.FFtpProfileName = QStringLiteral("Filiale");
    profile.FFtpUser = QStringLiteral("qvn");
    profile.FFtpHost = QStringLiteral("127.0.0.1");
    profile.FFtpPortStd = false;
    profile.FFtpPort = ftpServer->port;
    profile.FKeyringItem = QStringLiteral("im-schluesselbund");
    config.SetFtpProfile(0, profile);
  }
  const QStringList publish{QStringLiteral("publish"), QStringLiteral("Laden"), QStringLiteral("--ftp"),
                            QStringLiteral("Filiale")};
  const CliRun run = cli(publish);
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(ftpRoot.filePath(QStringLiteral("qvn/Laden/basic_frame.html"))));

  // Without it, one line says what to set, and nothing is sent.
  const CliRun without = cli(publish, false);
  EXPECT_EQ(without.status, 1);
  EXPECT_EQ(without.err, QStringLiteral("Das Kennwort des Profils \"Filiale\" liegt im Schlüsselbund des Desktops, der "
                                        "hier nicht erreichbar ist: setzen Sie QVN_FTP_PASSWORD.\n"));
}

// One command to an FTP server and an S3 bucket; a bucket or profile that
// is not there is named, and nothing goes to it.
TEST_F(CliTest, PublishReachesAnFtpServerAndABucketInOneCommand) {
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Laden")}).status, 0);
  QTemporaryDir ftpRoot, store;
  const auto ftpServer = LoopbackServer::Ftp(ftpRoot.path());
  const auto s3Server = LoopbackServer::S3(store.path(), QStringLiteral("screens"));
  const QString endpoint = QStringLiteral("http://127.0.0.1:%1").arg(s3Server->port);
  const QStringList bucket{QStringLiteral("--s3-endpoint"), endpoint, QStringLiteral("--s3-prefix"), QStringLiteral("qvn"),
                           QStringLiteral("--s3-path-style"), QStringLiteral("--s3-bucket")};
  const QJsonArray results =
      json(QStringList{QStringLiteral("publish"), QStringLiteral("Laden"), QStringLiteral("--ftp-url"),
                       QStringLiteral("ftp://qvn@127.0.0.1:%1/screens").arg(ftpServer->port)} +
           bucket + QStringList{QStringLiteral("screens")})
          .toArray();
  ASSERT_EQ(results.size(), 2);
  for (const QJsonValue& result : results) EXPECT_EQ(result[QStringLiteral("result")].toString(), QStringLiteral("ok"));
  EXPECT_EQ(results[0][QStringLiteral("address")].toString(), endpoint + QStringLiteral("/screens/qvn/Laden/basic_frame.html"));
  EXPECT_EQ(ReadBytes(store.filePath(QStringLiteral("screens/qvn/Laden/content/_framelist.json._S3rver_object"))),
            ReadBytes(path(QStringLiteral("Laden/content/_framelist.json"))));

  const CliRun noBucket = cli(QStringList{QStringLiteral("publish"), QStringLiteral("Laden")} + bucket +
                              QStringList{QStringLiteral("fehlt")});
  EXPECT_EQ(noBucket.status, 1);
  EXPECT_TRUE(noBucket.err.contains(QStringLiteral("Den Bucket \"fehlt\" gibt es auf dem Server nicht.")))
      << noBucket.err.toStdString();
  const CliRun noProfile = cli({QStringLiteral("publish"), QStringLiteral("Laden"), QStringLiteral("--s3"), QStringLiteral("CDN")});
  EXPECT_EQ(noProfile.status, 1);
  EXPECT_TRUE(noProfile.err.startsWith(QStringLiteral("Ein S3-Profil \"CDN\" gibt es nicht. Vorhanden: keines")));
  EXPECT_EQ(cli({QStringLiteral("publish"), QStringLiteral("Laden"), QStringLiteral("--s3-bucket"), QStringLiteral("x"),
                 QStringLiteral("--usb"), store.path()})
                .status,
            2) << "a bucket without its endpoint";
}

// A publish run stopped by a signal (Ctrl+C, a logout, a cron timeout)
// among its renames finishes them: no live list names a file that is not
// live. A projects folder given relative to the working folder names the
// same folders on the server; keys never go into an address.
TEST_F(CliTest, PublishFinishesItsRenamesWhenStoppedAndTakesARelativeProjectsFolder) {
  ASSERT_EQ(cli({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("Laden")}).status, 0);
  ASSERT_EQ(cli({QStringLiteral("text"), QStringLiteral("new"), QStringLiteral("Laden"), QStringLiteral("--text"),
                 QStringLiteral("Heute frisch")}).status, 0);
  QTemporaryDir ftpRoot;
  const QString renaming = ftpRoot.filePath(QStringLiteral("renaming"));
  const auto server = LoopbackServer::Ftp(ftpRoot.path(), {QStringLiteral("--slow-rename"), renaming});
  QProcess publish;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
  env.insert(QStringLiteral("QVN_FTP_PASSWORD"), QStringLiteral("geheim"));
  publish.setProcessEnvironment(env);
  publish.setWorkingDirectory(dir.path());
  publish.start(QStringLiteral(QVN_CLI),
                {QStringLiteral("--projects-dir"), QStringLiteral("Quorvan"), QStringLiteral("publish"),
                 QStringLiteral("Laden"), QStringLiteral("--ftp-url"),
                 QStringLiteral("ftp://qvn@127.0.0.1:%1/screens").arg(server->port)});
  QElapsedTimer waited;
  waited.start();
  while (!QFileInfo::exists(renaming) && waited.elapsed() < 60000) QThread::msleep(20);
  ASSERT_TRUE(QFileInfo::exists(renaming)) << publish.readAllStandardError().constData();
  publish.terminate();
  ASSERT_TRUE(publish.waitForFinished(60000));
  EXPECT_EQ(publish.exitStatus(), QProcess::NormalExit) << "the signal does not kill the run";
  QStringList left;
  QDirIterator it(ftpRoot.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) left << QDir(ftpRoot.path()).relativeFilePath(it.next());
  EXPECT_EQ(left.filter(QStringLiteral(".~new~")), QStringList());
  EXPECT_TRUE(left.contains(QStringLiteral("screens/Laden/content/_eventlist.json"))) << left.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(left.contains(QStringLiteral("screens/Laden/basic_frame.html")));

  const CliRun keys = cli({QStringLiteral("publish"), QStringLiteral("Laden"), QStringLiteral("--s3-endpoint"),
                           QStringLiteral("http://KEY:SECRET@127.0.0.1:9"), QStringLiteral("--s3-bucket"),
                           QStringLiteral("b")});
  EXPECT_EQ(keys.status, 2);
  EXPECT_FALSE(keys.out.contains(QStringLiteral("SECRET")));
  EXPECT_TRUE(keys.err.contains(QStringLiteral(
      "Die Schlüssel gehören nicht in die Adresse: setzen Sie AWS_ACCESS_KEY_ID und AWS_SECRET_ACCESS_KEY.")))
      << keys.err.toStdString();
}

TEST_F(CliTest, HelpReadsAsAPersonExpects) {
  const CliRun help = cli({QStringLiteral("--help")});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.contains(QStringLiteral("Aufruf: quorvan-cli [--projects-dir DIR] [--json] [--yes] BEFEHL")));
  for (const char* command : {"projects", "project", "screen", "frames", "frame", "text", "object", "check", "publish"}) {
    const CliRun one = cli({QString::fromLatin1(command), QStringLiteral("--help")});
    EXPECT_EQ(one.status, 0) << command;
    EXPECT_TRUE(one.out.startsWith(QStringLiteral("quorvan-cli ") + QString::fromLatin1(command))) << command;
  }
}

}  // namespace
