/*
 * Opens a PDF through poppler's C++ interface and answers two questions about its first page: its
 * size in points as shown, and a rendered picture of it. The constructor drops locked documents
 * and documents without pages, so later calls only need to check the pointer. RenderFirstPage asks
 * FirstPageSize for the size to pick a scale, then creates the page again to render it.
 */
#include "common/PdfDocument.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <QFile>
#include <cmath>

namespace {

// Poppler's error output is silenced once per process, because the static's initializer runs the
// lambda only on the first call.
void quietPoppler() {
  static const bool silenced = [] {
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
    return true;
  }();
  Q_UNUSED(silenced);
}

// Landscape and seascape pages are shown turned by 90 or 270 degrees, so their width and height
// swap.
bool turnedSideways(const poppler::page& page) {
  const auto o = page.orientation();
  return o == poppler::page::landscape || o == poppler::page::seascape;
}

}  // namespace

PdfDocument::PdfDocument(const QString& file) {
  quietPoppler();
  FDocument.reset(poppler::document::load_from_file(QFile::encodeName(file).toStdString()));
  // A locked (password-protected) document or one with no page counts as not open.
  if (FDocument && (FDocument->is_locked() || FDocument->pages() < 1)) FDocument.reset();
}

PdfDocument::~PdfDocument() = default;

std::optional<QSize> PdfDocument::FirstPageSize() const {
  if (!FDocument) return std::nullopt;
  const std::unique_ptr<poppler::page> page(FDocument->create_page(0));
  if (!page) return std::nullopt;
  const poppler::rectf box = page->page_rect(poppler::media_box);
  // Fractions are cut off, so a 595.28 x 841.89 box gives 595 x 841.
  QSize size(int(std::trunc(box.width())), int(std::trunc(box.height())));
  if (turnedSideways(*page)) size.transpose();
  return size;
}

QImage PdfDocument::RenderFirstPage(const QSize& box) const {
  const auto pageSize = FirstPageSize();
  if (!pageSize || pageSize->isEmpty() || box.isEmpty()) return {};
  const std::unique_ptr<poppler::page> page(FDocument->create_page(0));
  // One point is 1/72 inch, so 72 * scale dpi gives scale pixels per point; a 595 x 841 page and a
  // 200 x 200 box give min(0.336, 0.238) = 0.238, about 141 x 200 pixels.
  const double scale = std::min(double(box.width()) / pageSize->width(), double(box.height()) / pageSize->height());
  poppler::page_renderer renderer;
  renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
  renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
  const poppler::image rendered = renderer.render_page(page.get(), 72.0 * scale, 72.0 * scale);
  if (!rendered.is_valid() || rendered.format() != poppler::image::format_argb32) return {};
  const QImage view(reinterpret_cast<const uchar*>(rendered.const_data()), rendered.width(), rendered.height(),
                    rendered.bytes_per_row(), QImage::Format_ARGB32);
  // The view only wraps poppler's buffer, which dies with `rendered`, so the returned image must
  // own a copy.
  return view.copy();
}
