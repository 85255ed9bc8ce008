#include "publish/UsbExport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/UiThread.h"
#include "config/ConfigManager.h"
#include "model/FileListManager.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"

namespace {

const QString title = QStringLiteral("Export auf USB-Stick");
const QString cancelled = QStringLiteral("Operation vom Benutzer abgebrochen");

TXportResult failed(TXportResult result, const QString& text) {
  UiThreadPrompts().message(MsgType::Error, title, text);
  return result;
}

// Without a stick the user may name a folder instead: a memory card, a
// stick the system does not show as removable, a shared folder.
QString chooseFolderInstead(TXportResult& result) {
  const MsgButton answer = UiThreadPrompts().message(
      MsgType::Confirmation, title,
      QStringLiteral("Es ist kein USB-Speicher angeschlossen. Möchten Sie stattdessen einen Ordner wählen, zum "
                     "Beispiel eine Speicherkarte?"),
      mbYes | mbNo, mbNo);
  if (answer != mbYes) {
    result = failed(TXportResult::xrNoStick, QStringLiteral("Kein USB-Speicher angeschlossen!"));
    return QString();
  }
  const QString folder = UiThreadPrompts().selectFolder(QStringLiteral("Ordner wählen ..."), QString());
  if (folder.isEmpty()) result = failed(TXportResult::xrCancel, cancelled);
  return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

// The stick to use: confirmed when there is one, chosen when there are
// several, a folder the user names when there is none and the caller
// offers that; its path, or empty with the reason in `result`.
QString chooseStick(const TUsbExport& run, TXportResult& result) {
  QStringList mounts;
  ListUsbDrives(mounts, run.Roots);
  if (mounts.isEmpty() && run.OfferFolder) return chooseFolderInstead(result);
  if (mounts.isEmpty()) {
    result = failed(TXportResult::xrNoStick, QStringLiteral("Kein USB-Speicher angeschlossen!"));
    return QString();
  }
  QStringList entries;
  for (const QString& mount : std::as_const(mounts)) {
    const QString label = GetVolumeLabel(mount, run.Roots);
    entries.append((label.isEmpty() ? QStringLiteral("USB Device") : label) + QStringLiteral(" (") + mount +
                   QLatin1Char(')'));
  }
  int chosen = 0;
  if (entries.size() == 1) {
    if (UiThreadPrompts().message(MsgType::Confirmation, title,
                                  QStringLiteral("Soll Ihr Quorvan-Projekt auf %1 gespeichert werden?").arg(entries[0]),
                                  mbOk | mbCancel, mbOk) != mbOk)
      chosen = -1;
  } else {
    chosen =
        UiThreadPrompts()
            .inputCombo(
                QStringLiteral("USB Stick auswählen"),
                QStringLiteral("Wählen Sie einen USB Stick aus, auf dem Ihr Quorvan-Projekt gespeichert werden soll:"),
                entries)
            .value_or(-1);
  }
  if (chosen < 0) {
    result = failed(TXportResult::xrCancel, cancelled);
    return QString();
  }
  return mounts[chosen];
}

// An earlier export at the target is replaced or kept as the user says:
// false when the user stopped; `replace` tells whether the files of the
// earlier export that the project no longer has go too. A caller that named
// the folder itself is not asked; the settings decide.
bool handleEarlierExport(const QString& target, bool ask, bool& replace) {
  replace = false;
  if (!QFileInfo(target + QStringLiteral("content")).isDir()) return true;
  const QString question = QStringLiteral(
      "Unter dem angegebenen Verzeichnis wurde bereits ein Projekt gespeichert. "
      "Wollen Sie dies überschreiben?");
  bool deleteExport = false;
  OnUiThread([&deleteExport] {
    const TConfig* config = appContext().Config;
    deleteExport = config && config->DeleteExport();
  });
  if (!ask) {
    replace = deleteExport;
    return true;
  }
  if (deleteExport) {
    const MsgButton answer =
        UiThreadPrompts().message(MsgType::Confirmation, title, question, mbYes | mbNo | mbAbort, mbYes);
    replace = answer == mbYes;
    return answer != mbAbort;
  }
  return UiThreadPrompts().message(MsgType::Confirmation, title, question, mbYes | mbNo, mbYes) == mbYes;
}

// Files and folders of `earlier` that `staged` lacks move into it, so an
// export that keeps the earlier one's files still replaces it in one step.
bool moveMissingInto(const QString& earlier, const QString& staged) {
  const QDir from(earlier);
  for (const QFileInfo& entry : from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
    const QString there = staged + QLatin1Char('/') + entry.fileName();
    const QFileInfo stagedEntry(there);
    if (!stagedEntry.exists() && !stagedEntry.isSymLink()) {
      if (!QDir().rename(entry.filePath(), there)) return false;
    } else if (entry.isDir() && !entry.isSymLink() && stagedEntry.isDir() && !moveMissingInto(entry.filePath(), there)) {
      return false;
    }
  }
  return true;
}

// The complete copy in `staged` takes the place of the earlier export: each
// top-level entry is renamed aside, the new one renamed in, and the old one
// removed at the end. A stick that fills up never leaves a mix of old and
// new files, because nothing of the earlier export changes until the copy
// is complete.
bool replaceExport(const QString& staged, const QString& target, bool keepEarlierFiles) {
  const QString aside = target + QStringLiteral(".quorvan-alt");
  if (!ClearPath(aside) || !QDir().mkpath(aside)) return false;
  bool ok = true;
  for (const QString& name : QDir(staged).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
    const QString live = target + name;
    const QFileInfo earlier(live);
    if (earlier.exists() || earlier.isSymLink()) {
      if (keepEarlierFiles && earlier.isDir() && !earlier.isSymLink() && !moveMissingInto(live, staged + name)) ok = false;
      if (!QDir().rename(live, aside + QLatin1Char('/') + name)) {
        ok = false;
        continue;
      }
    }
    if (!QDir().rename(staged + name, live)) {
      QDir().rename(aside + QLatin1Char('/') + name, live);
      ok = false;
    }
  }
  ClearPath(aside);
  ClearPath(staged);
  return ok;
}

qint64 bytesToCopy(const QString& folder) {
  qint64 bytes = 0;
  for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
    it.next();
    if (!it.fileInfo().isSymLink()) bytes += it.fileInfo().size();
  }
  return bytes;
}

// The copy goes beside the earlier export, which stays whole until the copy
// is. A stick without room for both loses the earlier export first, when
// the user agreed to its files going: true when that was done.
bool makeRoomFirst(const TUsbExport& run, const QString& root, const QString& target, bool replace) {
  constexpr qint64 slack = 4 << 20;  // folders and the file system's own
  if (!replace || !QFileInfo(target + QStringLiteral("content")).isDir() ||
      bytesToCopy(QDir(run.ProjectDir).filePath(run.Project)) + slack <= run.Roots.FreeBytes(root))
    return false;
  ClearPath(target);
  QDir().mkpath(target);
  if (run.Progress.Log) run.Progress.Log(QStringLiteral("*** Kein Platz für zwei Kopien: das bisherige Projekt wurde zuerst gelöscht"));
  return true;
}

// Copies the project into a folder beside the earlier export and puts it in
// that export's place when it is complete.
bool copyProject(const TUsbExport& run, const QString& target, bool replace) {
  const QString staged = target + QStringLiteral(".quorvan-neu/");
  // Whatever stands at the staging folder's place goes, a link as a link.
  if (!ClearPath(staged)) return false;
  if (!CopyFolder(QDir(run.ProjectDir).filePath(run.Project), staged)) {
    ClearPath(staged);
    return false;
  }
  return replaceExport(staged, target, !replace);
}

}  // namespace

TXportResult ExportToUsb(const TUsbExport& run) {
  // The project's lists, looked up on the user-interface thread each time.
  const auto files = [&run]() -> TFileListMan* {
    TProjectDoc* doc = run.Document ? run.Document() : nullptr;
    return doc ? &doc->Files() : nullptr;
  };
  OnUiThread([&files] {
    if (TFileListMan* list = files()) list->CheckFtpSrv(QStringLiteral("USB-Memory"));
  });
  TXportResult result = TXportResult::xrOk;
  if (!run.Target.isEmpty() && !QFileInfo(run.Target).isDir())
    return failed(TXportResult::xrNoStick, QStringLiteral("Den Ordner \"%1\" gibt es nicht.").arg(run.Target));
  const QString root = run.Target.isEmpty() ? chooseStick(run, result) : QDir::cleanPath(run.Target);
  if (root.isEmpty()) return result;
  const QString target = root + QLatin1Char('/') + (run.UseProjDir ? run.Project + QLatin1Char('/') : QString());
  // The export's folder on the stick is written into and cleared: a link
  // there would lead the export anywhere on this computer.
  if (run.UseProjDir && QFileInfo(root + QLatin1Char('/') + run.Project).isSymLink())
    return failed(TXportResult::xrTranErr,
                  QStringLiteral("Auf dem USB-Stick \"%1\" ist \"%2\" eine Verknüpfung und kein Ordner. Es wurde "
                                 "nichts exportiert.")
                      .arg(root, run.Project));
  bool replace = false;
  if (!handleEarlierExport(target, run.Target.isEmpty(), replace)) return failed(TXportResult::xrCancel, cancelled);
  QDir().mkpath(target);
  UiThreadPrompts().setCursor(AppCursor::Hourglass);
  const bool deletedFirst = makeRoomFirst(run, root, target, replace);
  const bool copied = copyProject(run, target, replace);
  UiThreadPrompts().setCursor(AppCursor::Default);
  if (deletedFirst)
    UiThreadPrompts().message(MsgType::Information, title,
                              QStringLiteral("Auf dem USB-Stick \"%1\" war kein Platz für eine zweite Kopie des "
                                             "Projekts. Die bisherigen Dateien wurden deshalb vor dem Kopieren gelöscht.")
                                  .arg(root));
  if (!copied)
    return failed(TXportResult::xrTranErr,
                  QStringLiteral("Das Projekt konnte nicht vollständig auf den USB-Stick \"%1\" kopiert werden. "
                                 "Ist der Stick voll oder schreibgeschützt?")
                      .arg(root));
  bool uploaded = false;
  QString error;
  bool mailOk = true;
  OnUiThread([&] {
    TProjectDoc* doc = run.Document ? run.Document() : nullptr;
    mailOk = !doc || MailUpdateStep(*doc, true, run.Progress, uploaded, &error);
  });
  if (!mailOk) return failed(TXportResult::xrTranErr, error);
  const QString path =
      QStringLiteral("/USB-Memory-Stick") + (run.UseProjDir ? QLatin1Char('/') + run.Project : QString());
  UiThreadPrompts().message(
      MsgType::Information, title,
      QStringLiteral("Stecken Sie nun diesen USB-Speicherstick an Ihr Quorvan Playout System an.\r\rDamit "
                     "das eben gespeicherte Projekt startet, müssen Sie noch in der Gerätekonfiguration unter "
                     "\"Einstellungen | Digital Signage\" die Pfadangabe zum USB-Stick eintragen. Dieser "
                     "lautet in Ihrem Fall: \r\r%1")
          .arg(path));
  if (uploaded) {
    QString email;
    OnUiThread([&files, &email] {
      const TFileListMan* list = files();
      email = list ? list->Email() : QString();
    });
    UiThreadPrompts().message(
        MsgType::Information, title,
        QStringLiteral("Sie haben Dateien für das Update per E-Mail vorgesehen.\n\nBeachten Sie, dass Ihr "
                       "Playout-System, auch wenn Sie Inhalte vom USB-Stick abspielen, eine "
                       "Online-Verbindung benötigt, um diese Option nutzen zu können."));
    UiThreadPrompts().message(
        MsgType::Information, QStringLiteral("E-Mail Update"),
        QStringLiteral("Uploadfähige Dateien schicken sie an folgende E-Mail-Adresse: \r\r%1").arg(email));
  }
  return TXportResult::xrOk;
}
