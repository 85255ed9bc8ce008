#pragma once

#include <QHash>

#include "model/DefListObjects.h"

// Keeps the event list: which playlist file plays which frame, the reload
// interval and the project's description; and its older-format copies.
class TEventListMan {
 public:
  TEventListMan(const QString& contentDir, int onlUpdate);

  bool SaveToFile(bool first);
  int OnlUpdate() const { return FOnlUpdate; }
  void SetOnlUpdate(int value);

  // The screen whose wall cells get event lists of their own.
  void AttachScreen(const TDisplay* screen) { FScreen = screen; }

  // Links a new frame of the main screen to the playlist file `APlayList`.
  void AddNewPlayListEvent(const QString& AFrameName, const QString& APlayList);
  QString RemoveEventAndGetPlayListName(const QString& AName);
  void RenameFrameInEvent(const QString& AOld_Name, const QString& ANew_Name);
  QString GetPlayListNameByFrameName(const QString& AName) const;
  // The frame's schedule; none: it shows all the time.
  std::optional<TFrameSchedule> GetFrameSchedule(const QString& AName) const;
  // Gives these frames the schedule, or none, in one save.
  void SetFrameSchedules(const QStringList& frameNames, const std::optional<TFrameSchedule>& schedule);

  void SetProjectComment();
  QString GetProjectComment() const { return FEventList.FComment; }
  // The time of the project's last change, "dd.mm.yyyy  hh:nn".
  QString GetProjectDate() const;
  // Dates the project's last change now; called for every list write that
  // changed a file. The player shows the date as the project's state.
  void StampChange();
  QString GetProjectName() const { return FEventList.FProject; }
  QString GetProjectAuthor() const { return FEventList.FAuthor; }
  // With `keepDate` the project's last change stays (opening is none).
  void UpdateHeader(const THeaderObj& AHeader, bool keepDate = false);

  const TEventListObj& Record() const { return FEventList; }

 private:
  void SafeEventListMultiFiles();
  const TEventListEvent* FindByFrame(const QString& name) const;

  TEventListObj FEventList;
  // The index of the first event of each frame name; empty: to be made.
  mutable QHash<QString, int> FByFrame;
  TEventListObj FEventListLegacy;
  QString FEventListFile;
  QString FEventListLegacyFile;
  QString FContentDir;
  int FOnlUpdate;
  const TDisplay* FScreen = nullptr;
};
