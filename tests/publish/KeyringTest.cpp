// The profiles' secrets in the desktop's keyring. The tests "Keyring.*" run
// in a D-Bus session of their own with a GNOME keyring in a throwaway home
// (tests/support/with-keyring.sh); "NoKeyring.*" where none can be reached.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "common/TextCodes.h"
#include "platform/SecretStore.h"
#include "publish/FtpProfileEditor.h"
#include "support/TestSupport.h"

namespace {

// What the keyring itself holds under an item of the program, asked with
// the desktop's own tool.
QString inKeyring(const QString& item) {
  QProcess lookup;
  lookup.start(QStringLiteral("secret-tool"),
               {QStringLiteral("lookup"), QStringLiteral("server"), QStringLiteral("Quorvan"), QStringLiteral("user"), item});
  EXPECT_TRUE(lookup.waitForFinished(10000));
  return QString::fromUtf8(lookup.readAllStandardOutput());
}

// A configuration whose one profile has an FTP password and an S3 key.
class KeyringProfile : public testing::Test {
 protected:
  QTemporaryDir configDir;
  TConfig config{configDir.path()};
  void SetUp() override {
    TFtpProfile profile;
    profile.FFtpPwd = ScramblePwd(QStringLiteral("Geheim 1!"));
    profile.FS3SecretKey = ScramblePwd(QStringLiteral("s3-schlüssel"));
    config.SetFtpProfile(0, profile);
  }
  TFtpProfile stored() const { return TConfig(configDir.path()).GetFtpProfile(0).value(); }
};

class Keyring : public KeyringProfile {};
class NoKeyring : public KeyringProfile {};

TEST(KeyringStore, StoredReadAndRemoved) {
  ASSERT_TRUE(SecretStore::Store(QStringLiteral("probe"), QStringLiteral("eins")));
  EXPECT_EQ(inKeyring(QStringLiteral("probe")), QStringLiteral("eins"));
  EXPECT_EQ(SecretStore::Read(QStringLiteral("probe")), QStringLiteral("eins"));
  ASSERT_TRUE(SecretStore::Remove(QStringLiteral("probe")));
  EXPECT_EQ(SecretStore::Read(QStringLiteral("probe")), QString()) << "an item not there is an empty secret";
  EXPECT_TRUE(SecretStore::Remove(QStringLiteral("probe")));
}

// Moved into the keyring, the secrets leave the configuration file; a
// password typed then goes to the keyring when the typing ends, a run reads
// it from there, and moved back the configuration has it scrambled again
// and the keyring forgets it.
TEST_F(Keyring, SecretsMoveIntoTheKeyringAndBack) {
  TFtpProfileEditor editor(config);
  ASSERT_TRUE(editor.SetUseKeyring(true));
  const TFtpProfile moved = stored();
  ASSERT_FALSE(moved.FKeyringItem.isEmpty());
  EXPECT_EQ(moved.FFtpPwd, QString());
  EXPECT_EQ(moved.FS3SecretKey, QString());
  EXPECT_FALSE(ReadBytes(config.ConfigFile()).contains(ScramblePwd(QStringLiteral("Geheim 1!")).toUtf8()));
  EXPECT_EQ(inKeyring(moved.FKeyringItem + QStringLiteral("/ftp")), QStringLiteral("Geheim 1!"));
  EXPECT_EQ(inKeyring(moved.FKeyringItem + QStringLiteral("/s3")), QStringLiteral("s3-schlüssel"));
  EXPECT_EQ(editor.Password(), QStringLiteral("Geheim 1!"));

  editor.SetPassword(QStringLiteral("neu"));
  editor.SetPassword(QStringLiteral("neu 2"));
  editor.PasswordEditingFinished();
  EXPECT_EQ(ProfileSecret(stored()), QStringLiteral("neu 2"));
  EXPECT_EQ(TFtpProfileEditor(config).Password(), QStringLiteral("neu 2"));
  editor.SetKind(TFtpProfile::KindS3);
  EXPECT_EQ(editor.Password(), QStringLiteral("s3-schlüssel"));
  editor.SetKind(TFtpProfile::KindFtp);

  ASSERT_TRUE(editor.SetUseKeyring(false));
  EXPECT_EQ(stored().FKeyringItem, QString());
  EXPECT_EQ(ScramblePwd(stored().FFtpPwd), QStringLiteral("neu 2"));
  EXPECT_EQ(ScramblePwd(stored().FS3SecretKey), QStringLiteral("s3-schlüssel"));
  EXPECT_EQ(inKeyring(moved.FKeyringItem + QStringLiteral("/ftp")), QString());
  EXPECT_TRUE(testPrompts().messages().isEmpty());
}

// A password typed for a profile goes into the keyring when the typing
// ends, the one already stored with it; a profile the user keeps out of
// the keyring keeps its typed password in the configuration.
TEST_F(Keyring, ATypedPasswordGoesIntoTheKeyringUnlessTheUserKeepsItHere) {
  TFtpProfileEditor editor(config);
  editor.SetPassword(QStringLiteral("neu"));
  EXPECT_FALSE(editor.UsesKeyring()) << "not while the user types";
  editor.PasswordEditingFinished();
  ASSERT_TRUE(editor.UsesKeyring());
  EXPECT_EQ(stored().FFtpPwd, QString());
  EXPECT_EQ(inKeyring(stored().FKeyringItem + QStringLiteral("/ftp")), QStringLiteral("neu"));
  EXPECT_EQ(inKeyring(stored().FKeyringItem + QStringLiteral("/s3")), QStringLiteral("s3-schlüssel"));

  ASSERT_TRUE(editor.SetUseKeyring(false));
  editor.SetPassword(QStringLiteral("hier"));
  editor.PasswordEditingFinished();
  EXPECT_FALSE(editor.UsesKeyring());
  EXPECT_EQ(ScramblePwd(stored().FFtpPwd), QStringLiteral("hier"));
  EXPECT_TRUE(stored().FKeepSecretHere);
  EXPECT_TRUE(testPrompts().messages().isEmpty());
}

// A backup holds the secrets itself, for a computer without this keyring;
// a deleted profile takes its items out of the keyring.
TEST_F(Keyring, ABackupHoldsTheSecretsAndADeletedProfileLeavesNoItem) {
  TFtpProfileEditor editor(config);
  ASSERT_TRUE(editor.SetUseKeyring(true));
  const QString item = stored().FKeyringItem;
  QTemporaryDir backups;
  testPrompts().answerText(backups.filePath(QStringLiteral("profil.json")));
  editor.Backup(backups.path());
  testPrompts().answerText(backups.filePath(QStringLiteral("profil.json")));
  editor.Restore(backups.path());
  const TFtpProfile restored = TConfig(configDir.path()).GetFtpProfile(1).value();
  EXPECT_EQ(restored.FKeyringItem, QString());
  EXPECT_EQ(ScramblePwd(restored.FFtpPwd), QStringLiteral("Geheim 1!"));

  editor.SetFtpProfileIdx(0);
  testPrompts().answerButton(mbYes);
  editor.Delete();
  EXPECT_EQ(inKeyring(item + QStringLiteral("/ftp")), QString());
}

// Without a keyring the secrets stay in the configuration: a typed
// password quietly, a move the user asked for with the reason.
TEST_F(NoKeyring, SecretsStayInTheConfigurationAndTheUserIsTold) {
  TFtpProfileEditor editor(config);
  editor.SetPassword(QStringLiteral("Geheim 1!"));
  editor.PasswordEditingFinished();
  EXPECT_TRUE(testPrompts().messages().isEmpty());
  EXPECT_FALSE(editor.SetUseKeyring(true));
  EXPECT_EQ(stored().FKeyringItem, QString());
  EXPECT_EQ(ScramblePwd(stored().FFtpPwd), QStringLiteral("Geheim 1!"));
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Schlüsselbund"));
  EXPECT_TRUE(testPrompts().messages()[0].text.startsWith(
      QStringLiteral("Der Schlüsselbund des Desktops ist nicht erreichbar: ")));
}

// A profile whose keyring cannot be reached (a cron job) fails its run with
// the reason, instead of logging in without a password.
TEST_F(NoKeyring, ARunOfAKeyringProfileSaysWhyItCannotLogIn) {
  TFtpProfile profile = stored();
  profile.FKeyringItem = QStringLiteral("anderswo");
  QString error;
  EXPECT_EQ(ProfileSecret(profile, &error), std::nullopt);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(KeyringUnreachableText(profile, error)
                  .startsWith(QStringLiteral("Das Kennwort des Profils \"FTP-Profil 1\" liegt im Schlüsselbund")));
}

// A wait ended by anything but the keyring's answer (the program quitting)
// counts as a failure, so no secret is taken for stored. Last of the file:
// after the program's end no event loop of this process runs again.
TEST(KeyringWait, EndedByTheProgramQuittingItStoresNothing) {
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QString error;
  EXPECT_FALSE(SecretStore::Store(QStringLiteral("probe"), QStringLiteral("zwei"), &error));
  EXPECT_EQ(error, QStringLiteral("Der Schlüsselbund hat nicht geantwortet."));
}

}  // namespace
