#pragma once

#include <QApplication>

// The application object: an error that escapes an event handler is shown
// with its text, which also goes to the clipboard, and the program goes on.
class QvnApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

// The text shown for an error that escaped a handler.
QString ApplicationEventsExceptionText(const QString& message, const QString& module);
