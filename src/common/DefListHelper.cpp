/*
 * Owns the project's four list managers in one static holder and publishes raw pointers to them in
 * the application context. ReloadAllLists frees the old managers, clears stale save temporaries,
 * and builds new ones from the content folder. FreeAllLists tears them down in reverse order.
 * UpdateAllHeaders stamps one shared header into each list that exists and saves it.
 * CreateAllLists combines the two steps under a single write batch. GetProjectInfo reads the
 * loaded event and frame lists to build a text summary.
 */
#include "common/DefListHelper.h"

#include "common/LogFile.h"

#include "common/AppContext.h"
#include "common/TextCodes.h"
#include "common/TextFile.h"
#include "config/ConfigManager.h"
#include "model/EventListManager.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/ListFiles.h"
#include "model/PlayListManager.h"

#include <memory>

namespace {

// The only owners of the managers; the context holds plain pointers to them.
struct Managers {
  std::unique_ptr<TFileListMan> files;
  std::unique_ptr<TEventListMan> events;
  std::unique_ptr<TPlayListMan> playLists;
  std::unique_ptr<TFrameListMan> frames;
};

Managers& managers() {
  static Managers m;
  return m;
}

// Each reference is cleared before its object goes.
template <class T>
void release(std::unique_ptr<T>& owner, T*& reference) {
  // The pointer is cleared first, so while the object is being destroyed the context never points
  // at it.
  reference = nullptr;
  owner.reset();
}

}  // namespace

// The batch is made before UpdateAllHeaders so that every list's save joins it. A failed commit is
// only logged, not reported to the caller.
void TDefListHelp::CreateAllLists() {
  ReloadAllLists();
  // Every list is rewritten: one sync for all of them instead of one each.
  TWriteBatch batch;
  const TUnstampedWrites unstamped;
  UpdateAllHeaders(true);
  QString error;
  if (!batch.Commit(&error)) AppendLog(QStringLiteral("Die Listen des Projekts wurden nicht erneuert: ") + error, true);
}

void TDefListHelp::ReloadAllLists() {
  const TUnstampedWrites unstamped;
  // The old managers go before the new ones read the same folder.
  FreeAllLists();
  AppContext& app = appContext();
  Managers& m = managers();
  const QString content = app.ContentDir;
  // Stale temporaries are removed before any manager reads the folders.
  RemoveStaleSaveTemporaries(content, false);
  RemoveStaleSaveTemporaries(app.MediaDir, true);
  m.files = std::make_unique<TFileListMan>(content);
  app.FileListMan = m.files.get();
  // Without a configuration, the event list gets 300 in place of OnlUpdate.
  m.events = std::make_unique<TEventListMan>(content, app.Config ? app.Config->OnlUpdate() : 300);
  app.EventListMan = m.events.get();
  m.playLists = std::make_unique<TPlayListMan>(content);
  app.PlayListMan = m.playLists.get();
  m.frames = std::make_unique<TFrameListMan>(content);
  app.FrameListMan = m.frames.get();
}

void TDefListHelp::FreeAllLists() {
  AppContext& app = appContext();
  Managers& m = managers();
  // Frees the managers in reverse order of their creation.
  release(m.frames, app.FrameListMan);
  release(m.playLists, app.PlayListMan);
  release(m.events, app.EventListMan);
  release(m.files, app.FileListMan);
}

bool TDefListHelp::AllListsCreated() {
  const AppContext& app = appContext();
  // True only when all four managers exist.
  return app.FileListMan && app.EventListMan && app.PlayListMan && app.FrameListMan;
}

void TDefListHelp::UpdateAllHeaders(bool opening) {
  const AppContext& app = appContext();
  // One header is built, with the project id and email taken from the file list when it exists, so
  // all lists carry the same values.
  THeaderObj header = NewHeader();
  if (app.FileListMan) {
    header.FProjid = app.FileListMan->ProjId();
    header.FEmail = app.FileListMan->Email();
  }
  if (app.FileListMan) {
    app.FileListMan->UpdateHeader(header);
    app.FileListMan->SaveToFile();
  }
  if (app.FrameListMan) {
    app.FrameListMan->UpdateHeader(header);
    app.FrameListMan->SaveToFile(false);
  }
  if (app.EventListMan) {
    // Only the event list is told whether this is an opening.
    app.EventListMan->UpdateHeader(header, opening);
    app.EventListMan->SaveToFile(false);
  }
  if (app.PlayListMan) {
    app.PlayListMan->UpdateHeader(header);
    app.PlayListMan->SaveAllToFile();
  }
}

void TDefListHelp::ReloadFileList() {
  AppContext& app = appContext();
  Managers& m = managers();
  // Nothing is made when the lists have not been loaded.
  if (!m.files) return;
  release(m.files, app.FileListMan);
  m.files = std::make_unique<TFileListMan>(app.ContentDir);
  app.FileListMan = m.files.get();
}

QString TDefListHelp::GetProjectInfo(bool verbose) {
  const AppContext& app = appContext();
  // Empty until both the event and frame lists are loaded.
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
  const QString description = UrlDecodeAnsi(events.GetProjectComment());
  // The heading appears only in verbose mode, and only for a description over 100 characters or
  // one with a line break. A short single-line description follows the display line with no
  // heading.
  if (verbose && (description.size() > 100 || description.contains(QLatin1Char('\n')) ||
                  description.contains(QLatin1Char('\r'))))
    lines << QStringLiteral("Beschreibung:");
  // Lines are joined with CRLF, and a trailing CRLF comes before the description. A non-verbose
  // result is name, author, date and a line such as 1920 x 1080 Pixel.
  QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  return text + description;
}
