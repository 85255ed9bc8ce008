/*
 * Generates the page of an HTML field from a fixed template. Build replaces the template's markers
 * with the record's values, and then FinishPage receives the record's JSON. The target page is
 * shown in an absolutely positioned iframe. In the e-mail variant, a script asks the PHP file for
 * the current address and loads the answer into the frame; when that request fails, it reloads the
 * page after 20 seconds.
 */
#include "fields/html/HtmlPage.h"

#include "fields/common/FieldFiles.h"
#include "fields/common/PageEscapes.h"

namespace {

QStringList htmlTemplate() {
  return {
      QStringLiteral(R"RAW(<!DOCTYPE html><html><head><title>QVN-HtmlField</title><meta charset="iso-8859-1">)RAW"),
      QStringLiteral(R"RAW(<!--RENEW-->)RAW"),
      QStringLiteral(R"RAW(<style type="text/css" media="screen">html{height:100%;}body{margin:0;padding:0;height:100%;})RAW"),
      QStringLiteral(R"RAW(iframe{position:absolute;border-style:none;overflow:hidden;)RAW"),
      QStringLiteral(R"RAW(left:<!--LEFT-->;)RAW"),
      QStringLiteral(R"RAW(top:<!--TOP-->;)RAW"),
      QStringLiteral(R"RAW(width:<!--WIDTH-->;)RAW"),
      QStringLiteral(R"RAW(height:<!--HEIGHT-->;}</style>)RAW"),
      QStringLiteral(R"RAW(<script>var preview=(window.location.search=="?local-preview=1");req=null;function StartPhp(){if(!preview){if(req==null)req=new XMLHttpRequest();req.open("GET", "<!--GETPARAM-->");)RAW"),
      QStringLiteral(R"RAW(req.onreadystatechange=function(){if(req.readyState!=4){return;}if(req.status!=200){setTimeout("location.reload(true)",20000);}else{document.getElementById("content").src=req.responseText;}};req.send(null);}}</script>)RAW"),
      QStringLiteral(R"RAW(</head><body<!--STARTSCRIPT-->>)RAW"),
      QStringLiteral(R"RAW(<iframe id="content" src="<!--LINK-->" scrolling="no"></iframe></body></html>)RAW"),
  };
}

QString px(int value) { return QString::number(value) + QStringLiteral("px"); }

}  // namespace

TLMHtml::TLMHtml(const TLMHtmlObj& record) : TPageGenerator(htmlTemplate()), FHT(record) {}

void TLMHtml::Build() {
  const bool mail = FHT.FMailUpdate == 1;
  // The link is escaped as an attribute value, because it lands inside src="...".
  ReplaceTag(QStringLiteral("<!--LINK-->"), AttributeValue(FHT.FLink));
  // The offsets shift the frame up and left and enlarge it by the same amounts. Top 30, left 20,
  // width 800 and height 600 give top:-30px, left:-20px, width:820px and height:630px, so the
  // visible area starts at the cut-out and is still 800 by 600.
  ReplaceTag(QStringLiteral("<!--TOP-->"), QLatin1Char('-') + px(FHT.FTop));
  ReplaceTag(QStringLiteral("<!--LEFT-->"), QLatin1Char('-') + px(FHT.FLeft));
  ReplaceTag(QStringLiteral("<!--HEIGHT-->"), px(FHT.FHeight + FHT.FTop));
  ReplaceTag(QStringLiteral("<!--WIDTH-->"), px(FHT.FWidth + FHT.FLeft));
  // Minutes become seconds for the refresh meta tag, so 5 gives content="300"; 0 leaves the marker
  // empty.
  ReplaceTag(QStringLiteral("<!--RENEW-->"), FHT.FRenew > 0 ? QStringLiteral("<meta http-equiv=\"refresh\" content=\"%1\">").arg(FHT.FRenew * 60)
                                                          : QString());
  ReplaceTag(QStringLiteral("<!--STARTSCRIPT-->"), mail ? QStringLiteral(" onload=\"StartPhp();\"") : QString());
  // The request path carries the text file name as the textfile parameter, quoted for the script.
  // Without the e-mail variant, this marker and the onload marker are emptied.
  ReplaceTag(QStringLiteral("<!--GETPARAM-->"),
             mail ? ScriptString(FHT.FPhpFile + QStringLiteral("?mupd=1&textfile=") + FHT.FTextFile) : QString());
  FinishPage(PageRecordJson(FHT));
}

bool TLMHtml::SaveToFile(const QString& path, QString* error) {
  Build();
  return TPageGenerator::SaveToFile(path, error);
}
