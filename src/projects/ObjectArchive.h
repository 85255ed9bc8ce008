#pragma once

#include "model/DefListTypes.h"

#include <QString>

class TProjectDoc;

// Display-object archives: one frame's field folders and its exportlist.json
// in a ZIP archive, to carry single objects between projects.

// The proposed archive name, "Export-TextField_20190715_143205.zip".
QString ObjectArchiveName(TQVMediaType type);

// Asks where to save (beside the projects of `doc`) and packs the working
// folder there.
bool PackObjectArchive(const TProjectDoc& doc, const QString& folder, TQVMediaType type);

// Asks for an archive and unpacks it into `targetFolder`; refuses archives
// without exportlist.json and entries outside the target.
bool UnpackObjectArchive(const TProjectDoc& doc, const QString& targetFolder);

// Whether the medium and the inner objects of the display object unpacked
// in `work` (with a trailing '/') name only files of its own folders; when
// not, the user is told which name leads out.
bool ObjectStaysInside(const QString& work);

// Checks the display object unpacked in `work`, gives every object folder
// a new id, registers the files and copies the folders into the media
// folder of `doc`: all of them, or none. False, the user told, when it
// could not.
bool AdoptObjectFolder(TProjectDoc& doc, const QString& work);

// Unpacks an archive chosen by the user into the private working folder,
// gives every object folder a new id, registers the files and copies the
// folders into the media folder. Returns the working folder (where the
// caller reads exportlist.json and which it removes afterwards), empty when
// the import failed; a failed import leaves no working folder.
QString ImportObjectArchive(TProjectDoc& doc);
