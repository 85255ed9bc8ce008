#pragma once

class TConfig;
class TProjMan;

// Opens the project manager's current project for editing: it becomes the
// configuration's last project, the program-wide context gets its folders,
// and the list managers of the previous project make way for its own.
// With no current project the context is left without folders and lists.
void OpenCurrentProject(TConfig* config, const TProjMan& projects);
