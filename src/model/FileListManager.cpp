/*
 * Keeps the publishing status of the project's files in filelist.json, one server entry per
 * destination: index 0 holds the project's own list and each further entry one destination, all
 * changed through the anonymous mark step. CheckFtpSrv picks the current destination, which
 * GetStatus, DeletedFiles, media exports and ForgetDeleted read. Every Set call and ForgetDeleted
 * writes the file at once. UpdateHeader and the registration setters only change memory until
 * SaveToFile is called.
 */
#include "model/FileListManager.h"

#include "common/MimeTypes.h"
#include "common/Rounding.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "common/Thumbnail.h"
#include "model/ListFiles.h"
#include "platform/UserPrompts.h"

#include <cmath>

namespace {

// The common step of every status change on one list of one destination.
void mark(QList<TFileListFile>& list, const QString& name, TQVMediaStatus status, bool removeIt) {
  // Searches from the end and acts on the first match only, so when a name is listed twice its
  // earlier entries stay as they are.
  for (qsizetype i = list.size() - 1; i >= 0; --i) {
    if (list[i].FName != name) continue;
    if (removeIt)
      list.removeAt(i);
    else
      list[i].FStatus = status;
    return;
  }
  // A name not listed is added, unless it is being deleted: a destination that never had the file
  // has nothing to delete.
  if (status != TQVMediaStatus::qvmsDeleted) list.append({name, status});
}

QString statusName(TQVMediaStatus status) {
  // Indexes the enum's JSON name table by the status value.
  return QString::fromLatin1(JsonEnumNames(status)[std::size_t(status)]);
}

}  // namespace

TFileListMan::TFileListMan(const QString& contentDir)
    : FFileListFile(contentDir + QStringLiteral("filelist.json")), FContentDir(contentDir) {
  if (auto record = LoadListFile<TFileListObj>(FFileListFile, QStringLiteral("TFileListMan.Create"))) {
    FFileList = std::move(*record);
    // Every lookup reads FServer[0] or FServer[FCurrFtpServer], which starts at 0, so a loaded
    // list with no servers gets one.
    if (FFileList.FServer.isEmpty()) FFileList.FServer.append(TFileListSrv());
  } else {
    SaveToFile();
  }
}

bool TFileListMan::SaveToFile() {
  const TUnstampedWrites unstamped;
  return SaveListFile(FFileListFile, FFileList);
}


bool TFileListMan::CheckFtpSrv(const QString& ASrv) {
  FFileList.FLastsrv = ASrv;
  auto& servers = FFileList.FServer;
  // A known destination becomes current and the call returns true without writing the file; an
  // unknown one is added, saved and gives false.
  for (qsizetype i = 0; i < servers.size(); ++i) {
    if (servers[i].FName == ASrv) {
      FCurrFtpServer = int(i);
      return true;
    }
  }
  TFileListSrv server;
  server.FName = ASrv;
  // A new destination starts with every file the first list still holds, each marked new, so its
  // first upload sends them all; deleted names are left out because the destination never had
  // them.
  if (!servers.isEmpty()) {
    for (const TFileListFile& f : servers[0].FMedia)
      if (f.FStatus != TQVMediaStatus::qvmsDeleted) server.FMedia.append({f.FName, TQVMediaStatus::qvmsNew});
    for (const TFileListFile& f : servers[0].FMailup)
      if (f.FStatus != TQVMediaStatus::qvmsDeleted) server.FMailup.append({f.FName, TQVMediaStatus::qvmsNew});
  }
  servers.append(server);
  FCurrFtpServer = int(servers.size() - 1);
  SaveToFile();
  return false;
}

TQVMediaStatus TFileListMan::GetStatus(const QString& AFile, bool AMailUp) const {
  const QString name = SlashPath(AFile);
  // Reads the current destination only; a file missing from its list counts as qvmsNonexistent.
  const TFileListSrv& server = FFileList.FServer[FCurrFtpServer];
  for (const TFileListFile& f : AMailUp ? server.FMailup : server.FMedia)
    if (f.FName == name) return f.FStatus;
  return TQVMediaStatus::qvmsNonexistent;
}

void TFileListMan::MarkNew(const QString& name, bool AMailUp) {
  for (TFileListSrv& server : FFileList.FServer) {
    mark(server.FMedia, name, TQVMediaStatus::qvmsNew, false);
    if (AMailUp) mark(server.FMailup, name, TQVMediaStatus::qvmsNew, false);
  }
}

void TFileListMan::MarkDeleted(const QString& name, bool AMailUp) {
  for (qsizetype i = 0; i < FFileList.FServer.size(); ++i) {
    TFileListSrv& server = FFileList.FServer[i];
    // The first list drops a deleted name outright, while each destination keeps it as qvmsDeleted
    // until DeletedFiles hands it out and ForgetDeleted removes it.
    const bool master = i == 0;
    mark(server.FMedia, name, TQVMediaStatus::qvmsDeleted, master);
    if (AMailUp) mark(server.FMailup, name, TQVMediaStatus::qvmsDeleted, master);
  }
}

void TFileListMan::SetNew(const QString& AFile, bool AMailUp) {
  MarkNew(SlashPath(AFile), AMailUp);
  SaveToFile();
}

void TFileListMan::SetDeleted(const QString& AFile, bool AMailUp) {
  MarkDeleted(SlashPath(AFile), AMailUp);
  SaveToFile();
}

void TFileListMan::SetRewritten(const QString& AFile, bool AMailUp) {
  const QString name = SlashPath(AFile);
  // On the first list the entry is removed and then appended as new; on a destination the deleted
  // entry flips back to new. Without AMailUp, the mail-update entry stays deleted on destinations
  // and gone from the first list.
  MarkDeleted(name, true);
  MarkNew(name, AMailUp);
  SaveToFile();
}

void TFileListMan::SetExported(const QString& AFile, bool AMailUp) { SetExported(QStringList{AFile}, AMailUp); }

void TFileListMan::SetExported(const QStringList& AFiles, bool AMailUp) {
  for (const QString& file : AFiles) {
    const QString name = SlashPath(file);
    if (AMailUp) {
      // Mail-update exports count for every destination, media exports only for the current one.
      for (TFileListSrv& server : FFileList.FServer) mark(server.FMailup, name, TQVMediaStatus::qvmsExported, false);
    } else {
      mark(FFileList.FServer[FCurrFtpServer].FMedia, name, TQVMediaStatus::qvmsExported, false);
    }
  }
  SaveToFile();
}

QStringList TFileListMan::DeletedFiles(bool AMailUp) const {
  QStringList names;
  const TFileListSrv& server = FFileList.FServer[FCurrFtpServer];
  for (const TFileListFile& f : AMailUp ? server.FMailup : server.FMedia)
    if (f.FStatus == TQVMediaStatus::qvmsDeleted) names.append(f.FName);
  return names;
}

void TFileListMan::ForgetDeleted(const QString& AFile, bool AMailUp) {
  const QString name = SlashPath(AFile);
  for (qsizetype i = 0; i < FFileList.FServer.size(); ++i) {
    // A mail-update file lives on one server for all destinations.
    if (i != FCurrFtpServer && !AMailUp) continue;
    TFileListSrv& server = FFileList.FServer[i];
    // Removes the last entry of that name, whatever its status.
    mark(AMailUp ? server.FMailup : server.FMedia, name, TQVMediaStatus::qvmsDeleted, true);
  }
  SaveToFile();
}

bool TFileListMan::GetPics(QList<QPair<QString, QSize>>& APicList, bool) const {
  for (const TFileListFile& f : FFileList.FServer[0].FMedia) {
    const QString mime = MimeTypeOf(f.FName);
    if (mime != QStringLiteral("image/jpeg") && mime != QStringLiteral("image/png")) continue;
    // Names of the file list are stored names: one that leads out of the
    // media folder is never read or rewritten.
    const QString path = PathInside(MediaFolderBeside(FContentDir), f.FName);
    int w = 0, h = 0;
    // Only pictures over 2880 wide or over 1620 high are listed; h == 0 would divide by zero
    // below.
    if (path.isEmpty() || !PictureSize(path, w, h) || h == 0 || (w <= 2880 && h <= 1620)) continue;
    const double r = double(w) / h;
    QSize target;
    // Wide pictures are fitted to 1920 wide and all others to 1080 high, keeping the ratio: 4000 x
    // 2000 gives 1920 x 960, and 3000 x 4000 gives 810 x 1080.
    if (r >= 1920.0 / 1080.0) {
      target.setWidth(std::min(w, 1920));
      target.setHeight(RoundHalfEven(target.width() / r));
    } else {
      target.setHeight(std::min(h, 1080));
      target.setWidth(RoundHalfEven(target.height() * r));
    }
    APicList.append({path, target});
  }
  // True when the list holds any entry, including entries the caller put there before.
  return !APicList.isEmpty();
}

QString TFileListMan::ListText() const {
  QStringList lines{QStringLiteral("Inhalt \"filelist.json\" ") + FFileList.FDate,
                    QStringLiteral("Projekt: ") + FFileList.FProject,
                    QStringLiteral("qvmsNew|qvmsExported|qvmsDeleted|qvmsNonexistent|qvmsUnknown\r")};
  auto entries = [&lines](const QList<TFileListFile>& list) {
    if (list.isEmpty()) lines.append(QStringLiteral("  --keine--"));
    for (const TFileListFile& f : list)
      lines.append(QStringLiteral("  %1 (%2)").arg(f.FName, statusName(f.FStatus)));
  };
  for (qsizetype i = 0; i < FFileList.FServer.size(); ++i) {
    lines.append(QStringLiteral("[FTP-Server %1:]").arg(i));
    lines.append(FFileList.FServer[i].FName);
    lines.append(QStringLiteral("  [Mediendateien:]"));
    entries(FFileList.FServer[i].FMedia);
    lines.append(QStringLiteral("  [Mail-Update-Dateien:]"));
    entries(FFileList.FServer[i].FMailup);
    lines.append(QStringLiteral(" "));
  }
  return lines.join(QStringLiteral("\r\n"));
}

void TFileListMan::ListToClpbrd() const { prompts().setClipboard(ListText()); }

void TFileListMan::UpdateHeader(const THeaderObj& AHeader) {
  // The mail-update registration is this list's own and stays.
  const QString projid = FFileList.FProjid, email = FFileList.FEmail;
  // AssignHeader may overwrite these two fields, so they are taken before it and put back after;
  // nothing is written to the file here.
  FFileList.AssignHeader(AHeader);
  FFileList.FProjid = projid;
  FFileList.FEmail = email;
}

TExportListMan::TExportListMan(const QString& exportDir)
    : FExportListFile(exportDir + QStringLiteral("exportlist.json")), FExportDir(exportDir) {
  // A missing or unreadable list is replaced on disk by the default one at once.
  if (auto record = LoadListFile<TExportListObj>(FExportListFile, QStringLiteral("TExportListMan.Create")))
    FExportList = std::move(*record);
  else
    SaveToFile();
}

bool TExportListMan::SaveToFile() { return SaveListFile(FExportListFile, FExportList); }
