#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

namespace poppler {
class document;
}

// A PDF document opened through poppler, for the first page's size and
// picture. A file poppler rejects simply counts as not open.
class PdfDocument {
 public:
  explicit PdfDocument(const QString& file);
  ~PdfDocument();

  bool IsOpen() const { return bool(FDocument); }

  // Whole points as shown, i.e. swapped for pages turned by 90 or 270 degrees.
  std::optional<QSize> FirstPageSize() const;

  // The first page rendered to fit into `box`, aspect ratio kept.
  QImage RenderFirstPage(const QSize& box) const;

 private:
  std::unique_ptr<poppler::document> FDocument;
};
