/*
 * Keeps the configuration's current FTP or S3 profile editable in place: every setter changes
 * FProfile and writes it back through save() at once, and the profile operations ask the user
 * through prompts() and report the outcome. A profile keeps its secrets either scrambled in its
 * own fields or, when FKeyringItem is set, as two keyring items named from it, one per kind;
 * MoveIntoKeyring, SetUseKeyring and withSecretsInside move them between the two places so the
 * configuration file always says where they are. A typed keyring password waits in FSecret,
 * flagged by FSecretEdited, until PasswordEditingFinished stores it, so switching profile or kind
 * calls that first. The free functions turn a profile into links, addresses and upload
 * descriptions for the publish code.
 */
#include "publish/FtpProfileEditor.h"

#include <QDir>
#include <QUuid>

#include "common/JsonHelper.h"
#include "common/TextCodes.h"
#include "platform/SecretStore.h"
#include "platform/UserPrompts.h"

namespace {

// Backup files hold the profile's scrambled secrets, so they are written readable and writable by
// the owner alone.
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QString fileFilter = QStringLiteral("JSON-Datei (*.json)");
const QString keyringTitle = QStringLiteral("Schlüsselbund");
// Both kinds are walked whenever secrets move, so the FTP password and the S3 secret key travel
// together even though a profile uses only one kind at a time.
constexpr int kinds[] = {TFtpProfile::KindFtp, TFtpProfile::KindS3};

// In the keyring each kind's secret is an item of its own.
QString keyringItem(const TFtpProfile& profile, int kind) {
  // Example: a profile with FKeyringItem "abc" keeps its FTP password under "abc/ftp" and its S3
  // secret key under "abc/s3"; any kind other than KindS3 maps to the FTP item.
  return profile.FKeyringItem + (kind == TFtpProfile::KindS3 ? QStringLiteral("/s3") : QStringLiteral("/ftp"));
}

// The field holding the kind's secret in scrambled form: FS3SecretKey for S3, FFtpPwd for every
// other kind. This overload returns a writable reference so callers can assign through it.
QString& scrambledSecret(TFtpProfile& profile, int kind) {
  return kind == TFtpProfile::KindS3 ? profile.FS3SecretKey : profile.FFtpPwd;
}

const QString& scrambledSecret(const TFtpProfile& profile, int kind) {
  return kind == TFtpProfile::KindS3 ? profile.FS3SecretKey : profile.FFtpPwd;
}

// The profile with its secrets back in its own fields, scrambled.
std::optional<TFtpProfile> withSecretsInside(TFtpProfile profile, QString* error) {
  // A profile without a keyring item already holds its secrets inside and comes back unchanged.
  if (profile.FKeyringItem.isEmpty()) return profile;
  for (const int kind : kinds) {
    const std::optional<QString> secret = SecretStore::Read(keyringItem(profile, kind), error);
    // One unreadable item fails the whole copy, so the caller never gets a profile with one secret
    // missing.
    if (!secret) return std::nullopt;
    scrambledSecret(profile, kind) = ScramblePwd(*secret);
  }
  // An empty item name is exactly what UsesKeyring tests, so the copy now counts as keeping its
  // secrets inside.
  profile.FKeyringItem.clear();
  return profile;
}

// Appends "/part" only for a non-empty part, so an empty remote folder or project adds no doubled
// or trailing slash.
QString withPart(QString address, const QString& part) {
  if (!part.isEmpty()) address += QLatin1Char('/') + part;
  return address;
}

// Asks for a profile name until one is given; nothing on cancel.
// After an empty name the current profile's name is offered.
std::optional<QString> askName(const QString& title, const QString& proposal, const QString& current) {
  // The first prompt offers `proposal`; after an empty answer the error is shown and the loop asks
  // again, now offering `current`.
  QString text = proposal;
  for (;;) {
    const std::optional<QString> name =
        prompts().inputString(title, QStringLiteral("Geben Sie einen neuen Profilnamen ein"), text);
    if (!name) return std::nullopt;
    if (!name->isEmpty()) return name;
    prompts().message(MsgType::Error, title, QStringLiteral("Der Profilname darf nicht leer sein!"));
    text = current;
  }
}

}  // namespace

TProfileLinks ProfileLinks(const TFtpProfile& profile, const QString& project) {
  if (profile.FKind == TFtpProfile::KindS3) {
    const TS3Upload upload = ProfileS3Upload(profile, QString(), project, QString());
    return {S3ServerAddress(upload), S3PlayerAddress(upload)};
  }
  TProfileLinks links{QStringLiteral("ftp://") + profile.FFtpHost, QStringLiteral("http://") + profile.FHttpHost};
  if (!profile.FFtpPortStd) {
    links.Ftp += QLatin1Char(':') + QString::number(profile.FFtpPort);
    links.Http += QLatin1Char(':') + QString::number(profile.FHttpPort);
  }
  links.Ftp = withPart(links.Ftp, profile.FFtpRemoteDir);
  links.Http = withPart(links.Http, profile.FHttpRemoteDir);
  if (profile.FUseProjectDir) {
    links.Ftp = withPart(links.Ftp, project);
    links.Http = withPart(links.Http, project);
  }
  return links;
}

// Unlike ProfileLinks this adds no scheme and no project and always puts "/" before the remote
// folder, so an empty folder ends the path in "/". The HTTP port is added or not by the FTP
// standard-ports flag.
QString ProfileHttpPath(const TFtpProfile& profile) {
  QString path = profile.FHttpHost;
  if (!profile.FFtpPortStd) path += QLatin1Char(':') + QString::number(profile.FHttpPort);
  return path + QLatin1Char('/') + profile.FHttpRemoteDir;
}

// Unlike ProfileLinks this never carries a port: the file list names the FTP server by host,
// remote folder and project only.
QString ProfileServerAddress(const TFtpProfile& profile, const QString& project) {
  if (profile.FKind == TFtpProfile::KindS3) return S3ServerAddress(ProfileS3Upload(profile, QString(), project, QString()));
  QString address = withPart(QStringLiteral("ftp://") + profile.FFtpHost, profile.FFtpRemoteDir);
  return profile.FUseProjectDir ? withPart(address, project) : address;
}

// Selecting the stored index loads FProfile at once and makes sure at least one profile exists.
TFtpProfileEditor::TFtpProfileEditor(TConfig& config) : FConfig(config) { SetFtpProfileIdx(config.FtpProfileIdx()); }

void TFtpProfileEditor::SetFtpProfileIdx(int index) {
  // A password still being typed belongs to the profile being left, so it is stored before
  // FProfile is replaced.
  PasswordEditingFinished();
  const int count = int(FConfig.FtpProfiles().size());
  // An empty configuration gets a default profile, so index 0 always has a profile to edit.
  if (count == 0) FConfig.SetFtpProfile(0, TFtpProfile());
  // The index is clamped into range using the count taken before any default was added, e.g. index
  // 5 with 3 profiles selects 2, and with none selects 0.
  FCurrentIndex = std::clamp(index, 0, std::max(count, 1) - 1);
  FConfig.SetFtpProfileIdx(FCurrentIndex);
  FProfile = FConfig.GetFtpProfile(FCurrentIndex).value_or(TFtpProfile());
  // The editor always works with the project folder switched on, whatever the stored profile said.
  FProfile.FUseProjectDir = true;
  // A cached keyring secret belonged to the profile just left.
  ForgetSecret();
}

void TFtpProfileEditor::ForgetSecret() {
  FSecretEdited = false;
  FSecret.reset();
}

bool TFtpProfileEditor::S3() const { return FProfile.FKind == TFtpProfile::KindS3; }

// The keyring is asked when the password is first shown, not when the
// program starts: a locked keyring asks the user only then.
QString TFtpProfileEditor::Password() const {
  // Secrets kept in the configuration are unscrambled on every call; only keyring secrets are
  // cached in FSecret.
  if (!UsesKeyring()) return ProfileSecret(FProfile).value_or(QString());
  if (!FSecret) {
    QString error;
    FSecret = ProfileSecret(FProfile, &error);
    // A failed read is reported once and cached as empty, so later calls do not ask the keyring
    // again until ForgetSecret clears the cache.
    if (!FSecret) {
      prompts().message(MsgType::Error, keyringTitle, KeyringUnreachableText(FProfile, error));
      FSecret = QString();
    }
  }
  return *FSecret;
}

QString TFtpProfileEditor::User() const { return S3() ? FProfile.FS3AccessKey : FProfile.FFtpUser; }

bool TFtpProfileEditor::save() { return FConfig.SetFtpProfile(FCurrentIndex, FProfile); }

void TFtpProfileEditor::changed() {
  if (OnProfileChanged) OnProfileChanged();
}

void TFtpProfileEditor::SetUser(const QString& user) {
  (S3() ? FProfile.FS3AccessKey : FProfile.FFtpUser) = user;
  save();
}

void TFtpProfileEditor::SetPassword(const QString& plain) {
  FSecretEdited = true;
  // For a keyring profile the typed text only waits in FSecret; PasswordEditingFinished writes it,
  // so the keyring is not written on every call.
  if (UsesKeyring()) {
    FSecret = plain;
    return;
  }
  // Otherwise the scrambled secret is saved at once; FSecretEdited stays set so the end of typing
  // can still move it into the keyring.
  scrambledSecret(FProfile, FProfile.FKind) = ScramblePwd(plain);
  save();
}

// The user's password is saved when the typing ends: into the keyring that
// keeps the profile's secrets, or, typed for a profile whose secrets are
// still here, moved into the desktop's keyring where one answers (the
// configuration keeps it where none does, or where the user wants it).
void TFtpProfileEditor::PasswordEditingFinished() {
  if (!FSecretEdited) return;
  // Cleared before any work, so a failure below does not make the next call try again.
  FSecretEdited = false;
  QString error;
  if (!UsesKeyring()) {
    // On failure MoveIntoKeyring leaves the profile as it was, so the secret stays in the
    // configuration where SetPassword already saved it; the error text is not shown here.
    if (!FProfile.FKeepSecretHere) MoveIntoKeyring(&error);
    return;
  }
  // An FSecret holding nothing is stored as an empty password.
  if (!SecretStore::Store(keyringItem(FProfile, FProfile.FKind), FSecret.value_or(QString()), &error))
    prompts().message(MsgType::Error, keyringTitle,
                      QStringLiteral("Das Kennwort konnte nicht im Schlüsselbund gespeichert werden: %1").arg(error));
}

// The configuration forgets the secrets only once the keyring has them, and
// the keyring gives its items up again when the configuration could not be
// written: the secrets always stand where the file on disk says.
bool TFtpProfileEditor::MoveIntoKeyring(QString* error) {
  // `before` is what editor and configuration return to if the configuration cannot be written.
  const TFtpProfile before = FProfile;
  TFtpProfile moved = FProfile;
  // A fresh random name for each move, so items of another profile or an earlier move are never
  // overwritten.
  moved.FKeyringItem = QUuid::createUuid().toString(QUuid::WithoutBraces);
  const auto removeItems = [&moved] {
    for (const int kind : kinds) SecretStore::Remove(keyringItem(moved, kind));
  };
  for (const int kind : kinds) {
    // ScramblePwd applied to the scrambled field yields the plain secret, the same step
    // ProfileSecret uses; both kinds are stored, the one not in use too.
    if (!SecretStore::Store(keyringItem(moved, kind), ScramblePwd(scrambledSecret(moved, kind)), error)) {
      // A store that fails part-way removes every item of this move, so no keyring entry is left
      // behind.
      removeItems();
      return false;
    }
    // Cleared in the copy only, so FProfile keeps its secrets until every item is in the keyring.
    scrambledSecret(moved, kind).clear();
  }
  FProfile = moved;
  if (!save()) {
    // Editor and configuration both get the old profile back before the items go, so the secrets
    // stay where the file on disk says.
    FProfile = before;
    FConfig.SetFtpProfile(FCurrentIndex, before);
    removeItems();
    if (error) *error = QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.");
    return false;
  }
  // The cache may hold a secret typed before the move; it is read from the keyring when next
  // shown.
  ForgetSecret();
  return true;
}

bool TFtpProfileEditor::SetUseKeyring(bool use) {
  // A typed keyring password is still stored below; one typed for a configuration profile is
  // already saved there and must not be moved into the keyring by PasswordEditingFinished.
  FSecretEdited = FSecretEdited && UsesKeyring();
  PasswordEditingFinished();
  // The user's choice is saved first, so it holds even when moving the secrets fails below.
  FProfile.FKeepSecretHere = !use;
  save();
  // Nothing to move when the secrets already are where the user wants them.
  if (use == UsesKeyring()) return true;
  QString error;
  if (use) {
    if (MoveIntoKeyring(&error)) return true;
    prompts().message(MsgType::Error, keyringTitle,
                      QStringLiteral("Der Schlüsselbund des Desktops ist nicht erreichbar: %1").arg(error));
    return false;
  }
  // The keyring is read before anything changes, so an unreachable keyring leaves the profile
  // untouched.
  const std::optional<TFtpProfile> inside = withSecretsInside(FProfile, &error);
  if (!inside) {
    prompts().message(MsgType::Error, keyringTitle, KeyringUnreachableText(FProfile, error));
    return false;
  }
  const TFtpProfile before = FProfile;
  FProfile = *inside;
  // The keyring gives its items up only once the configuration has the secrets.
  if (!save()) {
    FProfile = before;
    FConfig.SetFtpProfile(FCurrentIndex, before);
    return false;
  }
  // Items are removed only after a successful save; their removal results are not checked since
  // the configuration now holds the secrets.
  for (const int kind : kinds) SecretStore::Remove(keyringItem(before, kind));
  ForgetSecret();
  return true;
}

void TFtpProfileEditor::SetKind(int kind) {
  PasswordEditingFinished();
  // Any value other than KindS3 is stored as FTP.
  FProfile.FKind = kind == TFtpProfile::KindS3 ? TFtpProfile::KindS3 : TFtpProfile::KindFtp;
  save();
  // The cached secret belonged to the previous kind's keyring item.
  ForgetSecret();
}

void TFtpProfileEditor::SetPublishAlso(int index, bool also) {
  // Works on any profile through the configuration; FProfile is updated too when it is the edited
  // one, so its next save() does not write the old flag back.
  std::optional<TFtpProfile> profile = FConfig.GetFtpProfile(index);
  if (!profile) return;
  profile->FPublishAlso = also;
  FConfig.SetFtpProfile(index, *profile);
  if (index == FCurrentIndex) FProfile.FPublishAlso = also;
}

void TFtpProfileEditor::EditS3(const std::function<void(TFtpProfile&)>& change) {
  // The callback may change any field; the whole profile is saved after it.
  change(FProfile);
  save();
}

void TFtpProfileEditor::SetPasswordHidden(bool hidden) { FConfig.SetFtpPwdHide(hidden); }

void TFtpProfileEditor::SetFtpHost(const QString& host) {
  FProfile.FFtpHost = host;
  // With FFtpDiff set the HTTP host follows the FTP host, as SetIdenticalPaths sets up.
  if (FProfile.FFtpDiff) FProfile.FHttpHost = host;
  save();
}

void TFtpProfileEditor::SetFtpRemoteDir(const QString& dir) {
  FProfile.FFtpRemoteDir = dir;
  // Same rule for the remote folder: with FFtpDiff set the HTTP folder follows.
  if (FProfile.FFtpDiff) FProfile.FHttpRemoteDir = dir;
  save();
}

void TFtpProfileEditor::SetFtpPortText(const QString& port) {
  bool ok = false;
  const int number = port.toInt(&ok);
  // Text that is not a number is ignored and the stored port stays as it was.
  if (!ok) return;
  FProfile.FFtpPort = number;
  save();
}

void TFtpProfileEditor::SetHttpHost(const QString& host) {
  FProfile.FHttpHost = host;
  save();
}

void TFtpProfileEditor::SetHttpPortText(const QString& port) {
  bool ok = false;
  const int number = port.toInt(&ok);
  if (!ok) return;
  FProfile.FHttpPort = number;
  save();
}

void TFtpProfileEditor::SetHttpRemoteDir(const QString& dir) {
  FProfile.FHttpRemoteDir = dir;
  save();
}

void TFtpProfileEditor::SetStandardPorts(bool standard) {
  FProfile.FFtpPortStd = standard;
  // Switching standard ports on resets them to 21 and 80; switching off keeps the last values.
  if (standard) {
    FProfile.FFtpPort = 21;
    FProfile.FHttpPort = 80;
  }
  save();
}

void TFtpProfileEditor::SetIdenticalPaths(bool identical) {
  // FFtpDiff is set when the paths are identical; switching it on copies the FTP host and folder
  // to the HTTP side at once.
  FProfile.FFtpDiff = identical;
  if (identical) {
    FProfile.FHttpHost = FProfile.FFtpHost;
    FProfile.FHttpRemoteDir = FProfile.FFtpRemoteDir;
  }
  save();
}

void TFtpProfileEditor::SetAllowSelfSigned(bool allow) {
  FProfile.FFtpSelfSigned = allow;
  save();
}

void TFtpProfileEditor::SetRequireTls(bool require) {
  FProfile.FFtpRequireTls = require;
  save();
}

void TFtpProfileEditor::Rename() {
  const QString title = QStringLiteral("Umbenennen");
  // Offers the current name and falls back to it after an empty entry.
  const std::optional<QString> name = askName(title, FProfile.FFtpProfileName, FProfile.FFtpProfileName);
  if (!name) return;
  FProfile.FFtpProfileName = *name;
  save();
  changed();
}

void TFtpProfileEditor::NewProfile() {
  const QString title = QStringLiteral("Neues Profil");
  TFtpProfile profile;
  // Proposes a name numbered one past the profile count, e.g. "FTP-Profil 3" with two profiles.
  const std::optional<QString> name =
      askName(title, QStringLiteral("FTP-Profil ") + QString::number(FConfig.FtpProfiles().size() + 1), FProfile.FFtpProfileName);
  if (!name) return;
  profile.FFtpProfileName = *name;
  // The new profile is appended and then selected, which first stores any password still being
  // typed for the old one.
  const int index = int(FConfig.FtpProfiles().size());
  FConfig.SetFtpProfile(index, profile);
  SetFtpProfileIdx(index);
  prompts().message(MsgType::Information, title,
                    QStringLiteral("Neues Profil mit dem Namen \"%1\" erfolgreich angelegt.").arg(*name));
  changed();
}

void TFtpProfileEditor::Delete() {
  const QString title = QStringLiteral("Löschen");
  // Refused while one profile or none is left, so the editor always has a profile to show.
  if (FConfig.FtpProfiles().size() <= 1) {
    prompts().message(MsgType::Error, title,
                      QStringLiteral("Sie können das letzte vorhandene Profil nicht löschen. Löschen Sie stattdessen "
                                     "Ihre Zugangsdaten in den Eingabefeldern."));
    return;
  }
  if (prompts().message(MsgType::Confirmation, title,
                        QStringLiteral("Wollen Sie das Profil \"%1\" wirklich löschen?").arg(FProfile.FFtpProfileName),
                        mbYes | mbNo, mbNo) != mbYes)
    return;
  // The typed password belongs to the profile being deleted and must not be stored when the next
  // one is selected.
  FSecretEdited = false;
  const TFtpProfile gone = FProfile;
  // Keyring items go only when the configuration dropped the profile, so a failed delete leaves
  // its secrets readable.
  if (FConfig.DeleteProfile(FCurrentIndex) && !gone.FKeyringItem.isEmpty())
    for (const int kind : kinds) SecretStore::Remove(keyringItem(gone, kind));
  // Selects the previous profile, or the first when the deleted one was first.
  SetFtpProfileIdx(std::max(FCurrentIndex - 1, 0));
  changed();
}

void TFtpProfileEditor::Backup(const QString& backupDir) {
  const QString title = QStringLiteral("FTP-Profil in Datei sichern");
  // The backup folder is created if needed so the save dialog can propose a file in it.
  QDir().mkpath(backupDir);
  const QString proposal =
      QDir(backupDir).filePath(QStringLiteral("QvnExportProfile (%1).json").arg(FProfile.FFtpProfileName));
  const QString file = prompts().saveFile(title, proposal, fileFilter);
  if (file.isEmpty()) return;
  // A password still being typed is stored first so the backup carries it.
  PasswordEditingFinished();
  // The file holds the secrets itself, as it always did: it is read back
  // where this keyring may not be.
  QString error;
  // A keyring that cannot be read stops the backup rather than write a file without the secrets.
  const std::optional<TFtpProfile> saved = withSecretsInside(FProfile, &error);
  if (!saved) {
    prompts().message(MsgType::Error, title, KeyringUnreachableText(FProfile, error));
    return;
  }
  if (!TMyJSON::SaveObject(file, *saved, jskText, false, &error, ownerOnly)) {
    prompts().message(
        MsgType::Error, title,
        QStringLiteral("Das Profil konnte nicht in der Datei \"%1\" gespeichert werden: %2").arg(file, error));
    return;
  }
  prompts().message(MsgType::Information, title,
                    QStringLiteral("Das Profil \"%1\" wurde erfolgreich in der Datei \"%2\" gespeichert")
                        .arg(FProfile.FFtpProfileName, file));
}

void TFtpProfileEditor::Restore(const QString& backupDir) {
  const QString title = QStringLiteral("FTP-Profil aus Datei zurücksichern");
  QDir().mkpath(backupDir);
  const QString file = prompts().openFile(title, backupDir, fileFilter);
  if (file.isEmpty()) return;
  std::optional<TFtpProfile> profile =
      TMyJSON::LoadObject<TFtpProfile>(file, QStringLiteral("TOnlineManF.Restore"), jskFile);
  // Nothing is added when the file could not be read.
  if (!profile) return;
  // A profile read back is published to only once the user ticks it here,
  // and keeps its secrets in the configuration until the user moves them.
  profile->FPublishAlso = false;
  profile->FKeyringItem.clear();
  // The restored profile is appended and selected like a new one.
  const int index = int(FConfig.FtpProfiles().size());
  FConfig.SetFtpProfile(index, *profile);
  SetFtpProfileIdx(index);
  prompts().message(
      MsgType::Information, title,
      QStringLiteral("Das Profil mit dem Namen \"%1\" wurde erfolgreich hinzugefügt.").arg(profile->FFtpProfileName));
  changed();
}

// The password comes from the caller, since the profile may keep it in the keyring; ProfileSecret
// reads it.
TFtpUpload ProfileUpload(const TFtpProfile& profile, const QString& password, const QString& project,
                         const QString& projectDir) {
  TFtpUpload upload;
  upload.FtpHost = profile.FFtpHost;
  upload.FtpPort = profile.FFtpPort;
  upload.FtpRemoteDir = profile.FFtpRemoteDir;
  upload.HttpPath = ProfileHttpPath(profile);
  upload.User = profile.FFtpUser;
  upload.Pwd = password;
  upload.AllowSelfSigned = profile.FFtpSelfSigned;
  upload.RequireTls = profile.FFtpRequireTls;
  upload.Project = project;
  upload.ProjectDir = projectDir;
  upload.UseProjDir = profile.FUseProjectDir;
  return upload;
}

std::optional<QString> ProfileSecret(const TFtpProfile& profile, QString* error) {
  // The same ScramblePwd step that scrambles turns the stored field back into the plain secret.
  if (profile.FKeyringItem.isEmpty()) return ScramblePwd(scrambledSecret(profile, profile.FKind));
  return SecretStore::Read(keyringItem(profile, profile.FKind), error);
}

TFtpProfile WithSecretInside(TFtpProfile profile, const QString& plain) {
  // Dropping the keyring link makes the profile use its own fields; the field of the other kind
  // keeps whatever it held.
  profile.FKeyringItem.clear();
  scrambledSecret(profile, profile.FKind) = ScramblePwd(plain);
  return profile;
}

QString ProfileUploadTitle(const TFtpProfile& profile) {
  return profile.FKind == TFtpProfile::KindS3 ? QStringLiteral("S3-Upload") : QStringLiteral("FTP-Upload");
}

QString KeyringUnreachableText(const TFtpProfile& profile, const QString& reason) {
  return QStringLiteral("Das Kennwort des Profils \"%1\" liegt im Schlüsselbund des Desktops, der nicht erreichbar "
                        "ist: %2")
      .arg(profile.FFtpProfileName, reason);
}

TS3Upload ProfileS3Upload(const TFtpProfile& profile, const QString& secret, const QString& project,
                          const QString& projectDir) {
  TS3Upload upload;
  // Every text field but the prefix is trimmed of spaces; the prefix is passed as typed.
  upload.Target.Endpoint = profile.FS3Endpoint.trimmed();
  upload.Target.Region = profile.FS3Region.trimmed();
  upload.Target.Bucket = profile.FS3Bucket.trimmed();
  upload.Target.PathStyle = profile.FS3PathStyle;
  upload.Target.AccessKey = profile.FS3AccessKey.trimmed();
  upload.Target.SecretKey = secret;
  upload.Prefix = profile.FS3Prefix;
  upload.PublicUrl = profile.FS3PublicUrl.trimmed();
  upload.Project = project;
  upload.ProjectDir = projectDir;
  upload.UseProjDir = profile.FUseProjectDir;
  return upload;
}
