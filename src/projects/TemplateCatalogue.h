#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

class TSurface;

// Ready-made objects ("Vorlagen"): display-object archives with a picture
// each. The program's own lie in its "templates/objects" folder, made when
// the program is built; the user's own in the user's data folder
// ($XDG_DATA_HOME/quorvan/templates/objects). Placing one is importing its
// archive: new names and field folders, nothing shared.
struct TObjectTemplate {
  QString Name;
  bool Builtin = false;
  QString Archive;  // NAME.zip
  QString Picture;  // NAME.png beside it; may be missing
};

// The program's templates by name, then the user's.
QList<TObjectTemplate> ObjectTemplates();
std::optional<TObjectTemplate> FindObjectTemplate(const QString& name);

// Places the template as a new frame at `displayTopLeft`, or where it was
// made; the frame's name, empty when it could not be placed (the user told).
QString PlaceObjectTemplate(TSurface& surface, const TObjectTemplate& entry,
                            const std::optional<QPoint>& displayTopLeft = std::nullopt);

// Keeps frame `frameIdx` as a template of the user's named `name`, with
// `picture`; false, the user told, when the name cannot be a template's
// (empty, a path, already taken) or it could not be written.
bool SaveObjectTemplate(TSurface& surface, int frameIdx, const QString& name, const QImage& picture);
// Only the user's own templates can be renamed and deleted.
bool RenameObjectTemplate(const TObjectTemplate& entry, const QString& name);
bool DeleteObjectTemplate(const TObjectTemplate& entry);
