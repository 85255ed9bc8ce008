/*
 * Turns a frame's optional schedule into one of three marks for a given moment, paints that mark
 * onto a thumbnail, and builds the frame's tooltip. A Hidden thumbnail is faded by redrawing it at
 * quarter opacity into a new transparent image. Both Showing and Hidden thumbnails then get a
 * small clock face in their top right corner.
 */
#include "canvas/ScheduleMarks.h"

#include <QPainter>

#include <algorithm>

TScheduleMark ScheduleMarkAt(const std::optional<TFrameSchedule>& schedule, const QDateTime& at) {
  if (!schedule) return TScheduleMark::None;
  return ScheduleShowsAt(*schedule, at) ? TScheduleMark::Showing : TScheduleMark::Hidden;
}

void PaintScheduleMark(QImage& thumb, TScheduleMark mark) {
  if (mark == TScheduleMark::None || thumb.isNull()) return;
  if (mark == TScheduleMark::Hidden) {
    QImage faint(thumb.size(), QImage::Format_ARGB32_Premultiplied);
    faint.fill(Qt::transparent);
    QPainter fade(&faint);
    fade.setOpacity(0.25);
    fade.drawImage(0, 0, thumb);
    fade.end();
    thumb = std::move(faint);
  }
  // The clock is 16 pixels, smaller on thin thumbnails: a 10 × 40 thumbnail gives 8. Below 6, that
  // is on a thumbnail under 8 pixels, no clock is drawn, although a Hidden one stays faded.
  const int size = std::min({16, thumb.width() - 2, thumb.height() - 2});
  if (size < 6) return;
  QPainter painter(&thumb);
  painter.setRenderHint(QPainter::Antialiasing);
  // The face is inset 1.5 pixels from the right and top edges, so its 1.2-pixel outline stays
  // inside the thumbnail.
  const QRectF face(thumb.width() - size - 1.5, 1.5, size, size);
  painter.setPen(QPen(QColor(40, 40, 40), 1.2));
  painter.setBrush(QColor(255, 255, 255, 230));
  painter.drawEllipse(face);
  const QPointF centre = face.center();
  // Two hands start from the centre: a longer one pointing up and a shorter one pointing right.
  painter.drawLine(centre, centre - QPointF(0, size * 0.32));
  painter.drawLine(centre, centre + QPointF(size * 0.25, 0));
}

QString ScheduleToolTip(const QString& name, const std::optional<TFrameSchedule>& schedule) {
  // Without a schedule the tooltip is the name alone.
  return schedule ? name + QStringLiteral("\nZeitplan: ") + DescribeSchedule(*schedule) : name;
}
