#include "projects/BrowserPreview.h"

#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"
#include "player/ZuvoPlayer.h"
#include "projects/PreviewServer.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QString title = QStringLiteral("Browservorschau");

// Firefox first, as the preview has always used it; Chromium, which the
// package recommends just as well, where Firefox is not installed.
QString browser() {
  // Takes the first of the four names found by findExecutable, so an ESR Firefox is preferred over
  // a regular one and either Firefox over Chromium.
  for (const char* name : {"firefox-esr", "firefox", "chromium", "chromium-browser"})
    if (QString program = QStandardPaths::findExecutable(QString::fromLatin1(name)); !program.isEmpty()) return program;
  return QString();
}

}  // namespace

// 'g' with three significant digits drops trailing zeros: 100 gives "1", 75 gives "0.75", 133
// gives "1.33".
QString PreviewScaleText(int percent) { return QString::number(percent / 100.0, 'g', 3); }

QString PreviewAddress(quint16 port, int percent, const QDateTime& assumedTime) {
  const QString address = QStringLiteral("http://127.0.0.1:%1/%2?local-preview=%3")
                              .arg(port)
                              .arg(QString::fromLatin1(TZuvoBase::PageName), PreviewScaleText(percent));
  if (!assumedTime.isValid()) return address;
  // The time goes out to the minute, with no seconds and no time zone.
  return address + QStringLiteral("&now=") + assumedTime.toString(QStringLiteral("yyyy-MM-ddThh:mm"));
}

bool StartBrowserPreview(const TProjectDoc& doc, int percent, const QDateTime& assumedTime) {
  // Runs before the browser search, so the player files are rewritten even when the preview then
  // fails; its own failures are reported but do not stop the preview.
  TZuvoBase::WriteNewZuvoBase(doc.ContentDir(), doc.MediaDir());
  const QString program = browser();
  if (program.isEmpty()) {
    prompts().message(MsgType::Error, title,
                      QStringLiteral("Die Browservorschau benötigt den Browser Mozilla Firefox oder Chromium.\rBitte "
                                     "installieren Sie einen der beiden mit der Paketverwaltung Ihres Systems (Paket "
                                     "\"firefox-esr\" oder \"chromium\")."));
    return false;
  }
  const QString project = doc.ProjectFolder();
  const quint16 port = PreviewServer().Serve(project);
  // Port 0 is the value that signals the server could not listen.
  if (port == 0) {
    prompts().message(MsgType::Error, title,
                      QStringLiteral("Die Vorschau kann nicht gestartet werden: Das Programm kann auf 127.0.0.1 keinen "
                                     "Port öffnen."));
    return false;
  }
  // The address is the browser's only argument; false here means the process could not be started.
  if (!QProcess::startDetached(program, {PreviewAddress(port, percent, assumedTime)})) {
    prompts().message(MsgType::Error, title, QStringLiteral("Der Browser (%1) konnte nicht gestartet werden.").arg(program));
    return false;
  }
  return true;
}
