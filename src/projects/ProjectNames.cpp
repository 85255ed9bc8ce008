/*
 * Returns the first reason, as a German message, why a proposed project name is refused, or an
 * empty string when it is accepted. The checks run in a fixed order: empty name, forbidden
 * characters, leading dot, reserved names, then length.
 */
#include "projects/ProjectNames.h"

namespace {

bool forbidden(QChar c) {
  const char16_t code = c.unicode();
  // Codes below 32 are control characters, and 127 to 255 covers DEL and the Latin-1 upper half.
  // So 'ä' (228) is refused, while 'ł' (322) passes.
  if (code < 32 || (code >= 127 && code <= 255)) return true;
  return QStringView(u"\"*/:<>?\\{|}~").contains(c);
}

const QString chooseAnother = QStringLiteral("\nWählen Sie einen andere Bezeichnung.");

}  // namespace

QString ProjectNameProblem(const QString& name) {
  if (name.isEmpty())
    return QStringLiteral("Der Name des Projektes darf nicht leer bleiben. Geben Sie mindestens ein Zeichen ein.");
  for (const QChar c : name)
    if (forbidden(c))
      return QStringLiteral("Der angegebene Projektname enthält das nicht erlaubte Zeichen \"%1\".").arg(c) +
             chooseAnother;
  if (name.startsWith(QLatin1Char('.')))
    return QStringLiteral("Der Projektname darf nicht mit einem Punkt beginnen.") + chooseAnother;
  if (name == QStringLiteral("Backup") || name == QStringLiteral("Export"))
    return QStringLiteral("Der Name \"%1\" ist für die Sicherungen und Exporte reserviert.").arg(name) +
           chooseAnother;
  if (name.toUtf8().size() > 255)
    return QStringLiteral("Der Projektname ist zu lang: er darf höchstens 255 Bytes umfassen.") + chooseAnother;
  return QString();
}
