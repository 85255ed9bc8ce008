#pragma once

#include <QString>
#include <QStringList>

// The open project's document with its four lists. It lives from
// CreateAllLists to FreeAllLists and is reached through the app context.
class TDefListHelp {
 public:
  // File list, event list, playlists, frame list, each loaded from the open
  // project's content folder; then every header is renewed and saved.
  static void CreateAllLists();
  // Reads the lists anew as they stand, writing nothing: after undo.
  static void ReloadAllLists();
  // Reads anew only the lists among `projectPaths` (relative to the
  // project, as undo names what it put back), or all of them when the
  // document cannot read those alone.
  static void ReloadListsAmong(const QStringList& projectPaths);
  static void FreeAllLists();
  static bool AllListsCreated();
  // Renews the header of every list: a rename, a new author or screen
  // format is a change of the project; `opening` keeps its date of the
  // last change.
  static void UpdateAllHeaders(bool opening = false);
  static void ReloadFileList();

  // Name, author, date and display size of the project, then its
  // description; `verbose` labels the lines.
  static QString GetProjectInfo(bool verbose);
};
