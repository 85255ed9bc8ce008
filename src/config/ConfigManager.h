#pragma once

#include "common/JsonHelper.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One FTP/HTTP access profile.
struct TFtpProfile {
  static constexpr const char* TypeName = "TFtpProfile";

  QString FFtpProfileName = QStringLiteral("FTP-Profil 1");
  QString FFtpUser;
  QString FFtpPwd;  // scrambled by the profile editor, kept as it is here
  bool FFtpPortStd = true;
  bool FFtpDiff = true;
  bool FUseProjectDir = true;
  QString FFtpHost = QStringLiteral("ftp.ihre-domain.de");
  int FFtpPort = 21;
  QString FFtpRemoteDir = QStringLiteral("qvn");
  QString FHttpHost = QStringLiteral("ftp.ihre-domain.de");
  int FHttpPort = 80;
  QString FHttpRemoteDir = QStringLiteral("qvn");
  // Accept a server certificate no authority vouches for (FTP over TLS).
  bool FFtpSelfSigned = false;
  // Refuse a server that offers no encryption instead of sending the
  // password and files in the clear.
  bool FFtpRequireTls = false;
  // What the profile leads to: 0 an FTP server, 1 an S3-compatible bucket
  // (the FTP fields then stay unused, and the other way round).
  int FKind = 0;
  QString FS3Endpoint = QStringLiteral("https://s3.eu-central-1.amazonaws.com");
  QString FS3Region = QStringLiteral("eu-central-1");
  QString FS3Bucket;
  QString FS3Prefix = QStringLiteral("qvn");
  QString FS3AccessKey;
  QString FS3SecretKey;  // scrambled like the FTP password
  bool FS3PathStyle = false;
  // The bucket's root as players read it (a CDN, a website address);
  // empty: the endpoint's address of the bucket.
  QString FS3PublicUrl;
  // Ticked on the publish page: every run sends here as well.
  bool FPublishAlso = false;
  // Empty: the secrets are kept here, scrambled. Otherwise the desktop's
  // keyring keeps them under this name, and the two fields above are empty.
  QString FKeyringItem;
  // The user keeps the secrets here, keyring or not.
  bool FKeepSecretHere = false;

  static constexpr int KindFtp = 0;
  static constexpr int KindS3 = 1;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FFtpProfileName", s.FFtpProfileName);
    f("FFtpUser", s.FFtpUser);
    f("FFtpPwd", s.FFtpPwd);
    f("FFtpPortStd", s.FFtpPortStd);
    f("FFtpDiff", s.FFtpDiff);
    f("FUseProjectDir", s.FUseProjectDir);
    f("FFtpHost", s.FFtpHost);
    f("FFtpPort", s.FFtpPort);
    f("FFtpRemoteDir", s.FFtpRemoteDir);
    f("FHttpHost", s.FHttpHost);
    f("FHttpPort", s.FHttpPort);
    f("FHttpRemoteDir", s.FHttpRemoteDir);
    f("FFtpSelfSigned", s.FFtpSelfSigned);
    f("FFtpRequireTls", s.FFtpRequireTls);
    f("FKind", s.FKind);
    f("FS3Endpoint", s.FS3Endpoint);
    f("FS3Region", s.FS3Region);
    f("FS3Bucket", s.FS3Bucket);
    f("FS3Prefix", s.FS3Prefix);
    f("FS3AccessKey", s.FS3AccessKey);
    f("FS3SecretKey", s.FS3SecretKey);
    f("FS3PathStyle", s.FS3PathStyle);
    f("FS3PublicUrl", s.FS3PublicUrl);
    f("FPublishAlso", s.FPublishAlso);
    f("FKeyringItem", s.FKeyringItem);
    f("FKeepSecretHere", s.FKeepSecretHere);
  }
};

// The record stored in the configuration file.
struct TConfigObj {
  static constexpr const char* TypeName = "TConfigObj";

  QString FFileVer = QStringLiteral("1.0.0.0");
  QString FProdVer = QStringLiteral("1.0");
  QString FBuild = QStringLiteral("9999");
  QString FLink;
  QString FWorkout;
  QString FProjectDir;
  QString FLastProject = QStringLiteral("MyQvnProject");
  QString FAuthor = QStringLiteral("Kestrum");
  int FOnlUpdate = 300;
  int FLastTab = 0;
  bool FJsonReadable = true;
  bool FJsonAutoNames = true;
  QString FOpenFileDir;
  int FWindowState = 0;
  int FWindowLeft = 0;
  int FWindowTop = 0;
  int FWindowWidth = 0;
  int FWindowHeight = 0;
  QString FMailUpdateSrv = QStringLiteral("www.quorvan.de/mailup/");
  bool FDeleteExport = true;
  bool FSmartFtp = true;
  bool FPreview = false;
  bool FUseProjectDir = true;
  bool FFtpDebug = false;
  bool FFtpPwdHide = true;
  int FFtpProfileIdx = 0;
  bool FFirstOfAll = true;
  bool FShowProjInfo = true;
  int FPreviewScale = 100;
  QList<TFtpProfile> FFtpProfiles{TFtpProfile()};
  bool FShadowEdit = true;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FFileVer", s.FFileVer);
    f("FProdVer", s.FProdVer);
    f("FBuild", s.FBuild);
    f("FLink", s.FLink);
    f("FWorkout", s.FWorkout);
    f("FProjectDir", s.FProjectDir);
    f("FLastProject", s.FLastProject);
    f("FAuthor", s.FAuthor);
    f("FOnlUpdate", s.FOnlUpdate);
    f("FLastTab", s.FLastTab);
    f("FJsonReadable", s.FJsonReadable);
    f("FJsonAutoNames", s.FJsonAutoNames);
    f("FOpenFileDir", s.FOpenFileDir);
    f("FWindowState", s.FWindowState);
    f("FWindowLeft", s.FWindowLeft);
    f("FWindowTop", s.FWindowTop);
    f("FWindowWidth", s.FWindowWidth);
    f("FWindowHeight", s.FWindowHeight);
    f("FMailUpdateSrv", s.FMailUpdateSrv);
    f("FDeleteExport", s.FDeleteExport);
    f("FSmartFtp", s.FSmartFtp);
    f("FPreview", s.FPreview);
    f("FUseProjectDir", s.FUseProjectDir);
    f("FFtpDebug", s.FFtpDebug);
    f("FFtpPwdHide", s.FFtpPwdHide);
    f("FFtpProfileIdx", s.FFtpProfileIdx);
    f("FFirstOfAll", s.FFirstOfAll);
    f("FShowProjInfo", s.FShowProjInfo);
    f("FPreviewScale", s.FPreviewScale);
    f("FFtpProfiles", s.FFtpProfiles);
    f("FShadowEdit", s.FShadowEdit);
  }
};

// Reading a property returns the record's field; writing it assigns the
// field and rewrites the whole file at once.
#define QVN_CONFIG_PROPERTY(Type, Name)                      \
  const Type& Name() const { return FConfigObj.F##Name; }    \
  void Set##Name(const Type& value) {                        \
    FConfigObj.F##Name = value;                              \
    SafeToFile();                                            \
  }

// The program's configuration store: one instance while the main window
// lives. The file on disk equals the record in memory after every change.
class TConfig {
 public:
  static constexpr const char* FileName = "qvnconfig.json";

  // The standard folder of the configuration file (~/.config/Quorvan).
  static QString StandardFolder();

  // Creates `folder` when missing and loads or creates the file in it.
  // Throws std::runtime_error("Cannot create <folder>") when the folder
  // cannot be made.
  explicit TConfig(const QString& folder = StandardFolder());

  void Update();
  bool SafeToFile();

  const QString& ConfigFile() const { return FConfigFile; }
  const TConfigObj& Record() const { return FConfigObj; }

  QVN_CONFIG_PROPERTY(QString, FileVer)
  QVN_CONFIG_PROPERTY(QString, ProdVer)
  QVN_CONFIG_PROPERTY(QString, Build)
  QVN_CONFIG_PROPERTY(QString, Link)
  QVN_CONFIG_PROPERTY(QString, Workout)
  QVN_CONFIG_PROPERTY(QString, ProjectDir)
  QVN_CONFIG_PROPERTY(QString, LastProject)
  QVN_CONFIG_PROPERTY(QString, Author)
  QVN_CONFIG_PROPERTY(QString, OpenFileDir)
  QVN_CONFIG_PROPERTY(QString, MailUpdateSrv)
  QVN_CONFIG_PROPERTY(int, OnlUpdate)
  QVN_CONFIG_PROPERTY(int, LastTab)
  QVN_CONFIG_PROPERTY(int, WindowState)
  QVN_CONFIG_PROPERTY(int, WindowLeft)
  QVN_CONFIG_PROPERTY(int, WindowTop)
  QVN_CONFIG_PROPERTY(int, WindowWidth)
  QVN_CONFIG_PROPERTY(int, WindowHeight)
  QVN_CONFIG_PROPERTY(int, FtpProfileIdx)
  QVN_CONFIG_PROPERTY(int, PreviewScale)
  QVN_CONFIG_PROPERTY(bool, JsonReadable)
  QVN_CONFIG_PROPERTY(bool, JsonAutoNames)
  QVN_CONFIG_PROPERTY(bool, DeleteExport)
  QVN_CONFIG_PROPERTY(bool, SmartFtp)
  QVN_CONFIG_PROPERTY(bool, Preview)
  QVN_CONFIG_PROPERTY(bool, UseProjectDir)
  QVN_CONFIG_PROPERTY(bool, FtpDebug)
  QVN_CONFIG_PROPERTY(bool, FtpPwdHide)
  QVN_CONFIG_PROPERTY(bool, FirstOfAll)
  QVN_CONFIG_PROPERTY(bool, ShowProjInfo)
  QVN_CONFIG_PROPERTY(bool, ShadowEdit)
  QVN_CONFIG_PROPERTY(QList<TFtpProfile>, FtpProfiles)

  QStringList FtpProfileNames() const;
  std::optional<TFtpProfile> GetFtpProfile(int idx) const;
  // Both false when the file could not be written (the user was told).
  bool SetFtpProfile(int idx, const TFtpProfile& AFtpProfile);
  bool DeleteProfile(int idx);

 private:
  void KeepBrokenFile();

  TConfigObj FConfigObj;
  QString FConfigFile;
  bool FSaveFailureTold = false;
};

#undef QVN_CONFIG_PROPERTY
