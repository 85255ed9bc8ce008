#pragma once

#include "fields/common/FieldLogic.h"
#include "fields/slideshow/SlideshowHtml.h"

// What is an image slideshow's own in the shared editor cycle: its slides.
// A slide the user adds stays where it is on disk until the field is saved;
// then it is copied into the field folder (a name that is taken gets a new
// one), and pictures of the folder that no slide shows any more are removed.
class TSlideshowLogic : public TFieldLogicOf<TSlideshowObj, TLMSlideshow> {
 public:
  static constexpr const char* Prefix = "slide";

  explicit TSlideshowLogic(TOrigin origin = oriBasic, TSlideShowKind kind = TSlideShowKind::skNormal);

  // One slide as the dialog shows it: its picture (a full path, or a path
  // relative to the media folder once it is in the field folder), how long
  // it stands and its transition.
  struct TSlide {
    QString File;
    int Duration = 5000;
    QString TransId = QStringLiteral("001");
    QString Transition;
  };
  QList<TSlide> Slides;
  TSlideShowKind Kind;

  // Appends pictures with the durations and transitions for all slides.
  void AddSlides(const QStringList& files);

 protected:
  void RecordLoaded(bool standard) override;
  void CopyControlsToRecord() override;
  QString AppendedFiles() override;
  QString ContextFiles() override;
  void DrawVisual(QImage& panel) override;
  bool SaveOwnFiles() override;
  bool MailUpdate() override { return Record.FMailUpdate == 1; }

 private:
  bool CopySlidesIn();
  void RemoveUnusedPictures();
  bool CopyPlayerScripts();
  TSlideshowElement Element(int index) const;
};

TFieldType SlideshowFieldType();
