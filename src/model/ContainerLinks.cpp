#include "model/ContainerLinks.h"

#include <QHash>

namespace {
QHash<int, TContainerEditor*>& editors() {
  static QHash<int, TContainerEditor*> open;
  return open;
}
QHash<int, TContainerField*>& fields() {
  static QHash<int, TContainerField*> registered;
  return registered;
}
}  // namespace

TContainerEditor* ContainerEditor(TOrigin origin) {
  if (origin != oriCompo && origin != oriSlide) return nullptr;
  return editors().value(origin, nullptr);
}

void SetContainerEditor(TOrigin origin, TContainerEditor* editor) { editors()[origin] = editor; }

TContainerField* ContainerField(TQVMediaType type) { return fields().value(int(type), nullptr); }

void SetContainerField(TQVMediaType type, TContainerField* field) { fields()[int(type)] = field; }
