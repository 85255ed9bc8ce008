/*
 * Generates the page of a compo field from a fixed template. The template has tags for the
 * background colour, the background image and a script block. Build fills these tags from the
 * record's background and from the inner-lists script, then hands the record's JSON to FinishPage.
 * The script comes either ready-made or from the record's elements, played at the project's reload
 * interval. SaveToFile runs Build before writing, so the tags are filled whenever the page is
 * saved.
 */
#include "fields/compo/CompoFieldHtml.h"

#include "fields/common/FieldFiles.h"
#include "fields/common/InnerLists.h"

namespace {

// The two background tags sit inside the div#box rule, so their replacements become declarations
// of that rule; the rule's closing brace follows the image tag.
QStringList compoTemplate() {
  return {
      QStringLiteral(R"RAW(<!DOCTYPE html>)RAW"),
      QStringLiteral(R"RAW(<html><head>)RAW"),
      QStringLiteral(R"RAW(<title>QVN-CompoField</title>)RAW"),
      QStringLiteral(R"RAW(<meta http-equiv="content-type" content="text/html; charset=iso-8859-1">)RAW"),
      QStringLiteral(R"RAW(<style type="text/css" media="screen">)RAW"),
      QStringLiteral(R"RAW(html{height:100%;})RAW"),
      QStringLiteral(R"RAW(body{margin:0;padding:0;height:100%;overflow:hidden;})RAW"),
      QStringLiteral(R"RAW(div#container{display:table;height:100%;width:100%;margin:0;})RAW"),
      QStringLiteral(
          R"RAW(div#box{display:table-cell;vertical-align:middle;background-size:100% 100%;background-repeat:no-repeat;)RAW"),
      QStringLiteral(R"RAW(<!--BGCOLOR-->)RAW"),
      QStringLiteral(R"RAW(<!--BGIMAGE-->})RAW"),
      QStringLiteral(R"RAW(div.content{position: absolute;background-color:#FF66FF;})RAW"),
      QStringLiteral(
          R"RAW(.frame{margin:0;background-size:contain;background-position:center;background-repeat:no-repeat;border-style:none;position:absolute;overflow:hidden;display:table-cell;vertical-align:middle;text-align:center;})RAW"),
      QStringLiteral(R"RAW(.text_plain{background-color:#ddddee;border-style:none;overflow:hidden;padding:12px;})RAW"),
      QStringLiteral(R"RAW(.object{position:relative;overflow:hidden;})RAW"),
      QStringLiteral(R"RAW(.embed{position:relative;})RAW"),
      QStringLiteral(R"RAW(</style>)RAW"),
      QStringLiteral(R"RAW(<script src="../../content/jquery.min.js"></script>)RAW"),
      QStringLiteral(R"RAW(<script src="../../content/jquery.schedule.min.js"></script>)RAW"),
      QStringLiteral(R"RAW(<script><!--CONTENT--></script>)RAW"),
      QStringLiteral(R"RAW(<script src="../../content/basic_frame.min.js"></script>)RAW"),
      QStringLiteral(R"RAW(</head><body><div id="container"><div id="box"></div></div></body></html>)RAW"),
  };
}

}  // namespace

// There is one inner object per element, in element order. The first element's event gets id 2,
// and the frame list takes the record's width and height.
QString CompoInnerLists(const TCompoFieldObj& record, int reloadInterval) {
  QList<TInnerObject> objects;
  for (const TCompoFieldElement& element : record.FElements)
    objects.append({element.Frame(), element.FMediumType, element.Medium()});
  return InnerListsScript(QStringLiteral("cmp_mode"), objects, QSize(record.FWidth, record.FHeight), reloadInterval);
}

// The ready-made script is taken as given; the record's elements are not read here.
TCompoField::TCompoField(const TCompoFieldObj& record, QString innerLists)
    : TPageGenerator(compoTemplate()), FRecord(record), FInnerLists(std::move(innerLists)) {}

TCompoField::TCompoField(const TCompoFieldObj& record, TContainerPageContext project)
    : TCompoField(record, CompoInnerLists(record, project.Seconds)) {}

void TCompoField::Build() {
  const TCompoFieldObj& r = FRecord;
  // Each tag is left empty unless the background is of its kind; a transparent background empties
  // both.
  ReplaceTag(QStringLiteral("<!--BGCOLOR-->"), PageBackgroundColor(r));
  ReplaceTag(QStringLiteral("<!--BGIMAGE-->"), PageBackgroundImage(r));
  ReplaceTag(QStringLiteral("<!--CONTENT-->"), FInnerLists);
  // The record's JSON goes to FinishPage only after all three tags have been replaced.
  FinishPage(PageRecordJson(r));
}

bool TCompoField::SaveToFile(const QString& path, QString* error) {
  Build();
  return TPageGenerator::SaveToFile(path, error);
}
