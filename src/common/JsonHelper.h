#pragma once

#include "common/JsonMarshal.h"

#include <QFileDevice>
#include <QString>
#include <optional>

// Tells the user that a file of the program (a list, the configuration)
// could not be written.
void ReportSaveFailure(const QString& file, const QString& error);

// Where the text of LoadObject comes from.
enum TJsonSourceKind {
  jskText = 0,  // the source is the JSON text itself
  jskFile = 1,  // the source is the path of a JSON file
  jskPage = 2,  // the source is the path of a field page with the record in a comment
};

// Turns records into JSON text and back, reads and writes them as files, and
// reports broken files to the user with the program's fixed texts.
class TMyJSON {
 public:
  // The indented form; it reads back to the same record as the compact one.
  static QString Format(const QString& jsonString);

  template <qvn::json::Record T>
  static QString ToJson(const T& object) {
    QString out;
    qvn::json::WriteValue(out, object);
    return out;
  }

  // A new record read from the source, or nothing; failures are reported.
  template <qvn::json::Record T>
  static std::optional<T> LoadObject(const QString& source, const QString& caller, int kind) {
    Q_UNUSED(caller);
    QString text;
    ReadSource(source, kind, /*reportReadError=*/true, text);
    return Parse<T>(source, kind, text, /*tryVariant=*/false);
  }

  // As LoadObject, but a source that cannot be read fails silently, and the
  // record is stored in `object` only on success.
  template <qvn::json::Record T>
  static bool TryLoadObject(const QString& source, T& object, int kind, const QString& caller) {
    Q_UNUSED(caller);
    QString text;
    if (!ReadSource(source, kind, /*reportReadError=*/false, text)) return false;
    auto record = Parse<T>(source, kind, text, /*tryVariant=*/true);
    if (!record) return false;
    object = std::move(*record);
    return true;
  }

  // Replaces the file with the record's compact text and a final CR LF, so a
  // failed write leaves the previous file intact. The kind and the readable
  // flag do not change what is written. Returns false with `error` set when
  // the file could not be written.
  template <qvn::json::Record T>
  static bool SaveObject(const QString& fileName, const T& object, int kind, bool readable,
                         QString* error = nullptr,
                         std::optional<QFileDevice::Permissions> permissions = std::nullopt,
                         bool* written = nullptr) {
    Q_UNUSED(kind);
    Q_UNUSED(readable);
    return WriteJsonFile(fileName, ToJson(object), error, permissions, written);
  }

  // The text between the record comment's braces of a field page.
  static QString ExtractPageRecord(const QString& page);

  // Whether the file holds exactly what SaveObject would write for `json`.
  static bool FileHoldsJson(const QString& fileName, const QString& json);
  // `written` tells whether the file took new bytes: one that already held
  // them is left untouched.
  static bool WriteJsonFile(const QString& fileName, const QString& json, QString* error,
                            std::optional<QFileDevice::Permissions> permissions, bool* written);

 private:
  template <qvn::json::Record T>
  static std::optional<T> Parse(const QString& source, int kind, const QString& text, bool tryVariant) {
    QString error;
    if (const auto object = ParseObject(text, error)) {
      T record{};
      if (qvn::json::ReadValue(QJsonValue(*object), record, error)) return record;
    }
    ReportParseFailure(source, kind, text, QString::fromLatin1(T::TypeName), error, tryVariant);
    return std::nullopt;
  }

  static bool ReadSource(const QString& source, int kind, bool reportReadError, QString& text);
  static std::optional<QJsonObject> ParseObject(const QString& text, QString& error);
  static void ReportParseFailure(const QString& source, int kind, const QString& text,
                                 const QString& typeName, const QString& error, bool tryVariant);
};

// The text with the values of password keys replaced, for anything that
// leaves the program's files (clipboard, messages).
QString MaskSecrets(const QString& jsonText);
