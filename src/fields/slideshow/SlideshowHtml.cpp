/*
 * Writes the slideshow's HTML page from a fixed template whose <!--...--> tags Build replaces with
 * values from the record. SlideshowInnerLists turns each element into a frame, given as fractions
 * of the field, plus its medium, and InnerListsScript turns that list into the script placed at
 * CONTENT. Transitions and slideshow options are filled in only for picture slideshows (skNormal)
 * and left empty for object ones. SaveToFile builds the page and then writes it.
 */
#include "fields/slideshow/SlideshowHtml.h"

#include "common/Rounding.h"
#include "common/SafePaths.h"
#include "fields/common/FieldFiles.h"
#include "fields/common/InnerLists.h"
#include "fields/common/MediaMeasure.h"

namespace {

// Each entry is one line of the page; the QString() entry is a line with no text.
QStringList slideshowTemplate() {
  return {
      QStringLiteral(R"RAW(<!DOCTYPE html>)RAW"),
      QStringLiteral(R"RAW(<html><head>)RAW"),
      QStringLiteral(R"RAW(<title>QVN-SlideShow</title>)RAW"),
      QStringLiteral(R"RAW(<meta http-equiv="content-type" content="text/html; charset=utf-8">)RAW"),
      QStringLiteral(R"RAW(<style type="text/css" media="screen">)RAW"),
      QStringLiteral(R"RAW(*{margin:0;padding:0})RAW"),
      QStringLiteral(R"RAW(#slider_container{position:relative;<!--BGCOLOR-->background-repeat:no-repeat;)RAW"),
      QStringLiteral(R"RAW(<!--BGIMAGE-->)RAW"),
      QStringLiteral(R"RAW(width:<!--WIDTH1-->px;)RAW"),
      QStringLiteral(R"RAW(height:<!--HEIGHT1-->px;overflow:hidden;})RAW"),
      QStringLiteral(R"RAW(.loading{position:absolute;top:0px;left:0px;})RAW"),
      QStringLiteral(
          R"RAW(.loading_div1{opacity:0.7;position:absolute;display:block;background-color:#000;top:0px;left:0px;width:100%;height:100%;})RAW"),
      QStringLiteral(
          R"RAW(.loading_div2{position:absolute;display:block;background:url(<!--HOURGLASS-->) no-repeat center center;top:0px;left:0px;width:100%;height:100%;})RAW"),
      QStringLiteral(R"RAW(.slides{cursor:move;position:absolute;left:0px;top:0px;width:<!--WIDTH2-->px;)RAW"),
      QStringLiteral(R"RAW(height:<!--HEIGHT2-->px;overflow:hidden;})RAW"),
      QStringLiteral(
          R"RAW(.frame {background-size:contain;background-position:center;background-repeat:no-repeat;border-style:none;position:absolute;overflow:hidden;display:table-cell;vertical-align:middle;text-align:center;})RAW"),
      QStringLiteral(R"RAW(</style>)RAW"),
      QStringLiteral(R"RAW(<script src="../../content/jquery.min.js"></script>)RAW"),
      QStringLiteral(R"RAW(<script src="../../content/jquery.schedule.min.js"></script>)RAW"),
      QStringLiteral(R"RAW(<script><!--CONTENT--></script>)RAW"),
      QStringLiteral(R"RAW(<script src="../../content/basic_frame.min.js"></script>)RAW"),
      QStringLiteral(R"RAW(<script src="<!--JSFILE-->"></script>)RAW"),
      QStringLiteral(R"RAW(<script>)RAW"),
      QStringLiteral(R"RAW(jssor_slider_starter=function(containerId){)RAW"),
      QStringLiteral(R"RAW(<!--TRANSITIONS-->)RAW"),
      QStringLiteral(R"RAW(var options={)RAW"),
      QStringLiteral(R"RAW($FillMode:<!--FILLMODE-->,)RAW"),
      QStringLiteral(R"RAW($DragOrientation:3,)RAW"),
      QStringLiteral(R"RAW($AutoPlay:true,)RAW"),
      QStringLiteral(R"RAW($AutoPlayInterval:2500,)RAW"),
      QStringLiteral(R"RAW($PauseOnHover:0)RAW"),
      QStringLiteral(R"RAW(<!--SLIDESHOWOPTIONS-->)RAW"),
      QStringLiteral(R"RAW(};)RAW"),
      QStringLiteral(R"RAW(var jssor_slider=new $JssorSlider$(containerId,options);)RAW"),
      QStringLiteral(R"RAW(};)RAW"),
      QStringLiteral(R"RAW(</script>)RAW"),
      QStringLiteral(R"RAW(</head><body>)RAW"),
      QStringLiteral(R"RAW(<div id="slider_container">)RAW"),
      QStringLiteral(
          R"RAW(<div data-u="loading" class="loading"><div class="loading_div1"></div><div class="loading_div2"></div></div>)RAW"),
      QStringLiteral(R"RAW(<div data-u="slides" class="slides" id="box"></div>)RAW"),
      QString(),
      QStringLiteral(R"RAW(</div>)RAW"),
      QStringLiteral(R"RAW(</body></html>)RAW"),
  };
}

TPlayListMedium slideMedium(const TSlideshowElement& slide) {
  TPlayListMedium medium = slide.Medium();
  // The duration comes from the slide's string FDurationS; text that is not a number gives 0.
  medium.FDuration = slide.FDurationS.toInt();
  return medium;
}

// The slide's file is read only when it lies in the media folder; a
// combination field's page tells the field's size.
QSize naturalSize(const TSlideshowElement& slide, const QString& mediaDir) {
  const QString file = MediaPath(mediaDir, slide.FSlide);
  const bool object = slide.FMediumType == TQVMediaType::qvmtCompofield;
  // An empty path gives an empty size, so SlideFrame then fills the whole field. A combination
  // field is measured as its own type; every other file is measured as unknown.
  return file.isEmpty() ? QSize() : MediaSize(file, object ? slide.FMediumType : TQVMediaType::qvmtUnknown);
}

}  // namespace

// The result is relative to the field. Without a natural size the frame is 1×1 at 0,0. With fill
// mode 1, a 400×400 slide in an 800×600 field (ratio 1.33 ≥ 1) becomes 600×600, so width 0.75,
// height 1, left 0.125 and top 0. Other modes keep the natural size: 400×300 gives 0.5×0.5 at
// 0.25, 0.25, while 1600×600 gives width 2 and left -0.5.
TFrameListFrame SlideFrame(const TSlideshowElement& slide, const QSize& natural, const QSize& field, int fillMode) {
  TFrameListFrame frame = slide.Frame();
  QSize size = natural;
  if (natural.isEmpty()) {
    size = field;
  } else if (fillMode == 1) {
    const double fieldRatio = double(field.width()) / field.height();
    const double slideRatio = double(natural.width()) / natural.height();
    size = fieldRatio >= slideRatio ? QSize(RoundHalfEven(field.height() * slideRatio), field.height())
                                    : QSize(field.width(), RoundHalfEven(field.width() / slideRatio));
  }
  frame.FWidth = double(size.width()) / field.width();
  frame.FHeight = double(size.height()) / field.height();
  frame.FLeft = (1 - frame.FWidth) / 2;
  frame.FTop = (1 - frame.FHeight) / 2;
  return frame;
}

QString SlideshowInnerLists(const TSlideshowObj& record, int reloadInterval, const QString& mediaDir) {
  const QSize field(record.FWidth, record.FHeight);
  QList<TInnerObject> slides;
  // One inner object per element, in the record's order, each with its frame, medium type and
  // medium.
  for (const TSlideshowElement& slide : record.FElements)
    slides.append(
        {SlideFrame(slide, naturalSize(slide, mediaDir), field, record.FFillMode), slide.FMediumType, slideMedium(slide)});
  // The reload interval is passed through unchanged together with the field size.
  return InnerListsScript(QStringLiteral("sld_mode"), slides, field, reloadInterval);
}

TLMSlideshow::TLMSlideshow(const TSlideshowObj& record, QString innerLists)
    : TPageGenerator(slideshowTemplate()), FRecord(record), FInnerLists(std::move(innerLists)) {}

TLMSlideshow::TLMSlideshow(const TSlideshowObj& record, TContainerPageContext project)
    : TLMSlideshow(record, SlideshowInnerLists(record, project.Seconds, project.MediaDir)) {}

QString TLMSlideshow::TransitionList() const {
  // With "for all" set there is one shared code. Otherwise the codes are joined in slide order, so
  // slides with codes A and B give "A,B", and an empty code leaves an empty item between commas.
  if (FRecord.FTransForAll == 1) return FRecord.FTransAll;
  QStringList codes;
  for (const TSlideshowElement& slide : FRecord.FElements) codes.append(slide.FTransition);
  return codes.join(QLatin1Char(','));
}

void TLMSlideshow::Build() {
  const TSlideshowObj& r = FRecord;
  // Both height tags and both width tags get the same record value.
  ReplaceTag(QStringLiteral("<!--HEIGHT1-->"), QString::number(r.FHeight));
  ReplaceTag(QStringLiteral("<!--HEIGHT2-->"), QString::number(r.FHeight));
  ReplaceTag(QStringLiteral("<!--WIDTH1-->"), QString::number(r.FWidth));
  ReplaceTag(QStringLiteral("<!--WIDTH2-->"), QString::number(r.FWidth));
  ReplaceTag(QStringLiteral("<!--FILLMODE-->"), QString::number(r.FFillMode));
  ReplaceTag(QStringLiteral("<!--JSFILE-->"), r.FJsFile);
  ReplaceTag(QStringLiteral("<!--BGCOLOR-->"), PageBackgroundColor(r));
  const QString image = PageBackgroundImage(r);
  // The stretching rule is appended only when a background image is present.
  ReplaceTag(QStringLiteral("<!--BGIMAGE-->"),
             image.isEmpty() ? image : image + QStringLiteral("background-size:100% 100%;"));
  ReplaceTag(QStringLiteral("<!--CONTENT-->"), FInnerLists);
  ReplaceTag(QStringLiteral("<!--HOURGLASS-->"), QStringLiteral("loading.gif"));
  // Object slideshows leave both tags empty, so their page has no transition list and no slideshow
  // options.
  const bool images = r.FKind == TSlideShowKind::skNormal;
  ReplaceTag(
      QStringLiteral("<!--TRANSITIONS-->"),
      images ? QStringLiteral("var _SlideshowTransitions=[") + TransitionList() + QStringLiteral("];") : QString());
  ReplaceTag(QStringLiteral("<!--SLIDESHOWOPTIONS-->"),
             images ? QStringLiteral(",$SlideshowOptions:{$Class:$JssorSlideshowRunner$,$Transitions:_"
                                     "SlideshowTransitions,$TransitionsOrder:1,$ShowLink:true}")
                    : QString());
  // The page is finished with the record's JSON after all tags are replaced.
  FinishPage(PageRecordJson(r));
}

bool TLMSlideshow::SaveToFile(const QString& path, QString* error) {
  // The page is built anew on each save.
  Build();
  return TPageGenerator::SaveToFile(path, error);
}
