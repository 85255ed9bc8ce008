#include "support/ProjectFixture.h"

#include "common/AppContext.h"
#include "common/FileOps.h"
#include "common/JsonHelper.h"
#include "common/TextFile.h"
#include "model/EventListManager.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "projects/DefListHelper.h"
#include "support/TestSupport.h"

#include <QDir>

TSurface& Screen() { return appContext().Doc->Screen(); }

void ProjectFixture::SetUp() {
  QDir().mkpath(dir.filePath(QStringLiteral("P/content")));
  QDir().mkpath(dir.filePath(QStringLiteral("P/media")));
  appContext().ContentDir = dir.filePath(QStringLiteral("P/content/"));
  appContext().MediaDir = dir.filePath(QStringLiteral("P/media/"));
  TDefListHelp::CreateAllLists();
}

void ProjectFixture::TearDown() {
  TDefListHelp::FreeAllLists();
  appContext().ContentDir.clear();
  appContext().MediaDir.clear();
}

QString ProjectFixture::content(const QString& file) const { return appContext().ContentDir + file; }
QString ProjectFixture::media(const QString& file) const { return appContext().MediaDir + file; }

QString ProjectFixture::AddField(const QString& folder, TQVMediaType type, const QSize& size, const QPoint& at) {
  AppContext& app = appContext();
  // Written as the program writes, so the undo history sees it.
  MakeFolder(media(folder));
  WriteFileAtomic(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm")), "<p>" + folder.toLatin1() + "</p>");
  app.PlayListMan->AddNewPlayList(type);
  const QString frame = app.FrameListMan->AddNewFrame(size, at);
  TPlayListMedium medium;
  medium.FName = app.PlayListMan->GenerateMediaName(frame);
  medium.FLocal = folder + QLatin1Char('\\') + folder + QStringLiteral(".htm");
  medium.FUri = medium.FLocal;
  medium.FMimetype = QStringLiteral("text/html");
  app.PlayListMan->AddNewMediumEx(medium);
  Screen().AddNewPlayListEvent(frame);
  return frame;
}

template <class T>
T ProjectFixture::Stored(const QString& file) const {
  auto record = TMyJSON::LoadObject<T>(content(file), QStringLiteral("test"), jskFile);
  EXPECT_TRUE(record) << file.toStdString();
  return record ? *record : T();
}

template TFrameListObj ProjectFixture::Stored<TFrameListObj>(const QString&) const;
template TFrameListObjLegacy ProjectFixture::Stored<TFrameListObjLegacy>(const QString&) const;
template TPlayListObj ProjectFixture::Stored<TPlayListObj>(const QString&) const;
template TEventListObj ProjectFixture::Stored<TEventListObj>(const QString&) const;
template TFileListObj ProjectFixture::Stored<TFileListObj>(const QString&) const;
