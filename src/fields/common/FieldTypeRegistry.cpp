/*
 * Keeps the one table of field type descriptions, keyed by the media type's integer value, and
 * answers lookups, listings and list orders from it. Every access goes through registry(), which
 * on its first call fills the table by running RegisterFieldTypes, so Register and AttachDialogs
 * only ever add to or change a filled table. Entries live in a std::map, so the pointers that Find
 * and All hand out stay valid while further types are added. ContainerField and MailFilesInContext
 * are shortcuts over Find that answer null or false for a type nobody registered.
 */
#include "fields/common/FieldType.h"

#include <QFileInfo>
#include <algorithm>
#include <map>

#include "model/ContainerLinks.h"

namespace {

// Entries never move once made: callers keep pointers to them.
std::map<int, TFieldType>& storage() {
  static std::map<int, TFieldType> types;
  return types;
}

// The program's list is registered before anything looks a type up or
// attaches dialogs to it, so nothing registered later is overwritten.
std::map<int, TFieldType>& registry() {
  static bool filled = false;
  if (!filled) {
    // Set before the list runs, because RegisterFieldTypes calls Register, which comes back
    // through registry(); setting it afterwards would recurse without end.
    filled = true;
    RegisterFieldTypes();
  }
  return storage();
}

}  // namespace

namespace TFieldTypes {

const TFieldType* Find(TQVMediaType type) {
  const auto& types = registry();
  const auto it = types.find(int(type));
  return it == types.end() ? nullptr : &it->second;
}

bool CanCreate(TQVMediaType type) {
  const TFieldType* found = Find(type);
  return found && found->New;
}

std::vector<std::pair<TQVMediaType, const TFieldType*>> All() {
  std::vector<std::pair<TQVMediaType, const TFieldType*>> all;
  // The map iterates in ascending integer order, so "the order of the types" is their numeric
  // order.
  for (const auto& [type, description] : registry()) all.emplace_back(TQVMediaType(type), &description);
  return all;
}

std::vector<std::pair<TQVMediaType, const TFieldType*>> OfferedIn(int TFieldOffer::*place) {
  std::vector<std::pair<TQVMediaType, const TFieldType*>> offered;
  for (const auto& entry : All())
    if (entry.second->Offer.*place >= 0) offered.push_back(entry);
  // Types that share one place have no set order between them.
  std::sort(offered.begin(), offered.end(),
            [place](const auto& a, const auto& b) { return a.second->Offer.*place < b.second->Offer.*place; });
  return offered;
}

void Register(TQVMediaType type, TFieldType description) {
  // Registering a type again replaces its whole description, including dialogs attached before.
  registry()[int(type)] = std::move(description);
}

void AttachDialogs(TQVMediaType type, std::function<bool(TSurface&, const QString&)> newEntry,
                   std::function<bool(int, TSurface&)> editEntry) {
  // For a type not yet registered, operator[] creates an empty description, so Find then returns a
  // non-null entry holding only these dialogs.
  TFieldType& entry = registry()[int(type)];
  if (newEntry) entry.New = std::move(newEntry);
  if (editEntry) entry.Edit = std::move(editEntry);
}

}  // namespace TFieldTypes

TContainerField* ContainerField(TQVMediaType type) {
  const TFieldType* found = TFieldTypes::Find(type);
  return found ? found->Container.get() : nullptr;
}

bool MailFilesInContext(TQVMediaType type) {
  const TFieldType* found = TFieldTypes::Find(type);
  return found && found->MailFilesInContext;
}

QString RecordFileOf(const TFieldType& type, const QString& file) {
  // A Page record sits in the page itself, so the played file is the record. Otherwise, for
  // example, "/m/img12/pic.v2.png" gives "/m/img12/pic.v2.prop", since completeBaseName keeps
  // everything before the last dot.
  if (type.Form == TFieldRecordForm::Page) return file;
  const QFileInfo played(file);
  return played.path() + QLatin1Char('/') + played.completeBaseName() + QStringLiteral(".prop");
}
