/*
 * Gives the tests one project object kept for the whole run, reached through TestProject, Doc and
 * Screen, and a fixture that loads it before each test and closes it after. SetUp makes content
 * and media folders in the fixture's temporary folder and loads the project from the content one.
 * AddField writes a field's page under media and adds it through the screen. Stored reads a saved
 * list file back as the requested record type.
 */
#include "support/ProjectFixture.h"

#include "common/FileOps.h"
#include "common/JsonHelper.h"
#include "common/TextFile.h"
#include "model/EventListManager.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "projects/OpenProject.h"
#include "support/TestSupport.h"

#include <QDir>

TOpenProject& TestProject() {
  // A function-local static is built on the first call and lives for the whole run, so each test
  // reuses it and TearDown must close it.
  static TOpenProject project;
  return project;
}

TProjectDoc& Doc() { return *TestProject().Document(); }

TSurface& Screen() { return Doc().Screen(); }

void ProjectFixture::SetUp() {
  QDir().mkpath(dir.filePath(QStringLiteral("P/content")));
  QDir().mkpath(dir.filePath(QStringLiteral("P/media")));
  TestProject().Load(dir.filePath(QStringLiteral("P/content/")), true);
}

void ProjectFixture::TearDown() { TestProject().Close(); }

QString ProjectFixture::content(const QString& file) const { return dir.filePath(QStringLiteral("P/content/")) + file; }
QString ProjectFixture::media(const QString& file) const { return dir.filePath(QStringLiteral("P/media/")) + file; }

QString ProjectFixture::AddField(const QString& folder, TQVMediaType type, const QSize& size, const QPoint& at) {
  // Written as the program writes, so the undo history sees it.
  MakeFolder(media(folder));
  WriteFileAtomic(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm")), "<p>" + folder.toLatin1() + "</p>");
  TPlayListMedium medium;
  // The stored local path uses a backslash while the file was written with a slash: folder "a" is
  // written as a/a.htm and recorded as a\a.htm.
  medium.FLocal = folder + QLatin1Char('\\') + folder + QStringLiteral(".htm");
  medium.FUri = medium.FLocal;
  medium.FMimetype = QStringLiteral("text/html");
  return Screen().AddFrameWithField(size, at, QString(), type, medium);
}

template <class T>
T ProjectFixture::Stored(const QString& file) const {
  auto record = TMyJSON::LoadObject<T>(content(file), QStringLiteral("test"), jskFile);
  // A missing or unreadable file fails the test but still returns a default-built T, so the test
  // can go on.
  EXPECT_TRUE(record) << file.toStdString();
  return record ? *record : T();
}

// The template body lives only in this file, so only these five record types can be used with
// Stored.
template TFrameListObj ProjectFixture::Stored<TFrameListObj>(const QString&) const;
template TFrameListObjLegacy ProjectFixture::Stored<TFrameListObjLegacy>(const QString&) const;
template TPlayListObj ProjectFixture::Stored<TPlayListObj>(const QString&) const;
template TEventListObj ProjectFixture::Stored<TEventListObj>(const QString&) const;
template TFileListObj ProjectFixture::Stored<TFileListObj>(const QString&) const;
