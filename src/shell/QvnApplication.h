#pragma once

#include <QApplication>

#include <QTranslator>

// The application object: Qt's own dialogs and buttons speak German, hints
// stay six seconds, and an error that escapes an event handler is shown with
// its text, which also goes to the clipboard, and the program goes on.
class QvnApplication : public QApplication {
 public:
  QvnApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  QTranslator FQtTexts;
};

// The text shown for an error that escaped a handler.
QString ApplicationEventsExceptionText(const QString& message, const QString& module);
