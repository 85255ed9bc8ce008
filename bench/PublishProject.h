#pragma once

#include "BenchProject.h"
#include "model/FileListManager.h"
#include "model/ProjectDocument.h"

#include <QFile>

// An open project of the shape publishing meets: `fields` media fields,
// each with a picture in a folder of its own and a playlist, and the frame
// page.
struct PublishProject : BenchProject {
  explicit PublishProject(int fields) {
    for (int i = 0; i < fields; ++i) {
      const QString name = QStringLiteral("field%1/picture%1.jpg").arg(i);
      QDir().mkpath(Doc().MediaDir() + name.section(QLatin1Char('/'), 0, 0));
      write(Doc().MediaDir() + name, QByteArray(8192, char('a' + i % 26)));
      Doc().Files().SetNew(name, false);
      write(Doc().ContentDir() + QStringLiteral("_playlist%1.json").arg(i + 1, 3, 10, QLatin1Char('0')),
            QByteArray(900, char('a' + i % 26)));
    }
    write(dir.filePath(QStringLiteral("P/basic_frame.html")), "<html></html>");
  }

  // The first picture written anew, as an edit does.
  void ChangeOnePicture() {
    const QString name = QStringLiteral("field0/picture0.jpg");
    write(Doc().MediaDir() + name, QByteArray(8192, char('A' + ++changes % 26)));
    Doc().Files().SetNew(name, false);
  }

  static void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  }

  int changes = 0;
};
