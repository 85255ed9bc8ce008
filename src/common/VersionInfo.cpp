/*
 * Turns the compiled-in version strings and the executable's modification time into the text asked
 * for by kind. VersionInfoOf does the work from explicit inputs; GetVersionInfo supplies the real
 * ones.
 */
#include "common/VersionInfo.h"

#include "QvnVersion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

namespace {
const QString unknown = QStringLiteral("[unbekannt]");

QString dotted(QString s) { return s.replace(QLatin1Char(','), QLatin1Char('.')); }
}  // namespace

QString ShortDateTime(const QDateTime& dateTime) {
  return dateTime.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

QString VersionInfoOf(int kind, const QString& fileVersion, const QString& productVersion,
                      const QString& executablePath) {
  const QString file = dotted(fileVersion);
  const QString product = dotted(productVersion);
  switch (kind) {
    case 0:
    case 3:
      return file.isEmpty() ? unknown : file;
    case 1:
      return file.isEmpty() ? unknown : file.section(QLatin1Char('.'), -1);
    case 2: {
      const QFileInfo info(executablePath);
      return info.exists() ? ShortDateTime(info.lastModified()) : unknown;
    }
    case 4:
      if (product.isEmpty()) return QStringLiteral("0");
      return product.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.') +
             product.section(QLatin1Char('.'), -1);
    default:
      return unknown;
  }
}

QString GetVersionInfo(int kind) {
  return VersionInfoOf(kind, QStringLiteral(QVN_FILE_VERSION), QStringLiteral(QVN_PRODUCT_VERSION),
                       QCoreApplication::applicationFilePath());
}
