#pragma once

#include <QString>

class TProjectDoc;

// The texts of "Textdatei speichern" for one field type; %1 is the name of
// the field's mail-update text file, %2 in the note the address to send it to.
struct TMailTextFileTexts {
  QString Title;     // of the question
  QString Question;
  QString SaveTitle;
  QString Filter;
  QString Note;      // shown under "Merke!"
};

// Asks, lets the user choose where, writes `content` there as the
// field's mail-update text file, and tells where to send it: the address
// the project `doc` has at the mail-update server.
void SaveMailTextFileAsked(const TProjectDoc& doc, const QString& textFile, const QString& content,
                           const TMailTextFileTexts& texts);
