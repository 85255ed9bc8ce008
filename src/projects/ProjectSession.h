#pragma once

class TConfig;
class TProjMan;

// Opens the project manager's current project for editing: it becomes the
// configuration's last project, the program-wide context gets its folders,
// and the list managers of the previous project make way for its own.
// With no current project the context is left without folders and lists.
// The project is locked while it is open; when another program holds it
// (waited for up to `lockWaitMs`), the user is told who, nothing is opened
// and the result is false. The desktop renews every list's header (the
// date of opening); a command leaves every list it does not change as it
// is, so that nothing is rewritten, published or synced for nothing.
bool OpenCurrentProject(TConfig* config, const TProjMan& projects, int lockWaitMs = 0, bool renewHeaders = true);

// Whether a project is open for editing (one another program held when it
// was chosen is not); when none is, the user is told how to open one.
bool RequireOpenProject();

// Undoes the last step of the open project's history, or redoes the next
// one, and reads the lists anew; a refusal is told to the user. True when
// the project changed.
bool UndoProjectStep(bool redo);
