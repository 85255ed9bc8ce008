/*
 * Holds the HTML field's own values in THtmlLogic and moves them between the record and the
 * editor. RecordLoaded reads them from the record, and CopyControlsToRecord writes them back with
 * negative values clamped to zero. DrawVisual paints the thumbnail as a light panel with a globe.
 * HtmlFieldType registers the field type with its captions, its palette symbol and its
 * command-line handling of --link.
 */
#include "fields/html/HtmlLogic.h"

#include "fields/common/FieldEntryPoints.h"
#include "fields/common/PaletteSymbols.h"

#include <QPainter>

namespace {

// A globe: the web-page symbol of the thumbnail.
void drawWebSymbol(QPainter& p, const QPointF& centre) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x10, 0x2A, 0x5C), 2.5));
  p.setBrush(Qt::white);
  p.drawEllipse(centre, 24, 24);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, 10, 24);
  p.drawLine(centre + QPointF(-24, 0), centre + QPointF(24, 0));
  p.drawLine(centre + QPointF(0, -24), centre + QPointF(0, 24));
  p.drawLine(centre + QPointF(-20, -12), centre + QPointF(20, -12));
  p.drawLine(centre + QPointF(-20, 12), centre + QPointF(20, 12));
}

}  // namespace

THtmlLogic::THtmlLogic(TSurface& surface) : TFieldLogicOf(TQVMediaType::qvmtHtml, surface) {}

bool THtmlLogic::HasLink() const {
  const QString link = CurrentLink.trimmed();
  return !link.isEmpty() && link != QStringLiteral("http://");
}

void THtmlLogic::RecordLoaded(bool standard) {
  // With standard values, the chosen type and address stay and the address goes into the record.
  // Otherwise both come from the record, where FMailUpdate 1 means the e-mail variant.
  if (!standard) HtmlType = Record.FMailUpdate == 1 ? hfMailUpdate : hfNormal;
  Size = QSize(Record.FWidth, Record.FHeight);
  Clip = QPoint(Record.FLeft, Record.FTop);
  Renew = Record.FRenew;
  if (standard)
    Record.FLink = CurrentLink;
  else
    CurrentLink = Record.FLink;
  // With the e-mail variant and a text file, the address from StoredMailLink overrides both the
  // field and the record.
  if (HtmlType == hfMailUpdate && !Record.FTextFile.isEmpty()) CurrentLink = Record.FLink = StoredMailLink();
}

void THtmlLogic::CopyControlsToRecord() {
  StoreSizeAndId();
  // A clip of (-5, 12) is stored as left 0 and top 12.
  Record.FLeft = std::max(0, Clip.x());
  Record.FTop = std::max(0, Clip.y());
  Record.FRenew = std::max(0, Renew);
  Record.FLink = CurrentLink;
}

void THtmlLogic::DrawVisual(QImage& panel) {
  QPainter p(&panel);
  p.fillRect(panel.rect(), QColor(215, 238, 255));
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  // The rectangle is one pixel smaller, so its right and bottom lines fall inside the image.
  p.drawRect(panel.rect().adjusted(0, 0, -1, -1));
  drawWebSymbol(p, QRectF(panel.rect()).center());
}

namespace {

// A globe.
void drawSymbol(QPainter& p, const QRectF& in) {
  // A smaller globe of radius 8 for the palette: outline, a meridian ellipse 3.5 wide and the
  // equator.
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(in.center(), 8, 8);
  p.drawEllipse(in.center(), 3.5, 8);
  p.drawLine(QPointF(in.center().x() - 8, in.center().y()), QPointF(in.center().x() + 8, in.center().y()));
}

}  // namespace

TFieldType HtmlFieldType() {
  TFieldType type = FieldTypeWithLogic<THtmlLogic>(TQVMediaType::qvmtHtml, QString::fromLatin1(THtmlLogic::Prefix),
                                        QSize(TLMHtmlObj::DefaultWidth, TLMHtmlObj::DefaultHeight), TFieldRecordForm::Page,
                                        QStringLiteral(".htm"));
  type.MailFilesInContext = true;
  type.Offer = {.Caption = QStringLiteral("HTML-Seite"), .ObjectButtonCaption = QStringLiteral("HTML-Seite"),
                .NewMenuCaption = QStringLiteral("Web-Seite"), .Symbol = drawSymbol};
  // The command-line check requires --link. Fill stores its value and returns no refusal only when
  // HasLink accepts it.
  type.Cli = TFieldCliKind{
      .Name = QStringLiteral("html"),
      .Help = QStringLiteral("--link URL              HTML-Seite"),
      .Check = [](const TCliOptions& options) {
        return CliNeeds(options, QStringLiteral("--link"), QStringLiteral("Eine HTML-Seite"));
      },
      .Fill = CliFillOf<THtmlLogic>([](auto& html, const TCliOptions& options, bool) -> TCliCheck {
        html.CurrentLink = options.value(QStringLiteral("--link"));
        if (html.HasLink()) return std::nullopt;
        return TCliRefusal{false, QStringLiteral("Bitte geben Sie eine gültige Internet-Adresse an.")};
      })};
  return type;
}
