/*
 * Builds a date-time edit whose text and popup calendar both use the German locale and the given
 * display format.
 */
#include "controls/DateEdits.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>

QDateTimeEdit* GermanDateTimeEdit(const QDateTime& value, const QString& format, QWidget* parent) {
  auto* edit = new QDateTimeEdit(value, parent);
  const QLocale german(QLocale::German, QLocale::Germany);
  edit->setLocale(german);
  edit->setDisplayFormat(format);
  edit->setCalendarPopup(true);
  edit->calendarWidget()->setLocale(german);
  return edit;
}
