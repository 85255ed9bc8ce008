/*
 * Holds the open project's document in one static owner and mirrors pointers to it and its four
 * lists into the app context, through which every other caller reaches them. ReloadAllLists builds
 * a fresh document from the content folder and publishes it. FreeAllLists clears the context
 * before destroying the document. CreateAllLists reloads and then rewrites every header under one
 * write batch. ReloadListsAmong tries a partial reload and falls back to a full one.
 */
#include "projects/DefListHelper.h"

#include "common/AppContext.h"
#include "common/TextCodes.h"
#include "common/TextFile.h"
#include "config/ConfigManager.h"
#include "config/LogFile.h"
#include "model/EventListManager.h"
#include "model/FrameListManager.h"
#include "model/ListFiles.h"
#include "model/ProjectDocument.h"

#include <memory>

namespace {

// A function-local static is created on its first call, so the owner exists whenever any method
// here runs.
std::unique_ptr<TProjectDoc>& document() {
  static std::unique_ptr<TProjectDoc> doc;
  return doc;
}

// The context's references to the document's lists.
void publish(TProjectDoc* doc) {
  AppContext& app = appContext();
  app.Doc = doc;
  // With a null document every list pointer is null too; AllListsCreated and GetProjectInfo test
  // these pointers to see whether a project is open.
  app.FileListMan = doc ? &doc->Files() : nullptr;
  app.EventListMan = doc ? &doc->Events() : nullptr;
  app.PlayListMan = doc ? &doc->PlayLists() : nullptr;
  app.FrameListMan = doc ? &doc->Frames() : nullptr;
}

}  // namespace

void TDefListHelp::CreateAllLists() {
  ReloadAllLists();
  // Every list is rewritten: one sync for all of them instead of one each.
  TWriteBatch batch;
  const TUnstampedWrites unstamped;
  // Runs while the batch and the unstamped guard are alive; `true` keeps each list's date of last
  // change. A failed commit is only logged, and the lists stay loaded.
  UpdateAllHeaders(true);
  QString error;
  if (!batch.Commit(&error)) AppendLog(QStringLiteral("Die Listen des Projekts wurden nicht erneuert: ") + error, true);
}

void TDefListHelp::ReloadAllLists() {
  const TUnstampedWrites unstamped;
  FreeAllLists();
  const AppContext& app = appContext();
  // Without a config the document gets 300 as its second argument.
  document() = std::make_unique<TProjectDoc>(app.ContentDir, app.Config ? app.Config->OnlUpdate() : 300);
  publish(document().get());
}

void TDefListHelp::ReloadListsAmong(const QStringList& projectPaths) {
  QStringList lists;
  // Starts false when no document is open, so the final test never dereferences a null Doc and
  // reloads everything instead.
  bool alone = appContext().Doc != nullptr;
  for (const QString& path : projectPaths) {
    if (path.startsWith(QStringLiteral("media/"))) continue;
    const QString name = path.mid(int(qstrlen("content/")));
    // Any path outside content/, or in a subfolder of it, forces a full reload. Only .json names
    // directly in content/ are collected; other files there are ignored. Example:
    // {"content/events.json", "media/a/b.jpg"} gives ["events.json"], while "content/x/y.json"
    // reloads all.
    if (!path.startsWith(QStringLiteral("content/")) || name.contains(QLatin1Char('/')))
      alone = false;
    else if (name.endsWith(QStringLiteral(".json")))
      lists.append(name);
  }
  if (!alone || !appContext().Doc->ReloadLists(lists)) ReloadAllLists();
}

void TDefListHelp::FreeAllLists() {
  // The references go before the lists do.
  publish(nullptr);
  document().reset();
}

bool TDefListHelp::AllListsCreated() { return appContext().Doc != nullptr; }

void TDefListHelp::UpdateAllHeaders(bool opening) {
  if (TProjectDoc* doc = appContext().Doc) doc->UpdateAllHeaders(opening);
}

void TDefListHelp::ReloadFileList() {
  TProjectDoc* doc = appContext().Doc;
  if (!doc) return;
  // While the file list is replaced the context holds no pointer to it; afterwards it points at
  // the document's list again.
  appContext().FileListMan = nullptr;
  doc->ReloadFileList();
  appContext().FileListMan = &doc->Files();
}

QString TDefListHelp::GetProjectInfo(bool verbose) {
  const AppContext& app = appContext();
  if (!app.EventListMan || !app.FrameListMan) return QString();
  const TEventListMan& events = *app.EventListMan;
  const TDisplay screen = app.FrameListMan->ScreenDim();
  const QString display = QStringLiteral("%1 x %2 Pixel").arg(screen.Width).arg(screen.Height);
  QStringList lines;
  if (verbose)
    lines << QStringLiteral("Name: \t\t") + events.GetProjectName() << QStringLiteral("Autor: \t\t") + events.GetProjectAuthor()
          << QStringLiteral("letzte Änderung: \t") + events.GetProjectDate() << QStringLiteral("Display: \t\t") + display;
  else
    lines << events.GetProjectName() << events.GetProjectAuthor() << events.GetProjectDate() << display;
  // The description is appended after the joined lines. In verbose mode a "Beschreibung:" label
  // line goes before it only when it is over 100 characters or spans lines. Each line ends in
  // CRLF, so an empty description leaves four lines.
  const QString description = UrlDecodeAnsi(events.GetProjectComment());
  if (verbose && (description.size() > 100 || description.contains(QLatin1Char('\n')) ||
                  description.contains(QLatin1Char('\r'))))
    lines << QStringLiteral("Beschreibung:");
  QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  return text + description;
}
