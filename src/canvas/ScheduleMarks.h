#pragma once

#include <QDateTime>
#include <QImage>
#include <optional>

#include "model/FrameSchedule.h"

// How a scheduled frame looks on the canvas: a small clock in its top
// right corner, and faint while the time the canvas shows is outside its
// schedule.
enum class TScheduleMark { None, Showing, Hidden };

TScheduleMark ScheduleMarkAt(const std::optional<TFrameSchedule>& schedule, const QDateTime& at);
// Paints the mark onto a frame's thumbnail.
void PaintScheduleMark(QImage& thumb, TScheduleMark mark);
// The frame's name, and when it shows.
QString ScheduleToolTip(const QString& name, const std::optional<TFrameSchedule>& schedule);
