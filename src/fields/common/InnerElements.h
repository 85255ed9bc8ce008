#pragma once

#include <QImage>
#include <QList>
#include <functional>

#include "model/ContainerLinks.h"
#include "model/Surface.h"

// The inner frames and media of a container field (a combination field or
// an object slideshow): the surface its editor and the fields inside it
// work on. Frame index 0 is the container itself, index k element k - 1.
// On a slideshow's surface new frames start at the top-left corner; on a
// combination field's where they are put.
template <class Record>
class TInnerElements : public TSurface {
 public:
  using Element = typename decltype(Record::FElements)::value_type;

  TInnerElements(Record& record, TProjectDoc& doc, TOrigin origin);

  // The field id, which names the background frame after the field's folder.
  QString FileId;
  // Where a new frame lands when no place is given (main window's insertion point).
  QPoint InsertionPoint;
  int Active() const { return FActive; }

  TOrigin Origin() const override { return FOrigin; }
  TProjectDoc& Document() override { return FDoc; }

  TDisplay GetScreenDim() const override;
  int FrameCount() const override { return int(FRecord.FElements.size()) + 1; }
  bool GetFrameInfo(int frameIdx, TFrameListFrame& frame) const override;
  bool SetFrameInfo(int frameIdx, const TFrameListFrame& frame) override;
  QString AddNewFrame(const QSize& size, const QPoint& at = QPoint(NoPosition, 0),
                      const QString& color = QString()) override;
  void RemoveFrame(int frameIdx) override;
  bool MoveFrame(int frameIdx, int newIndex) override;
  bool ChangeFrame(int frameIdx) override;
  QString DuplicateFrame(int frameIdx) override;
  void RenameFrame(int frameIdx, const QString& name) override;
  QString GetFrameColor(int frameIdx) const override;
  void SetFrameColor(int frameIdx, const QString& color) override;
  QRect GetFrameRectPix(int frameIdx) const override;
  bool FrameNameIsUnique(const QString& name) const override;

  bool HasPlayList(int frameIdx) const override { return IsElement(frameIdx); }
  TQVMediaType GetQVMediaType(int frameIdx) const override;
  std::optional<TPlayListMedium> FirstMedium(int frameIdx) const override;
  bool FrameIsEmpty(int frameIdx) const override;
  bool SetFramePlaylist(int frameIdx) override;
  int FindFirstmedium(TPlayListMedium& medium, int frameIdx) override;
  void AddNewPlayList(TQVMediaType type) override { FMediaType = type; }
  // An element has one medium.
  QString GenerateMediaName(const QString& prefix) const override { return prefix + QStringLiteral("~001"); }
  void AddNewMedium(const TPlayListMedium& medium) override;
  // The container's own page links its elements.
  void AddNewPlayListEvent(const QString&) override {}
  int SaveMedium(const TPlayListMedium& medium, int frameIdx) override;

  // Each object takes the pixel size `sizeOf` gives it, saved by its own
  // type (a container inside lays out its own objects in turn, only so
  // deep).
  void ResizeObjects(const std::function<QSize(const Element&)>& sizeOf);
  // Object `index`'s picture at `size`, drawn by its own type, which caches
  // it; null when it has none.
  QImage DrawObject(int index, const QSize& size);

 private:
  bool IsElement(int frameIdx) const { return frameIdx >= 1 && frameIdx <= FRecord.FElements.size(); }
  Element& At(int frameIdx) { return FRecord.FElements[frameIdx - 1]; }
  const Element& At(int frameIdx) const { return FRecord.FElements[frameIdx - 1]; }
  void StoreMedium(Element& element, const TPlayListMedium& medium, TQVMediaType type);

  Record& FRecord;
  TProjectDoc& FDoc;
  TOrigin FOrigin;
  TQVMediaType FMediaType = TQVMediaType::qvmtUnknown;
  int FActive = 0;
};
