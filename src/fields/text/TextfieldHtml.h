#pragma once

#include "common/PageGenerator.h"
#include "fields/text/TextfieldObject.h"

// Builds the page of a text field from its record.
class TTextField : public TPageGenerator {
 public:
  explicit TTextField(const TTextFieldObj& record);

  // The text as the page shows it: double blanks kept, CR as line breaks.
  static QString PageText(const QString& text);

  // Fills the template and appends the record line.
  void Build();
  bool SaveToFile(const QString& path, QString* error = nullptr);

  const TTextFieldObj& FieldObject() const { return FTF; }

 private:
  TTextFieldObj FTF;
};
