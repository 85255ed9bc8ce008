#include "model/ListFiles.h"

#include "common/TextFile.h"
#include "platform/UserPrompts.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <map>
#include <optional>

namespace {
thread_local int unstamped = 0;

// The open changes of this thread and what they hold, by file: the list's
// new text, or nothing for a list to delete.
struct THeldLists {
  int depth = 0;
  std::map<QString, std::optional<QString>> files;
};
thread_local THeldLists held;

QString& changedFolder() {
  static QString folder;
  return folder;
}

std::function<void()>& changeHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

QString MediaFolderBeside(const QString& contentDir) {
  return QDir::cleanPath(contentDir + QStringLiteral("../media")) + QLatin1Char('/');
}

void SetListChangeHook(std::function<void()> hook) { changeHook() = std::move(hook); }

TListChange::TListChange() : FExceptions(std::uncaught_exceptions()) { ++held.depth; }

TListChange::~TListChange() {
  if (!FOpen) return;
  if (std::uncaught_exceptions() > FExceptions && held.depth == 1) {
    --held.depth;
    held.files.clear();
    return;
  }
  End();
}

bool TListChange::End() {
  FOpen = false;
  return --held.depth > 0 || WriteHeldLists();
}

void SetChangedListFolder(const QString& folder) {
  changedFolder() = folder.isEmpty() ? QString() : QDir::cleanPath(folder) + QLatin1Char('/');
}

namespace {
// The held path of a list of the project's content folder while a change
// is open; empty otherwise.
QString heldPath(const QString& file) {
  const QString& folder = changedFolder();
  const QString path = QDir::cleanPath(file);
  return held.depth == 0 || folder.isEmpty() || !path.startsWith(folder) ? QString() : path;
}
}  // namespace

bool HoldListWrite(const QString& file, const QString& json, bool& differs) {
  const QString path = heldPath(file);
  if (path.isEmpty()) return false;
  const auto before = held.files.find(path);
  differs = before != held.files.end() && before->second ? *before->second != json
                                                         : !TMyJSON::FileHoldsJson(file, json);
  held.files[path] = json;
  return true;
}

bool WriteHeldLists() {
  if (held.files.empty()) return true;
  const auto files = std::exchange(held.files, {});
  std::optional<TWriteBatch> batch;
  if (!TWriteBatch::Open()) batch.emplace();
  for (const auto& [file, json] : files) {
    QString error;
    if (json && !TMyJSON::WriteJsonFile(file, *json, &error, std::nullopt, nullptr)) {
      // The batch's written files go with it: every list stays as it was.
      ReportSaveFailure(file, error);
      return false;
    }
  }
  if (QString error; batch && !batch->Commit(&error)) {
    prompts().message(MsgType::Error, QStringLiteral("Fehler beim Speichern"), error);
    return false;
  }
  for (const auto& [file, json] : files)
    if (!json) DeleteFileQuiet(file);
  return true;
}

void RemoveListFile(const QString& file) {
  if (const QString path = heldPath(file); !path.isEmpty())
    held.files[path] = std::nullopt;
  else
    DeleteFileQuiet(file);
}

void RemoveWallCellLists(const QString& folder, const QString& stem) {
  const QString inFolder = QDir::cleanPath(folder) + QLatin1Char('/');
  constexpr int mostCells = 16;  // a wall's columns or rows
  for (int column = 1; column <= mostCells; ++column) {
    for (int row = 1; row <= mostCells; ++row) {
      const QString file = inFolder + stem + QStringLiteral("_%1_%2.json").arg(column).arg(row);
      if (const auto kept = held.files.find(file); kept != held.files.end())
        kept->second = std::nullopt;
      else if (QFileInfo::exists(file))
        RemoveListFile(file);
    }
  }
}

TUnstampedWrites::TUnstampedWrites() { ++unstamped; }
TUnstampedWrites::~TUnstampedWrites() { --unstamped; }

void NoteListChanged() {
  if (unstamped > 0) return;
  if (const auto& hook = changeHook()) hook();
}

void ReportSaveFailure(const QString& file, const QString& error) {
  prompts().message(MsgType::Error, QStringLiteral("Fehler beim Speichern"),
                    QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\r(%2)").arg(file, error));
}

void ReportBrokenList(const QString& file, const QString& keptAs) {
  prompts().message(MsgType::Warning, QStringLiteral("Listendatei unlesbar"),
                    keptAs.isEmpty()
                        ? QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden und wird neu angelegt.").arg(file)
                        : QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden und wird neu angelegt.\r"
                                         "Ihr bisheriger Inhalt wurde in \"%2\" gesichert.")
                              .arg(file, keptAs));
}
