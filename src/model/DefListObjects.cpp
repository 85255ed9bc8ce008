/*
 * Fills the list records with their starting contents. A new header takes its identity from the
 * configuration, or from fixed texts while there is none, and its date from the clock. A new event
 * list gets two starting events. A playlist medium can give the files it names.
 */
#include "model/DefListObjects.h"

#include "common/AppContext.h"
#include "common/TimeStamps.h"
#include "config/ConfigManager.h"

THeaderObj NewHeader() {
  THeaderObj header;
  if (const TConfig* c = appContext().Config) {
    header.FBuild = c->Build();
    header.FFilever = c->FileVer();
    header.FAuthor = c->Author();
    header.FProject = c->LastProject();
  } else {
    header.FBuild = QStringLiteral("0000");
    header.FFilever = QStringLiteral("1.0.0.0");
    header.FAuthor = QStringLiteral("Kestrum");
    header.FProject = QStringLiteral("MyQvnProject");
  }
  // NowStamp writes both the date text and the seconds; the seconds are stored as an int.
  qint64 seconds = 0;
  NowStamp(header.FDate, seconds);
  header.FUtc = int(seconds);
  return header;
}

TListHeader::TListHeader(const char* name, TQVListType listType, const QString& comment)
    : FName(QString::fromLatin1(name)), FListType(listType), FComment(comment) {
  // Every new list is dated when it is made. FProjid and FEmail stay empty, because NewHeader
  // never sets them.
  AssignHeader(NewHeader());
}

// FName, FListType, FProdver and FComment are not part of the identity and keep their values.
void TListHeader::AssignHeader(const THeaderObj& header) {
  FBuild = header.FBuild;
  FAuthor = header.FAuthor;
  FFilever = header.FFilever;
  FProject = header.FProject;
  FProjid = header.FProjid;
  FEmail = header.FEmail;
  FDate = header.FDate;
  FUtc = header.FUtc;
}

// Event 0 loads framelist.json. Event 1 keeps the default action GetPlaylist and plays
// playlist.json in BasicFrame.
TEventListObj::TEventListObj() : TListHeader("EventList", TQVListType::qvltEventList) {
  TEventListEvent frameset;
  frameset.FId = 0;
  frameset.FAction = QStringLiteral("GetFrameset");
  frameset.FParam1 = QStringLiteral("framelist.json");
  TEventListEvent background;
  background.FId = 1;
  background.FParam1 = QStringLiteral("playlist.json");
  background.FParam2 = QStringLiteral("BasicFrame");
  FEvents = {frameset, background};
}

// The export record has no TListHeader, so it copies the header fields by hand, leaving out
// project id and e-mail.
TExportListObj::TExportListObj() {
  const THeaderObj header = NewHeader();
  FBuild = header.FBuild;
  FFilever = header.FFilever;
  FAuthor = header.FAuthor;
  FProject = header.FProject;
  FDate = header.FDate;
  FUtc = header.FUtc;
}

QStringList TPlayListMedium::Files() const {
  QStringList files;
  // Splits each of the three fields at ';' and drops empty parts. Local "a.html;b.jpg", appended
  // "" and context "c.txt;" give a.html, b.jpg, c.txt, in that order.
  for (const QString& field : {FLocal, FAppended, FContext}) files += field.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  return files;
}
