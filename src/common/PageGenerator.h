#pragma once

#include <QString>
#include <QStringList>

// A page built from a template of lines with placeholders "<!--NAME-->".
// Each replacement starts from the untouched template line, so replacing a
// tag twice leaves only the second value.
class TPageGenerator {
 public:
  explicit TPageGenerator(QStringList templateLines);

  // Replaces the first occurrence of `tag` (letter case ignored) in the
  // first template line that contains it (letter case counts there); an
  // empty value removes the tag. The value is inserted verbatim.
  void ReplaceTag(const QString& tag, const QString& value);

  // Joins the page into one line without any CR or LF; with a record, the
  // line "<!--" + json + "-->" follows it.
  void FinishPage(const QString& json = QString());

  const QStringList& Lines() const { return FLines; }

  // Writes the lines in Windows-1252, each ended by CR LF, replacing the
  // file atomically. Characters outside the code page become numeric
  // character references.
  bool SaveToFile(const QString& path, QString* error = nullptr) const;

 protected:
  QStringList FTmpl;
  QStringList FLines;
};
