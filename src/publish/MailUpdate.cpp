#include "publish/MailUpdate.h"

#include "common/AppContext.h"
#include "common/Download.h"
#include "common/TextCodes.h"
#include "config/ConfigManager.h"
#include "model/FileListManager.h"
#include "platform/UserPrompts.h"

QString StripMailName(const QString& name) {
  const QChar separator = name.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
  const qsizetype at = name.indexOf(separator);
  return at < 0 ? name : name.mid(at + 1);
}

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

bool RegisterMailFile(QString& name) {
  const AppContext& app = appContext();
  name = StripMailName(name);
  if (!app.Config || !app.FileListMan) return false;
  const QString server = app.Config->MailUpdateSrv();
  const QString script = server.startsWith(QStringLiteral("kest")) ? QStringLiteral("qv_makeid.php")
                                                                   : QStringLiteral("qvn_makeid.php");
  const QByteArray body = "qv_id=" + app.FileListMan->ProjId().toUtf8().toPercentEncoding() + "&file_name=" +
                          UrlEncodeAnsi(name).toLatin1().toPercentEncoding();
  QByteArray answer;
  QString error;
  QStringList items;
  if (PostForm(QStringLiteral("http://") + server + script, body, answer, &error, 20)) {
    items = SplitMailAnswer(QString::fromLatin1(answer));
    error = items.value(0);
  }
  if (items.value(0) != QStringLiteral("OK") || items.size() < 4) {
    prompts().message(MsgType::Error, QStringLiteral("E-Mail-Update"),
                      QStringLiteral("Die E-Mail-Updatefunktion konnte für diese Datei nicht eingerichtet werden (%1)")
                          .arg(error));
    return false;
  }
  app.FileListMan->SetProjId(items[1]);
  app.FileListMan->SetEmail(items[2]);
  app.FileListMan->SaveToFile();
  name = items[3] + name;
  return true;
}
