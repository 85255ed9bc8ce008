#pragma once

#include <QDateTime>
#include <QString>

class QDateTimeEdit;
class QWidget;

// A date or date-and-time field with a calendar to pick from, in German
// whatever the system's language: the day and month names are the
// program's own, as every other text it shows.
QDateTimeEdit* GermanDateTimeEdit(const QDateTime& value, const QString& format, QWidget* parent);
