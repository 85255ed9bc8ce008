#pragma once

#include "common/JsonText.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QVarLengthArray>
#include <optional>
#include <span>
#include <type_traits>

// The one marshalling mechanism between records and JSON. A record type
// describes its fields once, in declaration order:
//
//   struct TFtpProfile {
//     static constexpr const char* TypeName = "TFtpProfile";
//     QString FFtpProfileName = "FTP-Profil 1";
//     template <class Self, class Field> static void JsonFields(Self& self, Field&& field) {
//       field("FFtpProfileName", self.FFtpProfileName);
//     }
//   };
//
// The key of a field is its name without the leading 'F', first letter
// lower-cased. An enumeration gives its on-disk names, indexed by value,
// through a free function found by argument-dependent lookup:
//   std::span<const char* const> JsonEnumNames(TRotation);

namespace qvn::json {

QString KeyOf(const char* fieldName);
// The key as it is written before a value, `"key":`, made once per name.
const QString& QuotedKeyOf(const char* fieldName);

template <class T>
concept Record = requires { T::TypeName; };

template <class E>
concept Enum = std::is_enum_v<E>;

// ---- writing: compact text, fields in declaration order -----------------

inline void WriteValue(QString& out, const QString& v) { AppendJsonString(out, v); }
inline void WriteValue(QString& out, bool v) { out += v ? QLatin1String("true") : QLatin1String("false"); }
void WriteValue(QString& out, qint64 v);
inline void WriteValue(QString& out, int v) { WriteValue(out, qint64(v)); }
inline void WriteValue(QString& out, double v) { AppendJsonReal(out, v); }
template <Enum E> void WriteValue(QString& out, E v);
template <class T> void WriteValue(QString& out, const QList<T>& list);
template <class T> void WriteValue(QString& out, const std::optional<T>& v);
template <Record R> void WriteValue(QString& out, const R& record);

template <Enum E>
void WriteValue(QString& out, E v) {
  const auto names = JsonEnumNames(v);
  const auto index = static_cast<std::size_t>(v);
  AppendJsonString(out, index < names.size() ? QString::fromLatin1(names[index]) : QString());
}

template <class T>
void WriteValue(QString& out, const QList<T>& list) {
  out += QLatin1Char('[');
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (i) out += QLatin1Char(',');
    WriteValue(out, list[i]);
  }
  out += QLatin1Char(']');
}

template <class T>
void WriteValue(QString& out, const std::optional<T>& v) {
  if (v)
    WriteValue(out, *v);
  else
    out += QLatin1String("null");
}

template <class T>
constexpr bool IsOptional = false;
template <class T>
constexpr bool IsOptional<std::optional<T>> = true;

// A record that declares `static constexpr bool LeavesOutEmpty = true`
// writes an optional field that holds nothing not at all (others write
// null): a key added to a stored record later keeps the files that do not
// use it byte for byte.
template <Record R>
void WriteValue(QString& out, const R& record) {
  out += QLatin1Char('{');
  bool first = true;
  R::JsonFields(record, [&](const char* name, const auto& value) {
    if constexpr (requires { R::LeavesOutEmpty; } && IsOptional<std::decay_t<decltype(value)>>)
      if (!value) return;
    if (!first) out += QLatin1Char(',');
    first = false;
    out += QuotedKeyOf(name);
    WriteValue(out, value);
  });
  out += QLatin1Char('}');
}

// ---- reading: defaults first, then every key that names a field ---------
// Each reader returns false with a German description in `error` when the
// value does not fit the field.

bool ReadValue(const QJsonValue& v, QString& out, QString& error);
bool ReadValue(const QJsonValue& v, bool& out, QString& error);
bool ReadValue(const QJsonValue& v, int& out, QString& error);
bool ReadValue(const QJsonValue& v, qint64& out, QString& error);
bool ReadValue(const QJsonValue& v, double& out, QString& error);
bool ReadEnumIndex(const QJsonValue& v, std::span<const char* const> names, int& index, QString& error);
template <Enum E> bool ReadValue(const QJsonValue& v, E& out, QString& error);
template <class T> bool ReadValue(const QJsonValue& v, QList<T>& out, QString& error);
template <class T> bool ReadValue(const QJsonValue& v, std::optional<T>& out, QString& error);
template <Record R> bool ReadValue(const QJsonValue& v, R& record, QString& error);

// A record type's keys in the order of its fields: as the program writes
// them, and lower-cased for files that spell them otherwise.
struct TRecordKeys {
  QList<QString> Written;
  QHash<QString, int> Lowered;
};
// The members of `object` in the order of a record's fields: letter case in
// files is ignored, and of two keys that differ only in case the later one
// counts. `values` has room for every field; a field the object lacks is
// Undefined.
void MembersInFieldOrder(const QJsonObject& object, const TRecordKeys& keys, QJsonValue* values);
QString FieldError(const char* fieldName, const QString& error);

template <Enum E>
bool ReadValue(const QJsonValue& v, E& out, QString& error) {
  int index = 0;
  if (!ReadEnumIndex(v, JsonEnumNames(out), index, error)) return false;
  out = static_cast<E>(index);
  return true;
}

template <class T>
bool ReadValue(const QJsonValue& v, QList<T>& out, QString& error) {
  if (v.isNull()) {
    out.clear();
    return true;
  }
  if (!v.isArray()) {
    error = QStringLiteral("Array erwartet");
    return false;
  }
  const QJsonArray array = v.toArray();
  QList<T> result;
  result.reserve(array.size());
  for (const QJsonValue& element : array) {
    T item{};
    if (!ReadValue(element, item, error)) return false;
    result.append(std::move(item));
  }
  out = std::move(result);
  return true;
}

template <class T>
bool ReadValue(const QJsonValue& v, std::optional<T>& out, QString& error) {
  if (v.isNull()) {
    out.reset();
    return true;
  }
  T item{};
  if (!ReadValue(v, item, error)) return false;
  out = std::move(item);
  return true;
}

template <Record R>
bool ReadValue(const QJsonValue& v, R& record, QString& error) {
  if (!v.isObject()) {
    error = QStringLiteral("Objekt erwartet");
    return false;
  }
  // Loading a project reads thousands of records: each type's keys are
  // made once.
  static const TRecordKeys keys = [] {
    TRecordKeys made;
    R probe{};
    R::JsonFields(probe, [&made](const char* name, auto&) {
      const QString key = KeyOf(name);
      made.Lowered.insert(key.toLower(), int(made.Written.size()));
      made.Written.append(key);
    });
    return made;
  }();
  QVarLengthArray<QJsonValue, 64> members(keys.Written.size());
  MembersInFieldOrder(v.toObject(), keys, members.data());
  bool ok = true;
  qsizetype position = 0;
  R::JsonFields(record, [&](const char* name, auto& field) {
    const QJsonValue& member = members[position++];
    if (!ok || member.isUndefined()) return;
    QString inner;
    if (!ReadValue(member, field, inner)) {
      ok = false;
      error = FieldError(name, inner);
    }
  });
  return ok;
}

}  // namespace qvn::json
