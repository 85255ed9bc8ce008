#pragma once

#include <QPoint>
#include <QSet>
#include <QRect>
#include <QSize>

#include "common/Origin.h"
#include "model/DefListObjects.h"

struct TIdChange;

// An open container editor (combination field or slideshow) that keeps
// frames and media of its own. The list managers hand every operation made
// on behalf of such an editor to it.
class TContainerEditor {
 public:
  virtual ~TContainerEditor() = default;

  virtual TDisplay GetScreenDim() = 0;
  virtual bool GetFrameInfo(int frameIdx, TFrameListFrame& frame) = 0;
  virtual bool SetFrameInfo(int frameIdx, const TFrameListFrame& frame) = 0;
  virtual QString AddNewFrame(const QSize& size, const QPoint& origin, const QString& color) = 0;
  virtual void RemoveFrame(int frameIdx) = 0;
  virtual bool MoveFrame(int frameIdx, int newIndex) = 0;
  virtual bool ChangeFrame(int frameIdx) = 0;
  virtual QString DuplicateFrame(int elementIdx) = 0;
  virtual bool ExportFrame(int frameIdx) = 0;
  virtual void RenameFrame(int frameIdx, const QString& name) = 0;
  virtual QString GetFrameColor(int frameIdx) = 0;
  virtual void SetFrameColor(int frameIdx, const QString& color) = 0;
  virtual QRect GetFrameRectPix(int frameIdx) = 0;
  virtual bool FrameIsEmpty(int frameIdx) = 0;
  virtual bool FrameNameIsUnique(const QString& name) = 0;

  virtual void SetFramePlaylist(int frameIdx) = 0;
  virtual TQVMediaType GetQVMediaType(int frameIdx) = 0;
  virtual int FindNextmedium(TPlayListMedium& medium, int index) = 0;
  virtual QString GetFirstFrameMedium(int frameIdx) = 0;
  virtual void SetMediumType(TQVMediaType type) = 0;
  virtual void AddNewMedium(const TPlayListMedium& medium) = 0;
  virtual int SaveMedium(const TPlayListMedium& medium, int frameIdx) = 0;
};

// What a container field type does with the elements inside its frame when
// the frame's playlist is removed, copied or scanned for mail-update files.
class TContainerField {
 public:
  virtual ~TContainerField() = default;

  // Removes the inner objects of the container `medium` shows, with the
  // folders nothing else in the project names; the objects of the
  // container at `removedPage` (the one whose removal began it) count as
  // going.
  virtual void DeleteAllFrames(const TPlayListMedium& medium, const QString& removedPage) = 0;
  void DeleteAllFrames(const TPlayListMedium& medium) { DeleteAllFrames(medium, medium.FLocal); }
  // Copies every element's folder under a new id; the changes say how the
  // copied container page must name the copies. False, with no copy left,
  // when one could not be copied.
  virtual bool DuplicateAllFrames(const TPlayListMedium& medium, QList<TIdChange>& copies) = 0;
  virtual QStringList MailFiles(const TPlayListMedium& medium, bool getAll) = 0;
  // Copies every element's folder into `dest`, nested containers first.
  virtual void ExportAllFrames(const TPlayListMedium& medium, const QString& dest) = 0;
  // Adds the field folder of every element, nested containers' too; each
  // page once (`pages` are those read so far).
  virtual void CollectInnerFolders(const TPlayListMedium& medium, QSet<QString>& folders, QSet<QString>& pages) = 0;
};

// The open container editor of a surface, or none.
TContainerEditor* ContainerEditor(TOrigin origin);
void SetContainerEditor(TOrigin origin, TContainerEditor* editor);

// The element handling of a container field type (from its registered
// description), or none.
TContainerField* ContainerField(TQVMediaType type);
