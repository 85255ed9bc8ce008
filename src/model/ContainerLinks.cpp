/*
 * Returns a media type's container handling, or null when there is none.
 */
#include "model/ContainerLinks.h"

#include "fields/common/FieldType.h"

TContainerField* ContainerField(TQVMediaType type) {
  const TFieldType* found = TFieldTypes::Find(type);
  return found ? found->Container.get() : nullptr;
}
