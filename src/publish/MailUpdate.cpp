/*
 * Talks to the mail-update server through HTTP form posts. Registering a file sends the project's
 * id and the file's server name, and keeps the returned id, e-mail address and optional address
 * prefix in the project's file list. The publish step first asks the server to delete files
 * removed from the project, then uploads each mail-update file as a multipart post; all requests
 * of that step share one cookie jar. Every answer is split by SplitMailAnswer, and its first item
 * must be "OK".
 */
#include "publish/MailUpdate.h"

#include <QRegularExpression>

#include "common/AppContext.h"
#include "common/Download.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "config/ConfigManager.h"
#include "model/FileListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"

// A backslash anywhere wins over '/', and only the first separator is cut, so "media/clip.mp4"
// gives "clip.mp4", "a\b\c" gives "b\c", and a name without a separator comes back unchanged.
QString StripMailName(const QString& name) {
  const QChar separator = name.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
  const qsizetype at = name.indexOf(separator);
  return at < 0 ? name : name.mid(at + 1);
}

namespace {

// The file's name as the server stores it: percent-encoded Windows-1252
// like the medium's address, and a character outside that code page in
// UTF-8 as a browser asks for it, instead of a '?' the player never finds.
QByteArray serverFileName(const QString& name) { return UrlEncodeAnsi(StripMailName(name)).toUtf8(); }

}  // namespace

// Scans once, left to right. A quoted item ends at the first lone quote, and an unclosed quote
// takes the rest of the text. A quote inside an unquoted word stays part of it. Example: OK "a
// ""b"" c" x gives OK, a "b" c and x.
QStringList SplitMailAnswer(const QString& answer) {
  QStringList items;
  qsizetype i = 0;
  const qsizetype n = answer.size();
  while (i < n) {
    while (i < n && answer[i].isSpace()) ++i;
    if (i >= n) break;
    QString item;
    if (answer[i] == QLatin1Char('"')) {
      for (++i; i < n; ++i) {
        if (answer[i] != QLatin1Char('"')) {
          item += answer[i];
        } else if (i + 1 < n && answer[i + 1] == QLatin1Char('"')) {
          item += QLatin1Char('"');
          ++i;
        } else {
          // Skips the closing quote; text right after it starts the next item, so "a"b gives a and
          // b.
          ++i;
          break;
        }
      }
    } else {
      while (i < n && !answer[i].isSpace()) item += answer[i++];
    }
    items.append(item);
  }
  return items;
}

// The name loses its folder even when there is no configuration and false is returned. Answer
// items are read as status, project id, e-mail address and an optional prefix.
bool RegisterMailFile(TProjectDoc& doc, QString& name) {
  const TConfig* config = appContext().Config;
  TFileListMan& files = doc.Files();
  name = StripMailName(name);
  if (!config) return false;
  const QString server = config->MailUpdateSrv();
  const QString script = server.startsWith(QStringLiteral("kest")) ? QStringLiteral("qv_makeid.php")
                                                                   : QStringLiteral("qvn_makeid.php");
  const QByteArray body = "qv_id=" + files.ProjId().toUtf8().toPercentEncoding() + "&file_name=" +
                          serverFileName(name).toPercentEncoding();
  QByteArray answer;
  QString error;
  QStringList items;
  if (PostForm(QStringLiteral("http://") + server + script, body, answer, &error, 20)) {
    items = SplitMailAnswer(QString::fromLatin1(answer));
    // A post that goes through replaces the transport error with the server's status, so the
    // message below shows what the server said.
    error = items.value(0);
  }
  // The server names where the file will be found, or nothing when the
  // file goes under its bare name; only a web address is put into a page.
  static const QRegularExpression webAddress(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
  const QString prefix = items.value(3);
  const bool badPrefix = !prefix.isEmpty() && !webAddress.match(prefix).hasMatch();
  // With an "OK" status the message would say nothing useful, so it names the rejected prefix
  // instead.
  if (items.value(0) == QStringLiteral("OK") && badPrefix) error = QStringLiteral("ungültige Adresse: %1").arg(prefix);
  if (items.value(0) != QStringLiteral("OK") || items.size() < 3 || badPrefix) {
    prompts().message(MsgType::Error, QStringLiteral("E-Mail-Update"),
                      QStringLiteral("Die E-Mail-Updatefunktion konnte für diese Datei nicht eingerichtet werden (%1)")
                          .arg(error));
    return false;
  }
  // Kept and saved only on full success; the next registration sends this id back as qv_id.
  files.SetProjId(items[1]);
  files.SetEmail(items[2]);
  files.SaveToFile();
  // With an empty prefix the name stays the bare file name, as the server stored it.
  name = prefix + name;
  return true;
}

namespace {

QString serverScript(const char* script) {
  const TConfig* config = appContext().Config;
  return QStringLiteral("http://") + (config ? config->MailUpdateSrv() : QString()) + QString::fromLatin1(script);
}

// Only names the server accepted are forgotten. Names that fail the checks, and names whose post
// failed, stay among the deleted files. A failure only warns and does not stop the publish step.
void deleteOnServer(TFileListMan* files, const TXportProgress& progress, const TCookieJar& cookies) {
  const QStringList deleted = files->DeletedFiles(true);
  if (deleted.isEmpty()) return;
  progress.Log(QStringLiteral("*** Beginn Löschen Mailupdate-Dateien ************"));
  for (const QString& name : std::as_const(deleted)) {
    if (!IsStoredName(name) || HasControlCharacter(name)) {
      progress.Log(QStringLiteral("->MU: nicht gelöscht, kein gültiger Dateiname: ") + name);
      continue;
    }
    QByteArray answer;
    QString error;
    const QList<TFormPart> parts{{"qv_id", files->ProjId().toUtf8(), {}},
                                 {"datei", serverFileName(name), {}}};
    // Only the transport result is checked here; unlike an upload, the answer's status is not
    // read.
    if (PostMultipart(serverScript("qvn_delete.php"), parts, answer, &error, 120, &cookies)) {
      progress.Log(QStringLiteral("->MU: gelöscht ") + name);
      files->ForgetDeleted(name, true);
      continue;
    }
    const QString text =
        QStringLiteral("Beim Löschen von Mailupdate-Dateien ist folgender Fehler aufgetreten: \r\r%1").arg(error);
    progress.Log(QStringLiteral("->MU: ") + text);
    prompts().message(MsgType::Warning, QStringLiteral("FTP-Upload"), text);
  }
  progress.Log(QStringLiteral("*** Ende Löschen Mailupdate-Dateien ************"));
}

}  // namespace

bool MailUpdateStep(TProjectDoc& doc, bool onlyNew, const TXportProgress& progress, bool& uploaded, QString* error) {
  TFileListMan* files = &doc.Files();
  uploaded = false;
  // The requests of one run are one visit: a server's session cookie goes
  // back with each of them.
  const TCookieJar cookies;
  deleteOnServer(files, progress, cookies);
  QStringList names;
  doc.PlayLists().GetMailFiles(names, false);
  if (names.isEmpty()) return true;
  progress.Log(QStringLiteral("*** Beginn Upload Mailupdate-Dateien ************"));
  prompts().setCursor(AppCursor::AppStart);
  QStringList skipped;
  for (qsizetype i = 0; i < names.size(); ++i) {
    progress.Begin(int(names.size()));
    const QString& name = names[i];
    // Already-sent files stay in names, so the final SetExported marks them again.
    if (onlyNew && files->GetStatus(name, true) == TQVMediaStatus::qvmsExported) continue;
    const QString source = MediaPath(doc.MediaDir(), name);
    // An empty path means the name leads out of the media folder. Skipped names are removed before
    // SetExported, so they are never marked as sent.
    if (source.isEmpty() || HasControlCharacter(name)) {
      progress.Log((source.isEmpty() ? QStringLiteral("->MU: übersprungen, der Pfad führt aus dem Projekt hinaus: ")
                                     : QStringLiteral("->MU: übersprungen, der Name enthält ein Steuerzeichen: ")) +
                   name);
      skipped.append(name);
      continue;
    }
    const QList<TFormPart> parts{{"datei", {}, source},
                                 {"qv_id", files->ProjId().toUtf8(), {}},
                                 {"filename", serverFileName(name), {}}};
    QByteArray answer;
    QString failure;
    // A transport error or a status other than "OK" sets failure. Either stops the loop, and
    // nothing is marked exported, not even files sent earlier in this run.
    if (PostMultipart(serverScript("qvn_upload.php"), parts, answer, &failure, 120, &cookies)) {
      const QString status = SplitMailAnswer(QString::fromLatin1(answer)).value(0);
      progress.Transfer(int(i + 1));
      progress.Log(QStringLiteral("->MU: hochgeladen ") + name);
      if (status != QStringLiteral("OK")) {
        failure = QStringLiteral("Der Upload der per E-Mail updatebaren Datei \"%1\" ist fehlgeschlagen (%2).").arg(name, status);
        progress.Log(QStringLiteral("->MU: ") + failure);
      }
    }
    if (!failure.isEmpty()) {
      prompts().setCursor(AppCursor::Default);
      progress.End();
      const QString text = QStringLiteral("Beim Upload ist folgender Fehler aufgetreten: \r\r%1").arg(failure);
      progress.Log(QStringLiteral("->MU: ") + text);
      if (error) *error = text;
      return false;
    }
  }
  prompts().setCursor(AppCursor::Default);
  for (const QString& name : std::as_const(skipped)) names.removeAll(name);
  // Reached only when every upload succeeded; this is the one place this step records what was
  // sent.
  files->SetExported(names, true);
  uploaded = true;
  progress.End();
  progress.Log(QStringLiteral("*** Ende Upload Mailupdate-Dateien ************"));
  return true;
}
