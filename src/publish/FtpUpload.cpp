/*
 * Publishes a project to an FTP server in one TFtpRun: UploadByFtp builds it, execute walks the
 * steps in order, and any step that fails throws TFtpFailure, which UploadByFtp turns into one
 * error message and a result code. Every file is first sent under a temporary suffix; only after
 * all have arrived are they renamed live, media before content and lists in the order a player
 * follows them, and only then are stale names removed. The project document and configuration are
 * reached through OnUiThread and dialogs through UiThreadPrompts. The upload's abort flag is
 * polled between files and handed to the client until the renames begin.
 */
#include "publish/FtpUpload.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QUrl>
#include <memory>

#include "common/AppContext.h"
#include "common/Download.h"
#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "common/TimeStamps.h"
#include "common/UiThread.h"
#include "config/ConfigManager.h"
#include "model/FileListManager.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"
#include "publish/FtpClient.h"
#include "publish/MailUpdate.h"
#include "publish/PublishedFiles.h"

namespace {

const QString title = QStringLiteral("FTP-Upload");
const QString cancelText = QStringLiteral("Operation vom Benutzer abgebrochen");
// The suffix of a file still in transit, and that of a live file moved aside during activation.
const QString newSuffix = QStringLiteral(".~new~");
const QString oldSuffix = QStringLiteral(".~old~");
const QString frameFile = QStringLiteral("basic_frame.html");
const QString fileList = QStringLiteral("filelist.json");

// Ends a run with its message; `cancelled` when the user stopped it.
struct TFtpFailure {
  QString Text;
  bool Cancelled = false;
};

MsgButton ask(MsgType type, const QString& text, MsgButtons buttons, MsgButton defaultButton = mbOk) {
  return UiThreadPrompts().message(type, title, text, buttons, defaultButton);
}

// The German short date and time that open and close each run in the log.
QString shortNow() { return QLocale(QLocale::German).toString(CurrentDateTime(), QLocale::ShortFormat); }

// The first folder of a relative name, e.g. "img/a.png" gives "img"; a name without a slash gives
// an empty string.
QString folderPart(const QString& name) {
  const qsizetype slash = name.indexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : name.left(slash);
}

// One upload: holds the client and the user's answers for the run's length, and reports failure
// only by throwing TFtpFailure.
class TFtpRun {
 public:
  explicit TFtpRun(const TFtpUpload& run) : R(run) {}
  // The file list of the project being sent, if one is open.
  TProjectDoc* Document() const { return R.Document ? R.Document() : nullptr; }
  TFileListMan* Files() const {
    TProjectDoc* doc = Document();
    return doc ? &doc->Files() : nullptr;
  }

  TXportResult execute();

 private:
  void log(const QString& line) const {
    if (R.Progress.Log) R.Progress.Log(line);
  }
  // Logs the client's last reply, with `suffix` naming what it was about.
  void logReply(const QString& suffix = QString()) const { log(FClient->LastReply() + suffix); }
  [[noreturn]] void cancel() const {
    log(QStringLiteral("*** Operation vom Benutzer abgebrochen ***"));
    throw TFtpFailure{cancelText, true};
  }
  // A failure whose error text is the client's cancel text counts as a cancel, so an abort seen
  // inside the client ends the run like the user's own.
  [[noreturn]] void fail(const QString& prefix) const {
    logReply();
    throw TFtpFailure{prefix + FClient->ErrorText(), FClient->ErrorText() == cancelText};
  }
  // Polls the shared flag between steps; the client watches the same flag inside a transfer.
  void checkAbort() const {
    if (R.Abort && R.Abort->load()) cancel();
  }

  QString checkedHost() const;
  void refuseControlCharacters() const;
  void connect(const QString& host);
  void walkToProjectsFolder();
  bool makeDirAllowExisting(const QString& name);
  void changeDir(const QString& name, const QString& failurePrefix);
  bool decideDeleteAll(bool mediaExisted) const;
  QStringList localFiles(const QString& folder, bool onlyNew) const;
  void store(const QString& local, const QString& remote);
  void uploadList(const QString& folder, const QStringList& names);
  void activate(const QString& name);
  void cleanUp(const QStringList& names);
  bool removeTree(const QString& folder, int depth);
  void activateFolder(const QString& folder, const QStringList& names);
  void cleanFolder(const QString& folder, const QStringList& kept);
  void storeFileListAgain();
  void removeDeletedMedia();
  void reportAddress() const;
  void checkScripts();
  void sent(const QString& localFile) const;
  std::function<void(qint64, qint64)> withinFile() const;

  QString local(const QString& relative) const {
    return QDir(R.ProjectDir).filePath(R.Project + QLatin1Char('/') + relative);
  }

  // A reference: the upload description must outlive the run, which UploadByFtp's call keeps it
  // doing.
  const TFtpUpload& R;
  std::unique_ptr<TFtpClient> FClient;
  // Defaults until execute reads the configuration; they stay so when no configuration is set.
  bool FSmartFtp = true;
  bool FDeleteExport = false;
  QString FScriptWarning;  // told with the summary when set
  QString FPlainWarning;   // likewise
};

// A host CleanFtpHost rejects ends the run before any connection is made.
QString TFtpRun::checkedHost() const {
  const std::optional<QString> host = CleanFtpHost(R.FtpHost);
  if (host) return *host;
  log(QStringLiteral("*** ungültiger Hostname (") + R.FtpHost + QStringLiteral(") ***"));
  throw TFtpFailure{QStringLiteral("Der angegebene Hostname \"%1\" ist nicht korrekt. Bitte überprüfen Sie ihre "
                                   "Einstellungen.")
                        .arg(R.FtpHost)};
}

// A line break in a value would end the command it is sent in, and the
// rest would reach the server as a command of its own.
void TFtpRun::refuseControlCharacters() const {
  // Each value is paired with its name for the message; the first one holding a control character
  // ends the run.
  const std::pair<const QString&, QString> values[] = {{R.User, QStringLiteral("Der Benutzername")},
                                                       {R.Pwd, QStringLiteral("Das Kennwort")},
                                                       {R.FtpRemoteDir, QStringLiteral("Der Ordner auf dem Server")},
                                                       {R.Project, QStringLiteral("Der Projektname")}};
  for (const auto& [value, what] : values)
    if (HasControlCharacter(value))
      throw TFtpFailure{what + QStringLiteral(" enthält ein Steuerzeichen (etwa einen Zeilenumbruch) und wird nicht an "
                                              "den Server gesendet. Bitte überprüfen Sie Ihre Einstellungen.")};
}

void TFtpRun::connect(const QString& host) {
  // The client gets the same abort flag, so a cancel also stops a transfer in progress.
  FClient = std::make_unique<TFtpClient>(TFtpLogin{host, R.FtpPort, R.User, R.Pwd, R.AllowSelfSigned, R.RequireTls},
                                         R.Abort);
  log(QStringLiteral("*** Beginn FTP Upload %1 ************").arg(shortNow()));
  // The server's greeting and login texts go to the log as they come.
  FClient->OnReply = [this](const QString& line) { log(line); };
  const bool connected = FClient->Connect();
  // Reply logging ends after the login; later replies are logged one at a time through logReply.
  FClient->OnReply = nullptr;
  if (!connected)
    throw TFtpFailure{QStringLiteral("Fehler beim Verbinden: ") + FClient->ErrorText(),
                      FClient->ErrorText() == cancelText};
  // Without TLS the run goes on; the warning is logged now and shown again with the summary.
  if (!FClient->Encrypted()) {
    FPlainWarning = QStringLiteral("Der Server bietet keine Verschlüsselung an: Kennwort und Dateien wurden "
                                   "unverschlüsselt übertragen. Im FTP-Profil können Sie eine verschlüsselte "
                                   "Verbindung verlangen.");
    log(QStringLiteral("*** ") + FPlainWarning);
  }
}

void TFtpRun::changeDir(const QString& name, const QString& failurePrefix) {
  if (!FClient->ChangeDir(name)) fail(failurePrefix);
  logReply(QStringLiteral(" (") + FClient->CurrentDir() + QLatin1Char(')'));
}

// True when the folder is new; false when it existed already (reply 550).
bool TFtpRun::makeDirAllowExisting(const QString& name) {
  if (FClient->MakeDir(name)) {
    logReply(QStringLiteral(" (") + name + QLatin1Char(')'));
    return true;
  }
  // Any refusal other than 550 is a real failure.
  if (FClient->ReplyCode() != 550) fail(QStringLiteral("Fehler beim Erstellen des Projektverzeichnis: "));
  logReply();
  return false;
}

void TFtpRun::walkToProjectsFolder() {
  const QString changeFailed = QStringLiteral("Fehler beim Wechseln in das Projektverzeichnis: ");
  bool first = true;
  // Walks the remote folder one part at a time, e.g. "a//b" is "a" then "b"; empty parts are
  // skipped.
  for (const QString& part : R.FtpRemoteDir.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    // std::exchange makes firstPart true for the first part only.
    const bool firstPart = std::exchange(first, false);
    if (FClient->ChangeDir(part)) {
      logReply(QStringLiteral(" (") + FClient->CurrentDir() + QLatin1Char(')'));
      continue;
    }
    if (FClient->ReplyCode() != 550) fail(changeFailed);
    logReply();
    // A missing first part is the whole projects folder, so only then, and only when asking is
    // allowed, does the user decide; deeper missing folders are created without asking.
    if (firstPart && R.AskFirst &&
        ask(MsgType::Confirmation,
            QStringLiteral("Das Serververzeichnis für Ihre Quorvan-Projekte existiert noch nicht.\rSoll es "
                           "jetzt angelegt werden?"),
            mbYes | mbNo, mbYes) != mbYes)
      cancel();
    // Here the folder is known to be missing, so any MakeDir failure ends the run.
    if (!FClient->MakeDir(part)) fail(QStringLiteral("Fehler beim Erstellen des Projektverzeichnis: "));
    logReply(QStringLiteral(" (") + part + QLatin1Char(')'));
    changeDir(part, changeFailed);
  }
  // The project gets its own folder only with UseProjDir; an existing one is used as it is.
  if (R.UseProjDir && !R.Project.isEmpty()) {
    makeDirAllowExisting(R.Project);
    changeDir(R.Project, changeFailed);
  }
}

// Only an existing media folder, from an earlier upload, raises the question. With DeleteExport
// the user chooses to wipe, keep or abort; without it only to go on or cancel, and nothing is
// wiped.
bool TFtpRun::decideDeleteAll(bool mediaExisted) const {
  if (!mediaExisted) return false;
  if (FDeleteExport) {
    const QString hint = FSmartFtp ? QStringLiteral(
                                         "\r\rWenn Sie nur neue oder geänderte Mediendateien hochladen "
                                         "wollen, um die Upload-Zeit zu verkürzen, dann klicken Sie hier "
                                         "\"Nein\"!")
                                   : QString();
    const MsgButton answer =
        ask(MsgType::Confirmation,
            QStringLiteral("Unter dem angegebenen Verzeichnis wurde bereits ein Projekt gespeichert. "
                           "Sollen alle darin enthaltenen Dateien vorher gelöscht werden?%1")
                .arg(hint),
            // Enter must not wipe the server.
            mbYes | mbNo | mbAbort, mbNo);
    if (answer == mbYes) return true;
    if (answer != mbNo) cancel();
    return false;
  }
  if (ask(MsgType::Confirmation,
          QStringLiteral("Unter dem angegebenen Verzeichnis wurde bereits ein Projekt gespeichert. Wollen Sie dies "
                         "überschreiben?"),
          mbYes | mbNo, mbYes) != mbYes)
    cancel();
  return false;
}

QStringList TFtpRun::localFiles(const QString& folder, bool onlyNew) const {
  // All publishable files of the folder; with onlyNew those the file list marks as exported are
  // checked against the server and dropped when it still has them unchanged.
  QStringList names = PublishedFiles(local(QString()), folder, R.Progress.Log);
  if (!onlyNew) return names;
  QStringList sent;
  // The file list is read on the UI thread; the server is asked afterwards, outside that call.
  OnUiThread([this, &names, &sent] {
    const TFileListMan* files = Files();
    if (!files) return;
    for (const QString& name : std::as_const(names))
      if (files->GetStatus(name, false) == TQVMediaStatus::qvmsExported) sent << name;
  });
  // A file sent before goes again when the server lost it or holds it
  // otherwise, or when it was written here since.
  QStringList remote;
  // Names are asked relative to the project folder, e.g. "media/a.png", since the client stands
  // there now.
  for (const QString& name : std::as_const(sent)) remote << folder + QLatin1Char('/') + name;
  checkAbort();
  // One call asks for all files; the facts come back in the order of `remote`, so index i matches
  // sent[i].
  const QList<TFtpClient::TFacts> facts = FClient->Facts(remote);
  for (qsizetype i = 0; i < sent.size(); ++i) {
    const QString& name = sent[i];
    const QFileInfo file(local(folder + QLatin1Char('/') + name));
    const TFtpClient::TFacts& held = facts[i];
    // A server that cannot tell is trusted to have the file. Otherwise it differs when missing, of
    // another size, or when the local file is more than two seconds newer: local 12:00:03 against
    // server 12:00:00 is resent, 12:00:02 is not.
    const bool differs = held.Known && (!held.Exists || held.Size != file.size() ||
                                        (held.Modified.isValid() && file.lastModified() > held.Modified.addSecs(2)));
    if (differs)
      log(QStringLiteral("*** erneut gesendet, der Server hat die Datei nicht oder anders: ") + folder + QLatin1Char('/') + name);
    else
      names.removeOne(name);
  }
  return names;
}

// Stores and logs one file; sent() then adds its local size to the progress.
void TFtpRun::store(const QString& localFile, const QString& remote) {
  if (!FClient->Store(localFile, remote, withinFile())) fail(QStringLiteral("Fehler beim Übertragen der Daten: "));
  logReply(QStringLiteral(" (") + remote + QLatin1Char(')'));
  sent(localFile);
}

// A large file takes minutes: the progress moves on inside it too, once
// a percent, not at every block libcurl sends.
std::function<void(qint64, qint64)> TFtpRun::withinFile() const {
  // Without a Within handler the client gets an empty function.
  if (!R.Progress.Within) return {};
  // `shown` remembers the last percent reported: 512 of 1000 bytes gives 51, and more blocks up to
  // 519 bytes report nothing new. A zero or unknown total reports nothing.
  return [within = R.Progress.Within, shown = qint64(-1)](qint64 sent, qint64 total) mutable {
    if (total <= 0) return;
    const qint64 percent = sent * 100 / total;
    if (percent == shown) return;
    shown = percent;
    within(sent, total);
  };
}

void TFtpRun::sent(const QString& localFile) const {
  if (R.Progress.Sent) R.Progress.Sent(QFileInfo(localFile).size());
}

// Sends each name under its temporary suffix inside `folder`, creating subfolders on the way;
// nothing is live yet.
void TFtpRun::uploadList(const QString& folder, const QStringList& names) {
  changeDir(folder, QStringLiteral("Fehler beim Wechseln in das Projektverzeichnis: "));
  R.Progress.Begin(int(names.size()));
  QSet<QString> made;
  for (qsizetype i = 0; i < names.size(); ++i) {
    checkAbort();
    const QString& name = names[i];
    // Every folder on the way, once per run; an existing one answers 550.
    const QStringList parts = name.split(QLatin1Char('/'));
    // For "a/b/c.png" this makes "a" then "a/b"; the set limits each folder to one attempt per
    // run, whether or not MakeDir succeeded.
    for (qsizetype depth = 1; depth < parts.size(); ++depth) {
      const QString sub = parts.mid(0, depth).join(QLatin1Char('/'));
      if (!made.contains(sub) && FClient->MakeDir(sub)) logReply(QStringLiteral(" (") + sub + QLatin1Char(')'));
      made.insert(sub);
    }
    if (!FClient->Store(local(folder + QLatin1Char('/') + name), name + newSuffix, withinFile())) {
      // The progress display is closed before fail() throws.
      R.Progress.End();
      fail(QStringLiteral("Fehler beim Übertragen der Daten: "));
    }
    logReply(QStringLiteral(" (") + name + newSuffix + QLatin1Char(')'));
    sent(local(folder + QLatin1Char('/') + name));
    R.Progress.Transfer(int(i + 1));
  }
  R.Progress.End();
  // Back to the project folder for the next step.
  FClient->ChangeToParent();
}

// A server may refuse to rename over an existing file: then the live file
// is renamed aside, the new one takes its name and only then the old one
// goes, so the screen never misses a file. If the new one cannot take the
// name, the old one gets it back and the run ends rather than leave the
// project half old and half new.
void TFtpRun::activate(const QString& name) {
  const QString temporary = name + newSuffix;
  const QString aside = name + oldSuffix;
  if (FClient->Rename(temporary, name)) {
    logReply(QStringLiteral(" (") + temporary + QStringLiteral(" -> ") + name + QLatin1Char(')'));
    return;
  }
  logReply();
  // An aside file left by an interrupted run is removed first; the result is ignored.
  FClient->Delete(aside);
  if (!FClient->Rename(name, aside))
    fail(QStringLiteral("Die Datei \"%1\" konnte auf dem Server nicht aktiviert werden: ").arg(name));
  logReply(QStringLiteral(" (") + name + QStringLiteral(" -> ") + aside + QLatin1Char(')'));
  if (!FClient->Rename(temporary, name)) {
    // The refusal is kept before the restoring rename replaces the client's error text.
    const QString refusal = FClient->ErrorText();
    logReply();
    FClient->Rename(aside, name);
    logReply(QStringLiteral(" (") + aside + QStringLiteral(" -> ") + name + QLatin1Char(')'));
    throw TFtpFailure{
        QStringLiteral("Die Datei \"%1\" konnte auf dem Server nicht aktiviert werden: ").arg(name) + refusal};
  }
  logReply(QStringLiteral(" (") + temporary + QStringLiteral(" -> ") + name + QLatin1Char(')'));
  // The old file is logged as gone only when the server deleted it.
  if (FClient->Delete(aside)) logReply(QStringLiteral(" (") + aside + QLatin1Char(')'));
}

void TFtpRun::cleanUp(const QStringList& names) {
  // Without a listing nothing is deleted and the run goes on.
  const std::optional<QStringList> remote = FClient->NameList();
  if (!remote) {
    log(QStringLiteral("*** Alte Dateien auf dem Server wurden nicht gelöscht: ") + FClient->ErrorText());
    return;
  }
  logReply(QStringLiteral(" (LIST: ") + FClient->CurrentDir() + QLatin1Char(')'));
  QSet<QString> keep;
  // Kept are the new names and their first folders: "img/a.png" keeps "img". The listing is of
  // this folder only, so a kept subfolder protects everything in it.
  for (const QString& name : names) {
    keep.insert(name);
    keep.insert(folderPart(name));
  }
  for (const QString& name : *remote) {
    // This run's new files wait for their activation; those an earlier,
    // interrupted run left behind go like any other stale name.
    if (keep.contains(name) || (name.endsWith(newSuffix) && keep.contains(name.chopped(newSuffix.size()))) ||
        !IsPlainName(name))
      continue;
    // A name that cannot be deleted as a file is tried as a folder.
    if (FClient->Delete(name) || removeTree(name, 0)) logReply(QStringLiteral(" (") + name + QLatin1Char(')'));
  }
}

// A stale folder goes with what is in it; names come from the server and
// are used only when they are plain, so nothing outside it is touched.
bool TFtpRun::removeTree(const QString& folder, int depth) {
  // Descent stops more than eight levels below the stale folder; a folder that cannot be entered
  // is left.
  if (depth > 8 || !FClient->ChangeDir(folder)) return false;
  if (const std::optional<QStringList> names = FClient->NameList())
    for (const QString& name : *names)
      if (IsPlainName(name) && !FClient->Delete(name)) removeTree(name, depth + 1);
  FClient->ChangeToParent();
  // False when the folder could not be removed, for instance when something inside stayed.
  return FClient->RemoveDir(folder);
}

// A player follows the event list to the frame list and the playlists: a
// list goes live only after every list it names.
void TFtpRun::activateFolder(const QString& folder, const QStringList& names) {
  changeDir(folder, QStringLiteral("Fehler beim Wechseln in das Projektverzeichnis: "));
  // Plain files rank first, then playlists, the frame list, and last the event list; stable_sort
  // keeps the upload order within each rank.
  const auto rank = [](const QString& name) {
    if (name.startsWith(QStringLiteral("_playlist"))) return 1;
    if (name == QStringLiteral("_framelist.json")) return 2;
    if (name == QStringLiteral("_eventlist.json")) return 3;
    return 0;
  };
  QStringList ordered = names;
  std::stable_sort(ordered.begin(), ordered.end(), [&rank](const QString& a, const QString& b) { return rank(a) < rank(b); });
  R.Progress.Begin(int(ordered.size()));
  for (qsizetype i = 0; i < ordered.size(); ++i) {
    activate(ordered[i]);
    R.Progress.Transfer(int(i + 1));
  }
  R.Progress.End();
  FClient->ChangeToParent();
}

void TFtpRun::cleanFolder(const QString& folder, const QStringList& kept) {
  changeDir(folder, QStringLiteral("Fehler beim Wechseln in das Projektverzeichnis: "));
  cleanUp(kept);
  FClient->ChangeToParent();
}

// The list of exported files reaches the server a second time, now with
// the statuses of this run.
void TFtpRun::storeFileListAgain() {
  // A failure to enter content is reported as a transfer failure.
  changeDir(QStringLiteral("content"), QStringLiteral("Fehler beim Übertragen der Daten: "));
  // Sent under the temporary suffix and activated like every other file.
  store(local(QStringLiteral("content/") + fileList), fileList + newSuffix);
  activate(fileList);
  FClient->ChangeToParent();
}

// Removes from the server the media files the file list marks as deleted, each forgotten in the
// list once the server no longer has it.
void TFtpRun::removeDeletedMedia() {
  QStringList deleted;
  OnUiThread([this, &deleted] {
    if (const TFileListMan* files = Files()) deleted = files->DeletedFiles(false);
  });
  if (deleted.isEmpty()) return;
  changeDir(QStringLiteral("media"), QStringLiteral("Fehler beim Wechseln in das Projektverzeichnis: "));
  R.Progress.Begin(int(deleted.size()));
  for (qsizetype i = 0; i < deleted.size(); ++i) {
    const QString& name = deleted[i];
    // The file list is a file like any other: a name that leaves the media
    // folder is never sent to the server.
    if (!IsStoredName(name)) {
      log(QStringLiteral("*** übersprungen, der Pfad führt aus dem Projekt hinaus: ") + name);
      R.Progress.Transfer(int(i + 1));
      continue;
    }
    // Gone is gone: a file the server no longer has counts as deleted.
    const bool gone = FClient->Delete(name) || FClient->ReplyCode() == 550;
    logReply(QStringLiteral(" (") + name + QLatin1Char(')'));
    if (gone)
      OnUiThread([this, &name] {
        if (TFileListMan* files = Files()) files->ForgetDeleted(name, false);
      });
    // A file in a subfolder also tries to remove that folder; the result is not checked.
    if (!folderPart(name).isEmpty()) FClient->RemoveDir(folderPart(name));
    R.Progress.Transfer(int(i + 1));
  }
  FClient->ChangeToParent();
  R.Progress.End();
}

// RSS tickers and e-mail updates need their PHP script to run on the web
// server; one that hands the script out as text would scroll its source
// across the screen. The script answers a request without parameters with
// nothing at all.
void TFtpRun::checkScripts() {
  QStringList scripts;
  // Only the first PHP script found under media is tried.
  ListFiles(local(QStringLiteral("media")), QStringLiteral("*.php"), scripts, true, true);
  if (scripts.isEmpty()) return;
  const QString page = PlayerAddress(R.HttpPath, R.Project, R.UseProjDir);
  // The media folder sits beside the player page: the address keeps everything up to the page's
  // last slash.
  QString address = page.left(page.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("media");
  for (const QString& part : QDir(local(QStringLiteral("media"))).relativeFilePath(scripts.first()).split(QLatin1Char('/')))
    address += QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(part));
  QByteArray answer;
  QString error;
  // PHP counts as running only when the download succeeds and its answer is empty after trimming.
  if (DownloadToStream(address, answer, &error, 20, 1 << 20) && answer.trimmed().isEmpty()) {
    log(QStringLiteral("*** PHP läuft auf dem Webserver (") + address + QLatin1Char(')'));
    return;
  }
  FScriptWarning = QStringLiteral("Laufschriften aus RSS-Feeds und E-Mail-Updates brauchen PHP auf dem Webserver. "
                                  "Unter %1 lief das Skript nicht; diese Felder bleiben auf den Bildschirmen leer.")
                       .arg(address);
  log(QStringLiteral("*** ") + FScriptWarning);
}

void TFtpRun::reportAddress() const {
  const QString url = PlayerAddress(R.HttpPath, R.Project, R.UseProjDir);
  QString shown = url;
  shown.replace(QLatin1Char('/'), QStringLiteral("/ "));
  shown.replace(shown.indexOf(QStringLiteral("/ / ")), 4, QStringLiteral("//"));
  // The clipboard gets the address without spaces; UploadByFtp empties it once the run is over.
  UiThreadPrompts().setClipboard(url);
  UiThreadPrompts().message(
      MsgType::Information, title,
      QStringLiteral("Ihr Quorvan-Projekt ist nun auf dem Webserver gespeichert.\r\rDamit das eben "
                     "gespeicherte Projekt startet, müssen Sie noch im Playout-System in der "
                     "Gerätekonfiguration unter \"Einstellungen | Digital Signage\" die Pfadangabe zum "
                     "Webserver eintragen. Dieser lautet in Ihrem Fall: \r\r%1\r\rHinweis: Dieser Pfad "
                     "ist momentan in der Zwischenablage gespeichert. Solange dieses Fenster zu sehen "
                     "ist, kann er als Text mit Strg+V in beliebige Anwendungen eingefügt werden.")
              .arg(shown) +
          (FPlainWarning.isEmpty() ? QString() : QStringLiteral("\r\r") + FPlainWarning) +
          (FScriptWarning.isEmpty() ? QString() : QStringLiteral("\r\r") + FScriptWarning));
}

TXportResult TFtpRun::execute() {
  // The configuration is read once on the UI thread; without one the members keep their defaults.
  OnUiThread([this] {
    if (const TConfig* config = appContext().Config) {
      FSmartFtp = config->SmartFtp();
      FDeleteExport = config->DeleteExport();
    }
  });
  const QString host = checkedHost();
  refuseControlCharacters();
  QString target = QStringLiteral("ftp://") + host;
  if (!R.FtpRemoteDir.isEmpty()) target += QLatin1Char('/') + R.FtpRemoteDir;
  if (R.UseProjDir && !R.Project.isEmpty()) target += QLatin1Char('/') + R.Project;
  // The user is shown the port whenever it is not FTP's own; the file list
  // keeps naming the server as it always has.
  QString shown = target;
  if (R.FtpPort != 21) shown.insert(QStringLiteral("ftp://").size() + host.size(), QStringLiteral(":%1").arg(R.FtpPort));
  if (R.AskFirst &&
      ask(MsgType::Confirmation,
          QStringLiteral("Wollen Sie das Quorvan-Projekt \"%1\" wirklich auf \"%2\" hochladen?").arg(R.Project, shown),
          mbYes | mbNo, mbYes) != mbYes)
    cancel();
  OnUiThread([this, &target] {
    // The file list is told the target before anything is sent.
    if (TFileListMan* files = Files()) files->CheckFtpSrv(target);
  });
  connect(host);
  walkToProjectsFolder();
  // A media folder that already existed marks an earlier upload to this place.
  const bool mediaExisted = !makeDirAllowExisting(QStringLiteral("media"));
  makeDirAllowExisting(QStringLiteral("content"));
  // An explicit DeleteOld decides first, then SendAll; only without either is the user asked. In
  // every case nothing is wiped where no media existed.
  const bool deleteAll = R.DeleteOld ? *R.DeleteOld && mediaExisted
                         : R.SendAll ? *R.SendAll && mediaExisted
                                     : decideDeleteAll(mediaExisted);
  // Only changed media go when nothing is wiped and SendAll is false, or, without SendAll, when
  // SmartFtp is on; content is always sent in full.
  const bool onlyNew = !deleteAll && (R.SendAll ? !*R.SendAll : FSmartFtp);

  bool mailUploaded = false;
  QString mailError;
  bool mailOk = true;
  // The mail update runs on the UI thread with the document; mailUploaded is announced at the end
  // of the run.
  OnUiThread([&] {
    TProjectDoc* doc = Document();
    mailOk = !doc || MailUpdateStep(*doc, onlyNew, R.Progress, mailUploaded, &mailError);
  });
  if (!mailOk) throw TFtpFailure{mailError};

  const QStringList media = localFiles(QStringLiteral("media"), onlyNew);
  const QStringList content = localFiles(QStringLiteral("content"), false);
  uploadList(QStringLiteral("media"), media);
  uploadList(QStringLiteral("content"), content);
  // The frame page is sent last, under the temporary suffix too.
  store(local(frameFile), frameFile + newSuffix);

  // Every file has arrived: the renames that make them live are finished
  // whatever comes, since a cancel among them would leave the screens with
  // lists naming files that are not live yet.
  checkAbort();
  FClient->IgnoreAbort();
  // Media go live before the content lists that name them.
  activateFolder(QStringLiteral("media"), media);
  OnUiThread([this, &media] {
    if (TFileListMan* files = Files()) files->SetExported(media, false);
  });
  activateFolder(QStringLiteral("content"), content);
  // The frame page goes live after the lists it loads.
  activate(frameFile);
  // What the old lists named goes only now that the new ones are live.
  cleanFolder(QStringLiteral("content"), content);
  // Stale media are removed only when wiping was chosen; otherwise old media stay on the server.
  if (deleteAll) cleanFolder(QStringLiteral("media"), media);
  storeFileListAgain();
  removeDeletedMedia();

  // The server's farewell is logged like its greeting.
  FClient->OnReply = [this](const QString& line) { log(line); };
  FClient->Disconnect();
  // The script check needs only the web server, so it runs after the FTP session has ended.
  checkScripts();
  log(QStringLiteral("*** Ende FTP Upload %1 ************").arg(shortNow()));
  if (R.ReportAddress) reportAddress();
  // Without the report dialog the warnings go to the Notice handler, when one is set.
  if (!R.ReportAddress && R.Progress.Notice)
    for (const QString& warning : {FPlainWarning, FScriptWarning})
      if (!warning.isEmpty()) R.Progress.Notice(warning);
  if (mailUploaded) {
    QString email;
    OnUiThread([this, &email] {
      if (const TFileListMan* files = Files()) email = files->Email();
    });
    const QString where = QStringLiteral("Uploadfähige Dateien schicken sie an folgende E-Mail-Adresse: \r\r%1").arg(email);
    // A dialog when the report already uses dialogs or no Notice handler is set.
    if (R.ReportAddress || !R.Progress.Notice)
      UiThreadPrompts().message(MsgType::Information, QStringLiteral("E-Mail Update"), where);
    else
      R.Progress.Notice(where);
  }
  return TXportResult::xrOk;
}

}  // namespace

std::optional<QString> CleanFtpHost(const QString& entered) {
  QString host = entered.toLower();
  for (const QString& prefix : {QStringLiteral("http://"), QStringLiteral("ftp://")}) {
    const qsizetype at = host.indexOf(prefix);
    if (at >= 0) host.remove(at, prefix.size());
  }
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  if (host.trimmed().isEmpty() || host.contains(QLatin1Char('/'))) return std::nullopt;
  return host;
}

QString PlayerAddress(const QString& httpPath, const QString& project, bool useProjDir) {
  QString path = httpPath;
  if (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'))) path.chop(1);
  QString url = QStringLiteral("http://") + path;
  if (useProjDir) url += QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(project));
  return url + QLatin1Char('/') + frameFile;
}

TXportResult UploadByFtp(const TFtpUpload& run) {
  TXportResult result = TXportResult::xrOk;
  // Only TFtpFailure is caught; every step of the run reports failure this way.
  try {
    result = TFtpRun(run).execute();
  } catch (const TFtpFailure& failure) {
    UiThreadPrompts().message(MsgType::Error, title, failure.Text);
    result = failure.Cancelled ? TXportResult::xrCancel : TXportResult::xrTranErr;
  }
  // The clipboard is emptied whatever the outcome, so the address copied by reportAddress does not
  // stay.
  UiThreadPrompts().setClipboard(QString());
  return result;
}
