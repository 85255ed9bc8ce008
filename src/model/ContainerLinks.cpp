#include "model/ContainerLinks.h"

#include "fields/common/FieldType.h"

#include <QHash>

namespace {
QHash<int, TContainerEditor*>& editors() {
  static QHash<int, TContainerEditor*> open;
  return open;
}
}  // namespace

TContainerEditor* ContainerEditor(TOrigin origin) {
  if (origin != oriCompo && origin != oriSlide) return nullptr;
  return editors().value(origin, nullptr);
}

void SetContainerEditor(TOrigin origin, TContainerEditor* editor) { editors()[origin] = editor; }

TContainerField* ContainerField(TQVMediaType type) {
  const TFieldType* found = TFieldTypes::Find(type);
  return found ? found->Container.get() : nullptr;
}
