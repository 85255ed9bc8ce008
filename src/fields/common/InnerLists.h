#pragma once

#include "model/DefListObjects.h"

#include <QList>
#include <QSize>
#include <QString>

// One object inside a container field: its inner frame and its one medium.
struct TInnerObject {
  TFrameListFrame Frame;
  TQVMediaType Type = TQVMediaType::qvmtUnknown;
  TPlayListMedium Medium;
};

// The lists a container's page carries for the player instead of files, as
// one script text: `modeVariable` set true, one playlist per object, an
// event list that plays them at `reloadInterval` and a frame list of the
// container's `size` that places them.
QString InnerListsScript(const QString& modeVariable, const QList<TInnerObject>& objects, const QSize& size,
                         int reloadInterval);

// What a container's page is made with from its project: the reload
// interval in seconds its objects' lists play at, and the media folder its
// objects' files lie in.
struct TContainerPageContext {
  int Seconds = 300;
  QString MediaDir;
};
