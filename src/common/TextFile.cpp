#include "common/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
void setError(QString* error, const QString& text) {
  if (error) *error = text;
}
}  // namespace

bool WriteFileAtomic(const QString& path, const QByteArray& bytes, QString* error,
                     std::optional<QFileDevice::Permissions> permissions) {
  // A save would write through a link to wherever it points; the program's
  // files are its own, so the link is replaced by the file.
  if (QFileInfo(path).isSymLink() && !QFile::remove(path)) {
    setError(error, QStringLiteral("Die Verknüpfung \"%1\" kann nicht ersetzt werden.").arg(path));
    return false;
  }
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
  return pattern.match(fileName).hasMatch();
}

void RemoveStaleSaveTemporaries(const QString& folder, bool subFolders) {
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60);
  const QDir dir(folder);
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
    if (IsSaveTemporary(file.fileName()) && file.lastModified().toUTC() < before) QFile::remove(file.filePath());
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
