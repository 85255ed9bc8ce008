#pragma once

#include <QSize>
#include <QString>

class TProjMan;
class TProjectDoc;

// Scales a picture to `target` (drawn stretched, as the screen shows it,
// turned by its EXIF orientation first) and writes it over the file in its
// own format. The file is replaced only by a complete result that decodes
// again; false, with the reason, otherwise.
bool ScalePicture(const QString& file, const QSize& target, QString* error = nullptr);

// "Bilder optimieren": finds the oversized JPEG and PNG pictures of `doc`,
// the project manager's current project, asks, backs the project up and,
// only when the backup succeeded, scales them and marks them for the next
// publishing. The number of pictures done.
int OptimizePictures(TProjMan& projects, TProjectDoc& doc);

// The hint beside the button.
void ShowPictureOptimizationHint();
