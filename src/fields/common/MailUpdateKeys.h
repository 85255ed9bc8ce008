#pragma once

#include <QString>

// The keys of the mail-update variant, in the records of the field types
// whose content can be replaced by e-mail.
struct TMailUpdateKeys {
  int FMailUpdate = 0;
  QString FTextFile;
  QString FPhpFile;
  bool operator==(const TMailUpdateKeys&) const = default;
};
