#include "model/ListFiles.h"

#include "common/TextFile.h"
#include "platform/UserPrompts.h"

#include <QDir>
#include <map>

namespace {
thread_local int unstamped = 0;

// The open changes of this thread and the list texts they hold, by file.
struct THeldLists {
  int depth = 0;
  std::map<QString, QString> texts;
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

void SetListChangeHook(std::function<void()> hook) { changeHook() = std::move(hook); }

TListChange::TListChange() { ++held.depth; }

TListChange::~TListChange() {
  if (--held.depth == 0) WriteHeldLists();
}

void SetChangedListFolder(const QString& folder) {
  changedFolder() = folder.isEmpty() ? QString() : QDir::cleanPath(folder) + QLatin1Char('/');
}

bool HoldListWrite(const QString& file, const QString& json, bool& differs) {
  const QString& folder = changedFolder();
  const QString path = QDir::cleanPath(file);
  if (held.depth == 0 || folder.isEmpty() || !path.startsWith(folder)) return false;
  // Held first: dating the change may save the event list, which is then
  // held in its dated form.
  held.texts[path] = json;
  differs = !TMyJSON::FileHoldsJson(file, json);
  return true;
}

void WriteHeldLists() {
  if (held.texts.empty()) return;
  const std::map<QString, QString> texts = std::exchange(held.texts, {});
  std::optional<TWriteBatch> batch;
  if (!TWriteBatch::Open()) batch.emplace();
  for (const auto& [file, json] : texts)
    if (QString error; !TMyJSON::WriteJsonFile(file, json, &error, std::nullopt, nullptr))
      ReportSaveFailure(file, error);
  if (QString error; batch && !batch->Commit(&error)) ReportSaveFailure(texts.begin()->first, error);
}

void RemoveListFile(const QString& file) {
  held.texts.erase(QDir::cleanPath(file));
  DeleteFileQuiet(file);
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
