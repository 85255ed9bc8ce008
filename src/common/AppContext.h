#pragma once

#include <QString>

class TConfig;
class TProjMan;
class TFileListMan;
class TEventListMan;
class TPlayListMan;
class TFrameListMan;
class TProjectDoc;

// The program-wide values and objects. The main window owns the objects and
// fills in the references; they are empty while the objects do not exist.
struct AppContext {
  QString ProgramDir;      // program folder, trailing '/'
  QString ProgramDirName;  // its last path component
  QString TempDir;         // the user's temporary folder, trailing '/'
  QString ContentDir;      // the open project's "content" folder, trailing '/'
  QString MediaDir;        // the open project's "media" folder, trailing '/'
  int ShadowDepth = 0;     // nesting depth of open object editors

  TConfig* Config = nullptr;
  TProjMan* ProjMan = nullptr;

  // The open project's document, owned by TDefListHelp, and its lists.
  TProjectDoc* Doc = nullptr;
  TFileListMan* FileListMan = nullptr;
  TEventListMan* EventListMan = nullptr;
  TPlayListMan* PlayListMan = nullptr;
  TFrameListMan* FrameListMan = nullptr;
};

AppContext& appContext();
