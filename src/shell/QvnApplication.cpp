#include "shell/QvnApplication.h"

#include "platform/UserPrompts.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QWidget>
#include <typeinfo>

QString ApplicationEventsExceptionText(const QString& message, const QString& module) {
  return QStringLiteral("ApplicationEventsException: \n%1 (%2)").arg(message, module);
}

QvnApplication::QvnApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The preview players use Qt's own FFmpeg back end, which comes with Qt
  // Multimedia; GStreamer would need plugins of its own.
  if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
  if (FQtTexts.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(&FQtTexts);
}

bool QvnApplication::notify(QObject* receiver, QEvent* event) {
  // Every hint stays six seconds, however long its text: long enough to read
  // a short one, and a long one does not linger over the work. A widget
  // without a hint of its own shows its parent's (a number box's edit).
  if (event->type() == QEvent::ToolTip)
    for (auto* widget = qobject_cast<QWidget*>(receiver); widget; widget = widget->parentWidget()) {
      if (widget->toolTipDuration() < 0) widget->setToolTipDuration(6000);
      if (widget->isWindow()) break;
    }
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    prompts().setCursor(AppCursor::Default);
    const QString message = QString::fromLocal8Bit(e.what());
    prompts().message(MsgType::Error, QString(),
                      ApplicationEventsExceptionText(message, QString::fromLatin1(typeid(e).name())));
    prompts().setClipboard(message);
    return false;
  }
}
