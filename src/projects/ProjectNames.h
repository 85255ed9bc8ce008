#pragma once

#include <QString>

// Why a text cannot name a project, or empty when it can. A project name is
// one folder name: not empty, no control, path or wildcard characters, none
// of the codes 127 to 255, no leading dot (hidden folders are never listed),
// not a reserved folder ("Backup", "Export") and at most 255 bytes long.
QString ProjectNameProblem(const QString& name);
