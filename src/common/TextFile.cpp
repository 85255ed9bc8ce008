#include "common/TextFile.h"

#include "common/FileChanges.h"
#include "common/FolderNames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
void setError(QString* error, const QString& text) {
  if (error) *error = text;
}

// The files a batch of this thread has written beside their targets:
// (written, target). Other threads write as they always do.
thread_local std::vector<std::pair<QString, QString>>* pendingBatch = nullptr;

// New files get what the user's umask allows, as an ordinary save does.
QFileDevice::Permissions newFilePermissions() {
  static const mode_t mask = [] {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }();
  QFileDevice::Permissions permissions;
  const std::pair<mode_t, QFileDevice::Permission> bits[] = {
      {S_IRUSR, QFileDevice::ReadOwner}, {S_IWUSR, QFileDevice::WriteOwner}, {S_IRGRP, QFileDevice::ReadGroup},
      {S_IWGRP, QFileDevice::WriteGroup}, {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther}};
  for (const auto& [bit, permission] : bits)
    if (!(mask & bit)) permissions |= permission;
  return permissions | QFileDevice::ReadUser | QFileDevice::WriteUser;
}

std::function<void(const QString&, const QString&)>& batchReplacedHook() {
  static std::function<void(const QString&, const QString&)> hook;
  return hook;
}

bool writeBeside(const QString& path, const QByteArray& bytes, QString* error,
                 std::optional<QFileDevice::Permissions> permissions) {
  QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
  file.setAutoRemove(false);
  if (!file.open()) {
    setError(error, file.errorString());
    return false;
  }
  const QFileInfo target(path);
  const QFileDevice::Permissions wanted =
      permissions ? *permissions : target.exists() ? target.permissions() : newFilePermissions();
  const bool written = file.write(bytes) == bytes.size() && file.flush() && file.setPermissions(wanted);
  if (!written) {
    setError(error, file.errorString());
    file.remove();
    return false;
  }
  // The disk starts on it now; the commit only waits for what is left.
  ::sync_file_range(file.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
  file.close();
  pendingBatch->emplace_back(file.fileName(), path);
  return true;
}

// Waits until a written file is on the disk. Only the batch's own files:
// a sync of the whole file system would wait for whatever every other
// program has written too.
bool onDisk(const QString& written) {
  const int fd = ::open(QFile::encodeName(written).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fdatasync(fd) == 0;
  ::close(fd);
  return synced;
}
}  // namespace

void SetBatchReplacedHook(std::function<void(const QString&, const QString&)> hook) {
  batchReplacedHook() = std::move(hook);
}

TWriteBatch::TWriteBatch() {
  Q_ASSERT(!pendingBatch);
  pendingBatch = new std::vector<std::pair<QString, QString>>;
}

TWriteBatch::~TWriteBatch() {
  for (const auto& [written, target] : *pendingBatch) QFile::remove(written);
  delete pendingBatch;
  pendingBatch = nullptr;
}

bool TWriteBatch::Open() { return pendingBatch != nullptr; }

bool TWriteBatch::Commit(QString* error) {
  std::vector<std::pair<QString, QString>> files;
  files.swap(*pendingBatch);
  if (files.empty()) return true;
  // Every written file is on the disk before any takes a target's place;
  // their writing began as each was written.
  const bool synced = std::all_of(files.cbegin(), files.cend(), [](const auto& file) { return onDisk(file.first); });
  bool ok = synced;
  QSet<QString> folders;
  for (const auto& [written, target] : files) {
    if (ok && batchReplacedHook()) batchReplacedHook()(target, written);
    if (!ok || ::rename(QFile::encodeName(written).constData(), QFile::encodeName(target).constData()) != 0) {
      if (ok) setError(error, QStringLiteral("Die Datei \"%1\" konnte nicht ersetzt werden.").arg(target));
      ok = false;
      QFile::remove(written);
      continue;
    }
    folders.insert(QFileInfo(target).absolutePath());
  }
  if (!synced) setError(error, QStringLiteral("Die Dateien konnten nicht auf den Datenträger geschrieben werden."));
  // The renames themselves are made durable with their folders.
  for (const QString& folder : std::as_const(folders)) SyncFolder(folder);
  return ok;
}

bool SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

bool WriteFileAtomic(const QString& path, const QByteArray& bytes, QString* error,
                     std::optional<QFileDevice::Permissions> permissions) {
  NoteChanging(path);
  // A save would write through a link to wherever it points; the program's
  // files are its own, so the link is replaced by the file.
  if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
    setError(error, QStringLiteral("Die Verknüpfung \"%1\" kann nicht ersetzt werden.").arg(path));
    return false;
  }
  if (pendingBatch) return writeBeside(path, bytes, error, permissions);
  QSaveFile file(path);
  // Unbuffered, so a write that the disk refuses fails here and not unseen
  // while the file is committed.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    setError(error, file.errorString());
    return false;
  }
  if (permissions && !file.setPermissions(*permissions)) {
    setError(error, file.errorString());
    file.cancelWriting();
    return false;
  }
  if (file.write(bytes) != bytes.size()) {
    setError(error, file.errorString());
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    setError(error, file.errorString());
    return false;
  }
  return true;
}

bool IsSaveTemporary(const QString& fileName) {
  static const QRegularExpression pattern(QStringLiteral(R"(^.+\.(json|htm|prop|php|txt)\.[A-Za-z0-9]{6}$)"),
                                          QRegularExpression::CaseInsensitiveOption);
  // "list.json.broken" has six letters after the name too: it is the only
  // copy of what an unreadable list held, kept for the user.
  return pattern.match(fileName).hasMatch() && !fileName.endsWith(QStringLiteral(".broken"));
}

namespace {
// A temporary older than this process was left by another one, which one
// writer per project means has ended.
const QDateTime processStarted = QDateTime::currentDateTimeUtc();
}  // namespace

void RemoveStaleSaveTemporaries(const QString& folder, bool subFolders) {
  const QDir dir(folder);
  for (const QString& name : PlainFileNames(folder, IsSaveTemporary))
    if (const QFileInfo file(dir.filePath(name)); file.lastModified().toUTC() < processStarted)
      QFile::remove(file.filePath());
  if (subFolders)
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
      RemoveStaleSaveTemporaries(sub.filePath(), false);
}

bool ReadTextFile(const QString& path, QString& text, QString* error) {
  QFile file(path);
  if (!QFileInfo::exists(path)) {
    setError(error, QStringLiteral("Die Datei existiert nicht."));
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    setError(error, QStringLiteral("Die Datei kann nicht geöffnet werden: %1").arg(file.errorString()));
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    setError(error, QStringLiteral("Die Datei kann nicht gelesen werden: %1").arg(file.errorString()));
    return false;
  }
  const auto bom = QStringConverter::encodingForData(bytes);
  if (bom && (*bom == QStringConverter::Utf8 || *bom == QStringConverter::Utf16LE ||
              *bom == QStringConverter::Utf16BE)) {
    QStringDecoder decoder(*bom);  // skips the byte-order mark by default
    text = decoder.decode(bytes);
  } else {
    text = FromAnsi(bytes);
  }
  return true;
}

// Looking a converter up by name is slow; every page read needs one.
QByteArray ToAnsi(const QString& text) {
  thread_local QStringEncoder encoder("windows-1252");
  encoder.resetState();
  return encoder.encode(text);
}

QString FromAnsi(const QByteArray& bytes) {
  thread_local QStringDecoder decoder("windows-1252");
  decoder.resetState();
  return decoder.decode(bytes);
}

QByteArray ToAnsiPage(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (const uint codePoint : text.toUcs4()) {
    const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1);
    const QByteArray encoded = ToAnsi(ch);
    if (encoded.size() == 1 && FromAnsi(encoded) == ch)
      out += encoded;
    else
      out += "&#" + QByteArray::number(codePoint) + ';';
  }
  return out;
}
