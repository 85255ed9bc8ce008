#pragma once

#include "platform/ScriptedPrompts.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <ostream>

// The scripted prompts installed for every test; cleared before each test.
ScriptedPrompts& testPrompts();

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);


class QTemporaryDir;

// Every test's home is `home`, and its display the offscreen one.
void PrepareTestEnvironment(QTemporaryDir& home);
// Installs the scripted prompts and runs the tests.
int RunAllTests(int& argc, char** argv);

// A file of tests/data.
QString TestData(const QString& name);

// A free TCP port on the loopback address.
int FreeLoopbackPort();

// A program serving HTTP on 127.0.0.1 for the length of a test; stopped
// when it goes out of scope.
class LoopbackServer {
 public:
  // Python's file server for `folder`.
  static std::unique_ptr<LoopbackServer> Files(const QString& folder);
  // PHP's built-in server running the scripts in `folder`.
  static std::unique_ptr<LoopbackServer> Php(const QString& folder);
  // The test FTP server (user "qvn", password "geheim") on `root`, with the
  // options of tests/data/ftp/ftp_server.py.
  static std::unique_ptr<LoopbackServer> Ftp(const QString& root, const QStringList& options = {});
  // The S3 protocol server s3rver on `root` with the bucket `bucket`; it
  // checks every request's signature against the key "S3RVER"/"S3RVER".
  static std::unique_ptr<LoopbackServer> S3(const QString& root, const QString& bucket);
  // A Python script of tests/data serving on the port given as its last argument.
  static std::unique_ptr<LoopbackServer> Script(const QString& script, const QStringList& arguments);
  ~LoopbackServer();

  QString Url(const QString& path) const;
  int port = 0;

 private:
  LoopbackServer(const QString& program, const QStringList& arguments, int port);
  class QProcess* process = nullptr;
};

// While it lives, files of this process cannot grow beyond `bytes`: writes
// fail the way they do on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long long FOldLimit = 0;
  void (*FOldHandler)(int) = nullptr;
};

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toUtf8().toStdString() << '"'; }

// A one-page PDF document with the given media box and page rotation,
// drawing a filled rectangle so its picture is not blank.
QByteArray MakePdf(int width, int height, int rotate);
