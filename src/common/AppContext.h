#pragma once

#include <QString>

class TConfig;
class TProjMan;

// The program-wide values and objects. The main window owns the objects and
// fills in the references; they are empty while the objects do not exist.
// The open project is not among them: its owner hands it on.
struct AppContext {
  QString ProgramDir;      // program folder, trailing '/'
  QString ProgramDirName;  // its last path component
  QString TempDir;         // the user's temporary folder, trailing '/'
  int ShadowDepth = 0;     // nesting depth of open object editors

  TConfig* Config = nullptr;
  TProjMan* ProjMan = nullptr;
};

AppContext& appContext();
