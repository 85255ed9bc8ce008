/*
 * Checks export of the open project to a USB stick that Linux reports through a fake sysfs tree
 * and mount table inside a temporary folder. The fixture builds a removable block device "sdb"
 * linked from `sys/block`, lists one vfat partition for each mount folder, and hands these paths
 * to `ExportToUsb` as `UsbSystemRoots`. Questions and messages go through scripted prompts whose
 * answers are queued in the order the export asks. The tests cover confirming and replacing an
 * export, choosing among sticks from a worker thread, no stick, a folder offered instead,
 * cancelling, a full stick, links on the stick, too little room for two copies, and a failed
 * export that leaves the earlier one unchanged.
 */
#include "publish/UsbExport.h"

#include "common/AppContext.h"
#include "config/ConfigManager.h"
#include "model/FileListManager.h"
#include "model/ProjectDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

// The open project exported to a stick that a fake /sys and /proc/mounts
// show mounted in a temporary folder.
class UsbExportTest : public ProjectFixture {
 protected:
  // Puts one medium into the project and sets the global config, which `TearDown` clears again
  // before the config is destroyed.
  void SetUp() override {
    ProjectFixture::SetUp();
    WriteBytes(media(QStringLiteral("bild.png")), "png");
    config = std::make_unique<TConfig>(configDir.path());
    appContext().Config = config.get();
  }
  void TearDown() override {
    appContext().Config = nullptr;
    ProjectFixture::TearDown();
  }
  // A USB stick with the given partitions mounted below the fake root.
  UsbSystemRoots sticks(const QStringList& mounts) {
    // The device folder sits below a USB path with a `removable` file holding "1". `sys/block/sdb`
    // is a link to it, as on a real system.
    const QString root = fake.path();
    const QString device = root + QStringLiteral("/sys/devices/pci0000:00/usb2/2-1/host6/sdb");
    QDir().mkpath(device);
    WriteBytes(device + QStringLiteral("/removable"), "1\n");
    QDir().mkpath(root + QStringLiteral("/sys/block"));
    QFile::link(device, root + QStringLiteral("/sys/block/sdb"));
    QByteArray table;
    for (qsizetype i = 0; i < mounts.size(); ++i) {
      QDir().mkpath(mounts[i]);
      // Partition numbers follow the order of `mounts`. Example: {a, b} gives "/dev/sdb1 a" and
      // "/dev/sdb2 b". An empty list writes an empty table, which means no stick.
      table += "/dev/sdb" + QByteArray::number(i + 1) + ' ' + mounts[i].toUtf8() + " vfat rw 0 0\n";
    }
    WriteBytes(root + QStringLiteral("/mounts"), table);
    // The by-label folder is named but never created here.
    return {root + QStringLiteral("/sys/block"), root + QStringLiteral("/mounts"), root + QStringLiteral("/by-label")};
  }
  TUsbExport run(const UsbSystemRoots& roots) const {
    // The progress callbacks discard everything, because these tests read only prompts and files.
    return {[] { return &Screen().Document(); }, QStringLiteral("P"), dir.path(), true, roots, {[](const QString&) {}, [](int) {}, [](int) {}, [] {}}};
  }

  QTemporaryDir fake;
  QTemporaryDir configDir;
  std::unique_ptr<TConfig> config;
};

TEST_F(UsbExportTest, TheProjectGoesIntoItsFolderOnTheConfirmedStick) {
  const QString stick = fake.filePath(QStringLiteral("stick"));
  WriteBytes(media(QStringLiteral("aud1.prop.IOrDWQ")), "half");  // what a killed save leaves
  // Answers the confirmation question. The final message is the second of the two that are
  // checked.
  testPrompts().answerButton(mbOk);
  EXPECT_EQ(ExportToUsb(run(sticks({stick}))), TXportResult::xrOk);
  EXPECT_EQ(ReadBytes(stick + QStringLiteral("/P/media/bild.png")), "png");
  // The leftover of an interrupted save stays on the computer and is not copied.
  EXPECT_FALSE(QFile::exists(stick + QStringLiteral("/P/media/aud1.prop.IOrDWQ")));
  EXPECT_TRUE(QFile::exists(stick + QStringLiteral("/P/content/_framelist.json")));
  const auto messages = testPrompts().messages();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(messages[0].title, QStringLiteral("Export auf USB-Stick"));
  EXPECT_EQ(messages[0].text, QStringLiteral("Soll Ihr Quorvan-Projekt auf USB Device (%1) gespeichert werden?").arg(stick));
  // The final message shows the path the player uses, with the project folder under
  // "/USB-Memory-Stick".
  EXPECT_TRUE(messages[1].text.endsWith(QStringLiteral("lautet in Ihrem Fall: \r\r/USB-Memory-Stick/P")));
  EXPECT_EQ(Doc().Files().GetLastSrv(), QStringLiteral("USB-Memory"));

  // Again: the earlier export is replaced after asking.
  WriteBytes(stick + QStringLiteral("/P/media/alt.png"), "alt");
  testPrompts().clear();
  testPrompts().answerButton(mbOk);
  // A second export asks twice: mbOk confirms the stick and mbYes allows replacing the earlier
  // export. A stale file there then disappears.
  testPrompts().answerButton(mbYes);
  EXPECT_EQ(ExportToUsb(run(sticks({stick}))), TXportResult::xrOk);
  EXPECT_FALSE(QFile::exists(stick + QStringLiteral("/P/media/alt.png")));
  EXPECT_TRUE(QFile::exists(stick + QStringLiteral("/P/media/bild.png")));
}

// With several sticks the choice is a dialog: asked on the user-interface
// thread while the export runs on a worker.
TEST_F(UsbExportTest, TheStickIsChosenOnTheUserInterfaceThread) {
  const QString a = fake.filePath(QStringLiteral("a")), b = fake.filePath(QStringLiteral("b"));
  // Index 1 picks the second stick "b" from the combo.
  testPrompts().answerIndex(1);
  const TUsbExport export_ = run(sticks({a, b}));
  TXportResult result = TXportResult::xrUnknown;
  QThread* worker = QThread::create([&] { result = ExportToUsb(export_); });
  worker->start();
  while (!worker->isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  delete worker;
  EXPECT_EQ(result, TXportResult::xrOk);
  EXPECT_TRUE(QFile::exists(b + QStringLiteral("/P/media/bild.png")));
  ASSERT_FALSE(testPrompts().records.isEmpty());
  EXPECT_EQ(testPrompts().records[0].kind, ScriptedPrompts::Kind::InputCombo);
  // Every prompt, not only the choice, has to have been shown on the user-interface thread.
  for (const auto& record : testPrompts().records) EXPECT_TRUE(record.onUiThread) << record.title.toStdString();
}

TEST_F(UsbExportTest, NoStickOrACancelIsTold) {
  // An empty mount table ends with `xrNoStick` and a message.
  EXPECT_EQ(ExportToUsb(run(sticks({}))), TXportResult::xrNoStick);
  EXPECT_EQ(testPrompts().messages().last().text, QStringLiteral("Kein USB-Speicher angeschlossen!"));
  // The desktop offers a folder instead, which takes the project as a
  // stick would.
  const QString card = fake.filePath(QStringLiteral("karte"));
  QDir().mkpath(card);
  // mbYes accepts the offer of a folder, and the queued text is the folder path returned by the
  // folder dialog.
  testPrompts().answerButton(mbYes);
  testPrompts().answerText(card);
  TUsbExport offering = run(sticks({}));
  offering.OfferFolder = true;
  EXPECT_EQ(ExportToUsb(offering), TXportResult::xrOk);
  EXPECT_TRUE(QFile::exists(card + QStringLiteral("/P/media/bild.png")));
  const auto asked = std::find_if(testPrompts().records.cbegin(), testPrompts().records.cend(),
                                  [](const auto& record) { return record.kind == ScriptedPrompts::Kind::SelectFolder; });
  ASSERT_NE(asked, testPrompts().records.cend());
  EXPECT_EQ(asked->title, QStringLiteral("Ordner wählen ..."));
  // An empty answer to the stick choice counts as a cancel. Nothing is written to either stick.
  testPrompts().answerIndex(std::nullopt);
  EXPECT_EQ(ExportToUsb(run(sticks({fake.filePath(QStringLiteral("a")), fake.filePath(QStringLiteral("b"))}))),
            TXportResult::xrCancel);
  EXPECT_EQ(testPrompts().messages().last().text, QStringLiteral("Operation vom Benutzer abgebrochen"));
  EXPECT_FALSE(QFile::exists(fake.filePath(QStringLiteral("a/P"))));
}

TEST_F(UsbExportTest, AFullStickIsNotReportedAsSuccess) {
  const QString stick = fake.filePath(QStringLiteral("stick"));
  WriteBytes(media(QStringLiteral("gross.mp4")), QByteArray(2 * 1024 * 1024, 'v'));
  testPrompts().answerButton(mbOk);
  {
    // The limit of 1 MiB holds only inside this scope, so the 2 MiB file cannot be written whole.
    // The export must report a transfer error instead of success.
    FileSizeLimit limit(1024 * 1024);
    EXPECT_EQ(ExportToUsb(run(sticks({stick}))), TXportResult::xrTranErr);
  }
  EXPECT_TRUE(testPrompts().messages().last().text.startsWith(QStringLiteral("Das Projekt konnte nicht vollständig")));
}

// Links on the stick lead nowhere: one where the export stages its copy is
// removed as a link, and a project folder that is a link is refused.
TEST_F(UsbExportTest, LinksOnTheStickAreNeverFollowed) {
  const QString stick = fake.filePath(QStringLiteral("stick"));
  QTemporaryDir victim;
  WriteBytes(victim.filePath(QStringLiteral("wertvoll.txt")), "bleibt");
  QDir().mkpath(stick + QStringLiteral("/P"));
  // The link sits where the export stages its new copy, `P/.quorvan-neu`. The export must remove
  // the link itself, not follow it into the other folder.
  ASSERT_TRUE(QFile::link(victim.path(), stick + QStringLiteral("/P/.quorvan-neu")));
  testPrompts().answerButton(mbOk);
  EXPECT_EQ(ExportToUsb(run(sticks({stick}))), TXportResult::xrOk);
  EXPECT_EQ(ReadBytes(victim.filePath(QStringLiteral("wertvoll.txt"))), "bleibt");
  EXPECT_EQ(ReadBytes(stick + QStringLiteral("/P/media/bild.png")), "png");

  ASSERT_TRUE(QDir(stick + QStringLiteral("/P")).removeRecursively());
  // Now the project folder is itself a link. The export refuses before it writes anything, and the
  // linked folder still holds only its one file.
  ASSERT_TRUE(QFile::link(victim.path(), stick + QStringLiteral("/P")));
  testPrompts().clear();
  testPrompts().answerButton(mbOk);
  EXPECT_EQ(ExportToUsb(run(sticks({stick}))), TXportResult::xrTranErr);
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("Auf dem USB-Stick \"%1\" ist \"P\" eine Verknüpfung und kein Ordner. Es wurde nichts exportiert.")
                .arg(stick));
  EXPECT_EQ(QDir(victim.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("wertvoll.txt")});
}

// The earlier export stays whole and unmixed when the next one does not fit.
// A stick that holds one export has no room for the copy beside it: once
// the user agreed to the old files going, they go first, and it is said.
TEST_F(UsbExportTest, AStickWithoutRoomForTwoCopiesLosesTheOldExportFirstWhenAllowed) {
  const QString stick = fake.filePath(QStringLiteral("stick"));
  testPrompts().answerButton(mbOk);
  ASSERT_EQ(ExportToUsb(run(sticks({stick}))), TXportResult::xrOk);
  WriteBytes(stick + QStringLiteral("/P/media/alt.png"), "alt");
  WriteBytes(media(QStringLiteral("bild.png")), "png 2");
  UsbSystemRoots full = sticks({stick});
  // The stick reports only 1000 bytes free, so a second copy beside the first cannot fit.
  full.FreeBytes = [](const QString&) { return qint64(1000); };
  testPrompts().clear();
  testPrompts().answerButton(mbOk);
  // mbYes allows the old files to go. They are then deleted before copying, and the new medium
  // arrives.
  testPrompts().answerButton(mbYes);
  EXPECT_EQ(ExportToUsb(run(full)), TXportResult::xrOk);
  EXPECT_FALSE(QFile::exists(stick + QStringLiteral("/P/media/alt.png")));
  EXPECT_EQ(ReadBytes(stick + QStringLiteral("/P/media/bild.png")), "png 2");
  const auto messages = testPrompts().messages();
  // Four messages: the confirmation, the replace question, the notice below and the final message.
  // The notice is the third.
  ASSERT_EQ(messages.size(), 4);
  EXPECT_EQ(messages[2].text, QStringLiteral("Auf dem USB-Stick \"%1\" war kein Platz für eine zweite Kopie des Projekts. "
                                             "Die bisherigen Dateien wurden deshalb vor dem Kopieren gelöscht.")
                                  .arg(stick));
}

TEST_F(UsbExportTest, AnExportThatDoesNotFitLeavesTheEarlierOneAsItWas) {
  const QString stick = fake.filePath(QStringLiteral("stick"));
  testPrompts().answerButton(mbOk);
  ASSERT_EQ(ExportToUsb(run(sticks({stick}))), TXportResult::xrOk);
  const QStringList earlier = QDir(stick + QStringLiteral("/P/media")).entryList(QDir::Files);
  WriteBytes(media(QStringLiteral("bild.png")), "png 2");
  // The new 2 MiB file is larger than the 1 MiB limit below, so this export fails part way.
  WriteBytes(media(QStringLiteral("gross.mp4")), QByteArray(2 * 1024 * 1024, 'v'));
  testPrompts().answerButton(mbOk);
  testPrompts().answerButton(mbYes);
  {
    FileSizeLimit limit(1024 * 1024);
    EXPECT_EQ(ExportToUsb(run(sticks({stick}))), TXportResult::xrTranErr);
  }
  // The stick keeps the earlier export's content and file list, not a mix of old and new files.
  EXPECT_EQ(ReadBytes(stick + QStringLiteral("/P/media/bild.png")), "png");
  EXPECT_EQ(QDir(stick + QStringLiteral("/P/media")).entryList(QDir::Files), earlier);
  // The stick's project folder, hidden entries included, holds exactly what the project folder
  // holds, and the stick root holds only "P". So no staging folder or other trace of the failed
  // export is left.
  EXPECT_EQ(QDir(stick + QStringLiteral("/P")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QDir(dir.filePath(QStringLiteral("P"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  EXPECT_TRUE(QDir(stick).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) == QStringList{QStringLiteral("P")});
}

}  // namespace
