#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

// Where an S3-compatible object store is and who signs in: Amazon S3, or
// a MinIO, Ceph or other service speaking its protocol.
struct TS3Target {
  QString Endpoint;  // "https://s3.eu-central-1.amazonaws.com", "http://127.0.0.1:9000"
  QString Region = QStringLiteral("us-east-1");
  QString Bucket;
  // The bucket as the address's first folder instead of its host name's
  // first part; self-hosted services mostly want it.
  bool PathStyle = true;
  QString AccessKey;
  QString SecretKey;
};

// What the store holds under a key.
struct TS3Object {
  qint64 Size = 0;
  QString ETag;  // without quotes; the MD5 in hex unless uploaded in parts
};

// Requests to one bucket, signed with AWS Signature Version 4 by libcurl,
// over one kept connection. Every call gives up after a time limit, and a
// set abort flag stops a running transfer within a second.
class TS3Client {
 public:
  TS3Client(const TS3Target& target, const std::atomic<bool>* abort = nullptr);
  ~TS3Client();
  TS3Client(const TS3Client&) = delete;
  TS3Client& operator=(const TS3Client&) = delete;

  // Files from this size on go up in parts of PartBytes.
  qint64 MultipartBytes = qint64(64) << 20;
  qint64 PartBytes = qint64(16) << 20;

  // A listing is given up past any of these, so that a server cannot keep
  // a run busy or fill the memory with endless or dripping pages.
  int ListPages = 2000;
  qsizetype ListKeys = 200000;
  qint64 ListBytes = qint64(128) << 20;
  int ListSeconds = 300;

  // Every object whose key starts with `prefix`, by key.
  std::optional<QMap<QString, TS3Object>> List(const QString& prefix);
  // Stores a local file under `key`; the store checks its MD5.
  bool Put(const QString& localFile, const QString& key, const QByteArray& contentType, const QByteArray& cacheControl,
           const std::function<void(qint64 sent, qint64 total)>& progress = {});
  bool Delete(const QString& key);

  // Why the last call failed, in words for the user.
  QString ErrorText() const { return FError; }
  // The S3 error code of the last refusal ("NoSuchBucket"), if any.
  QString ErrorCode() const { return FErrorCode; }
  int Requests() const { return FRequests; }

  // The MD5 of a local file in hex, as the store's ETag gives it.
  static QString FileMd5(const QString& localFile);
  // A key is a name, not a path: its parts are not empty, not "." or ".."
  // and hold no control characters. Only such keys are sent, so that no
  // address can be folded into another object's or another bucket's.
  static bool IsPlainKey(const QString& key);
  // Why a target cannot be used (credentials in the address, a bucket name
  // that is no name), or empty when it can.
  static QString TargetProblem(const TS3Target& target);

 private:
  struct TReply {
    long Status = 0;
    QByteArray Body;
    QByteArray ETag;
  };
  struct TBody;
  std::optional<TReply> request(const char* method, const QString& key, const QByteArray& query,
                                const QList<QByteArray>& headers, TBody* body);
  bool putWhole(const QString& localFile, const QString& key, const QList<QByteArray>& headers,
                const std::function<void(qint64, qint64)>& progress);
  bool putInParts(const QString& localFile, const QString& key, const QList<QByteArray>& headers,
                  const std::function<void(qint64, qint64)>& progress);
  QByteArray url(const QString& key, const QByteArray& query) const;
  void refused(const TReply& reply);

  TS3Target FTarget;
  const std::atomic<bool>* FAbort;
  void* FCurl = nullptr;
  QString FError;
  QString FErrorCode;
  int FRequests = 0;
  qint64 FDeadline = 0;  // ms since the epoch a listing must end by; 0: none
  bool FTimedOut = false;  // the last request ran out of time
};
