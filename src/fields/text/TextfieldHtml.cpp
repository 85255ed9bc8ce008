/*
 * Produces a text field's HTML page from its record. A fixed template of lines carries
 * `<!--TAG-->` placeholders; `Build` replaces each one from the record and then `FinishPage`
 * appends the record as JSON. The box is laid out as a table cell, so vertical alignment works as
 * a CSS `vertical-align` value. In the mail-update variant the body's onload handler asks the PHP
 * file for the text file's content and puts it into the content div. `SaveToFile` always rebuilds
 * first.
 */
#include "fields/text/TextfieldHtml.h"

#include "fields/common/FieldFiles.h"

namespace {

// Template script: the query `?local-preview=1` skips the request. Any status other than 200
// reloads the page after 20 seconds. An answer that looks like PHP source or a whole HTML document
// is replaced by an empty text.
QStringList textfieldTemplate() {
  return {
      QStringLiteral(R"(<!DOCTYPE html><html><head><title>QVN-TextField</title><meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">)"),
      QStringLiteral(R"(<style type="text/css" media="screen">@font-face{font-family:"<!--FONTNAME-->";)"),
      QStringLiteral(R"(src:url(<!--FONTFILE-->);}html{height:100%;}body{margin:0;padding:0;height:100%;overflow:hidden;)"),
      QStringLiteral(R"(font-family:"<!--FONTNAME2-->";}div#container{display:table;height:100%;width:100%;margin:0;})"),
      QStringLiteral(R"(div#box{display:table-cell;vertical-align:<!--VERALIGN-->;)"),
      QStringLiteral(R"(text-align:<!--TXALIGN-->;background-size:100% 100%;background-repeat:no-repeat;)"),
      QStringLiteral(R"(<!--BGCOLOR-->)"),
      QStringLiteral(R"(<!--BGIMAGE-->})"),
      QStringLiteral(R"(div#content{color:<!--COLOR-->;)"),
      QStringLiteral(R"(<!--FFONTSSTYLE-->)"),
      QStringLiteral(R"(font-size:<!--FONTSIZE-->;)"),
      QStringLiteral(R"(<!--FONTWWEIGHT-->)"),
      QStringLiteral(R"(<!--FONTVARIANT-->}</style>)"),
      QStringLiteral(R"RAW(<script>var preview=(window.location.search=="?local-preview=1");req=null;function StartPhp(){if(!preview){if(req==null)req=new XMLHttpRequest();req.open("GET", "<!--GETPARAM-->");)RAW"),
      QStringLiteral(R"RAW(req.onreadystatechange=function(){if(req.readyState!=4){return;}if(req.status!=200){setTimeout("location.reload(true)",20000);}else{var t=req.responseText;if(/<\?php|<(html|head|body|!doctype)[\s>]/i.test(t))t="";document.getElementById("content").innerHTML=t;}};req.send(null);}}</script>)RAW"),
      QStringLiteral(R"(</head><body<!--STARTSCRIPT-->>)"),
      QStringLiteral(R"(<div id="container"><div id="box"><div id="content"><!--TEXT--></div></div></div></body></html>)"),
  };
}

// Returns a CSS declaration, or nothing for an empty value so the property stays unset. For
// example, `rule("font-style", "italic")` gives "font-style:italic;".
QString rule(const char* property, const QString& value) {
  return value.isEmpty() ? QString() : QString::fromLatin1(property) + QLatin1Char(':') + value + QLatin1Char(';');
}

}  // namespace

TTextField::TTextField(const TTextFieldObj& record) : TPageGenerator(textfieldTemplate()), FTF(record) {}

// The order matters. Double blanks first become two `&nbsp;`. Then LF is removed and each CR
// becomes `<br>`, so CR LF gives one break and a lone LF gives none. Example: "a  b\r\nc" becomes
// "a&nbsp;&nbsp;b<br>c".
QString TTextField::PageText(const QString& text) {
  QString page = text;
  page.replace(QLatin1String("  "), QLatin1String("&nbsp;&nbsp;"));
  page.remove(QLatin1Char('\n'));
  page.replace(QLatin1Char('\r'), QLatin1String("<br>"));
  return page;
}

void TTextField::Build() {
  // Only `FMailUpdate` equal to 1 selects the mail variant; its script hook and request address
  // stay empty otherwise.
  const bool mail = FTF.FMailUpdate == 1;
  ReplaceTag(QStringLiteral("<!--COLOR-->"), PageColor(FTF.FColor));
  // A background color is written only for a color background; picture backgrounds come from
  // `<!--BGIMAGE-->`.
  ReplaceTag(QStringLiteral("<!--BGCOLOR-->"),
             FTF.FBgType == TMediaFieldBg::tbColor ? rule("background-color", PageColor(FTF.FBgColor)) : QString());
  ReplaceTag(QStringLiteral("<!--FFONTSSTYLE-->"), rule("font-style", FTF.FFontStyle));
  ReplaceTag(QStringLiteral("<!--FONTVARIANT-->"), rule("font-variant", FTF.FFontVariant));
  // The font size goes in without `rule`, so the stored value must already carry its CSS unit.
  ReplaceTag(QStringLiteral("<!--FONTSIZE-->"), FTF.FFontSize);
  ReplaceTag(QStringLiteral("<!--FONTWWEIGHT-->"), rule("font-weight", FTF.FFontWeight));
  ReplaceTag(QStringLiteral("<!--FONTNAME-->"), FTF.FFontName);
  ReplaceTag(QStringLiteral("<!--FONTNAME2-->"), FTF.FFontName);
  ReplaceTag(QStringLiteral("<!--FONTFILE-->"), FTF.FFontFile);
  ReplaceTag(QStringLiteral("<!--TXALIGN-->"), FTF.FTxAlign);
  ReplaceTag(QStringLiteral("<!--VERALIGN-->"), FTF.FVerAlign);
  ReplaceTag(QStringLiteral("<!--BGIMAGE-->"), PageBackgroundImage(FTF));
  ReplaceTag(QStringLiteral("<!--TEXT-->"), PageText(FTF.FText));
  ReplaceTag(QStringLiteral("<!--STARTSCRIPT-->"), mail ? QStringLiteral(" onload=\"StartPhp();\"") : QString());
  // Example: `FPhpFile` "upd.php" with `FTextFile` "t.txt" requests
  // "upd.php?mupd=1&textfile=t.txt".
  ReplaceTag(QStringLiteral("<!--GETPARAM-->"),
             mail ? FTF.FPhpFile + QStringLiteral("?mupd=1&textfile=") + FTF.FTextFile : QString());
  FinishPage(PageRecordJson(FTF));
}

// Rebuilds from the current record before saving, so the file always reflects `FTF`.
bool TTextField::SaveToFile(const QString& path, QString* error) {
  Build();
  return TPageGenerator::SaveToFile(path, error);
}
