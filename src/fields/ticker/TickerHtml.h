#pragma once

#include "common/PageGenerator.h"
#include "fields/ticker/TickerObject.h"

// Builds the page of a ticker from its record: a canvas that the script
// moves one pixel to the left every `speed` milliseconds.
class TLMTicker : public TPageGenerator {
 public:
  explicit TLMTicker(const TLMTickerObj& record);

  // The text as the record keeps it: every '\' as "\x5c", every '"' as
  // '\"', LF removed and CR as a blank, so a CR LF text becomes one line.
  static QString SetTickerText(const QString& text);
  // The reverse, for showing and editing the text again.
  static QString UnescapeTickerText(const QString& escaped);

  void Build();
  bool SaveToFile(const QString& path, QString* error = nullptr);

 private:
  static QString StartScript(const char* start);
  QString FontValue() const;
  QString GetParam() const;

  TLMTickerObj FRecord;
};
