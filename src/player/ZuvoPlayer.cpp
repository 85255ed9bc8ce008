/*
 * Builds the player's start page from a fixed HTML template and puts it, together with the
 * player's scripts and stylesheet, into a project. WriteNewZuvoBase first checks that every
 * content file is in the scripts folder and stops with an error message if any is missing.
 * Otherwise it saves the page one folder above the content folder. It then copies the scripts
 * folder's file of the same page name into the media folder and the four content files into the
 * content folder. Every failure goes into one message, and the page name is returned in each case.
 */
#include "player/ZuvoPlayer.h"

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "config/ConfigManager.h"
#include "platform/UserPrompts.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The <!--SHOWINFO--> marker inside the script tag is later replaced by true or false, so the
// page's scripts read show_info as a boolean literal.
QStringList startPageTemplate() {
  return {
      QStringLiteral("<!DOCTYPE html><html lang=\"de\">"),
      QStringLiteral("<head><title>Quorvan</title>"),
      QStringLiteral("<meta charset=\"iso-8859-1\">"),
      QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"content/basic_frame.min.css\">"),
      QStringLiteral("<script>var show_info=<!--SHOWINFO-->;</script>"),
      QStringLiteral("<script src=\"content/jquery.min.js\"></script>"),
      QStringLiteral("<script src=\"content/jquery.schedule.min.js\"></script>"),
      QStringLiteral("<script src=\"content/basic_frame.min.js\"></script>"),
      QStringLiteral("</head><body><div id=\"container\"></div></body></html>"),
  };
}

}  // namespace

TZuvoBase::TZuvoBase() : TPageGenerator(startPageTemplate()) {}

const QStringList& TZuvoBase::ContentFiles() {
  static const QStringList files{QStringLiteral("jquery.min.js"), QStringLiteral("basic_frame.min.js"),
                                 QStringLiteral("basic_frame.min.css"), QStringLiteral("jquery.schedule.min.js")};
  return files;
}

QString TZuvoBase::WriteNewZuvoBase(const QString& contentDir, const QString& mediaDir) {
  const AppContext& app = appContext();
  // Without a loaded configuration, the project info is shown.
  const bool showInfo = app.Config ? app.Config->ShowProjInfo() : true;
  // ProgramDir is joined to "scripts" with no separator in between, so it has to end in one
  // already.
  return WriteNewZuvoBase(app.ProgramDir + QStringLiteral("scripts"), contentDir, mediaDir, showInfo);
}

QString TZuvoBase::WriteNewZuvoBase(const QString& scriptsDir, const QString& contentDir, const QString& mediaDir,
                                    bool showInfo) {
  TZuvoBase page;
  page.FShowInfo = showInfo;
  // The marker is replaced before FinishPage, while the page is still being assembled.
  page.ReplaceTag(QStringLiteral("<!--SHOWINFO-->"), showInfo ? QStringLiteral("true") : QStringLiteral("false"));

  const QString scripts = WithTrailingSlash(scriptsDir);
  QStringList missing;
  for (const QString& file : ContentFiles())
    if (!QFileInfo::exists(scripts + file)) missing.append(file);
  // A missing file stops everything before a single file is written, so a project never gets only
  // part of the set.
  if (!missing.isEmpty()) {
    prompts().message(MsgType::Error, QStringLiteral("Installationsfehler"),
                      QStringLiteral("Eine oder mehrere für die Ausführung notwendigen Dateien fehlen.\r(%1)\r"
                                     "Installieren Sie das Autorentool neu.")
                          .arg(missing.join(QStringLiteral(", "))));
    return page.FName;
  }

  page.FinishPage();
  const QString content = WithTrailingSlash(contentDir);
  QStringList failed;
  // cleanPath of content + "../" gives the parent folder without a trailing slash, hence the added
  // '/'; for example, content "/p/content/" puts the page at "/p/basic_frame.html".
  if (!page.SaveToFile(QDir::cleanPath(content + QStringLiteral("../")) + QLatin1Char('/') + page.FName))
    failed.append(page.FName);
  QString target = WithTrailingSlash(mediaDir) + page.FName;
  if (!ShellCopy(scripts + page.FName, target)) failed.append(QStringLiteral("media/") + page.FName);
  // The indexes refer to ContentFiles' fixed order, so the copying order is stylesheet, player
  // script, schedule plugin, then jQuery.
  for (const QString& file : {ContentFiles()[2], ContentFiles()[1], ContentFiles()[3], ContentFiles()[0]}) {
    target = content + file;
    if (!ShellCopy(scripts + file, target)) failed.append(QStringLiteral("content/") + file);
  }
  // Only reached after every copy has been tried, so one message lists all the failures.
  if (!failed.isEmpty())
    prompts().message(MsgType::Error, QStringLiteral("Player-Dateien"),
                      QStringLiteral("Diese Dateien des Players konnten nicht in das Projekt geschrieben werden:\r%1")
                          .arg(failed.join(QStringLiteral(", "))));
  return page.FName;
}
