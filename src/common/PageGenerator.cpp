/*
 * Fills a page template and writes it out. FTmpl keeps the untouched template, while FLines holds
 * the output. Calls go in this order: ReplaceTag calls, then FinishPage, which collapses the page
 * to one line and appends the record as a comment, then SaveToFile.
 */
#include "common/PageGenerator.h"

#include "common/TextFile.h"

TPageGenerator::TPageGenerator(QStringList templateLines) : FTmpl(templateLines), FLines(std::move(templateLines)) {}

void TPageGenerator::ReplaceTag(const QString& tag, const QString& value) {
  // Only the first template line containing the tag is changed, and only its first occurrence. The
  // change is rebuilt from the template line, not from the current output.
  for (qsizetype i = 0; i < FTmpl.size(); ++i) {
    if (!FTmpl[i].contains(tag)) continue;
    QString line = FTmpl[i];
    const qsizetype at = line.indexOf(tag, 0, Qt::CaseInsensitive);
    FLines[i] = line.replace(at, tag.size(), value);
    return;
  }
}

void TPageGenerator::FinishPage(const QString& json) {
  if (!FLines.isEmpty()) {
    QString page = FLines.join(QString());
    // Removing the line breaks makes the page a single line, so the record comment always follows
    // as the second line.
    page.remove(QLatin1Char('\r'));
    page.remove(QLatin1Char('\n'));
    FLines = QStringList{page};
  }
  if (!json.isEmpty()) FLines.append(QStringLiteral("<!--") + json + QStringLiteral("-->"));
}

bool TPageGenerator::SaveToFile(const QString& path, QString* error) const {
  QByteArray bytes;
  // Each line is converted with ToAnsiPage and ended with CR LF before the bytes are handed to
  // WriteFileAtomic.
  for (const QString& line : FLines) bytes += ToAnsiPage(line) + "\r\n";
  return WriteFileAtomic(path, bytes, error);
}
