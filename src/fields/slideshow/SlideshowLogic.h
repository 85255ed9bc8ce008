#pragma once

#include "fields/common/BackgroundChoice.h"
#include "fields/common/FieldLogic.h"
#include "fields/common/InnerElements.h"
#include "fields/slideshow/SlideshowHtml.h"

extern template class TInnerElements<TSlideshowObj>;

// What is a slideshow's own in the shared editor cycle: its slides.
// A picture the user adds stays where it is on disk until the field is
// saved; then it is copied into the field folder (a name that is taken gets
// a new one), and pictures of the folder that no slide shows any more are
// removed. The slides of an object slideshow are combination fields, kept
// as the record's elements in step with the slide list.
class TSlideshowLogic : public TFieldLogicOf<TSlideshowObj, TLMSlideshow> {
 public:
  static constexpr const char* Prefix = "slide";

  explicit TSlideshowLogic(TSurface& surface, TSlideShowKind kind = TSlideShowKind::skNormal);

  // One slide as the dialog shows it: its picture or combination field's
  // page (a full path, or a path relative to the media folder once it is in
  // the project), how long it stands and its transition.
  struct TSlide {
    QString File;
    int Duration = 5000;
    QString TransId = QStringLiteral("001");
    QString Transition;
  };
  QList<TSlide> Slides;
  // Slides of the loaded record whose picture is gone. They stay, so that
  // saving without the dialog (a resize on the canvas) loses none of them.
  QStringList MissingSlides;
  // Leaves them out, as the dialog does after saying so.
  void DropMissingSlides();

  QString UnreadableRecordText() const override {
    return QStringLiteral("Fehler beim Einlesen eines SlideShow-Objektes");
  }
  TSlideShowKind Kind;
  // A slide as it is added: 5 seconds and a cross-fade, or the duration and
  // the transition set for all slides.
  TSlide NewSlide() const;

  // A size given on the canvas ends the automatic fit, as one typed in the
  // dialog does, so the next slide added does not undo it.
  bool ApplySize(const QSize& size) override;

  // Appends pictures, each with a new slide's duration and transition.
  void AddSlides(const QStringList& files);
  // An object slideshow's combination field made on its surface (the last
  // element) becomes its last slide.
  void AddObjectSlide();
  void RemoveSlide(int index);
  // False when `to` is out of range or the same place.
  bool MoveSlide(int from, int to);
  // A duration or transition for slide `index`, or for all while the
  // record says so.
  void SetDuration(int index, int milliseconds);
  void SetTransition(int index, const QString& id, const QString& code);
  // The size the slides ask for on a screen of `screen`: the largest width
  // and height among them, at most the screen's.
  QSize FittedSize(const QSize& screen) const;
  // The full path of a slide's picture; empty when it leads out of the
  // media folder.
  QString SlidePath(int index) const;

  TBackgroundChoice Background;
  // The surface the list managers work on while an object slideshow's
  // dialog is open.
  TInnerElements<TSlideshowObj> Elements{Record, Surface.Document(), oriSlide};
  // An object slideshow's combination fields take the slideshow's size
  // (also when it is saved with a size they were not laid out for).
  void ResizeSlides();

 protected:
  void RecordLoaded(bool standard) override;
  // "Standardwerte" keeps an object slideshow's combination fields.
  void ResetRecord() override;
  void CopyControlsToRecord() override;
  QString AppendedFiles() override;
  QString ContextFiles() override;
  void DrawVisual(QImage& panel) override;
  bool SaveOwnFiles() override;
  QList<QString*> OwnFileNames() override { return {&Record.FJsFile}; }
  bool MailUpdate() override { return Record.FMailUpdate == 1; }
  TBackgroundChoice* FieldBackground() override { return &Background; }

 private:
  QSize FLaidOutSize;  // the size the slides were last laid out for
  bool CopySlidesIn();
  void RemoveUnusedPictures();
  bool CopyPlayerScripts();
  TSlideshowElement Element(int index) const;
};

// An object slideshow's logic, as the field type makes it from a surface.
class TObjectSlideshowLogic : public TSlideshowLogic {
 public:
  explicit TObjectSlideshowLogic(TSurface& surface) : TSlideshowLogic(surface, TSlideShowKind::skCompo) {}
};

TFieldType SlideshowFieldType();
TFieldType ObjectSlideshowFieldType();
