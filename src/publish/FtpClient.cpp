/*
 * Runs FTP commands for one login through libcurl. One easy handle and one multi handle are kept,
 * so the server connection stays cached across requests until Disconnect. Every operation goes
 * through perform, which resets the easy handle, builds a URL from a full path, sends any commands
 * as quote commands, and drives the request in run. The debug callback turns incoming lines into
 * replies tagged with the last sent verb, and keepReplyTo picks the reply that decides success.
 * Paths join the entry path found by Connect with the FDirs stack kept by ChangeDir and
 * ChangeToParent, so Connect comes first. FAbort is polled from the progress callbacks to stop any
 * request.
 */
#include "publish/FtpClient.h"

#include <algorithm>

#include <curl/curl.h>

#include <QFile>
#include <QTimeZone>
#include <QUrl>

#include "common/Download.h"
#include "common/TextCodes.h"

namespace {

// A server that stops answering is given up after these many seconds.
constexpr long ConnectSeconds = 15;
// Longest wait for any single server reply.
constexpr long ReplySeconds = 30;
// A transfer slower than 1 byte per second for this long is given up.
constexpr long StallSeconds = 30;
// Longest wait in run between two turns of curl_multi_perform.
constexpr int PollMilliseconds = 5;

// Handed to readChunk and, paired with the client, to uploadProgress. The progress function may be
// empty and is checked before each call.
struct TUpload {
  QFile* file;
  const std::function<void(qint64, qint64)>* progress;
};

// Returns the bytes read. Zero at end of file ends the upload, and a read error aborts it.
size_t readChunk(char* buffer, size_t size, size_t count, void* source) {
  auto* upload = static_cast<TUpload*>(source);
  const qint64 got = upload->file->read(buffer, qint64(size * count));
  return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

// A folder listing is read up to this size and for this long: a server
// that sends without end cannot fill the memory or hold the run.
constexpr qsizetype ListingBytes = 8 * 1024 * 1024;
constexpr long ListingSeconds = 120;

struct TListing {
  QByteArray Bytes;
  bool TooLong = false;
};

// Returning 0 makes libcurl end the transfer with a write error, and TooLong then tells NameList
// why. For example, with 10 bytes short of 8 MiB held, a 20-byte chunk is refused whole.
size_t appendChunk(char* bytes, size_t size, size_t count, void* target) {
  auto* listing = static_cast<TListing*>(target);
  listing->TooLong = listing->Bytes.size() + qsizetype(size * count) > ListingBytes;
  if (listing->TooLong) return 0;
  listing->Bytes.append(bytes, qsizetype(size * count));
  return size * count;
}

}  // namespace

// The callbacks libcurl calls into a session.
struct TFtpCallbacks {
  // libcurl calls this for each piece of its verbose output.
  static int debug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    auto* client = static_cast<TFtpClient*>(self);
    const QByteArray text(data, qsizetype(size));
    // An outgoing command line keeps only its first word, uppercased; for example, "SIZE /a/b"
    // becomes "SIZE". Each reply read afterwards is tagged with it.
    if (type == CURLINFO_HEADER_OUT)
      client->FLastSent = QString::fromLatin1(text.trimmed().split(' ').value(0)).toUpper();
    if (type != CURLINFO_HEADER_IN) return 0;
    // One incoming piece may hold several reply lines; each non-blank one is parsed separately.
    for (const QByteArray& line : text.split('\n'))
      if (!line.trimmed().isEmpty()) client->replyLine(line.trimmed());
    return 0;
  }
  // A nonzero return aborts the request with CURLE_ABORTED_BY_CALLBACK, which describe reports as
  // cancelled by the user.
  static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const std::atomic<bool>* abort = static_cast<TFtpClient*>(self)->FAbort;
    return abort && abort->load() ? 1 : 0;
  }
  // libcurl passes upload total and bytes sent as the third and fourth values. They are reported
  // before the abort flag is checked.
  static int uploadProgress(void* upload, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent) {
    auto* run = static_cast<std::pair<TFtpClient*, TUpload*>*>(upload);
    if (*run->second->progress) (*run->second->progress)(qint64(sent), qint64(total));
    return progress(run->first, 0, 0, 0, 0);
  }
};

TFtpClient::TFtpClient(const TFtpLogin& login, const std::atomic<bool>* abort) : FLogin(login), FAbort(abort) {
  EnsureCurlInitialised();
}

TFtpClient::~TFtpClient() { Disconnect(); }

// For example, the entry path "/home/u/" with FDirs ["site", "img"] gives "/home/u/site/img".
QString TFtpClient::CurrentDir() const { return FEntryPath + FDirs.join(QLatin1Char('/')); }

// With the same state, "a.png" gives "/home/u/site/img/a.png". An empty name gives the folder
// itself, without a trailing slash.
QString TFtpClient::fullPath(const QString& name) const {
  QStringList parts = FDirs;
  if (!name.isEmpty()) parts.append(name);
  return FEntryPath + parts.join(QLatin1Char('/'));
}

QByteArray TFtpClient::url(const QString& path) const {
  QByteArrayList parts;
  // Each part is percent-encoded on its own, so the slashes between parts remain separators. For
  // example, "/home/u/a b" becomes "/home/u/a%20b".
  for (const QString& part : path.split(QLatin1Char('/'))) parts.append(QUrl::toPercentEncoding(part));
  QByteArray encoded = parts.join('/');
  // "%2F" leads a path from the server's root, as full paths are.
  if (encoded.startsWith('/')) encoded = "%2F" + encoded.mid(1);
  // Brackets and colons stay unencoded in the host so an IPv6 literal like "[::1]" survives.
  return "ftp://" + QUrl::toPercentEncoding(FLogin.Host, "[]:") + ':' + QByteArray::number(FLogin.Port) + '/' + encoded;
}

// Every line goes to OnReply, but only the first line of a reply is recorded.
void TFtpClient::replyLine(const QByteArray& line) {
  const QString text = QString::fromUtf8(line);
  if (OnReply) OnReply(text);
  const bool numbered = text.size() >= 3 && text.left(3).toInt() > 0;
  if (FInMultiLine) {
    // Inside a multi-line reply, lines are skipped until one with a code followed by a space. For
    // example, "230-Welcome" opens a reply, and the reply ends at "230 OK".
    FInMultiLine = !(numbered && text.size() > 3 && text[3] == QLatin1Char(' '));
    return;
  }
  if (!numbered) return;
  FInMultiLine = text.size() > 3 && text[3] == QLatin1Char('-');
  // The text is normalised to code, space, message, so "213-x" is stored as "213 x".
  FReplies.append({FLastSent, text.left(3).toInt(), text.left(3) + QLatin1Char(' ') + text.mid(4)});
}

// The reply that tells how the call went: the one to its own command when it
// succeeded (libcurl may change folders after it), else the last one.
void TFtpClient::keepReplyTo(const QString& verb) {
  // When no reply matches, the code stays 0 and the text stays empty.
  FReplyCode = 0;
  FLastReply.clear();
  for (qsizetype i = FReplies.size() - 1; i >= 0; --i) {
    // With an empty verb the newest reply of any verb is taken.
    if (!verb.isEmpty() && FReplies[i].Verb != verb) continue;
    FReplyCode = FReplies[i].Code;
    FLastReply = FReplies[i].Text;
    return;
  }
}

QString TFtpClient::describe(int curlCode) const {
  switch (curlCode) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return QStringLiteral("Der Server \"%1\" wurde nicht gefunden.").arg(FLogin.Host);
    case CURLE_COULDNT_CONNECT:
      return QStringLiteral("Der Server \"%1\" ist unter Port %2 nicht erreichbar.").arg(FLogin.Host).arg(FLogin.Port);
    case CURLE_LOGIN_DENIED:
      return QStringLiteral("Die Anmeldung wurde abgelehnt. Bitte überprüfen Sie Benutzername und Passwort (%1).")
          .arg(FLastReply);
    case CURLE_USE_SSL_FAILED:
      return QStringLiteral("Der Server bietet keine verschlüsselte Verbindung (TLS) an, das FTP-Profil verlangt sie.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return QStringLiteral(
                 "Das Zertifikat des Servers \"%1\" ist nicht vertrauenswürdig. Ist es selbst signiert, "
                 "können Sie es im FTP-Profil zulassen.")
          .arg(FLogin.Host);
    case CURLE_SSL_CONNECT_ERROR:
      return QStringLiteral("Die verschlüsselte Verbindung zum Server \"%1\" kam nicht zustande.").arg(FLogin.Host);
    case CURLE_OPERATION_TIMEDOUT:
      return QStringLiteral("Der Server antwortet nicht (Zeitüberschreitung).");
    case CURLE_ABORTED_BY_CALLBACK:
      return QStringLiteral("Operation vom Benutzer abgebrochen");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return QStringLiteral("Die Verbindung zum Server wurde unterbrochen.");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
      return QStringLiteral("Der Server hat eine unverständliche Antwort gegeben.");
    default:
      break;
  }
  // Codes not listed fall back to the server's own reply when it signalled an error (400 or
  // above). This includes the quote error perform passes. Otherwise libcurl's text for the code is
  // used.
  if (FReplyCode >= 400) return QStringLiteral("Der Server meldet: %1").arg(FLastReply);
  return QString::fromUtf8(curl_easy_strerror(CURLcode(curlCode)));
}

// libcurl 7.88 may sit out its full second of waiting after the server's
// passive-mode reply before it opens the data connection; driving the
// transfer with short waits of our own keeps a run of thousands of files
// from losing seconds to it. The connection stays in the multi handle's
// cache between requests.
int TFtpClient::run(void* easy) {
  // Created once and kept, so the connection cache outlives each request.
  if (!FMulti) FMulti = curl_multi_init();
  CURLM* multi = static_cast<CURLM*>(FMulti);
  curl_multi_add_handle(multi, easy);
  int running = 1;
  CURLcode result = CURLE_OK;
  while (running > 0) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    // Waits only while the transfer still runs, at most PollMilliseconds, then performs again.
    if (running > 0) curl_multi_poll(multi, nullptr, 0, PollMilliseconds, nullptr);
  }
  int queued = 0;
  // The request's result comes from the DONE message for this handle. Without one, CURLE_OK or
  // CURLE_FAILED_INIT from the loop stands.
  while (CURLMsg* message = curl_multi_info_read(multi, &queued))
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
  curl_multi_remove_handle(multi, easy);
  return result;
}

bool TFtpClient::perform(const QString& verb, const QString& path, const QStringList& commands,
                         const std::function<void(void*)>& setup) {
  // A control character such as a line break in any of these values would end the command line
  // early and begin another, so the request is refused before anything is sent.
  const bool lineBreaking = HasControlCharacter(FLogin.User) || HasControlCharacter(FLogin.Pwd) ||
                            HasControlCharacter(path) ||
                            std::any_of(commands.cbegin(), commands.cend(), [](const QString& c) { return HasControlCharacter(c); });
  if (lineBreaking) {
    FError = QStringLiteral("Ein Steuerzeichen (etwa ein Zeilenumbruch) in Benutzername, Kennwort oder Dateiname: "
                            "nichts wurde gesendet.");
    return false;
  }
  // Created on first use and reused; only the options are reset for each request.
  if (!FCurl) FCurl = curl_easy_init();
  CURL* curl = FCurl;
  // Options of the previous request go; its connection stays open.
  curl_easy_reset(curl);
  const QByteArray address = url(path);
  const QByteArray user = FLogin.User.toUtf8();
  const QByteArray pwd = FLogin.Pwd.toUtf8();
  QList<QByteArray> commandBytes;
  for (const QString& command : commands) commandBytes.append(command.toUtf8());
  // Quote commands run before the URL's transfer, in list order.
  curl_slist* quote = nullptr;
  // "*": a refused command does not end the request, nor with it the
  // connection, as a failed quote command otherwise does; its reply
  // decides below.
  for (const QByteArray& command : std::as_const(commandBytes))
    quote = curl_slist_append(quote, ("*" + command).constData());
  curl_easy_setopt(curl, CURLOPT_URL, address.constData());
  curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, pwd.constData());
  curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
  // Bypasses any configured proxy for every host.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  // Without RequireTls, TLS is tried and plain FTP is accepted. With it, a server lacking TLS ends
  // in CURLE_USE_SSL_FAILED.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, long(FLogin.RequireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
  if (FLogin.AllowSelfSigned) {
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
  }
  curl_easy_setopt(curl, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4));
  // Every other command names its target by the full path: only a change
  // of folder, which is how a folder's existence is asked, needs a CWD,
  // and then one to the full path instead of one per folder on the way.
  curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD,
                   long(verb == QStringLiteral("CWD") ? CURLFTPMETHOD_SINGLECWD : CURLFTPMETHOD_NOCWD));
  // Keeps libcurl's timeouts from using signals.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, ReplySeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, StallSeconds);
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &TFtpCallbacks::debug);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TFtpCallbacks::progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  // Without a setup, NOBODY limits the request to logging in and the quote commands, with no data
  // transfer.
  if (setup)
    setup(curl);
  else
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  // Cleared right before the run, so the replies and errors belong only to this request.
  FError.clear();
  FReplies.clear();
  FLastSent.clear();
  FInMultiLine = false;
  const auto result = CURLcode(run(curl));
  // Detached before freeing, so the handle no longer points at the freed list.
  curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
  curl_slist_free_all(quote);
  keepReplyTo(result == CURLE_OK ? verb : QString());
  // Success means libcurl finished, and, when commands were sent, the deciding reply was in 1 to
  // 399. For example, MKD answered with 550 leaves libcurl at CURLE_OK because of "*", yet it
  // fails here with the server's reply as the message.
  if (result == CURLE_OK && (commands.isEmpty() || (FReplyCode > 0 && FReplyCode < 400))) return true;
  FError = describe(result == CURLE_OK ? CURLE_QUOTE_ERROR : result);
  return false;
}

bool TFtpClient::Connect() {
  FDirs.clear();
  FEntryPath = QStringLiteral("/");
  // Verb PASS makes the login reply decide. The empty path makes the request go to the server's
  // root without a transfer.
  FConnected = perform(QStringLiteral("PASS"), QString(), {});
  // 234 answers AUTH TLS, 334 the older AUTH SSL.
  FEncrypted = std::any_of(FReplies.cbegin(), FReplies.cend(), [](const TReply& reply) {
    return reply.Verb == QStringLiteral("AUTH") && (reply.Code == 234 || reply.Code == 334);
  });
  if (!FConnected) return false;
  const char* entry = nullptr;
  curl_easy_getinfo(static_cast<CURL*>(FCurl), CURLINFO_FTP_ENTRY_PATH, &entry);
  // A server-reported entry path such as "/home/u" becomes "/home/u/". Without an absolute one,
  // "/" stays.
  if (entry && *entry == '/') FEntryPath = QString::fromUtf8(entry);
  if (!FEntryPath.endsWith(QLatin1Char('/'))) FEntryPath += QLatin1Char('/');
  return true;
}

void TFtpClient::Disconnect() {
  if (!FCurl) return;
  curl_easy_cleanup(static_cast<CURL*>(FCurl));
  FCurl = nullptr;
  // Closing the cached connection says goodbye to the server (QUIT).
  curl_multi_cleanup(static_cast<CURLM*>(FMulti));
  FMulti = nullptr;
  FConnected = false;
}

bool TFtpClient::ChangeDir(const QString& name) {
  // The trailing slash makes libcurl treat the path as a folder, and one CWD to it tells whether
  // the folder exists. On failure FDirs is left as it was.
  if (!perform(QStringLiteral("CWD"), fullPath(name) + QLatin1Char('/'), {})) return false;
  // "a/b" pushes two folders, so a later ChangeToParent leaves "a".
  FDirs.append(name.split(QLatin1Char('/'), Qt::SkipEmptyParts));
  return true;
}

// Only the local stack changes; nothing is sent, and at the top it does nothing.
void TFtpClient::ChangeToParent() {
  if (!FDirs.isEmpty()) FDirs.removeLast();
}

// MKD, RMD and DELE go as quote commands with the full path against the server's root URL, and
// their own reply decides.
bool TFtpClient::MakeDir(const QString& name) {
  return perform(QStringLiteral("MKD"), QString(), {QStringLiteral("MKD ") + fullPath(name)});
}

bool TFtpClient::RemoveDir(const QString& name) {
  return perform(QStringLiteral("RMD"), QString(), {QStringLiteral("RMD ") + fullPath(name)});
}

bool TFtpClient::Delete(const QString& name) {
  return perform(QStringLiteral("DELE"), QString(), {QStringLiteral("DELE ") + fullPath(name)});
}

// SIZE counts bytes only in binary mode. The questions go in groups, one
// request each, and every reply is matched to its file by its order.
QList<TFtpClient::TFacts> TFtpClient::Facts(const QStringList& names) {
  constexpr qsizetype group = 100;
  QList<TFacts> all;
  for (qsizetype from = 0; from < names.size(); from += group) {
    QStringList commands{QStringLiteral("TYPE I")};
    for (const QString& name : names.mid(from, group))
      commands << QStringLiteral("SIZE ") + fullPath(name) << QStringLiteral("MDTM ") + fullPath(name);
    // The result is not checked: any name without a matching reply keeps a default entry, with
    // Known false.
    perform(QStringLiteral("SIZE"), QString(), commands);
    QList<TFacts> facts(std::min(group, names.size() - from));
    qsizetype sizes = 0, times = 0;
    for (const TReply& reply : std::as_const(FReplies)) {
      const QString value = reply.Text.mid(4).trimmed();
      if (reply.Verb == QStringLiteral("SIZE") && sizes < facts.size()) {
        TFacts& f = facts[sizes++];
        // 213 gives the size and 550 means the file is missing; any other code leaves the fact
        // unknown.
        f.Known = reply.Code == 213 || reply.Code == 550;
        f.Exists = reply.Code == 213;
        if (f.Exists) f.Size = value.toLongLong();
      } else if (reply.Verb == QStringLiteral("MDTM") && times < facts.size()) {
        TFacts& f = facts[times++];
        if (reply.Code != 213) continue;
        // MDTM answers with YYYYMMDDHHMMSS, possibly followed by a fraction, which left(14) drops.
        // The time is read as UTC.
        f.Modified = QDateTime::fromString(value.left(14), QStringLiteral("yyyyMMddHHmmss"));
        f.Modified.setTimeZone(QTimeZone::utc());
      }
    }
    all += facts;
  }
  return all;
}

bool TFtpClient::Rename(const QString& from, const QString& to) {
  // Verb RNTO makes the second command's reply decide when libcurl succeeds; the "*" prefix keeps
  // a refused RNFR from ending the request.
  return perform(QStringLiteral("RNTO"), QString(),
                 {QStringLiteral("RNFR ") + fullPath(from), QStringLiteral("RNTO ") + fullPath(to)});
}

std::optional<QStringList> TFtpClient::NameList() {
  TListing listing;
  const bool listed =
      perform(QStringLiteral("NLST"), fullPath(QString()) + QLatin1Char('/'), {}, [&listing](void* curl) {
        curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendChunk);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &listing);
        // The whole listing, not just one reply, must finish within ListingSeconds.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, ListingSeconds);
      });
  if (!listed) {
    // Otherwise the message from describe stays.
    if (listing.TooLong) FError = QStringLiteral("Die Liste der Dateien auf dem Server ist zu lang.");
    return std::nullopt;
  }
  QStringList names;
  for (const QByteArray& line : listing.Bytes.split('\n')) {
    // Servers may send paths and CRLF endings, so each line is trimmed and only its last path part
    // kept. For example, "img/a.png\r" becomes "a.png"; "." and ".." are dropped.
    const QString name = QString::fromUtf8(line).trimmed().section(QLatin1Char('/'), -1);
    if (!name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")) names.append(name);
  }
  return names;
}

bool TFtpClient::Store(const QString& localFile, const QString& remoteName,
                       const std::function<void(qint64, qint64)>& progress) {
  QFile file(localFile);
  if (!file.open(QIODevice::ReadOnly)) {
    FError = QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(localFile);
    return false;
  }
  // upload and run live on this frame for the whole perform call that the callbacks use them in;
  // the file closes when it leaves scope.
  TUpload upload{&file, &progress};
  std::pair<TFtpClient*, TUpload*> run{this, &upload};
  return perform(QStringLiteral("STOR"), fullPath(remoteName), {}, [&](void* curl) {
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readChunk);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    // Missing folders in the remote path are created on the way.
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    // Replaces the default progress callback, so the caller's progress is reported and the abort
    // flag is still checked.
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TFtpCallbacks::uploadProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &run);
  });
}
