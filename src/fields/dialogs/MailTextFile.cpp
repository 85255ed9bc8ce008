/*
 * Saves a field's mail-update text file step by step: a Yes/No question with Yes as default, where
 * any other answer stops; a save dialog starting at the last used folder with the file's name; the
 * write, after which a failure is reported and the folder not remembered; and, on success, the
 * remembered folder and a note naming the file and the project's mail-update address.
 */
#include "fields/dialogs/MailTextFile.h"

#include "common/AppContext.h"
#include "config/ConfigManager.h"
#include "fields/common/FieldFiles.h"
#include "model/FileListManager.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"

#include <QFileInfo>

void SaveMailTextFileAsked(const TProjectDoc& doc, const QString& textFile, const QString& content,
                           const TMailTextFileTexts& texts) {
  if (prompts().message(MsgType::Information, texts.Title, texts.Question.arg(textFile), mbYes | mbNo, mbYes) != mbYes)
    return;
  TConfig* config = appContext().Config;
  const QString start = (config ? config->OpenFileDir() : QString()) + QLatin1Char('/') + textFile;
  const QString path = prompts().saveFile(texts.SaveTitle, start, texts.Filter);
  if (path.isEmpty()) return;
  if (!WriteTextFile(path, content)) {
    prompts().message(MsgType::Error, QStringLiteral("Fehler beim Speichern"),
                      QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(path));
    return;
  }
  if (config) config->SetOpenFileDir(QFileInfo(path).absolutePath());
  prompts().message(MsgType::Information, QStringLiteral("Merke!"), texts.Note.arg(textFile, doc.Files().Email()));
}
