#pragma once

#include "model/DefListTypes.h"
#include "model/FrameSchedule.h"

#include <QList>
#include <QString>
#include <QStringList>

// The records of the project's JSON list files. Each describes its fields
// once, in the order they are written (see model/JsonMarshal.h).

// The identity every list header carries, handed to the managers when the
// project's identity changes.
struct THeaderObj {
  QString FBuild;
  QString FAuthor;
  QString FFilever;
  QString FProject;
  QString FProjid;
  QString FEmail;
  QString FDate;
  int FUtc = 0;
};

// A header for the lists of the open project: build, file version, author
// and project from the configuration (fixed texts while there is none),
// date and time from the clock.
THeaderObj NewHeader();

// The header block with which every list record begins. A new header takes
// build, file version, author and project from the configuration (fixed
// texts while there is none) and date and time from the clock.
struct TListHeader {
  TListHeader(const char* name, TQVListType listType, const QString& comment = QString());

  QString FName;
  TQVListType FListType;
  QString FProdver = QStringLiteral("2.0");
  QString FBuild;
  QString FFilever;
  QString FAuthor;
  QString FProject;
  QString FComment;
  QString FProjid;
  QString FEmail;
  QString FDate;
  int FUtc = 0;

  // Takes over what a changed project identity gives every list.
  void AssignHeader(const THeaderObj& header);

  template <class Self, class Field>
  static void HeaderFields(Self& s, Field&& f) {
    f("FName", s.FName);
    f("FListType", s.FListType);
    f("FProdver", s.FProdver);
    f("FBuild", s.FBuild);
    f("FFilever", s.FFilever);
    f("FAuthor", s.FAuthor);
    f("FProject", s.FProject);
    f("FComment", s.FComment);
    f("FProjid", s.FProjid);
    f("FEmail", s.FEmail);
    f("FDate", s.FDate);
    f("FUtc", s.FUtc);
  }
};

// One frame: geometry as fractions of the screen, z-order and colour text.
struct TFrameListFrame {
  static constexpr const char* TypeName = "TFrameListFrame";
  QString FName = QStringLiteral("BasicFrame");
  QString FBgcolor = QStringLiteral("0x000080");
  double FLeft = 0;
  double FTop = 0;
  double FWidth = 1;
  double FHeight = 1;
  int FZ_index = 0;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FName", s.FName);
    f("FBgcolor", s.FBgcolor);
    f("FLeft", s.FLeft);
    f("FTop", s.FTop);
    f("FWidth", s.FWidth);
    f("FHeight", s.FHeight);
    f("FZ_index", s.FZ_index);
  }
  bool operator==(const TFrameListFrame&) const = default;
};

// One monitor cell of a video wall.
struct TMultiscreen {
  static constexpr const char* TypeName = "TMultiscreen";
  QString FName = QStringLiteral("11");
  int FLeft = 0;
  int FTop = 0;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FName", s.FName);
    f("FLeft", s.FLeft);
    f("FTop", s.FTop);
  }
  bool operator==(const TMultiscreen&) const = default;
};

struct TFrameListObj : TListHeader {
  static constexpr const char* TypeName = "TFrameListObj";
  TFrameListObj() : TListHeader("FrameList", TQVListType::qvltFrameList) {}

  int FWidth = 1920;
  int FHeight = 1080;
  TRotation FRotation = TRotation::rt00;
  int FMultiHor = 1;
  int FMultiVer = 1;
  int FMultiSync = 0;
  int FMultiInit = 0;
  QList<TFrameListFrame> FFields{TFrameListFrame()};
  QList<TMultiscreen> FMultiscreens;
  QStringList FUsedColors;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    HeaderFields(s, f);
    f("FWidth", s.FWidth);
    f("FHeight", s.FHeight);
    f("FRotation", s.FRotation);
    f("FMultiHor", s.FMultiHor);
    f("FMultiVer", s.FMultiVer);
    f("FMultiSync", s.FMultiSync);
    f("FMultiInit", s.FMultiInit);
    f("FFields", s.FFields);
    f("FMultiscreens", s.FMultiscreens);
    f("FUsedColors", s.FUsedColors);
  }
};

// The single-frame list of the older list format.
struct TFrameListObjLegacy : TListHeader {
  static constexpr const char* TypeName = "TFrameListObjLegacy";
  TFrameListObjLegacy() : TListHeader("FrameList", TQVListType::qvltFrameList) {}

  int FWidth = 1920;
  int FHeight = 1080;
  TRotation FRotation = TRotation::rt00;
  QList<TFrameListFrame> FFields{TFrameListFrame()};

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    HeaderFields(s, f);
    f("FWidth", s.FWidth);
    f("FHeight", s.FHeight);
    f("FRotation", s.FRotation);
    f("FFields", s.FFields);
  }
};

// One medium of a playlist; also the play properties of an exported frame.
struct TPlayListMedium {
  static constexpr const char* TypeName = "TPlayListMedium";
  QString FName;
  QString FUri;
  QString FLocal;
  QString FAppended;
  QString FContext;
  int FMupd = 0;
  int FNocache = 1;
  QString FMimetype = QStringLiteral("kest/PauseObject");
  int FDuration = 0;
  QString FTransparent;
  QString FFade;
  QString FClip;
  int FSubpixelrendering = 1;
  int FVolume = 0;
  int FMute = 1;

  void Assign(const TPlayListMedium& source) { *this = source; }

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FName", s.FName);
    f("FUri", s.FUri);
    f("FLocal", s.FLocal);
    f("FAppended", s.FAppended);
    f("FContext", s.FContext);
    f("FMupd", s.FMupd);
    f("FNocache", s.FNocache);
    f("FMimetype", s.FMimetype);
    f("FDuration", s.FDuration);
    f("FTransparent", s.FTransparent);
    f("FFade", s.FFade);
    f("FClip", s.FClip);
    f("FSubpixelrendering", s.FSubpixelrendering);
    f("FVolume", s.FVolume);
    f("FMute", s.FMute);
  }
  // The files the medium names in local, appended and context.
  QStringList Files() const;
  bool operator==(const TPlayListMedium&) const = default;
};

struct TPlayListObj : TListHeader {
  static constexpr const char* TypeName = "TPlayListObj";
  TPlayListObj()
      : TListHeader("PlayList", TQVListType::qvltPlayList,
                    QStringLiteral("Ablaufplan der in einem Anzeigefeld abzuspielende Mediendateien")) {}

  TQVMediaType FContent = TQVMediaType::qvmtUnknown;
  QList<TPlayListMedium> FMedia;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    HeaderFields(s, f);
    f("FContent", s.FContent);
    f("FMedia", s.FMedia);
  }
};

struct TEventListEvent {
  static constexpr const char* TypeName = "TEventListEvent";
  static constexpr bool LeavesOutEmpty = true;
  int FId = 0;
  QString FStart = QStringLiteral("0000000000000000000");
  QString FAction = QStringLiteral("GetPlaylist");
  QString FParam1;
  QString FParam2;
  // When a frame of the screen shows; none: always.
  std::optional<TFrameSchedule> FSchedule;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FId", s.FId);
    f("FStart", s.FStart);
    f("FAction", s.FAction);
    f("FParam1", s.FParam1);
    f("FParam2", s.FParam2);
    f("FSchedule", s.FSchedule);
  }
  bool operator==(const TEventListEvent&) const = default;
};

struct TEventListObj : TListHeader {
  static constexpr const char* TypeName = "TEventListObj";
  TEventListObj();

  int FUpdate = 300;
  QList<TEventListEvent> FEvents;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    HeaderFields(s, f);
    f("FUpdate", s.FUpdate);
    f("FEvents", s.FEvents);
  }
};

struct TFileListFile {
  static constexpr const char* TypeName = "TFileListFile";
  QString FName;
  TQVMediaStatus FStatus = TQVMediaStatus::qvmsNonexistent;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FName", s.FName);
    f("FStatus", s.FStatus);
  }
  bool operator==(const TFileListFile&) const = default;
};

// The status of the project's files at one publishing destination.
struct TFileListSrv {
  static constexpr const char* TypeName = "TFileListSrv";
  QString FName = QStringLiteral("default");
  QList<TFileListFile> FMedia;
  QList<TFileListFile> FMailup;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FName", s.FName);
    f("FMedia", s.FMedia);
    f("FMailup", s.FMailup);
  }
};

struct TFileListObj : TListHeader {
  static constexpr const char* TypeName = "TFileListObj";
  TFileListObj()
      : TListHeader("FtpFileList", TQVListType::qvltFileList,
                    QStringLiteral("Serverbezogener Status aller hochzuladenen Dateien")) {}

  QString FLastsrv;
  QList<TFileListSrv> FServer{TFileListSrv()};

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    HeaderFields(s, f);
    f("FLastsrv", s.FLastsrv);
    f("FServer", s.FServer);
  }
};

// The properties of one frame exported as a display object. Its fields
// differ from the other lists: no project id, no e-mail, and the screen
// size of the project the frame came from.
struct TExportListObj {
  static constexpr const char* TypeName = "TExportListObj";
  static constexpr bool LeavesOutEmpty = true;
  TExportListObj();

  QString FName = QStringLiteral("ExportList");
  TQVListType FListType = TQVListType::qvltExportList;
  QString FProdver = QStringLiteral("2.0");
  QString FBuild;
  QString FFilever;
  QString FAuthor;
  QString FProject;
  QString FComment = QStringLiteral("Basisdaten eines exportierten Anzeigeobjektes");
  int FMonWidth = 0;
  int FMonHeight = 0;
  QString FDate;
  int FUtc = 0;
  TQVMediaType FContent = TQVMediaType::qvmtUnknown;
  TFrameListFrame FFrameProps;
  TPlayListMedium FPlayProps;
  // The object's schedule on the screen it came from; none: always.
  std::optional<TFrameSchedule> FSchedule;

  template <class Self, class Field>
  static void JsonFields(Self& s, Field&& f) {
    f("FName", s.FName);
    f("FListType", s.FListType);
    f("FProdver", s.FProdver);
    f("FBuild", s.FBuild);
    f("FFilever", s.FFilever);
    f("FAuthor", s.FAuthor);
    f("FProject", s.FProject);
    f("FComment", s.FComment);
    f("FMonWidth", s.FMonWidth);
    f("FMonHeight", s.FMonHeight);
    f("FDate", s.FDate);
    f("FUtc", s.FUtc);
    f("FContent", s.FContent);
    f("FFrameProps", s.FFrameProps);
    f("FPlayProps", s.FPlayProps);
    f("FSchedule", s.FSchedule);
  }
};

// The screen format in working form.
struct TDisplay {
  int Width = 1920;
  int Height = 1080;
  TRotation Rotation = TRotation::rt00;
  double AspectRatio = 1920.0 / 1080.0;
  int MultiHor = 1;
  int MultiVer = 1;
  int MultiSync = 0;
  int MultiInit = 0;
  bool operator==(const TDisplay&) const = default;
};
