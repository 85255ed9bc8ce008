#pragma once

#include <QStringList>

#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "fields/common/FieldFiles.h"
#include "model/ContainerLinks.h"

// The field folders of a container's objects.
template <class Element>
QStringList ObjectFolders(const QList<Element>& elements) {
  QStringList folders;
  for (const Element& element : elements) folders.append(FirstPathPart(element.FLocal));
  return folders;
}

// Removes the objects whose folders are not among `kept` (those that came
// in while a dialog was open), a nested container's own objects with them;
// only folders of the media folder are ever deleted.
template <class Element>
void RemoveObjectsNotIn(const TProjectFolders& project, const QList<Element>& elements, const QStringList& kept) {
  for (const Element& element : elements) {
    const QString folder = FirstPathPart(element.FLocal);
    if (!IsPlainName(folder) || kept.contains(folder)) continue;
    if (TContainerField* inner = ContainerField(element.FMediumType)) inner->DeleteAllFrames(project, element.Medium());
    RemoveFieldFolder(project, folder, false);
  }
}
