#pragma once

#include <QString>
#include <QStringList>
#include <functional>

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

// The plain password of a profile, or the secret key of an S3 profile.
QString ProfileSecret(const TFtpProfile& profile);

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
  void SetPassword(const QString& plain);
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
  void save();
  void changed();

  TConfig& FConfig;
  int FCurrentIndex = 0;
  TFtpProfile FProfile;
  QString FProject;
};
