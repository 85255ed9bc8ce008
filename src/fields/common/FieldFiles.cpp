#include "fields/common/FieldFiles.h"

#include <QDir>
#include <QFileInfo>

#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/TextFile.h"
#include "common/TimeStamps.h"
#include "model/ContainerLinks.h"
#include "model/FileListManager.h"

QString NewFieldId(const QString& mediaDir, const QString& prefix) {
  static qint64 last = 0;
  qint64 id = std::max(UnixUtc(CurrentDateTime()), last + 1);
  while (QFileInfo::exists(mediaDir + prefix + QString::number(id))) ++id;
  last = id;
  return QString::number(id);
}

void RegisterRewritten(TFileListMan* files, const QString& relativeFile, bool mailUpdate) {
  if (files) files->SetRewritten(relativeFile, mailUpdate);
}

QString MediaFile(const QString& mediaDir, const QString& relativeFile) {
  const QString path = mediaDir.isEmpty() ? QString() : PathInside(mediaDir, relativeFile);
  if (path.isEmpty()) ReportRefusedPath(relativeFile, QStringLiteral("media"));
  return path;
}

bool CopyIntoMedia(const QString& mediaDir, const QString& source, const QString& relativeTarget) {
  QString target = MediaFile(mediaDir, relativeTarget);
  return !target.isEmpty() && ShellCopy(source, target);
}

void RemoveFromMedia(const TProjectFolders& project, const QString& relativeFile, bool mailUpdate) {
  if (relativeFile.isEmpty()) return;
  const QString path = MediaFile(project.MediaDir, relativeFile);
  if (path.isEmpty()) return;
  DeleteFileQuiet(path);
  if (project.Files) project.Files->SetDeleted(relativeFile, mailUpdate);
}

bool WriteTextFile(const QString& path, const QString& text) {
  QString lines = text;
  lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QByteArray bytes;
  for (const QString& line : lines.split(QLatin1Char('\n'))) bytes += ToAnsiPage(line) + "\r\n";
  return WriteFileAtomic(path, bytes);
}

// The script answers the page's request for its current content. It reads
// only the field's own text file and fetches only web addresses, so a
// visitor can neither read other files of the server nor make it fetch
// anything else; every parameter must be a plain string. A feed's
// character references are decoded before its tags are stripped, so no
// escaped markup comes out live. RSS 1.0 (RDF) feeds have items like RSS 2.0;
// anything that is no feed gets no answer (an Atom entry without a summary
// shows its content), and so does a feed that is
// larger than 4 MB, takes longer than 20 seconds to arrive, or declares
// entities (a few bytes of them can expand to gigabytes).
const QStringList& PhpScriptLines() {
  static const QStringList lines{
      QStringLiteral(
          R"(<?php if(isset($_GET["mupd"]))$mupd=$_GET["mupd"];else exit();if(isset($_GET["title"]))$title_only=$_GET["title"];else $title_only="0";if(isset($_GET["count"]))$count=$_GET["count"];else $count="0";)"),
      QStringLiteral(
          R"(foreach($_GET as $v)if(!is_string($v))exit();if(isset($_GET["url"]))$url=$_GET["url"];else $url="";if(isset($_GET["textfile"]))$textfile=$_GET["textfile"];else $textfile="";if($mupd=="0"){if(preg_match("|^https?://|i",$url)!==1)exit();$h=@fopen($url,"r",false,stream_context_create(array("http"=>array("timeout"=>10))));if($h===false)exit();$rss="";$end=time()+20;)"),
      QStringLiteral(
          R"(while(!feof($h)&&strlen($rss)<=4194304&&time()<$end)$rss.=fread($h,65536);$whole=feof($h);fclose($h);if(!$whole||stripos($rss,"<!ENTITY")!==false)exit();)"),
      QStringLiteral(
          R"($tz1 = ": ";$tz2 = "  + + +  ";$tz3 = "  ***  ";if($title_only=="1")$tz1=$tz2;if(preg_match("|<rss.*>|i",$rss)===1||preg_match("|<rdf:RDF|i",$rss)===1){$entry="item";$title="title";$descr="description";}if(preg_match("|<feed.*>|i",$rss)===1){$entry="entry";$title="title";)"),
      QStringLiteral(
          R"($descr="summary";}if(!isset($entry))exit();$items=array();$dom=new DOMDocument;@$dom->loadXML($rss);$items=$dom->getElementsByTagName("title");$rss=$tz3.$items->item(0)->nodeValue.$tz3;$entries=$dom->getElementsByTagName($entry);)"),
      QStringLiteral(
          R"(if(($count=="0")||($count>=$entries->length))$n=$entries->length;else $n=$count;for($i=0;$i<$n;$i++){$rss.=$entries->item($i)->getElementsByTagName($title)->item(0)->nodeValue;if($i<($n-1)||($title_only=="0"))$rss=$rss.$tz1;if($title_only=="0"){)"),
      QStringLiteral(
          R"($d=$entries->item($i)->getElementsByTagName($descr)->item(0);if($d===null&&$entry=="entry")$d=$entries->item($i)->getElementsByTagName("content")->item(0);if($d!==null)$rss.=$d->nodeValue;if($i<($n-1))$rss=$rss.$tz2;}})"),
      QStringLiteral(
          R"(echo strip_tags(preg_replace_callback("|(&#[0-9]+;)|",function($m){return mb_convert_encoding($m[1],"UTF-8","HTML-ENTITIES");},$rss));}else{if(preg_match("|^[a-z]+[0-9]+\.txt\z|",$textfile)!==1)exit();if(preg_match("|^text|i",$textfile)===1))"),
      QStringLiteral(
          R"({$text=implode('<br>',file($textfile));$text=preg_replace("{  }","&nbsp;&nbsp;",$text);}else{$text=implode(' ',file($textfile));}$text=mb_convert_encoding($text,"UTF-8","HTML-ENTITIES");echo $text.' ';}?>)"),
  };
  return lines;
}

bool WritePhpFile(const QString& path) {
  return WriteFileAtomic(path, ToAnsi(PhpScriptLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

void RemoveFieldFolder(const TProjectFolders& project, const QString& folder, bool mailUpdate) {
  const QString path = IsPlainName(folder) ? PathInside(project.MediaDir, folder) : QString();
  if (path.isEmpty() || !QFileInfo(path).isDir()) return;
  for (const QString& name : QDir(path).entryList(QDir::Files))
    RemoveFromMedia(project, folder + QLatin1Char('/') + name, mailUpdate);
  DeleteFolder(path);
}
