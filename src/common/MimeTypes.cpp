/*
 * Maps file names to MIME types through a fixed extension table. The program's own callers fall
 * back to "text/plain", while the web server falls back to the platform's MIME database. Both
 * entry points share tableType, which takes the extension from the last path component,
 * lower-cases it, and scans the table in order. WebContentType answers "json" and "js" before
 * consulting the table, because the table names neither.
 */
#include "common/MimeTypes.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <algorithm>
#include <array>
#include <utility>

namespace {

// Order matters: the first extension that matches decides.
constexpr std::array<std::pair<const char*, const char*>, 79> mimeTable{{
    {".css", "text/css"},         {".htm", "text/html"},         {".html", "text/html"},
    {".htmls", "text/html"},      {".htx", "text/html"},         {".rt", "text/rtf"},
    {".rtf", "text/rtf"},         {".shtml", "text/html"},       {".text", "text/plain"},
    {".txt", "text/plain"},       {".xml", "text/xml"},          {".bm", "image/bmp"},
    {".bmp", "image/bmp"},        {".gif", "image/gif"},         {".jfif", "image/jpeg"},
    {".jpe", "image/jpeg"},       {".jpeg", "image/jpeg"},       {".jpg", "image/jpeg"},
    {".png", "image/png"},        {".au", "audio/basic"},        {".m2a", "audio/mpeg"},
    {".mid", "audio/midi"},       {".midi", "audio/midi"},       {".mp2", "audio/mpeg"},
    {".mp3", "audio/mpeg"},       {".mpa", "audio/mpeg"},        {".mpga", "audio/mpeg"},
    {".oga", "audio/ogg"},        {".ra", "audio/x-pn-realaudio"}, {".ram", "audio/x-pn-realaudio"},
    {".rm", "audio/x-pn-realaudio"}, {".rmi", "audio/midi"},     {".snd", "audio/basic"},
    {".wav", "audio/wav"},        {".wma", "audio/x-ms-wma"},    {".asf", "video/x-ms-asf"},
    {".asx", "video/x-ms-asf"},   {".avi", "video/avi"},         {".divx", "video/divx"},
    {".flc", "video/fli"},        {".fli", "video/fli"},         {".flv", "video/quicktime"},
    {".m1v", "video/mpeg"},       {".m2v", "video/mpeg"},        {".m4v", "video/mp4"},
    {".mkv", "video/x-matroska"}, {".mov", "video/quicktime"},   {".movie", "video/sgi-movie"},
    {".mp4", "video/mp4"},        {".mpe", "video/mpeg"},        {".mpeg", "video/mpeg"},
    {".mpg", "video/mpeg"},       {".mv", "video/sgi-movie"},    {".ogv", "video/ogg"},
    {".qt", "video/quicktime"},   {".webm", "video/webm"},       {".wmv", "video/msvideo"},
    {".xvid", "video/xvid"},      {".doc", "application/msword"}, {".docx", "application/msword"},
    {".ogg", "application/ogg"},  {".ogx", "application/ogg"},   {".pdf", "application/pdf"},
    {".pps", "application/mspowerpoint"}, {".ppsx", "application/mspowerpoint"},
    {".ppt", "application/mspowerpoint"}, {".pptx", "application/mspowerpoint"},
    {".swf", "application/x-shockwave-flash"}, {".xls", "application/msexcel"},
    {".xlsx", "application/msexcel"}, {".~jpg", "kest/BrowserImage"}, {".~swf", "kest/BrowserObject"},
    {".~ppt", "kest/Office"},     {".~mpg", "kest/MplayerObject"}, {".~doc", "kest/DocObject"},
    {".~pdf", "kest/PDFObject"},  {".~mp3", "kest/AudioObject"}, {".~htm", "kest/HTMLObject"},
    {".pause", "kest/PauseObject"},
}};

// The table's type of a file's extension, or null.
const char* tableType(const QString& fileNameOrExtension) {
  // The name starts after the last '/' or '\', so a dot inside a directory name is never taken as
  // the extension. With neither separator, lastIndexOf gives -1 and the start is 0. For
  // "C:\a.b\file", the start is 7 and the dot is at 4, so there is no extension.
  const qsizetype nameStart =
      std::max(fileNameOrExtension.lastIndexOf(QLatin1Char('/')), fileNameOrExtension.lastIndexOf(QLatin1Char('\\'))) + 1;
  const qsizetype dot = fileNameOrExtension.lastIndexOf(QLatin1Char('.'));
  // The extension keeps its dot, so "a.JPG" gives ".jpg", and a bare ".jpg" is its own extension.
  // A name without a dot, or with the dot only in a directory, gives an empty extension that
  // matches nothing.
  const QString extension = dot < nameStart ? QString() : fileNameOrExtension.mid(dot).toLower();
  // Every extension in the table is lower case, so comparing the lower-cased extension makes the
  // lookup ignore case.
  for (const auto& [ext, type] : mimeTable)
    if (extension == QLatin1String(ext)) return type;
  return nullptr;
}

}  // namespace

QString MimeTypeOf(const QString& fileNameOrExtension) {
  const char* type = tableType(fileNameOrExtension);
  // Unknown extensions and names without any extension are both reported as plain text.
  return type ? QString::fromLatin1(type) : QStringLiteral("text/plain");
}

QByteArray WebContentType(const QString& fileName) {
  // The suffix is whatever follows the last dot, compared in lower case, so "data.JSON" gives
  // "json".
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QStringLiteral("json")) return "application/json";
  if (suffix == QStringLiteral("js")) return "text/javascript";
  if (const char* type = tableType(fileName)) return type;
  // Matching by extension alone means the file's contents are never read. An extension the
  // database does not know yields its default type.
  return QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name().toLatin1();
}
