/*
 * Implements the non-template half of the record marshalling: turning field names into keys,
 * writing whole numbers, lining up an object's members with a record's fields, and the readers for
 * single values and enumeration names. Each reader reports failure by returning false with a
 * German text in `error`, and FieldError prefixes that text with the key. Quoted keys are cached
 * per thread, keyed by the address of the name string rather than its text.
 */
#include "common/JsonMarshal.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace qvn::json {

// Only one leading 'F' is dropped, then the first letter is lower-cased: "FFtpProfileName" becomes
// "FtpProfileName", then "ftpProfileName"; an empty name gives an empty key.
QString KeyOf(const char* fieldName) {
  QString key = QString::fromLatin1(fieldName);
  if (key.startsWith(QLatin1Char('F'))) key.remove(0, 1);
  if (!key.isEmpty()) key[0] = key[0].toLower();
  return key;
}

const QString& QuotedKeyOf(const char* fieldName) {
  // Because the cache is thread_local, lookups need no locking; equal names stored at different
  // addresses each get their own entry.
  thread_local QHash<const char*, QString> keys;
  auto known = keys.constFind(fieldName);
  if (known == keys.constEnd()) {
    QString quoted;
    AppendJsonString(quoted, KeyOf(fieldName));
    known = keys.insert(fieldName, quoted + QLatin1Char(':'));
  }
  return *known;
}

void WriteValue(QString& out, qint64 v) {
  // A qint64 needs at most 20 characters in decimal, including the minus sign, so 24 is always
  // enough room.
  char digits[24];
  out += QLatin1String(digits, std::to_chars(digits, digits + sizeof digits, v).ptr - digits);
}

// Files the program wrote spell every key as it does, and a lookup by key
// is much cheaper than a walk over the members: the walk is only for the
// files that spell a key otherwise or hold keys that are no field.
void MembersInFieldOrder(const QJsonObject& object, const TRecordKeys& keys, QJsonValue* values) {
  const QJsonValue absent(QJsonValue::Undefined);
  qsizetype found = 0;
  for (qsizetype i = 0; i < keys.Written.size(); ++i) {
    const auto member = object.constFind(keys.Written[i]);
    if (member == object.constEnd()) {
      values[i] = absent;
    } else {
      values[i] = member.value();
      ++found;
    }
  }
  // If every member matched a written key, nothing is left to map. For {"ftpProfileName":…,
  // "extra":1}, found is 1 but size is 2, so the slower walk runs and "extra" is ignored.
  if (found == object.size()) return;
  std::fill_n(values, keys.Written.size(), absent);
  // The walk visits members in the object's order, so a later key that differs only in case
  // overwrites the earlier one's slot.
  for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
    const auto field = keys.Lowered.constFind(it.key().toLower());
    if (field != keys.Lowered.constEnd()) values[*field] = it.value();
  }
}

QString FieldError(const char* fieldName, const QString& error) {
  return QStringLiteral("Feld \"%1\": %2").arg(KeyOf(fieldName), error);
}

bool ReadValue(const QJsonValue& v, QString& out, QString& error) {
  if (!v.isString()) {
    error = QStringLiteral("Zeichenkette erwartet");
    return false;
  }
  out = v.toString();
  return true;
}

bool ReadValue(const QJsonValue& v, bool& out, QString& error) {
  if (!v.isBool()) {
    error = QStringLiteral("true oder false erwartet");
    return false;
  }
  out = v.toBool();
  return true;
}

bool ReadValue(const QJsonValue& v, qint64& out, QString& error) {
  constexpr qint64 notWhole = std::numeric_limits<qint64>::min();
  // toInteger returns the fallback for any value that is not a whole number, so 3.0 is read as 3
  // and 2.5 fails.
  const qint64 value = v.isDouble() ? v.toInteger(notWhole) : notWhole;
  if (value == notWhole) {
    error = QStringLiteral("ganze Zahl erwartet");
    return false;
  }
  out = value;
  return true;
}

bool ReadValue(const QJsonValue& v, int& out, QString& error) {
  qint64 value = 0;
  // Fractional values are rejected by the qint64 reader; 3000000000 passes that reader but fails
  // this range check.
  if (!ReadValue(v, value, error)) return false;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    error = QStringLiteral("Zahl außerhalb des gültigen Bereichs");
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

bool ReadValue(const QJsonValue& v, double& out, QString& error) {
  if (!v.isDouble()) {
    error = QStringLiteral("Zahl erwartet");
    return false;
  }
  out = v.toDouble();
  return true;
}

bool ReadEnumIndex(const QJsonValue& v, std::span<const char* const> names, int& index, QString& error) {
  if (!v.isString()) {
    error = QStringLiteral("Zeichenkette erwartet");
    return false;
  }
  const QString text = v.toString();
  // The comparison ignores case and the first match wins; the matching position is returned as the
  // index, and an empty names list never matches.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (text.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) {
      index = static_cast<int>(i);
      return true;
    }
  }
  error = QStringLiteral("unbekannter Wert \"%1\"").arg(text);
  return false;
}

}  // namespace qvn::json
