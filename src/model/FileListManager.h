#pragma once

#include "model/DefListObjects.h"

#include <QList>
#include <QPair>
#include <QSize>

// Keeps filelist.json: per publishing destination the status of every media
// and mail-update file of the project, and the mail-update registration.
class TFileListMan {
 public:
  static constexpr const char* DefaultServer = "default";

  explicit TFileListMan(const QString& contentDir);

  bool SaveToFile();
  bool CheckFtpSrv(const QString& ASrv);
  QString GetLastSrv() const { return FFileList.FLastsrv; }
  TQVMediaStatus GetStatus(const QString& AFile, bool AMailUp) const;
  void SetNew(const QString& AFile, bool AMailUp);
  void SetDeleted(const QString& AFile, bool AMailUp);
  // A file written anew: deleted (from the mail-update server too) and new
  // again, in one write of the list.
  void SetRewritten(const QString& AFile, bool AMailUp);
  void SetExported(const QString& AFile, bool AMailUp);
  void SetExported(const QStringList& AFiles, bool AMailUp);
  // The files deleted from the project that the current destination still
  // has; each is forgotten only once the destination confirmed its removal.
  QStringList DeletedFiles(bool AMailUp) const;
  void ForgetDeleted(const QString& AFile, bool AMailUp);
  // Pictures larger than 1.5 x 1920 x 1080 with the size they should shrink to.
  bool GetPics(QList<QPair<QString, QSize>>& APicList, bool AMailUp) const;
  QString ListText() const;
  void ListToClpbrd() const;
  void UpdateHeader(const THeaderObj& AHeader);

  QString ProjId() const { return FFileList.FProjid; }
  void SetProjId(const QString& id) { FFileList.FProjid = id; }
  QString Email() const { return FFileList.FEmail; }
  void SetEmail(const QString& email) { FFileList.FEmail = email; }

  const TFileListObj& Record() const { return FFileList; }
  int CurrentServer() const { return FCurrFtpServer; }

 private:
  void MarkNew(const QString& name, bool AMailUp);
  void MarkDeleted(const QString& name, bool AMailUp);

  TFileListObj FFileList;
  QString FFileListFile;
  QString FContentDir;
  int FCurrFtpServer = 0;
};

// Reads and writes exportlist.json, the description of one exported frame,
// in the private working folder.
class TExportListMan {
 public:
  explicit TExportListMan(const QString& exportDir);

  bool SaveToFile();
  TExportListObj FExportList;
  QString FExportListFile;
  QString FExportDir;
};
