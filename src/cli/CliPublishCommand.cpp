#include "cli/CliCommands.h"

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "config/ConfigManager.h"
#include "projects/ProjectCheck.h"
#include "publish/FtpProfileEditor.h"
#include "publish/FtpUpload.h"
#include "publish/PublishTarget.h"
#include "publish/S3Upload.h"
#include "publish/UsbExport.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>

namespace {

const QString command = QStringLiteral("publish");
const QStringList destinationOptions{QStringLiteral("--ftp"), QStringLiteral("--s3"), QStringLiteral("--ftp-url"),
                                     QStringLiteral("--s3-endpoint"), QStringLiteral("--usb")};

// One destination of the run and how it went.
struct Destination {
  QString name;  // as the command line gave it
  QString address;
  std::function<TXportResult(const TXportProgress&)> run;
  std::function<QString()> countedFolder;  // where the files went, when not counted while sent
  int files = 0;
  qint64 bytes = 0;
  TXportResult result = TXportResult::xrUnknown;
  QString error;  // what was reported while it ran
};

// A line on stderr that is no error, so unrecorded.
void printLine(const QString& line) {
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fputc('\n', stderr);
}

// The protocol of a transfer: only asked for, as cron mails what it is given.
void logLine(const QString& line) {
  if (Verbosity() == CliVerbosity::Verbose) printLine(line);
}

// For scripts and for people.
QString resultCode(TXportResult result) {
  switch (result) {
    case TXportResult::xrOk: return QStringLiteral("ok");
    case TXportResult::xrCancel: return QStringLiteral("cancelled");
    default: return QStringLiteral("failed");
  }
}

QString resultText(TXportResult result) {
  switch (result) {
    case TXportResult::xrOk: return QStringLiteral("veröffentlicht");
    case TXportResult::xrCancel: return QStringLiteral("abgebrochen");
    default: return QStringLiteral("fehlgeschlagen");
  }
}

// Ctrl+C, a logout or a cron job's timeout asks the run to stop instead of
// killing it: it ends at its next step, and a server whose files are being
// made live gets all of them first.
std::atomic<bool> stopRequested{false};

extern "C" void requestStop(int) { stopRequested.store(true); }

class StopOnSignals {
 public:
  StopOnSignals() {
    struct sigaction action {};
    action.sa_handler = requestStop;
    // A second signal ends the run at once, as without the handler: a
    // server that no longer answers must not hold it for minutes.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
  }
  ~StopOnSignals() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
  }
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;

 private:
  struct sigaction previousInt {};
  struct sigaction previousTerm {};
};

Destination ofTarget(const TPublishTarget& target) {
  Destination destination;
  destination.name = target.Name;
  destination.address = target.Address;
  destination.run = [run = target.Run](const TXportProgress& progress) { return run(progress, &stopRequested); };
  return destination;
}

// The command names its destinations itself: nothing is asked, and the
// addresses come on stdout.
Destination ftpDestination(const QString& name, TFtpUpload upload, bool sendAll) {
  upload.AskFirst = upload.ReportAddress = false;
  upload.SendAll = sendAll;
  return ofTarget(FtpTarget(name, upload));
}

Destination s3Destination(const QString& name, TS3Upload upload, bool sendAll) {
  upload.AskFirst = upload.ReportAddress = false;
  upload.SendAll = sendAll;
  return ofTarget(S3Target(name, upload));
}

// A stored profile of the kind the option names.
std::optional<Destination> profileDestination(const QString& profileName, int kind, TProjectDoc& doc,
                                              const QString& project, bool sendAll) {
  TConfig& config = *appContext().Config;
  const int index = int(config.FtpProfileNames().indexOf(profileName));
  const QString kindName = kind == TFtpProfile::KindS3 ? QStringLiteral("S3-Profil") : QStringLiteral("FTP-Profil");
  QStringList offered;
  for (const TFtpProfile& profile : config.FtpProfiles())
    if (profile.FKind == kind) offered << profile.FFtpProfileName;
  if (index < 0 || config.GetFtpProfile(index)->FKind != kind) {
    PrintError(QStringLiteral("Ein %1 \"%2\" gibt es nicht. Vorhanden: %3")
                   .arg(kindName, profileName, offered.isEmpty() ? QStringLiteral("keines") : offered.join(QStringLiteral(", "))));
    return std::nullopt;
  }
  TFtpProfile profile = *config.GetFtpProfile(index);
  // As the profile editor has it: every profile publishes into the
  // project's own folder.
  profile.FUseProjectDir = true;
  // A cron job reaches no desktop keyring: the environment's secret stands
  // in for the one kept there, and without it the run stops before anything
  // is sent, saying what to set.
  if (!profile.FKeyringItem.isEmpty()) {
    const char* variable = kind == TFtpProfile::KindS3 ? "AWS_SECRET_ACCESS_KEY" : "QVN_FTP_PASSWORD";
    std::optional<QString> secret;
    if (qEnvironmentVariableIsSet(variable)) secret = qEnvironmentVariable(variable);
    if (!secret) secret = ProfileSecret(profile);
    if (!secret) {
      PrintError(QStringLiteral("Das Kennwort des Profils \"%1\" liegt im Schlüsselbund des Desktops, der hier nicht "
                                "erreichbar ist: setzen Sie %2.")
                     .arg(profileName, QString::fromLatin1(variable)));
      return std::nullopt;
    }
    profile = WithSecretInside(profile, *secret);
  }
  return ofTarget(ProfileTarget(profile, [&doc] { return &doc; }, project, appContext().ProjMan->ProjectDir(), false, sendAll));
}

// A bucket named on the command line; the keys come from the environment,
// as for the usual S3 tools.
std::optional<Destination> s3UrlDestination(const CliArguments& args, TProjectDoc& doc, const QString& project,
                                            bool sendAll) {
  const QString endpoint = args.options.value(QStringLiteral("--s3-endpoint"));
  const QUrl url(endpoint, QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")) ||
      url.host().isEmpty()) {
    UsageError(QStringLiteral("--s3-endpoint erwartet eine Adresse wie https://s3.eu-central-1.amazonaws.com, nicht "
                              "\"%1\".")
                   .arg(endpoint),
               command);
    return std::nullopt;
  }
  if (!args.Has(QStringLiteral("--s3-bucket"))) {
    UsageError(QStringLiteral("Zu --s3-endpoint gehört --s3-bucket NAME."), command);
    return std::nullopt;
  }
  TS3Upload upload;
  upload.Target.Endpoint = endpoint;
  upload.Target.Bucket = args.options.value(QStringLiteral("--s3-bucket"));
  upload.Target.Region = args.options.value(QStringLiteral("--s3-region"), QStringLiteral("us-east-1"));
  upload.Target.PathStyle = args.Has(QStringLiteral("--s3-path-style"));
  upload.Target.AccessKey = qEnvironmentVariable("AWS_ACCESS_KEY_ID");
  upload.Target.SecretKey = qEnvironmentVariable("AWS_SECRET_ACCESS_KEY");
  upload.Prefix = args.options.value(QStringLiteral("--s3-prefix"));
  upload.PublicUrl = args.options.value(QStringLiteral("--public-url"));
  upload.Document = [&doc] { return &doc; };
  upload.Project = project;
  upload.ProjectDir = appContext().ProjMan->ProjectDir();
  return s3Destination(QStringLiteral("s3://") + upload.Target.Bucket, upload, sendAll);
}

// A server named by its address; the password is never part of a command
// line, which every user of the computer can read.
bool validFtpUrl(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QStringLiteral("ftp") || url.host().isEmpty()) {
    UsageError(QStringLiteral("--ftp-url erwartet ftp://BENUTZER@HOST[:PORT]/ORDNER, nicht \"%1\".").arg(address),
               command);
    return false;
  }
  if (!url.password().isEmpty()) {
    UsageError(QStringLiteral("Das Kennwort gehört nicht in die Adresse: setzen Sie QVN_FTP_PASSWORD."), command);
    return false;
  }
  return true;
}

Destination urlDestination(const QString& address, const QString& publicUrl, TProjectDoc& doc, const QString& project,
                           bool sendAll) {
  const QUrl url(address, QUrl::StrictMode);
  TFtpUpload upload;
  upload.FtpHost = url.host();
  upload.FtpPort = url.port(21);
  upload.FtpRemoteDir = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
  upload.User = url.userName();
  upload.Pwd = qEnvironmentVariable("QVN_FTP_PASSWORD");
  upload.Document = [&doc] { return &doc; };
  upload.Project = project;
  upload.ProjectDir = appContext().ProjMan->ProjectDir();
  QString http = publicUrl.isEmpty() ? url.host() + QLatin1Char('/') + upload.FtpRemoteDir : publicUrl;
  for (const QString& scheme : {QStringLiteral("http://"), QStringLiteral("https://")})
    if (http.startsWith(scheme, Qt::CaseInsensitive)) http.remove(0, scheme.size());
  upload.HttpPath = http;
  return ftpDestination(address, upload, sendAll);
}

Destination usbDestination(const QString& folder, TProjectDoc& doc, const QString& project) {
  TUsbExport usb;
  usb.Document = [&doc] { return &doc; };
  usb.Project = project;
  usb.ProjectDir = appContext().ProjMan->ProjectDir();
  usb.UseProjDir = !appContext().Config || appContext().Config->UseProjectDir();
  usb.Target = folder;
  Destination destination;
  destination.name = folder;
  destination.address = QStringLiteral("/USB-Memory-Stick") + (usb.UseProjDir ? QLatin1Char('/') + project : QString());
  destination.run = [usb](const TXportProgress& progress) mutable {
    usb.Progress = progress;
    return ExportToUsb(usb);
  };
  destination.countedFolder = [folder, project, into = usb.UseProjDir] {
    return into ? QDir(folder).filePath(project) : folder;
  };
  return destination;
}

void countFolder(Destination& destination) {
  QStringList files;
  ListFiles(destination.countedFolder(), QStringLiteral("*"), files, true, true);
  destination.files = int(files.size());
  for (const QString& file : std::as_const(files)) destination.bytes += QFileInfo(file).size();
}

void runDestination(Destination& destination) {
  TXportProgress progress;
  progress.Log = logLine;
  progress.Begin = [](int) {};
  progress.Transfer = [](int) {};
  progress.End = [] {};
  progress.Sent = [&destination](qint64 bytes) {
    ++destination.files;
    destination.bytes += bytes;
  };
  const qsizetype errorsBefore = PrintedErrors().size();
  destination.result = destination.run(progress);
  if (destination.result == TXportResult::xrOk && destination.countedFolder) countFolder(destination);
  destination.error = PrintedErrors().mid(errorsBefore).join(QLatin1Char('\n'));
  // Quiet, a failure has said why in its error already.
  if (Verbosity() != CliVerbosity::Quiet)
    printLine(QStringLiteral("Ziel \"%1\": %2 (%3 Dateien, %4 Bytes)")
                  .arg(destination.name, resultText(destination.result))
                  .arg(destination.files)
                  .arg(destination.bytes));
}

// Every destination of the command line, checked before any is sent to.
std::optional<QList<Destination>> destinations(const CliArguments& args, TProjectDoc& doc, const QString& project,
                                               bool sendAll) {
  QList<Destination> all;
  for (const auto& [option, kind] : {std::pair{QStringLiteral("--ftp"), TFtpProfile::KindFtp},
                                     std::pair{QStringLiteral("--s3"), TFtpProfile::KindS3}})
    for (const QString& profile : args.All(option)) {
      auto destination = profileDestination(profile, kind, doc, project, sendAll);
      if (!destination) return std::nullopt;
      all.append(*destination);
    }
  if (args.Has(QStringLiteral("--s3-endpoint"))) {
    auto destination = s3UrlDestination(args, doc, project, sendAll);
    if (!destination) return std::nullopt;
    all.append(*destination);
  }
  for (const QString& address : args.All(QStringLiteral("--ftp-url")))
    all.append(urlDestination(address, args.options.value(QStringLiteral("--public-url")), doc, project, sendAll));
  for (const QString& folder : args.All(QStringLiteral("--usb"))) all.append(usbDestination(folder, doc, project));
  return all;
}

}  // namespace

int PublishCommand(CliContext& cli, const QStringList& arguments) {
  CliArguments args;
  if (!args.Parse(arguments,
                  {QStringLiteral("--ftp"), QStringLiteral("--ftp-url"), QStringLiteral("--public-url"),
                   QStringLiteral("--usb"), QStringLiteral("--s3"), QStringLiteral("--s3-endpoint"),
                   QStringLiteral("--s3-bucket"), QStringLiteral("--s3-prefix"), QStringLiteral("--s3-region")},
                  {QStringLiteral("--smart"), QStringLiteral("--all"), QStringLiteral("--s3-path-style")}) ||
      !args.WordsAre(1, command))
    return cliUsage;
  if (args.Has(QStringLiteral("--smart")) && args.Has(QStringLiteral("--all")))
    return UsageError(QStringLiteral("--smart und --all schließen einander aus."), command);
  const bool anyDestination = std::any_of(
      destinationOptions.cbegin(), destinationOptions.cend(), [&args](const QString& option) { return args.Has(option); });
  if (!anyDestination)
    return UsageError(QStringLiteral("Es fehlt ein Ziel: --ftp PROFIL, --s3 PROFIL, --ftp-url ADRESSE, --s3-endpoint "
                                     "ADRESSE oder --usb ORDNER."),
                      command);
  if (args.Has(QStringLiteral("--public-url")) && args.Has(QStringLiteral("--ftp-url")) &&
      args.Has(QStringLiteral("--s3-endpoint")))
    return UsageError(QStringLiteral("--public-url gehört entweder zu --ftp-url oder zu --s3-endpoint."), command);
  if (args.Has(QStringLiteral("--public-url")) && !args.Has(QStringLiteral("--ftp-url")) &&
      !args.Has(QStringLiteral("--s3-endpoint")))
    return UsageError(QStringLiteral("--public-url gehört zu --ftp-url oder --s3-endpoint."), command);
  for (const QString& option : {QStringLiteral("--s3-bucket"), QStringLiteral("--s3-prefix"),
                                QStringLiteral("--s3-region"), QStringLiteral("--s3-path-style")})
    if (args.Has(option) && !args.Has(QStringLiteral("--s3-endpoint")))
      return UsageError(QStringLiteral("%1 gehört zu --s3-endpoint.").arg(option), command);
  for (const QString& address : args.All(QStringLiteral("--ftp-url")))
    if (!validFtpUrl(address)) return cliUsage;
  if (!QUrl(args.options.value(QStringLiteral("--s3-endpoint"))).userInfo().isEmpty())
    return UsageError(QStringLiteral("Die Schlüssel gehören nicht in die Adresse: setzen Sie AWS_ACCESS_KEY_ID und "
                                     "AWS_SECRET_ACCESS_KEY."),
                      command);
  // Without a choice the settings choose, without a question: Enter on the
  // desktop's question keeps the server's files, and so does --yes here.
  const TConfig* config = appContext().Config;
  bool sendAll = config && !config->SmartFtp();
  if (args.Has(QStringLiteral("--smart"))) sendAll = false;
  if (args.Has(QStringLiteral("--all"))) sendAll = true;

  const QString project = args.words[0];
  if (!cli.session.Open(project)) return cliFailed;
  auto all = destinations(args, cli.session.Document(), project, sendAll);
  if (!all) return cliFailed;
  // A file the lists name but the project lacks leaves its frame empty on
  // the screens: said before the rest is sent.
  if (Verbosity() != CliVerbosity::Quiet)
    for (const TCheckFinding& finding : CheckProjectFindings(cli.session.Projects().ProjectPath(project)))
      if (finding.Code == QStringLiteral("missing-file")) PrintError(QStringLiteral("Warnung: ") + finding.Text);
  // From here on the lists record what each destination received.
  cli.session.KeepLists();
  const StopOnSignals stopOnSignals;
  bool everyOne = true;
  QJsonArray results;
  for (Destination& destination : *all) {
    if (stopRequested.load())
      destination.result = TXportResult::xrCancel;
    else
      runDestination(destination);
    const bool ok = destination.result == TXportResult::xrOk;
    everyOne = everyOne && ok;
    if (ok && !cli.out.Json() && Verbosity() != CliVerbosity::Quiet) cli.out.Line(destination.address);
    QJsonObject result{{QStringLiteral("destination"), destination.name},
                       {QStringLiteral("address"), destination.address},
                       {QStringLiteral("files"), destination.files},
                       {QStringLiteral("bytes"), destination.bytes},
                       {QStringLiteral("result"), resultCode(destination.result)}};
    if (!ok && !destination.error.isEmpty()) result.insert(QStringLiteral("error"), destination.error);
    results.append(result);
  }
  if (cli.out.Json()) cli.out.Value(results);
  return everyOne ? cliDone : cliFailed;
}
