/*
 * Turns a ticker record into its web page: a fixed template of HTML, CSS and script lines whose
 * <!--...--> tags Build replaces with the record's size, speed, colours, font, text and, for fed
 * tickers, the request that fetches the text. The escaping helpers convert between typed text and
 * the form the record keeps, which must fit inside a double-quoted script string. SaveToFile
 * always runs Build before the base class writes the page, so each saved page is rebuilt from the
 * record held since construction.
 */
#include "fields/ticker/TickerHtml.h"

#include "common/TextCodes.h"
#include "fields/common/FieldFiles.h"
#include "fields/common/PageEscapes.h"

namespace {

// The script fills a canvas four band lengths wide with the text. When the band is 2000 pixels or
// less, the canvas is twice that again. The text is repeated until it is at least twice the band
// length, then cut into slices of equal character count. ShiftTicker moves the canvas one pixel
// left every SPEED ms and redraws slices out of sight. A fed page asks GETPARAM for its text. On a
// non-200 answer it reloads after 20 s. Any answer that is blank or looks like PHP or HTML becomes
// a single space. A ?local-preview=1 query uses __TICKERTEXT instead.
QStringList tickerTemplate() {
  return {
      QStringLiteral(R"RAW(<!DOCTYPE html><html><head><title>QVN-TickerField</title><meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">)RAW"),
      QStringLiteral(R"RAW(<style type="text/css" media="screen">@font-face{font-family:"<!--FONTNAME-->";)RAW"),
      QStringLiteral(R"RAW(src:url(<!--FONTFILE-->);})RAW"),
      QStringLiteral(R"RAW(body{margin:0;overflow:hidden;<!--BGIMAGE-->)RAW"),
      QStringLiteral(R"RAW(background-size:100% <!--__HEIGHT-->;background-repeat:no-repeat;})RAW"),
      QStringLiteral(R"RAW(#container{width:100%;})RAW"),
      QStringLiteral(R"RAW(#content{position:absolute;font-family:"<!--FONTNAME2-->";overflow-x:hidden;overflow-y:hidden;}</style><script>)RAW"),
      QStringLiteral(R"RAW(FACTOR=2;var t_band_length=<!--WIDTH-->;)RAW"),
      QStringLiteral(R"RAW(t_band_heigth=<!--HEIGHT-->;)RAW"),
      QStringLiteral(R"RAW(t_posx=<!--STARTX-->;)RAW"),
      QStringLiteral(R"RAW(t_posy=t_band_heigth/2;)RAW"),
      QStringLiteral(R"RAW(t_interval=<!--SPEED-->;)RAW"),
      QStringLiteral(R"RAW(t_bg_color="<!--BGCOLOR-->";t_bg_trans=(t_bg_color=="");)RAW"),
      QStringLiteral(R"RAW(t_font_color="<!--COLOR-->";)RAW"),
      QStringLiteral(R"RAW(t_font="<!--FONT-->";idx=0;line_count=0;lines=new Array();lengths=new Array();reload= false;req=null;newtext=false;rss_active=false;complete=true;)RAW"),
      QStringLiteral(R"RAW(var t_text="<!--TICKERTEXT-->"+" ";;;)RAW"),
      QStringLiteral(R"RAW(TO={cvs:undefined,ctx:undefined,tickerX:0,dataWidth1:0,dataWidth2:0,interval:t_interval};)RAW"),
      QStringLiteral(R"RAW(var preview=(window.location.search=="?local-preview=1");)RAW"),
      QStringLiteral(R"RAW(function ArrangeText(){newtext=false;with(TO.ctx){if(lines)delete lines;lines=new Array();if(lengths)delete lengths;lengths=new Array();while(Math.round(measureText(t_text).width)<(t_band_length*FACTOR))t_text+=t_text;)RAW"),
      QStringLiteral(R"RAW(var n=Math.ceil(Math.round(measureText(t_text).width)/t_band_length/FACTOR);var p=Math.ceil(t_text.length/n);for(var i=0;i<n;i++){lines[i]=t_text.slice(i*p,i*p+p);lengths[i]=Math.round(measureText(lines[i]).width);}line_count=lines.length;}})RAW"),
      QStringLiteral(R"RAW(function WriteTextFirst(){with(TO.ctx){idx=0;x=t_posx;for(var i=0;i<3;i++){fillText(lines[idx],x,t_posy);x+=lengths[idx];if(i==1)TO.dataWidth1=x;if(i==2)TO.dataWidth2=t_posx+lengths[idx];idx=(idx+1)%line_count;}}})RAW"),
      QStringLiteral(R"RAW(function ReloadFirstSection(){if(!complete)return;complete=false;var i=(idx+2)%line_count;with(TO.ctx){if(t_bg_trans){clearRect(t_posx,0,t_posx+lengths[i],TO.cvs.height);}else{fillStyle=t_bg_color;fillRect(t_posx,0,t_posx+lengths[i],TO.cvs.height);})RAW"),
      QStringLiteral(R"RAW(fillStyle=t_font_color;fillText(lines[i],t_posx,t_posy);}i=(i+2)%line_count;TO.dataWidth2=t_posx+lengths[i];if(rss_active&&(idx==0))StartPhp();})RAW"),
      QStringLiteral(R"RAW(function ReloadLeftSection(){if(complete)return;complete=true;var i2=(idx+2)%line_count;var i3=(idx+3)%line_count;var i4=(idx+4)%line_count;var x2=t_posx+lengths[i2];var x3=x2+lengths[i3];var x4=x3+lengths[i4];)RAW"),
      QStringLiteral(R"RAW(with(TO.ctx){if(t_bg_trans){clearRect(x2, 0, x4 + lengths[i4], TO.cvs.height);}else{fillStyle=t_bg_color;fillRect(x2,0,x4+lengths[i4],TO.cvs.height);}fillStyle=t_font_color;fillText(lines[i3],x2,t_posy);if(rss_active&&(i4==0))ArrangeText();)RAW"),
      QStringLiteral(R"RAW(fillText(lines[i4],x3,t_posy);}TO.dataWidth1=x3;idx=i2;})RAW"),
      QStringLiteral(R"RAW(function StartTicker(){with(TO){cvs=document.getElementById("content");)RAW"),
      QStringLiteral(R"RAW(if(t_band_length>2000) cvs.width=t_band_length*4; else cvs.width=t_band_length*FACTOR*4; cvs.height=t_band_heigth;ctx=cvs.getContext("2d");)RAW"),
      QStringLiteral(R"RAW(with(ctx){font=t_font;textAlign="left";if(t_bg_trans){clearRect(0, 0, cvs.width, cvs.height);}else{fillStyle=t_bg_color;fillRect(0,0,cvs.width,cvs.height);}fillStyle=t_font_color;textBaseline="middle";ArrangeText();WriteTextFirst();}idx=0;)RAW"),
      QStringLiteral(R"RAW(window.setTimeout("ShiftTicker()",interval);}})RAW"),
      QStringLiteral(R"RAW(function ShiftTicker(){with(TO){tickerX+=1;if(tickerX>=dataWidth1){tickerX=t_posx;ReloadLeftSection();}if(tickerX==dataWidth2){ReloadFirstSection();}cvs.style.marginLeft="-"+tickerX.toString()+"px";window.setTimeout("ShiftTicker()",interval);}})RAW"),
      QStringLiteral(R"RAW(function StartPhp(){)RAW"),
      QStringLiteral(R"RAW(if(preview){t_text=<!--__TICKERTEXT-->;StartTicker();}else{)RAW"),
      QStringLiteral(R"RAW(if(req==null)req=new XMLHttpRequest();req.open("GET", "<!--GETPARAM-->");req.onreadystatechange=function(){if(req.readyState!=4){return;}if(req.status!=200){setTimeout("location.reload(true)",20000);}else{t_text=req.responseText;if(/<\?php|<(html|head|body|!doctype)[\s>]/i.test(t_text)||!/\S/.test(t_text))t_text=" ";)RAW"),
      QStringLiteral(R"RAW(if(!reload){rss_active=true;reload=true;StartTicker();}else{newtext=true;}}};req.send(null);}}</script></head>)RAW"),
      QStringLiteral(R"RAW(<body onload="<!--STARTSCRIPT-->">)RAW"),
      QStringLiteral(R"RAW(<div id="container"><canvas id="content"></canvas></div></body></html>)RAW"),
  };
}

}  // namespace

// Only keeps the template and a copy of the record; no tag is filled in until Build runs.
TLMTicker::TLMTicker(const TLMTickerObj& record) : TPageGenerator(tickerTemplate()), FRecord(record) {}

QString TLMTicker::SetTickerText(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1String("\\"), QLatin1String("\\x5c"));
  escaped.replace(QLatin1String("\""), QLatin1String("\\\""));
  // A line break would end the script string, so "A\r\nB" becomes "A B": LF dropped, CR turned
  // into a blank.
  escaped.remove(QLatin1Char('\n'));
  return escaped.replace(QLatin1Char('\r'), QLatin1Char(' '));
}

QString TLMTicker::UnescapeTickerText(const QString& escaped) {
  QString text = escaped;
  // Undoes the escaping in the same order: each \x5c back to one backslash, then each \" to a
  // quote. Line breaks removed on storing stay lost.
  text.replace(QLatin1String("\\x5c"), QLatin1String("\\"));
  return text.replace(QLatin1String("\\\""), QLatin1String("\""));
}

// A canvas does not make the browser load the field's font file: the page
// starts only once the font is there, so the band shows it from the first
// pixel.
QString TLMTicker::StartScript(const char* start) {
  const QString function = QString::fromLatin1(start);
  // The same function handles success and failure, so a font that fails to load still starts the
  // band. A browser without document.fonts starts it at once.
  return QStringLiteral("(document.fonts?document.fonts.load(t_font):Promise.resolve()).then(%1,%1);").arg(function);
}

// The canvas font: style, variant, weight, size and the family between
// escaped quotes, as the value sits inside a script string.
QString TLMTicker::FontValue() const {
  // With style italic, variant normal, weight bold, size 20px and family Arial, the value reads
  // italic normal bold 20px \"Arial\". Inside the script string this becomes plain quotes.
  return FRecord.FFontStyle + QLatin1Char(' ') + FRecord.FFontVariant + QLatin1Char(' ') + FRecord.FFontWeight +
         QLatin1Char(' ') + FRecord.FFontSize + QStringLiteral(" \\\"") + ScriptString(FRecord.FFontName) +
         QStringLiteral("\\\"");
}

QString TLMTicker::GetParam() const {
  // Mail update wins over a feed when both flags are set; its request names the text file.
  if (FRecord.FMailUpdate == 1) return FRecord.FPhpFile + QStringLiteral("?mupd=1&textfile=") + FRecord.FTextFile;
  // A feed request carries the count, the title flag and the address passed through UrlEncodeAnsi,
  // e.g. ...php?mupd=0&count=5&title=1&url=...
  if (FRecord.FRSSfeed == 1)
    return FRecord.FPhpFile + QStringLiteral("?mupd=0&count=") + QString::number(FRecord.FRSScount) +
           QStringLiteral("&title=") + QString::number(FRecord.FRSStitle) + QStringLiteral("&url=") +
           UrlEncodeAnsi(FRecord.FRSSurl);
  // Empty for the ticker's own text; such a page starts with StartTicker and never sends a
  // request.
  return QString();
}

void TLMTicker::Build() {
  const TLMTickerObj& r = FRecord;
  // Either flag makes the page fetch its text, so onload calls StartPhp instead of StartTicker.
  const bool fed = r.FMailUpdate == 1 || r.FRSSfeed == 1;
  ReplaceTag(QStringLiteral("<!--HEIGHT-->"), QString::number(r.FHeight));
  // The background image is stretched to the full width and to this height in pixels.
  ReplaceTag(QStringLiteral("<!--__HEIGHT-->"), QString::number(r.FHeight) + QStringLiteral("px"));
  ReplaceTag(QStringLiteral("<!--WIDTH-->"), QString::number(r.FWidth));
  ReplaceTag(QStringLiteral("<!--STARTX-->"), QString::number(r.FStartX));
  ReplaceTag(QStringLiteral("<!--SPEED-->"), QString::number(r.FSpeed));
  ReplaceTag(QStringLiteral("<!--STARTSCRIPT-->"), StartScript(fed ? "StartPhp" : "StartTicker"));
  ReplaceTag(QStringLiteral("<!--COLOR-->"), PageColor(r.FColor));
  // Without a colour background the script gets an empty colour, which sets t_bg_trans, so it
  // clears the canvas instead of filling it.
  ReplaceTag(QStringLiteral("<!--BGCOLOR-->"), r.FBgType == TMediaFieldBg::tbColor ? PageColor(r.FBgColor) : QString());
  ReplaceTag(QStringLiteral("<!--BGIMAGE-->"), PageBackgroundImage(r));
  ReplaceTag(QStringLiteral("<!--FONTNAME-->"), r.FFontName);
  // The family appears twice, in @font-face and in the canvas's CSS, each with its own tag.
  ReplaceTag(QStringLiteral("<!--FONTNAME2-->"), r.FFontName);
  ReplaceTag(QStringLiteral("<!--FONTFILE-->"), r.FFontFile);
  ReplaceTag(QStringLiteral("<!--FONT-->"), FontValue());
  // Escaped for a string literal, as the address sits between quotes in req.open.
  ReplaceTag(QStringLiteral("<!--GETPARAM-->"), ScriptString(GetParam()));
  // Escaped once and reused below for the mail-update preview text.
  const QString text = ScriptSafe(r.FTickerText);
  ReplaceTag(QStringLiteral("<!--TICKERTEXT-->"), text);
  ReplaceTag(QStringLiteral("<!--__TICKERTEXT-->"), QStringLiteral("\"\""));
  if (r.FMailUpdate == 1) {
    ReplaceTag(QStringLiteral("<!--TICKERTEXT-->"), QStringLiteral("<?php echo $text;?>"));
    ReplaceTag(QStringLiteral("<!--__TICKERTEXT-->"), QLatin1Char('"') + text + QStringLiteral(" \""));
  } else if (r.FRSSfeed == 1) {
    ReplaceTag(QStringLiteral("<!--__TICKERTEXT-->"),
               QStringLiteral("\"RSS-Feed: ") + ScriptString(r.FRSSurl) + QStringLiteral("   * * *   \""));
  }
  FinishPage(PageRecordJson(r));
}

bool TLMTicker::SaveToFile(const QString& path, QString* error) {
  // Every save rebuilds the page from the record before the base class writes it.
  Build();
  return TPageGenerator::SaveToFile(path, error);
}
