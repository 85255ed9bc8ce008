/*
 * Defines small records for the JSON marshalling tests: an enum with its names, and two structs
 * that list their fields through a static JsonFields template. JsonFields takes the record and a
 * visitor, so one field list serves const and non-const records alike. TSampleObj covers a string,
 * int, qint64, double, bool, the enum, a string list, a list of TSampleItem and an optional
 * TSampleItem.
 */
#pragma once

#include "common/JsonMarshal.h"

#include <array>

// A small record family that uses every kind of field the marshalling knows.
enum class TSample { smFirst, smSecond };

// Names follow enum order, so index 0 is smFirst and 1 is smSecond. The array is static, so the
// returned span stays valid after the call.
inline std::span<const char* const> JsonEnumNames(TSample) {
  static constexpr std::array<const char*, 2> names{"smFirst", "smSecond"};
  return names;
}

struct TSampleItem {
  static constexpr const char* TypeName = "TSampleItem";
  QString FName = QStringLiteral("item");
  double FLeft = 0;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FName", s.FName);
    f("FLeft", s.FLeft);
  }
  bool operator==(const TSampleItem&) const = default;
};

struct TSampleObj {
  static constexpr const char* TypeName = "TSampleObj";
  QString FName = QStringLiteral("default");
  int FZ_index = 3;
  qint64 FSize = 0;
  double FRatio = 0.25;
  bool FVisible = true;
  TSample FKind = TSample::smFirst;
  QStringList FTags;
  // FItems starts with one default item, and operator== compares every field. So a default
  // TSampleObj differs from one whose list is empty.
  QList<TSampleItem> FItems{TSampleItem()};
  std::optional<TSampleItem> FExtra;
  QString FFileId;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FName", s.FName);
    f("FZ_index", s.FZ_index);
    f("FSize", s.FSize);
    f("FRatio", s.FRatio);
    f("FVisible", s.FVisible);
    f("FKind", s.FKind);
    f("FTags", s.FTags);
    f("FItems", s.FItems);
    f("FExtra", s.FExtra);
    f("FFileId", s.FFileId);
  }
  bool operator==(const TSampleObj&) const = default;
};
