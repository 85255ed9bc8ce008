#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "config/ConfigManager.h"
#include "publish/FtpUpload.h"
#include "publish/S3Upload.h"

// The addresses a profile leads to, as the profile editor shows them.
struct TProfileLinks {
  QString Ftp;
  QString Http;
};
TProfileLinks ProfileLinks(const TFtpProfile& profile, const QString& project);

// The HTTP part of the player address that an upload with the profile
// reports: host, ":" port unless standard, "/" path.
QString ProfileHttpPath(const TFtpProfile& profile);

// The destination an upload with the profile records in the file list.
QString ProfileServerAddress(const TFtpProfile& profile, const QString& project);

// The plain password of a profile, or the secret key of an S3 profile,
// from the configuration or the desktop's keyring, as the profile keeps
// them; none, with the reason, when the keyring cannot be reached.
std::optional<QString> ProfileSecret(const TFtpProfile& profile, QString* error = nullptr);
// The message when a profile's secret could not be read from the keyring.
QString KeyringUnreachableText(const TFtpProfile& profile, const QString& reason);
// The profile keeping `plain` as the secret of its kind in its own fields,
// not in the keyring (the secret a cron job brings along).
TFtpProfile WithSecretInside(TFtpProfile profile, const QString& plain);
// The title of an upload's messages: "FTP-Upload" or "S3-Upload".
QString ProfileUploadTitle(const TFtpProfile& profile);

// An upload of `project` to the server of the profile.
TFtpUpload ProfileUpload(const TFtpProfile& profile, const QString& password, const QString& project,
                         const QString& projectDir);
// An upload of `project` to the bucket of an S3 profile.
TS3Upload ProfileS3Upload(const TFtpProfile& profile, const QString& secret, const QString& project,
                          const QString& projectDir);

// What the FTP profile editor does, without its widgets: the current
// profile of the configuration, changed in place and saved at once, and
// the profile operations with their questions and messages.
class TFtpProfileEditor {
 public:
  explicit TFtpProfileEditor(TConfig& config);

  // Fired after a selection, rename, new, deleted or restored profile.
  std::function<void()> OnProfileChanged;

  void SetFtpProfileIdx(int index);
  int CurrentIndex() const { return FCurrentIndex; }
  const TFtpProfile& Profile() const { return FProfile; }
  QStringList ProfileNames() const { return FConfig.FtpProfileNames(); }
  // The password, or for an S3 profile its secret key, in plain text.
  QString Password() const;
  // The user name, or for an S3 profile its access key.
  QString User() const;
  bool PasswordHidden() const { return FConfig.FtpPwdHide(); }
  void SetCurrentProject(const QString& project) { FProject = project; }
  TProfileLinks Links() const { return ProfileLinks(FProfile, FProject); }

  // The user's edits; each is saved at once. User and password are the
  // S3 profile's access and secret key.
  void SetUser(const QString& user);
  // The password typed goes where the profile keeps its secrets when the
  // typing ends: the desktop's keyring where one answers, unless the user
  // keeps them in the configuration.
  void SetPassword(const QString& plain);
  void PasswordEditingFinished();
  // Whether the desktop's keyring keeps the profile's secrets. The user's
  // choice moves them there or back into the configuration (and keeps them
  // there); false, with the user told why, when the keyring could not take
  // or give them.
  bool UsesKeyring() const { return !FProfile.FKeyringItem.isEmpty(); }
  bool SetUseKeyring(bool use);
  void SetKind(int kind);
  // Ticks profile `index` as a destination of every publish run.
  void SetPublishAlso(int index, bool also);
  // Changes the S3 fields of the profile.
  void EditS3(const std::function<void(TFtpProfile&)>& change);
  void SetPasswordHidden(bool hidden);
  void SetFtpHost(const QString& host);
  void SetFtpPortText(const QString& port);
  void SetFtpRemoteDir(const QString& dir);
  void SetHttpHost(const QString& host);
  void SetHttpPortText(const QString& port);
  void SetHttpRemoteDir(const QString& dir);
  void SetStandardPorts(bool standard);
  void SetIdenticalPaths(bool identical);
  void SetAllowSelfSigned(bool allow);
  void SetRequireTls(bool require);

  void Rename();
  void NewProfile();
  void Delete();
  void Backup(const QString& backupDir);
  void Restore(const QString& backupDir);

 private:
  bool S3() const;
  // False when the configuration could not be written.
  bool save();
  void changed();
  // The keyring's secret of the current profile and kind is read again
  // when next shown.
  void ForgetSecret();
  // Both secrets of the profile into the keyring; false, with nothing moved.
  bool MoveIntoKeyring(QString* error);

  TConfig& FConfig;
  int FCurrentIndex = 0;
  TFtpProfile FProfile;
  QString FProject;
  mutable std::optional<QString> FSecret;
  bool FSecretEdited = false;
};
