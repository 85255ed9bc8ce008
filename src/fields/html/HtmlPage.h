#pragma once

#include "common/PageGenerator.h"
#include "fields/html/HtmlObject.h"

// Builds the page of an HTML page field: the target page in an inline
// frame, moved by the cut-out's offsets, reloaded every `renew` minutes.
class TLMHtml : public TPageGenerator {
 public:
  explicit TLMHtml(const TLMHtmlObj& record);

  void Build();
  bool SaveToFile(const QString& path, QString* error = nullptr);

 private:
  TLMHtmlObj FHT;
};
