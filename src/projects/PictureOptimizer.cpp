/*
 * Shrinks oversized pictures of a project to their display size. ScalePicture decodes a picture,
 * draws it stretched into the target size and encodes it in memory. It replaces the file only when
 * that result decodes back at the target size. OptimizePictures gets the candidates from the file
 * list, asks, makes a backup and runs ScalePicture on each, marking every success in the file
 * list, which it saves once at the end.
 */
#include "projects/PictureOptimizer.h"

#include "common/MimeTypes.h"
#include "common/TextFile.h"
#include "model/FileListManager.h"
#include "model/ProjectDocument.h"
#include "platform/UserPrompts.h"
#include "projects/ProjectManager.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QPainter>

namespace {

const QString title = QStringLiteral("Bilder optimieren");

}  // namespace

bool ScalePicture(const QString& file, const QSize& target, QString* error) {
  const auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  QImageReader reader(file);
  // Applies the EXIF orientation so a turned photo is drawn upright.
  reader.setAutoTransform(true);
  const QImage picture = reader.read();
  if (picture.isNull()) return fail(QStringLiteral("Das Bild \"%1\" kann nicht gelesen werden.").arg(file));
  const bool jpeg = MimeTypeOf(file) == QStringLiteral("image/jpeg");
  // JPEG holds no alpha, so it gets an opaque format; other pictures keep ARGB and with it their
  // transparency.
  QImage scaled(target, jpeg ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  scaled.fill(Qt::transparent);
  QPainter painter(&scaled);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The aspect ratio is not kept: a 4000×3000 photo with a 400×400 target is squeezed.
  painter.drawImage(scaled.rect(), picture);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Anything that is not JPEG by its MIME type is written as PNG. Decoding the bytes again proves
  // the encoded result is whole before the file is touched.
  if (!scaled.save(&buffer, jpeg ? "JPG" : "PNG") || QImage::fromData(bytes).size() != target)
    return fail(QStringLiteral("Das verkleinerte Bild \"%1\" konnte nicht erzeugt werden.").arg(file));
  QString writeError;
  if (!WriteFileAtomic(file, bytes, &writeError)) return fail(writeError);
  return true;
}

int OptimizePictures(TProjMan& projects, TProjectDoc& doc) {
  TFileListMan* files = &doc.Files();
  QList<QPair<QString, QSize>> pictures;
  if (!files->GetPics(pictures, false)) {
    prompts().message(MsgType::Information, title, QStringLiteral("Es müssen keine Bilder optimiert werden"));
    return 0;
  }
  const qsizetype count = pictures.size();
  const QString question =
      count == 1 ? QStringLiteral("Es ist %1 Bild vorhanden, das optimiert werden könnte. Fortfahren?").arg(count)
                 : QStringLiteral("Es sind %1 Bilder vorhanden, die optimiert werden könnten. Fortfahren?").arg(count);
  // Any answer other than Yes cancels.
  if (prompts().message(MsgType::Confirmation, title, question, mbYes | mbNo, mbYes) != mbYes) return 0;
  // Without a backup the originals stay as they are.
  if (!projects.Backup()) return 0;
  int done = 0;
  QStringList failures;
  // A picture that fails only adds its reason to the list; the others still go on.
  for (const auto& [file, target] : pictures) {
    QString error;
    if (!ScalePicture(file, target, &error)) {
      failures.append(error);
      continue;
    }
    // The path is stored relative to the media folder, as the file list names its files.
    files->SetNew(QDir(doc.MediaDir()).relativeFilePath(file), false);
    ++done;
  }
  // Saved once after the loop, even when no picture succeeded.
  files->SaveToFile();
  if (!failures.isEmpty())
    prompts().message(MsgType::Warning, title,
                      QStringLiteral("Diese Bilder blieben unverändert:\r") + failures.join(QLatin1Char('\r')));
  // Singular wording when exactly one picture was done.
  prompts().message(MsgType::Information, title,
                    done == 1 ? QStringLiteral("Es wurde %1 Bild optimiert.").arg(done)
                              : QStringLiteral("Es wurden insgesamt %1 Bilder optimiert.").arg(done));
  return done;
}

void ShowPictureOptimizationHint() {
  prompts().message(MsgType::Information, title,
                    QStringLiteral("Wenn Sie \"Bilder optimieren\" auswählen, werden alle Bilder im Format JPG und PNG "
                                   "auf ihre Darstellungsgröße verkleinert.\r\rDies ist insbesondere dann ganz nützlich, "
                                   "wenn Sie Fotomaterial direkt von hochauflösenden Kameras verwenden. Sie sparen damit "
                                   "Speicherplatz, verkürzen die Uploadzeit und Beschleunigen die Darstellung auf dem "
                                   "Playout-System"));
}
