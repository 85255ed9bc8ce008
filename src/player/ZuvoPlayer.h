#pragma once

#include "common/PageGenerator.h"

// The player's start page of a project and the player files copied into it.
class TZuvoBase : public TPageGenerator {
 public:
  static constexpr const char* PageName = "basic_frame.html";

  TZuvoBase();

  QString FName = QString::fromLatin1(PageName);
  bool FShowInfo = true;

  // Writes the start page and copies the player files from the program's
  // "scripts" folder into a project's folders; returns the page's name,
  // also when nothing could be written (the user has then been told why).
  static QString WriteNewZuvoBase(const QString& contentDir, const QString& mediaDir);

  // The same for explicit folders.
  static QString WriteNewZuvoBase(const QString& scriptsDir, const QString& contentDir, const QString& mediaDir,
                                  bool showInfo);

  // The files a project needs from the "scripts" folder, in checking order.
  static const QStringList& ContentFiles();
};
