/*
 * Generates the HTML page that plays a YouTube clip. The template lines hold comment tags, which
 * Build replaces with the record's video id, volume, size, start script and mail request;
 * FinishPage then receives the record as JSON. On load, the page brings in YouTube's iframe API
 * and plays the video looping. For a mail-updated clip, it first requests the current link from
 * the record's PHP file and strips the known address prefixes to get the id. SaveToFile always
 * builds before it writes.
 */
#include "fields/youtube/YouTubeHtml.h"

#include "fields/common/FieldFiles.h"
#include "fields/common/PageEscapes.h"

namespace {

// Wraps an address in double quotes for the JavaScript array of known prefixes.
QString quoted(const char* address) { return QLatin1Char('"') + QString::fromLatin1(address) + QLatin1Char('"'); }

// In the page, a local-preview=1 query skips the request. A failed request reloads the page after
// 20000 ms, and spaces and newlines are removed from the returned link.
QStringList youtubeTemplate() {
  return {
      QStringLiteral(R"RAW(<!DOCTYPE html><html><head><title>QVN-YouTubeField</title><meta charset="iso-8859-1">)RAW"),
      QStringLiteral(R"RAW(<style type="text/css" media="screen">html{height:100%;}body{margin:0;padding:0;height:100%;})RAW"),
      QStringLiteral(R"RAW(iframe{position:absolute;border-style:none;overflow:hidden;)RAW"),
      QStringLiteral(R"RAW(width:<!--WIDTH-->;)RAW"),
      QStringLiteral(R"RAW(height:<!--HEIGHT-->;}</style>)RAW"),
      QStringLiteral(R"RAW(<script>)RAW"),
      QStringLiteral(R"RAW(var preview=(window.location.search=="?local-preview=1");var yt_links=[)RAW") + quoted(YtEmbedPrefix) +
          QLatin1Char(',') + quoted(YtWatchPrefix) + QLatin1Char(',') + quoted(YtShortPrefix) +
          QStringLiteral(R"RAW(];var req=null;var tag;var firstScriptTag;var player;)RAW"),
      QStringLiteral(R"RAW(var yt_id="<!--VIDEOID-->";)RAW"),
      QStringLiteral(R"RAW(function PrepareApi(){tag=document.createElement("script");tag.src=")RAW") +
          QString::fromLatin1(YtApiScript) +
          QStringLiteral(R"RAW(";firstScriptTag=document.getElementsByTagName("script")[0];firstScriptTag.parentNode.insertBefore(tag,firstScriptTag);})RAW"),
      QStringLiteral(R"RAW(function onYouTubeIframeAPIReady(){player=new YT.Player("player",{videoId:yt_id,playerVars:{"autoplay":1,"loop":1,"playlist":yt_id,"controls":0,"rel":0,"showinfo":0,"modestbranding":1},)RAW"),
      QStringLiteral(R"RAW(events:{"onReady":onPlayerReady}});})RAW"),
      QStringLiteral(R"RAW(function onPlayerReady(event){event.target.setVolume(<!--VOLUME-->);})RAW"),
      QStringLiteral(R"RAW(function StartPhp(){if(!preview){if(req==null)req=new XMLHttpRequest();req.open("GET","<!--GETPARAM-->");)RAW"),
      QStringLiteral(R"RAW(req.onreadystatechange=function(){if(req.readyState!=4){return;}if(req.status!=200){setTimeout("location.reload(true)",20000);}else{)RAW"),
      QStringLiteral(R"RAW(yt_id=req.responseText.replace(yt_links[0],"");yt_id=yt_id.replace(yt_links[1],"");yt_id=yt_id.replace(yt_links[2],"");)RAW"),
      QStringLiteral(R"RAW(yt_id=yt_id.replace(/ /g,"");yt_id=yt_id.replace(/\n/g,"");)RAW"),
      QStringLiteral(R"RAW(PrepareApi();}};req.send(null);}else PrepareApi();})RAW"),
      QStringLiteral(R"RAW(</script>)RAW"),
      QStringLiteral(R"RAW(</head><body<!--STARTSCRIPT-->><div id="player"></div></body></html>)RAW"),
  };
}

}  // namespace

TYoutubeField::TYoutubeField(const TYoutubeFieldObj& record) : TPageGenerator(youtubeTemplate()), FYT(record) {}

void TYoutubeField::Build() {
  const bool mail = FYT.FMailUpdate == 1;
  // The id passes through ScriptString because it lands inside double quotes in the script.
  ReplaceTag(QStringLiteral("<!--VIDEOID-->"), ScriptString(FYT.FVideoId));
  // Mute is written as volume 0, since the page only sets a volume on the player. For example,
  // FMute 1 with FVolume 60 gives 0.
  ReplaceTag(QStringLiteral("<!--VOLUME-->"), FYT.FMute == 1 ? QStringLiteral("0") : QString::number(FYT.FVolume));
  // For example, an FHeight of 360 becomes 360px in the iframe style.
  ReplaceTag(QStringLiteral("<!--HEIGHT-->"), QString::number(FYT.FHeight) + QStringLiteral("px"));
  ReplaceTag(QStringLiteral("<!--WIDTH-->"), QString::number(FYT.FWidth) + QStringLiteral("px"));
  // A mail-updated clip starts by requesting its current link; any other clip starts the player at
  // once.
  ReplaceTag(QStringLiteral("<!--STARTSCRIPT-->"),
             mail ? QStringLiteral(" onload=\"StartPhp();\"") : QStringLiteral(" onload=\"PrepareApi();\""));
  // Without mail update the request target stays empty, since the page then calls PrepareApi
  // rather than StartPhp. For example, x.php and yt.txt give x.php?mupd=1&textfile=yt.txt.
  ReplaceTag(QStringLiteral("<!--GETPARAM-->"),
             mail ? ScriptString(FYT.FPhpFile + QStringLiteral("?mupd=1&textfile=") + FYT.FTextFile) : QString());
  FinishPage(PageRecordJson(FYT));
}

bool TYoutubeField::SaveToFile(const QString& path, QString* error) {
  Build();
  return TPageGenerator::SaveToFile(path, error);
}
