#include "model/ContainerLinks.h"

#include <QHash>

namespace {

QHash<int, TFieldListTraits>& traitsOfTypes() {
  static QHash<int, TFieldListTraits> traits;
  return traits;
}

}  // namespace

void SetFieldListTraits(TQVMediaType type, TFieldListTraits traits) { traitsOfTypes()[int(type)] = std::move(traits); }

const TFieldListTraits* FieldListTraits(TQVMediaType type) {
  const auto found = traitsOfTypes().constFind(int(type));
  return found == traitsOfTypes().cend() ? nullptr : &*found;
}

TContainerField* ContainerField(TQVMediaType type) {
  const TFieldListTraits* traits = FieldListTraits(type);
  return traits ? traits->Container.get() : nullptr;
}
