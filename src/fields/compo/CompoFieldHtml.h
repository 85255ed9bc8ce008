#pragma once

#include "fields/common/InnerLists.h"
#include "common/PageGenerator.h"
#include "fields/compo/CompoFieldObject.h"

// The lists of a combination field's page: its inner objects at their own
// places and with their own durations.
QString CompoInnerLists(const TCompoFieldObj& record, int reloadInterval);

// Builds the page of a combination field, which plays its inner objects
// like a small screen of its own.
class TCompoField : public TPageGenerator {
 public:
  TCompoField(const TCompoFieldObj& record, QString innerLists);
  TCompoField(const TCompoFieldObj& record, TContainerPageContext project);

  void Build();
  bool SaveToFile(const QString& path, QString* error = nullptr);

 private:
  TCompoFieldObj FRecord;
  QString FInnerLists;
};
