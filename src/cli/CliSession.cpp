#include "cli/CliSession.h"

#include "cli/CliArguments.h"
#include "cli/CliPrompts.h"
#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/FolderNames.h"
#include "common/SafePaths.h"
#include "common/TextFile.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "model/Surface.h"
#include "model/ProjectLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>
#include <unistd.h>

CliSession::CliSession(const QString& projectsDir, bool onlyLooking) {
  // A projects directory named on the command line is used or nothing is:
  // falling back to another one could delete the wrong project.
  if (!projectsDir.isEmpty() && !QFileInfo(projectsDir).isDir()) {
    PrintError(QStringLiteral("Das Projektverzeichnis \"%1\" gibt es nicht.").arg(projectsDir));
    throw CliPrompts::Stop{1};
  }
  if (!FConfigDir.isValid()) {
    PrintError(QStringLiteral("Im temporären Ordner kann kein Arbeitsordner angelegt werden."));
    throw CliPrompts::Stop{1};
  }
  const QString userConfig = TConfig::StandardFolder() + QStringLiteral("/qvnconfig.json");
  if (QFile::exists(userConfig)) QFile::copy(userConfig, FConfigDir.filePath(QStringLiteral("qvnconfig.json")));
  FConfig = std::make_unique<TConfig>(FConfigDir.path());
  appContext().Config = FConfig.get();
  FProjects = std::make_unique<TProjMan>(projectsDir.isEmpty() ? FConfig->ProjectDir() : projectsDir,
                                         TProjMan::StandardProjectDir(), nullptr, onlyLooking);
  appContext().ProjMan = FProjects.get();
  QObject::connect(FProjects.get(), &TProjMan::CurrentFolderLeaving, [this] { FOpen.Lock().Release(); });
  FConfig->SetProjectDir(FProjects->ProjectDir());
}

CliSession::~CliSession() {
  SetListsLookedAt(QString(), QString());
  StopListening();
  FOpen.Close();
  FOpen.Lock().Release();
  appContext().ProjMan = nullptr;
  appContext().Config = nullptr;
}

bool CliSession::Exists(const QString& project) const { return FProjects->Projects().contains(project); }

bool CliSession::Require(const QString& project) const {
  if (Exists(project)) return true;
  PrintError(QStringLiteral("Das Projekt \"%1\" gibt es im Projektverzeichnis %2 nicht.").arg(project, FProjects->ProjectDir()));
  return false;
}

bool CliSession::Open(const QString& project, bool renewHeaders) {
  if (!Lock(project)) return false;
  FProjects->ChangeProject(project);
  if (!FOpen.Open(FConfig.get(), *FProjects, 0, renewHeaders) || !FOpen.Document()) return false;
  // Only what the command itself does is taken back when it fails: not a
  // step a crash left that the opening finished, nor what another program
  // wrote before the project was ours.
  FContentDir = FProjects->ProjectPath(project) + QStringLiteral("/content/");
  FMediaDir = FProjects->ProjectPath(project) + QStringLiteral("/media/");
  if (!FListening) FOuterListener = SetChangeListener(this);
  FListening = true;
  return true;
}

namespace {

// What the lists' folder and the media folder hold.
constexpr QDir::Filters listFiles = QDir::Files | QDir::Hidden;
constexpr QDir::Filters mediaEntries = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

}  // namespace

// A folder's whole content is kept when the whole folder is noted.
void CliSession::Changing(const QString& path) {
  if (FOuterListener) FOuterListener->Changing(path);
  const QString clean = QDir::cleanPath(path);
  const auto entryBelow = [&clean](const QString& folder) -> std::optional<QString> {
    const QString root = QDir::cleanPath(folder);
    if (clean == root) return QString();
    if (!clean.startsWith(root + QLatin1Char('/'))) return std::nullopt;
    return clean.mid(root.size() + 1).section(QLatin1Char('/'), 0, 0);
  };
  // The entries a note covers: one, or all of the folder, which is then
  // remembered as it stands.
  const auto covered = [](const QString& folder, const QString& entry, QDir::Filters filter,
                          std::optional<QSet<QString>>& listed) {
    if (!entry.isEmpty()) return QStringList{entry};
    const QStringList names = QDir(folder).entryList(filter);
    if (!listed) listed = QSet<QString>(names.begin(), names.end());
    return names;
  };
  if (const std::optional<QString> list = entryBelow(FContentDir)) {
    for (const QString& name : covered(FContentDir, *list, listFiles, FListsListed)) {
      const QString file = PlainNameIn(FContentDir, name);
      if (file.isEmpty() || FListsBefore.contains(name)) continue;
      QFile before(file);
      FListsBefore.insert(name, before.open(QIODevice::ReadOnly) ? std::optional(before.readAll()) : std::nullopt);
    }
  } else if (const std::optional<QString> entry = entryBelow(FMediaDir)) {
    for (const QString& name : covered(FMediaDir, *entry, mediaEntries, FMediaListed)) {
      const QString place = PlainNameIn(FMediaDir, name);
      if (place.isEmpty() || FMediaTouched.contains(name)) continue;
      FMediaTouched.insert(name);
      if (!QFileInfo::exists(place)) FMediaMade.insert(name);
    }
  }
}

void CliSession::StopListening() {
  if (!FListening) return;
  FListening = false;
  if (CurrentChangeListener() == this) SetChangeListener(FOuterListener);
}

namespace {

// The lists of a project as they stand, into a folder that goes with the
// command. Each is a second name for the list's file where the folder lies
// on the same file system: the program replaces a list, it never writes
// into one, so nothing done in the folder reaches the project. Elsewhere a
// plain copy, not synced, since nothing keeps it. Links are not followed.
bool copyListsToLookAt(const QString& content, const QString& look) {
  if (!QDir().mkpath(look)) return false;
  const auto list = [](const QString& name) { return !IsSaveTemporary(name); };
  for (const QString& name : PlainFileNames(content, list)) {
    const std::string from = QFile::encodeName(content + name).toStdString();
    const std::string to = QFile::encodeName(look + name).toStdString();
    if (::link(from.c_str(), to.c_str()) == 0) continue;
    std::error_code failed;
    if (!std::filesystem::copy_file(from, to, failed) && QFileInfo::exists(content + name)) return false;
  }
  return true;
}

}  // namespace

bool CliSession::Look(const QString& project) {
  if (!Require(project)) return false;
  FLook = std::make_unique<TPrivateWorkDir>();
  const QString& look = FLook->Path();
  if (look.isEmpty() || !copyListsToLookAt(FProjects->ProjectPath(project) + QStringLiteral("/content/"),
                                           look + QStringLiteral("content/"))) {
    PrintError(QStringLiteral("Die Listen des Projekts \"%1\" können nicht gelesen werden.").arg(project));
    return false;
  }
  // Looking renews no header: the copy's lists are only read, and a list
  // that cannot be read is told of by its place in the project.
  SetListsLookedAt(look + QStringLiteral("content/"), FProjects->ProjectPath(project) + QStringLiteral("/content/"));
  FOpen.Load(look + QStringLiteral("content/"), false);
  return true;
}

bool CliSession::Lock(const QString& project) {
  if (!Require(project)) return false;
  QString refusal;
  if (FOpen.Lock().Take(FProjects->ProjectPath(project), LockWaitMs, &refusal)) return true;
  PrintError(refusal);
  // "Try again later" has a status of its own.
  if (FOpen.Lock().TakenElsewhere()) throw CliPrompts::Stop{cliInUse};
  return false;
}

void CliSession::UndoOpening() {
  StopListening();
  if (FContentDir.isEmpty() || !FOpen.Lock().Held()) return;
  FOpen.Close();
  for (auto list = FListsBefore.cbegin(); list != FListsBefore.cend(); ++list) {
    const QString path = PlainNameIn(FContentDir, list.key());
    if (!list.value()) {
      QFile::remove(path);
      continue;
    }
    QFile file(path);
    const QByteArray now = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    if (now != *list.value()) WriteFileAtomic(path, *list.value());
  }
  for (const QString& name : std::as_const(FMediaMade)) ClearPath(PlainNameIn(FMediaDir, name));
  if (FListsListed)
    for (const QString& name : QDir(FContentDir).entryList(listFiles))
      if (!FListsListed->contains(name)) QFile::remove(PlainNameIn(FContentDir, name));
  if (FMediaListed)
    for (const QString& name : QDir(FMediaDir).entryList(mediaEntries))
      if (!FMediaListed->contains(name)) ClearPath(PlainNameIn(FMediaDir, name));
  FContentDir.clear();
}

TProjectDoc& CliSession::Document() { return *FOpen.Document(); }

TSurface& CliSession::Screen() { return Document().Screen(); }

int CliSession::FrameIndex(const QString& name) const {
  const TFrameListMan* frames = FOpen.Document() ? &FOpen.Document()->Frames() : nullptr;
  for (int i = 1; frames && i < frames->FrameCount(); ++i)
    if (frames->GetFrameNameEx(i) == name) return i;
  PrintError(QStringLiteral("Einen Rahmen \"%1\" gibt es in diesem Projekt nicht.").arg(name));
  return -1;
}
