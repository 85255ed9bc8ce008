#include "model/ListFiles.h"

#include "platform/UserPrompts.h"

namespace {
thread_local int unstamped = 0;

std::function<void()>& changeHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void SetListChangeHook(std::function<void()> hook) { changeHook() = std::move(hook); }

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
