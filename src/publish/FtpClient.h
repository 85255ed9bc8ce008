#pragma once

#include <QString>
#include <QDateTime>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

// Where and as whom an FTP session logs in.
struct TFtpLogin {
  QString Host;
  int Port = 21;
  QString User;
  QString Pwd;
  bool AllowSelfSigned = false;
  bool RequireTls = false;
};

// An FTP session in passive binary mode over one control connection, over
// TLS whenever the server offers it (certificate checked; required when the
// login says so), with
// a working folder of its own: every command names its target by the full
// path from the login folder, so a failed command never leaves the server
// somewhere unexpected. Every call gives up after a time limit, and a set
// abort flag stops a running transfer within a second.
class TFtpClient {
 public:
  explicit TFtpClient(const TFtpLogin& login, const std::atomic<bool>* abort = nullptr);
  ~TFtpClient();
  TFtpClient(const TFtpClient&) = delete;
  TFtpClient& operator=(const TFtpClient&) = delete;

  // Every reply line the server sends, as it comes (banners included).
  std::function<void(const QString&)> OnReply;

  bool Connect();
  // From here on the abort flag no longer stops a request: what has begun
  // must be finished.
  void IgnoreAbort() { FAbort = nullptr; }
  void Disconnect();
  bool Connected() const { return FConnected; }
  // Whether the login went over TLS.
  bool Encrypted() const { return FEncrypted; }

  // Folder names are relative to the working folder; ".." is not used.
  bool ChangeDir(const QString& name);
  void ChangeToParent();
  QString CurrentDir() const;
  bool MakeDir(const QString& name);
  bool RemoveDir(const QString& name);
  bool Delete(const QString& name);
  bool Rename(const QString& from, const QString& to);
  // The names directly in the working folder.
  std::optional<QStringList> NameList();
  // What the server says of a file: whether it could tell at all (SIZE
  // and MDTM are extensions), whether the file is there, its size and
  // when it was last written (UTC; invalid when not told).
  struct TFacts {
    bool Known = false;
    bool Exists = false;
    qint64 Size = -1;
    QDateTime Modified;
  };
  // The facts of many files, asked together (in the order of `names`).
  QList<TFacts> Facts(const QStringList& names);
  // Stores a local file under `remoteName` (a name in the working folder,
  // or below it with "/"); `progress` gets the bytes sent so far.
  bool Store(const QString& localFile, const QString& remoteName,
             const std::function<void(qint64 sent, qint64 total)>& progress = {});

  // The code and first line of the last reply ("550 No such file").
  int ReplyCode() const { return FReplyCode; }
  QString LastReply() const { return FLastReply; }
  // Why the last call failed, in words for the user.
  QString ErrorText() const { return FError; }

 private:
  // One request: `commands` are sent first, then `setup` (given the curl
  // handle) decides the transfer; without it nothing is transferred.
  // `verb` names the command whose reply tells the outcome.
  bool perform(const QString& verb, const QString& path, const QStringList& commands,
               const std::function<void(void*)>& setup = {});
  void keepReplyTo(const QString& verb);
  QByteArray url(const QString& path) const;
  QString fullPath(const QString& name) const;
  void replyLine(const QByteArray& line);
  QString describe(int curlCode) const;

  TFtpLogin FLogin;
  const std::atomic<bool>* FAbort;
  int run(void* easy);
  void* FCurl = nullptr;
  void* FMulti = nullptr;
  QStringList FDirs;
  QString FEntryPath = QStringLiteral("/");
  bool FConnected = false;
  bool FEncrypted = false;
  int FReplyCode = 0;
  QString FLastReply;
  QString FError;
  bool FInMultiLine = false;
  QString FLastSent;
  struct TReply {
    QString Verb;
    int Code;
    QString Text;
  };
  QList<TReply> FReplies;
  friend struct TFtpCallbacks;
};
