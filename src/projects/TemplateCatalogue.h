#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

class TProjMan;
class TSurface;

// Ready-made objects and projects ("Vorlagen"). An object template is a
// display-object archive with a picture; placing one is importing its
// archive: new names and field folders, nothing shared. A project template
// is a project folder that a new project starts as a copy of. The
// program's own lie in its "templates" folder, made when the program is
// built; the user's own in the user's data folder
// ($XDG_DATA_HOME/quorvan/templates), each kind in "objects" or "projects".
// An object template dragged from the catalogue carries its name as this type.
inline constexpr char TemplateMimeType[] = "application/x-quorvan-template";

struct TTemplate {
  QString Name;
  bool Builtin = false;
  bool Project = false;
  QString Archive;  // NAME.zip, or the project's folder NAME
  QString Picture;  // NAME.png beside it; may be missing
};

// The program's templates by name, then the user's.
QList<TTemplate> ObjectTemplates();
std::optional<TTemplate> FindObjectTemplate(const QString& name);
QList<TTemplate> ProjectTemplates();
std::optional<TTemplate> FindProjectTemplate(const QString& name);

// Places the template as a new frame at `displayTopLeft`, or where it was
// made; the frame's name, empty when it could not be placed (the user told).
QString PlaceObjectTemplate(TSurface& surface, const TTemplate& entry,
                            const std::optional<QPoint>& displayTopLeft = std::nullopt);

// Whether `name` can name a new template of the user's (not empty, no
// path, not taken); when not, the user is told why.
bool TemplateNameFree(const QString& name);

// Keeps frame `frameIdx` as a template of the user's named `name`, with
// `picture`; false, the user told, when the name cannot be a template's
// (empty, a path, already taken) or it could not be written.
bool SaveObjectTemplate(TSurface& surface, int frameIdx, const QString& name, const QImage& picture);
// Keeps the project in `projectFolder` as a project template of the user's
// named `name`; false, the user told, when it could not.
bool SaveProjectTemplate(const QString& projectFolder, const QString& name);
// Asks for the name of a new template of the user's until it is free; none
// when the user cancelled.
std::optional<QString> AskTemplateName(const QString& prompt, const QString& proposal = QString());
// "Neues Projekt": first asks whether to start from a project template,
// when there are any.
void NewProjectChoosingTemplate(TProjMan& projects);
// "Als Vorlage speichern ...": the current project as a project template
// of the user's own, which "Neues Projekt" then offers.
void SaveProjectAsTemplate(TProjMan& projects);
// Only the user's own templates can be renamed and deleted.
bool RenameObjectTemplate(const TTemplate& entry, const QString& name);
bool DeleteObjectTemplate(const TTemplate& entry);
