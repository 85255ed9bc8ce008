#include "projects/BrowserPreview.h"

#include "common/AppContext.h"
#include "platform/UserPrompts.h"
#include "player/ZuvoPlayer.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

const QString title = QStringLiteral("Browservorschau");

QString firefox() {
  for (const char* name : {"firefox-esr", "firefox"})
    if (QString program = QStandardPaths::findExecutable(QString::fromLatin1(name)); !program.isEmpty()) return program;
  return QString();
}

}  // namespace

QString PreviewScaleText(int percent) { return QString::number(percent / 100.0, 'g', 3); }

QString PreviewAddress(const QString& projectFolder, int percent) {
  QUrl address = QUrl::fromLocalFile(QDir(projectFolder).absoluteFilePath(QString::fromLatin1(TZuvoBase::PageName)));
  address.setQuery(QStringLiteral("local-preview=") + PreviewScaleText(percent));
  return address.toString(QUrl::FullyEncoded);
}

bool StartBrowserPreview(int percent) {
  const AppContext& app = appContext();
  if (app.ContentDir.isEmpty()) return false;
  TZuvoBase::WriteNewZuvoBase();
  const QString program = firefox();
  if (program.isEmpty()) {
    prompts().message(MsgType::Error, title,
                      QStringLiteral("Die Browservorschau benötigt den Browser Mozilla Firefox.\rBitte installieren Sie "
                                     "zuerst FireFox 30.0 oder neuer, zum Beispiel von https://www.mozilla.org/de/firefox/ "
                                     "oder mit der Paketverwaltung Ihres Systems (Paket \"firefox-esr\")."));
    return false;
  }
  const QString project = QDir(app.ContentDir + QStringLiteral("..")).absolutePath();
  if (!QProcess::startDetached(program, {PreviewAddress(project, percent)})) {
    prompts().message(MsgType::Error, title, QStringLiteral("Firefox (%1) konnte nicht gestartet werden.").arg(program));
    return false;
  }
  return true;
}
