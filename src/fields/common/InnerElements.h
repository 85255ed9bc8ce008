#pragma once

#include <QImage>
#include <QList>
#include <functional>

#include "model/ContainerLinks.h"

// The inner frames and media of a container field (a combination field or
// an object slideshow) while its editor is open: the list managers hand
// their operations for the container's surface to it. Frame index 0 is the
// container itself, index k element k - 1. On a slideshow's surface new
// frames start at the top-left corner; on a combination field's where
// they are put.
template <class Record>
class TInnerElements : public TContainerEditor {
 public:
  using Element = typename decltype(Record::FElements)::value_type;

  TInnerElements(Record& record, TOrigin origin);

  // The field id, which names the background frame after the field's folder.
  QString FileId;
  // Where a new frame lands when no place is given (main window's insertion point).
  QPoint InsertionPoint;
  int Active() const { return FActive; }

  TDisplay GetScreenDim() override;
  bool GetFrameInfo(int frameIdx, TFrameListFrame& frame) override;
  bool SetFrameInfo(int frameIdx, const TFrameListFrame& frame) override;
  QString AddNewFrame(const QSize& size, const QPoint& origin, const QString& color) override;
  void RemoveFrame(int frameIdx) override;
  bool MoveFrame(int frameIdx, int newIndex) override;
  bool ChangeFrame(int frameIdx) override;
  QString DuplicateFrame(int elementIdx) override;
  bool ExportFrame(int frameIdx) override;
  void RenameFrame(int frameIdx, const QString& name) override;
  QString GetFrameColor(int frameIdx) override;
  void SetFrameColor(int frameIdx, const QString& color) override;
  QRect GetFrameRectPix(int frameIdx) override;
  bool FrameIsEmpty(int frameIdx) override;
  bool FrameNameIsUnique(const QString& name) override;

  void SetFramePlaylist(int frameIdx) override;
  TQVMediaType GetQVMediaType(int frameIdx) override;
  int FindNextmedium(TPlayListMedium& medium, int index) override;
  QString GetFirstFrameMedium(int frameIdx) override;
  void SetMediumType(TQVMediaType type) override { FMediaType = type; }

  // Each object takes the pixel size `sizeOf` gives it, saved by its own
  // type (a container inside lays out its own objects in turn, only so
  // deep). The surface is this one for the while.
  void ResizeObjects(const std::function<QSize(const Element&)>& sizeOf);
  // Object `index`'s picture at `size`, drawn by its own type, which caches
  // it; null when it has none.
  QImage DrawObject(int index, const QSize& size);
  void AddNewMedium(const TPlayListMedium& medium) override;
  int SaveMedium(const TPlayListMedium& medium, int frameIdx) override;

 private:
  bool IsElement(int frameIdx) const { return frameIdx >= 1 && frameIdx <= FRecord.FElements.size(); }
  Element& At(int frameIdx) { return FRecord.FElements[frameIdx - 1]; }
  void StoreMedium(Element& element, const TPlayListMedium& medium, TQVMediaType type);

  Record& FRecord;
  TOrigin FOrigin;
  TQVMediaType FMediaType = TQVMediaType::qvmtUnknown;
  int FActive = 0;
};
