#include "model/DefListObjects.h"

#include "common/AppContext.h"
#include "common/TimeStamps.h"
#include "config/ConfigManager.h"

namespace {

struct Identity {
  QString build, filever, author, project;
};

Identity CurrentIdentity() {
  if (const TConfig* c = appContext().Config) return {c->Build(), c->FileVer(), c->Author(), c->LastProject()};
  return {QStringLiteral("0000"), QStringLiteral("1.0.0.0"), QStringLiteral("Kestrum"),
          QStringLiteral("MyQvnProject")};
}

void StampNow(QString& date, int& utc) {
  qint64 seconds = 0;
  NowStamp(date, seconds);
  utc = int(seconds);
}

}  // namespace

TListHeader::TListHeader(const char* name, TQVListType listType, const QString& comment)
    : FName(QString::fromLatin1(name)), FListType(listType), FComment(comment) {
  const Identity id = CurrentIdentity();
  FBuild = id.build;
  FFilever = id.filever;
  FAuthor = id.author;
  FProject = id.project;
  StampNow(FDate, FUtc);
}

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

TExportListObj::TExportListObj() {
  const Identity id = CurrentIdentity();
  FBuild = id.build;
  FFilever = id.filever;
  FAuthor = id.author;
  FProject = id.project;
  StampNow(FDate, FUtc);
}
