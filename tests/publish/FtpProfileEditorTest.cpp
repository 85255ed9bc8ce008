/*
 * Tests the FTP profile editor against a configuration kept in a temporary folder. Each check
 * reads a fresh TConfig from that folder, not the editor's own instance, so a passing test shows
 * that a setter reached the file on disk at once. Scripted prompts feed the answers to name entry,
 * confirmations and file dialogs in the order the editor asks, and record what it showed.
 * Creating, renaming, deleting, backing up and restoring profiles are checked for their effect on
 * the profile list, the selected index and the change callback.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "publish/FtpProfileEditor.h"
#include "support/TestSupport.h"

namespace {

class FtpProfileEditorTest : public testing::Test {
 protected:
  // Members are initialised in declaration order: the folder must exist before the config reads
  // its path, and the config before the editor that keeps it, so these three lines must not be
  // reordered.
  QTemporaryDir configDir;
  TConfig config{configDir.path()};
  TFtpProfileEditor editor{config};
  // Counts OnProfileChanged calls so tests can tell which actions announce a change.
  int changes = 0;

  void SetUp() override {
    // Hooked in SetUp, so every test starts counting from zero.
    editor.OnProfileChanged = [this] { ++changes; };
  }
  // The name is queued before NewProfile because scripted answers are consumed in the order the
  // editor asks for them.
  void addProfile(const QString& name) {
    testPrompts().answerText(name);
    editor.NewProfile();
  }
  // The profile as the configuration file holds it now.
  TFtpProfile stored(int index) const { return TConfig(configDir.path()).GetFtpProfile(index).value(); }
};

// Setters write through at once: "80a" is rejected and the HTTP port stays 80, and switching
// standard ports on resets both ports to 21 and 80.
TEST_F(FtpProfileEditorTest, EditsReachTheConfigurationAtOnce) {
  editor.SetStandardPorts(false);
  editor.SetFtpPortText(QStringLiteral("2121"));
  editor.SetHttpPortText(QStringLiteral("80a"));
  EXPECT_EQ(stored(0).FFtpPort, 2121);
  EXPECT_EQ(stored(0).FHttpPort, 80) << "text that is no number is ignored";
  editor.SetStandardPorts(true);
  EXPECT_EQ(stored(0).FFtpPort, 21);
  EXPECT_EQ(stored(0).FHttpPort, 80);

  editor.SetIdenticalPaths(true);
  editor.SetFtpHost(QStringLiteral("ftp.laden.de"));
  editor.SetFtpRemoteDir(QStringLiteral("web/qvn"));
  EXPECT_EQ(stored(0).FHttpHost, QStringLiteral("ftp.laden.de"));
  EXPECT_EQ(stored(0).FHttpRemoteDir, QStringLiteral("web/qvn"));
  // With identical paths off, the HTTP host keeps the value last copied from the FTP host instead
  // of following the new one.
  editor.SetIdenticalPaths(false);
  editor.SetFtpHost(QStringLiteral("upload.laden.de"));
  EXPECT_EQ(stored(0).FHttpHost, QStringLiteral("ftp.laden.de"));

  editor.SetPassword(QStringLiteral("Geheim 1!"));
  // The stored password differs from the plain text, while the editor still hands back the plain
  // text.
  EXPECT_NE(stored(0).FFtpPwd, QStringLiteral("Geheim 1!"));
  EXPECT_EQ(editor.Password(), QStringLiteral("Geheim 1!"));
  // Mask 0x0077 covers Qt's group and other permission bits, so the config file may be accessible
  // to its owner only.
  EXPECT_EQ(QFile::permissions(config.ConfigFile()) & 0x0077, QFileDevice::Permissions());

  EXPECT_FALSE(stored(0).FFtpRequireTls);
  editor.SetRequireTls(true);
  EXPECT_TRUE(stored(0).FFtpRequireTls);
  const QByteArray file = ReadBytes(config.ConfigFile());
  // Checks the serialised key order: the new TLS key follows ftpSelfSigned and comes before kind.
  EXPECT_TRUE(file.contains("\"ftpSelfSigned\":false,\"ftpRequireTls\":true,\"kind\":0,")) << "new keys come last";
  EXPECT_TRUE(ProfileUpload(stored(0), editor.Password(), QStringLiteral("P"), QStringLiteral("/p")).RequireTls);
}

TEST_F(FtpProfileEditorTest, LinksAndAddresses) {
  editor.SetIdenticalPaths(false);
  editor.SetStandardPorts(false);
  editor.SetFtpHost(QStringLiteral("ftp.laden.de"));
  editor.SetFtpPortText(QStringLiteral("2121"));
  editor.SetFtpRemoteDir(QStringLiteral("qvn"));
  editor.SetHttpHost(QStringLiteral("www.laden.de"));
  editor.SetHttpPortText(QStringLiteral("8080"));
  editor.SetHttpRemoteDir(QStringLiteral("signage"));
  editor.SetCurrentProject(QStringLiteral("Schaufenster"));
  EXPECT_EQ(editor.Links().Ftp, QStringLiteral("ftp://ftp.laden.de:2121/qvn/Schaufenster"));
  EXPECT_EQ(editor.Links().Http, QStringLiteral("http://www.laden.de:8080/signage/Schaufenster"));
  EXPECT_EQ(ProfileHttpPath(editor.Profile()), QStringLiteral("www.laden.de:8080/signage"));
  EXPECT_EQ(ProfileServerAddress(editor.Profile(), QStringLiteral("Schaufenster")),
            QStringLiteral("ftp://ftp.laden.de/qvn/Schaufenster"));
}

TEST_F(FtpProfileEditorTest, NewRenameAndDelete) {
  addProfile(QStringLiteral("Zwei"));
  addProfile(QStringLiteral("Drei"));
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("Neues Profil mit dem Namen \"Drei\" erfolgreich angelegt."));
  testPrompts().clear();
  // The empty answer is rejected with a message and the prompt is shown again; the nullopt answer
  // then cancels without adding a profile.
  testPrompts().answerText(QString());
  testPrompts().answerText(std::nullopt);
  editor.NewProfile();
  EXPECT_EQ(testPrompts().records[0].text, QStringLiteral("Geben Sie einen neuen Profilnamen ein"));
  // Three profiles exist, so the proposed name is numbered 4.
  EXPECT_EQ(testPrompts().records[0].proposal, QStringLiteral("FTP-Profil 4"));
  EXPECT_EQ(testPrompts().messages()[0].text, QStringLiteral("Der Profilname darf nicht leer sein!"));
  // records[1] is the rejection message, and the repeated prompt proposes the current profile's
  // name.
  EXPECT_EQ(testPrompts().records[2].proposal, QStringLiteral("Drei")) << "after an empty name, the current profile's";
  EXPECT_EQ(config.FtpProfileNames(),
            (QStringList{QStringLiteral("FTP-Profil 1"), QStringLiteral("Zwei"), QStringLiteral("Drei")}));
  EXPECT_EQ(editor.CurrentIndex(), 2);
  EXPECT_EQ(config.FtpProfileIdx(), 2);
  // Only the two successful additions fire the callback; the cancelled attempt does not.
  EXPECT_EQ(changes, 2);

  testPrompts().answerText(QStringLiteral("Filiale"));
  editor.Rename();
  EXPECT_EQ(config.FtpProfileNames().last(), QStringLiteral("Filiale"));

  // Profile 0 is deleted while selected, to see which profile takes its place.
  editor.SetFtpProfileIdx(0);
  testPrompts().answerButton(mbYes);
  editor.Delete();
  EXPECT_EQ(editor.Profile().FFtpProfileName, QStringLiteral("Zwei")) << "the former second is selected";
  testPrompts().answerButton(mbYes);
  editor.Delete();
  // No answer is queued: deleting the only remaining profile shows a message instead of a
  // confirmation.
  testPrompts().clear();
  editor.Delete();
  EXPECT_EQ(testPrompts().messages()[0].text,
            QStringLiteral("Sie können das letzte vorhandene Profil nicht löschen. Löschen Sie stattdessen Ihre "
                           "Zugangsdaten in den Eingabefeldern."));
  EXPECT_EQ(config.FtpProfileNames(), QStringList{QStringLiteral("Filiale")});
}

// A backup file contains no plain-text password and is readable by its owner only; restoring it
// appends a profile, even under a duplicate name, with publish-also cleared, and selects it.
TEST_F(FtpProfileEditorTest, ABackupIsReadBackAsASecondProfile) {
  QTemporaryDir backup;
  TFtpProfile ticked = stored(0);
  ticked.FPublishAlso = true;
  // The ticked profile is written through the shared config, not the editor, before the editor
  // selects it.
  config.SetFtpProfile(0, ticked);
  editor.SetFtpProfileIdx(0);
  editor.SetPassword(QStringLiteral("pw"));
  const QString file = backup.filePath(QStringLiteral("QvnExportProfile (FTP-Profil 1).json"));
  // The queued text answers the save dialog with the target file.
  testPrompts().answerText(file);
  editor.Backup(backup.path());
  EXPECT_EQ(QFile::permissions(file) & 0x0077, QFileDevice::Permissions());
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("Das Profil \"FTP-Profil 1\" wurde erfolgreich in der Datei \"%1\" gespeichert").arg(file));
  EXPECT_FALSE(ReadBytes(file).contains("\"pw\""));

  testPrompts().answerText(file);
  editor.Restore(backup.path());
  EXPECT_FALSE(stored(1).FPublishAlso) << "published to only once ticked here";
  // The file dialogs list the saved profiles: their filter is Qt's form.
  for (const auto& record : testPrompts().records)
    if (record.kind == ScriptedPrompts::Kind::SaveFile || record.kind == ScriptedPrompts::Kind::OpenFile)
      EXPECT_EQ(record.text, QStringLiteral("JSON-Datei (*.json)"));
  EXPECT_EQ(config.FtpProfileNames(), (QStringList{QStringLiteral("FTP-Profil 1"), QStringLiteral("FTP-Profil 1")}));
  // Both profiles hold the same stored password, so the round trip through the file keeps it.
  EXPECT_EQ(stored(1).FFtpPwd, stored(0).FFtpPwd);
  EXPECT_EQ(editor.CurrentIndex(), 1);

  // A file that is no profile adds nothing.
  const QString broken = backup.filePath(QStringLiteral("kaputt.json"));
  // Content that is not valid JSON.
  WriteBytes(broken, "{kein json");
  testPrompts().clear();
  testPrompts().answerText(broken);
  editor.Restore(backup.path());
  EXPECT_EQ(config.FtpProfiles().size(), 2);
  // Exactly one message, an error, and no profile is added.
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].type, MsgType::Error);
}

}  // namespace
