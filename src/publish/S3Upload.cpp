/*
 * Runs one S3 publish. It checks the target and prefix, asks for confirmation if wanted, lists
 * what the bucket holds under the project prefix, and gathers the local media and content files.
 * It then runs the mail update step, sends all files or only the changed ones (media, then
 * content, then the frame page), deletes stale objects under the project's own folders, and
 * reports the player address. Each failure is thrown as a TS3Failure, and UploadToS3 catches it
 * and shows it to the user. Work on the open project document goes through OnUiThread, while
 * transfers stay on the calling thread or on worker threads.
 */
#include "publish/S3Upload.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "common/AppContext.h"
#include "common/MimeTypes.h"
#include "common/TimeStamps.h"
#include "common/UiThread.h"
#include "config/ConfigManager.h"
#include "model/FileListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"
#include "publish/MailUpdate.h"
#include "publish/PublishedFiles.h"

namespace {

const QString title = QStringLiteral("S3-Upload");
// TS3Client sets this same text when a transfer is aborted by its callback, and fail() compares
// against it to mark a failure as a cancellation.
const QString cancelText = QStringLiteral("Operation vom Benutzer abgebrochen");

// Connections that send files at once: enough to keep the line busy while
// each waits for its answer, few enough for any server.
constexpr qsizetype ParallelConnections = 4;
const QString frameFile = QStringLiteral("basic_frame.html");

struct TS3Failure {
  QString Text;
  // A cancelled failure makes UploadToS3 return xrCancel instead of xrTranErr.
  bool Cancelled = false;
};

// Splits every part on '/', drops empty pieces and joins the rest, so {"/pre/", "proj"} gives
// "pre/proj" and {"", ""} gives "".
QString joined(const QStringList& parts) {
  QStringList kept;
  for (const QString& part : parts)
    for (const QString& piece : part.split(QLatin1Char('/'), Qt::SkipEmptyParts)) kept << piece;
  return kept.join(QLatin1Char('/'));
}

QString shortNow() { return QLocale(QLocale::German).toString(CurrentDateTime(), QLocale::ShortFormat); }

// Lists and pages are read anew by every player; a medium may be kept a
// little, since a replaced picture keeps its name.
QByteArray cacheRule(const QString& name) {
  static const QSet<QString> fresh{QStringLiteral("json"), QStringLiteral("htm"), QStringLiteral("html"),
                                   QStringLiteral("js"),   QStringLiteral("css"), QStringLiteral("txt"),
                                   QStringLiteral("xml"),  QStringLiteral("php")};
  // The suffix is compared in lower case: "Index.HTML" gets no-cache, and "a.jpg" gets
  // max-age=300.
  return fresh.contains(QFileInfo(name).suffix().toLower()) ? "no-cache" : "max-age=300";
}

class TS3Run {
 public:
  // R is a reference, so the TS3Upload must outlive the run. The client stops when the run's own
  // abort flag is set.
  explicit TS3Run(const TS3Upload& run) : R(run), FClient(run.Target, run.Abort) {}
  TXportResult execute();

 private:
  // The file list of the project being sent, if one is open.
  TProjectDoc* Document() const { return R.Document ? R.Document() : nullptr; }
  TFileListMan* Files() const {
    TProjectDoc* doc = Document();
    return doc ? &doc->Files() : nullptr;
  }
  void log(const QString& line) const {
    if (R.Progress.Log) R.Progress.Log(line);
  }
  [[noreturn]] void fail(const QString& prefix) const { fail(prefix, FClient.ErrorText()); }
  // Logs the failure and throws it; the run's remaining steps are skipped.
  [[noreturn]] void fail(const QString& prefix, const QString& error) const {
    log(QStringLiteral("*** ") + prefix + error);
    throw TS3Failure{prefix + error, error == cancelText};
  }
  void checkAbort() const {
    if (R.Abort && R.Abort->load()) {
      log(QStringLiteral("*** Operation vom Benutzer abgebrochen ***"));
      throw TS3Failure{cancelText, true};
    }
  }
  QString local(const QString& relative) const {
    // Files are found at ProjectDir/Project/relative.
    return QDir(R.ProjectDir).filePath(R.Project + QLatin1Char('/') + relative);
  }
  QString key(const QString& relative) const { return joined({FPrefix, relative}); }
  bool differs(const QString& relative) const;
  void send(const QStringList& names);
  void sendInParallel(const QStringList& names);
  void removeStale(const QSet<QString>& kept);
  void warnAboutScripts(const QStringList& media);
  void reportAddress() const;

  const TS3Upload& R;
  TS3Client FClient;
  int FWorkerRequests = 0;  // made by the connections that send in parallel
  QString FPrefix;
  // The bucket's listing taken at the start of the run, keyed by full key. It decides what counts
  // as changed and what counts as stale.
  QMap<QString, TS3Object> FRemote;
  QString FScriptWarning;
};

// A key missing from the bucket, or a size that differs, means the file is sent. For an equal
// size, an ETag with '-' (for example "abc-3") counts as unchanged. Otherwise the ETag is compared
// with the file's MD5, ignoring case.
bool TS3Run::differs(const QString& relative) const {
  const auto held = FRemote.constFind(key(relative));
  if (held == FRemote.cend()) return true;
  const QFileInfo file(local(relative));
  if (held->Size != file.size()) return true;
  // An object sent in parts has no MD5 for an ETag: its size decides.
  if (held->ETag.contains(QLatin1Char('-'))) return false;
  return held->ETag.compare(TS3Client::FileMd5(file.filePath()), Qt::CaseInsensitive) != 0;
}

// Files are sent over a few connections at once, as other S3 tools do:
// each request waits for its answer, so one connection leaves the line
// idle most of the time. Progress and the log are told on this thread.
void TS3Run::send(const QStringList& names) {
  R.Progress.Begin(int(names.size()));
  // One file goes over this run's own client; two or more go over parallel connections.
  if (names.size() > 1)
    sendInParallel(names);
  else
    for (const QString& name : names) {
      checkAbort();
      if (!FClient.Put(local(name), key(name), WebContentType(name), cacheRule(name)))
        fail(QStringLiteral("Fehler beim Übertragen von \"%1\": ").arg(name));
      log(QStringLiteral("PUT ") + key(name));
      if (R.Progress.Sent) R.Progress.Sent(QFileInfo(local(name)).size());
      R.Progress.Transfer(1);
    }
  R.Progress.End();
}

void TS3Run::sendInParallel(const QStringList& names) {
  // Results arrive in the order the files finish, not the order of `names`, so each result carries
  // its index.
  struct TSent {
    qsizetype index;
    QString error;  // empty when sent
  };
  std::mutex lock;
  std::condition_variable told;
  std::deque<TSent> sent;
  std::atomic<qsizetype> next{0};
  // Stops every connection, a transfer under way included: the user
  // cancelled, or one file failed and the run ends with it.
  std::atomic<bool> halt{false};
  std::atomic<int> requests{0};
  // Each worker opens its own client with `halt` as its abort flag and claims the next index
  // through `next`. Once halt is set, no worker starts another file, and a transfer under way is
  // stopped.
  const auto work = [&] {
    TS3Client client(R.Target, &halt);
    for (qsizetype i; !halt && (i = next++) < names.size();) {
      const QString& name = names[i];
      const bool ok = client.Put(local(name), key(name), WebContentType(name), cacheRule(name));
      const std::lock_guard<std::mutex> held(lock);
      sent.push_back({i, ok ? QString() : client.ErrorText()});
      told.notify_one();
    }
    // Each worker adds its request count once it stops.
    requests += client.Requests();
  };
  // The connections end before this function does, however it ends.
  struct TConnections {
    std::atomic<bool>& halt;
    std::vector<std::thread> threads;
    void end() {
      halt = true;
      for (std::thread& thread : threads) thread.join();
      threads.clear();
    }
    ~TConnections() { end(); }
  } connections{halt, {}};
  // At most ParallelConnections workers are started, and fewer when there are fewer files.
  for (qsizetype i = 0; i < std::min<qsizetype>(ParallelConnections, names.size()); ++i)
    connections.threads.emplace_back(work);
  const auto cancelled = [this] { return R.Abort && R.Abort->load(); };
  for (qsizetype done = 0; done < names.size(); ++done) {
    TSent result;
    {
      std::unique_lock<std::mutex> held(lock);
      // wait_for returns false after 100 ms with nothing queued, which is when the user's abort
      // flag is checked and passed on to the workers through halt.
      while (!told.wait_for(held, std::chrono::milliseconds(100), [&] { return !sent.empty(); }))
        if (cancelled()) halt = true;
      result = sent.front();
      sent.pop_front();
    }
    const QString& name = names[result.index];
    // checkAbort throws the cancellation when the user aborted; otherwise fail reports the file's
    // error.
    if (!result.error.isEmpty() || cancelled()) {
      halt = true;
      checkAbort();
      fail(QStringLiteral("Fehler beim Übertragen von \"%1\": ").arg(name), result.error);
    }
    log(QStringLiteral("PUT ") + key(name));
    if (R.Progress.Sent) R.Progress.Sent(QFileInfo(local(name)).size());
    // Transfer gets the number of files finished so far.
    R.Progress.Transfer(int(done + 1));
  }
  // The workers are joined before their request counts are read, so the sum is complete.
  connections.end();
  FWorkerRequests += requests;
}

// Only plain names below the project's own media and content folders:
// whatever else shares the bucket or the prefix is never touched, and a
// listed key with "." or ".." in it names no object of this project.
void TS3Run::removeStale(const QSet<QString>& kept) {
  // With the prefix "pre/proj", these are "pre/proj/media/" and "pre/proj/content/".
  const QStringList folders{key(QStringLiteral("media")) + QLatin1Char('/'), key(QStringLiteral("content")) + QLatin1Char('/')};
  for (auto it = FRemote.cbegin(); it != FRemote.cend(); ++it) {
    const QString& name = it.key();
    const bool ours = name.startsWith(folders[0]) || name.startsWith(folders[1]);
    // `kept` holds the key of every local file, whether it was sent or not, so unchanged files are
    // never deleted.
    if (!ours || kept.contains(name)) continue;
    if (!TS3Client::IsPlainKey(name)) {
      log(QStringLiteral("*** Nicht gelöscht, kein Name dieses Projekts: %1").arg(name));
      continue;
    }
    checkAbort();
    // A failed delete is logged and the run goes on.
    if (FClient.Delete(name))
      log(QStringLiteral("DELETE ") + name);
    else
      log(QStringLiteral("*** Nicht gelöscht: %1 (%2)").arg(name, FClient.ErrorText()));
  }
  // Once the bucket has been cleaned up, the file list drops the entries it kept for deleted
  // files.
  OnUiThread([this] {
    TFileListMan* files = Files();
    if (!files) return;
    for (const QString& name : files->DeletedFiles(false)) files->ForgetDeleted(name, false);
  });
}

// A bucket runs no scripts: RSS tickers and e-mail updates stay empty there.
void TS3Run::warnAboutScripts(const QStringList& media) {
  bool mailFiles = false;
  OnUiThread([this, &mailFiles] {
    QStringList names;
    if (TProjectDoc* doc = Document()) doc->PlayLists().GetMailFiles(names, false);
    mailFiles = !names.isEmpty();
  });
  const bool scripts = std::any_of(media.cbegin(), media.cend(),
                                   [](const QString& name) { return name.endsWith(QStringLiteral(".php"), Qt::CaseInsensitive); });
  // The warning is given only when some medium ends in ".php" or the playlists name mail files.
  if (!scripts && !mailFiles) return;
  FScriptWarning = QStringLiteral("Laufschriften aus RSS-Feeds und E-Mail-Updates brauchen PHP auf dem Webserver. "
                                  "Ein S3-Speicher führt kein PHP aus: diese Felder bleiben auf den Bildschirmen leer. "
                                  "Alles andere wurde veröffentlicht.");
  log(QStringLiteral("*** ") + FScriptWarning);
}

void TS3Run::reportAddress() const {
  const QString url = S3PlayerAddress(R);
  // The address goes to the clipboard before the message that refers to it.
  UiThreadPrompts().setClipboard(url);
  UiThreadPrompts().message(
      MsgType::Information, title,
      QStringLiteral("Ihr Quorvan-Projekt ist nun im S3-Speicher gespeichert.\r\rDamit das eben gespeicherte Projekt "
                     "startet, müssen Sie noch im Playout-System in der Gerätekonfiguration unter \"Einstellungen | "
                     "Digital Signage\" die Pfadangabe eintragen. Sie lautet in Ihrem Fall: \r\r%1\r\rHinweis: "
                     "Dieser Pfad ist momentan in der Zwischenablage gespeichert.")
              .arg(url) +
          (FScriptWarning.isEmpty() ? QString() : QStringLiteral("\r\r") + FScriptWarning));
}

TXportResult TS3Run::execute() {
  FPrefix = S3ProjectPrefix(R);
  const QString target = S3ServerAddress(R);
  const QString problem = TS3Client::TargetProblem(R.Target);
  // These checks fail before the start of the run is logged.
  if (!problem.isEmpty()) throw TS3Failure{problem};
  // An empty prefix is allowed and means the bucket's root.
  if (!FPrefix.isEmpty() && !TS3Client::IsPlainKey(FPrefix))
    throw TS3Failure{QStringLiteral("Der Ordner im Bucket \"%1\" ist ungültig: er darf weder \".\" noch \"..\" als "
                                    "Teil noch Steuerzeichen enthalten.")
                         .arg(FPrefix)};
  // Any answer other than Yes ends the run as cancelled.
  if (R.AskFirst &&
      UiThreadPrompts().message(MsgType::Confirmation, title,
                                QStringLiteral("Wollen Sie das Quorvan-Projekt \"%1\" wirklich nach \"%2\" hochladen?")
                                    .arg(R.Project, target),
                                mbYes | mbNo, mbYes) != mbYes)
    throw TS3Failure{cancelText, true};
  bool smart = true;
  OnUiThread([this, &smart, &target] {
    if (const TConfig* config = appContext().Config) smart = config->SmartFtp();
    if (TFileListMan* files = Files()) files->CheckFtpSrv(target);
  });
  // An explicit SendAll decides. Without one, the configured smart setting decides, which stays
  // true when there is no config. For example, SendAll true sends every file.
  const bool onlyChanged = R.SendAll ? !*R.SendAll : smart;
  log(QStringLiteral("*** Beginn S3 Upload %1 (%2) ************").arg(shortNow(), target));
  // The trailing '/' keeps a project "proj" from listing the objects of "proj2".
  const std::optional<QMap<QString, TS3Object>> remote = FClient.List(FPrefix.isEmpty() ? QString() : FPrefix + QLatin1Char('/'));
  if (!remote) fail(QStringLiteral("Fehler beim Verbinden: "));
  FRemote = *remote;

  QStringList media, content;
  // local(QString()) is the project folder itself.
  for (const QString& name : PublishedFiles(local(QString()), QStringLiteral("media"), R.Progress.Log))
    media << QStringLiteral("media/") + name;
  for (const QString& name : PublishedFiles(local(QString()), QStringLiteral("content"), R.Progress.Log))
    content << QStringLiteral("content/") + name;
  warnAboutScripts(media);

  bool mailUploaded = false;
  QString mailError;
  bool mailOk = true;
  OnUiThread([&] {
    TProjectDoc* doc = Document();
    // Without an open document, the mail step is skipped and counts as done.
    mailOk = !doc || MailUpdateStep(*doc, onlyChanged, R.Progress, mailUploaded, &mailError);
  });
  if (!mailOk) throw TS3Failure{mailError};

  QSet<QString> kept;
  // Every file's key goes into `kept` before the changed-only filter runs.
  const auto toSend = [&](const QStringList& names) {
    QStringList chosen;
    for (const QString& name : names) {
      kept.insert(key(name));
      if (!onlyChanged || differs(name)) chosen << name;
    }
    return chosen;
  };
  send(toSend(media));
  // Media are marked as exported once they have all been sent, before the content goes up.
  OnUiThread([this, &media] {
    QStringList names;
    for (const QString& name : media) names << name.mid(QStringLiteral("media/").size());
    if (TFileListMan* files = Files()) files->SetExported(names, false);
  });
  // The file list goes up with this run's statuses, the frame page last.
  send(toSend(content));
  send(toSend({frameFile}));
  // Stale objects are removed only after everything has been sent.
  removeStale(kept);
  log(QStringLiteral("*** Ende S3 Upload %1 (%2 Anfragen) ************")
          .arg(shortNow())
          .arg(FClient.Requests() + FWorkerRequests));
  if (R.ReportAddress) reportAddress();
  // A run that is one of several passes the script warning on as a notice instead of a message.
  if (!R.ReportAddress && R.Progress.Notice && !FScriptWarning.isEmpty()) R.Progress.Notice(FScriptWarning);
  return TXportResult::xrOk;
}

}  // namespace

// For example, Prefix "sites/", Project "Lobby" and UseProjDir give "sites/Lobby"; without
// UseProjDir they give "sites".
QString S3ProjectPrefix(const TS3Upload& run) {
  return joined({run.Prefix, run.UseProjDir ? run.Project : QString()});
}

QString S3ServerAddress(const TS3Upload& run) {
  return QStringLiteral("s3://") + joined({run.Target.Bucket, S3ProjectPrefix(run)});
}

// The root is PublicUrl, or else the endpoint followed by the bucket, with trailing slashes
// removed. Each path part is percent-encoded, so the prefix "sites/My Show" gives
// root/sites/My%20Show/basic_frame.html.
QString S3PlayerAddress(const TS3Upload& run) {
  QString root = run.PublicUrl;
  if (root.isEmpty()) {
    QString endpoint = run.Target.Endpoint;
    while (endpoint.endsWith(QLatin1Char('/'))) endpoint.chop(1);
    root = endpoint + QLatin1Char('/') + run.Target.Bucket;
  }
  while (root.endsWith(QLatin1Char('/'))) root.chop(1);
  QString path;
  for (const QString& part : joined({S3ProjectPrefix(run), frameFile}).split(QLatin1Char('/')))
    path += QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(part));
  return root + path;
}

TXportResult UploadToS3(const TS3Upload& run) {
  TXportResult result = TXportResult::xrOk;
  // Only TS3Failure is caught here; any other exception passes through to the caller.
  try {
    result = TS3Run(run).execute();
  } catch (const TS3Failure& failure) {
    UiThreadPrompts().message(MsgType::Error, title, failure.Text);
    result = failure.Cancelled ? TXportResult::xrCancel : TXportResult::xrTranErr;
  }
  // The clipboard is emptied after every run, whether it succeeded, failed or was cancelled.
  UiThreadPrompts().setClipboard(QString());
  return result;
}
