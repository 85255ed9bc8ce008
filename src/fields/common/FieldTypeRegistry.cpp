#include "fields/common/FieldType.h"

#include "model/ContainerLinks.h"

#include <QHash>

namespace {

QHash<int, TFieldType>& storage() {
  static QHash<int, TFieldType> types;
  return types;
}

// The program's list is registered before anything looks a type up or
// attaches dialogs to it, so nothing registered later is overwritten.
QHash<int, TFieldType>& registry() {
  static bool filled = false;
  if (!filled) {
    filled = true;
    RegisterFieldTypes();
  }
  return storage();
}

}  // namespace

namespace TFieldTypes {

const TFieldType* Find(TQVMediaType type) {
  const auto& types = registry();
  const auto it = types.constFind(int(type));
  return it == types.constEnd() ? nullptr : &*it;
}

bool CanCreate(TQVMediaType type) {
  const TFieldType* found = Find(type);
  return found && found->New;
}

void Register(TQVMediaType type, TFieldType description) {
  if (description.Container) SetContainerField(type, description.Container.get());
  registry().insert(int(type), std::move(description));
}

void AttachDialogs(TQVMediaType type, std::function<bool(TOrigin, const QString&)> newEntry,
                   std::function<bool(int, TOrigin)> editEntry) {
  auto& types = registry();
  auto it = types.find(int(type));
  if (it == types.end()) it = types.insert(int(type), TFieldType());
  if (newEntry) it->New = std::move(newEntry);
  if (editEntry) it->Edit = std::move(editEntry);
}

}  // namespace TFieldTypes
