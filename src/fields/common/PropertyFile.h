#pragma once

#include "fields/common/FieldFiles.h"
#include "common/PageGenerator.h"

// The file of the types that keep their record beside the played file:
// the record line alone.
template <class R>
class TPropertyFile : public TPageGenerator {
 public:
  explicit TPropertyFile(const R& record) : TPageGenerator({}), FRecord(record) {}
  bool SaveToFile(const QString& path, QString* error = nullptr) {
    FinishPage(PageRecordJson(FRecord));
    return TPageGenerator::SaveToFile(path, error);
  }

 private:
  R FRecord;
};
