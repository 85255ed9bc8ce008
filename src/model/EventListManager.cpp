/*
 * Keeps the project's event list in _eventlist.json and an older-format copy in eventlist.json.
 * When the attached screen is split into a wall, each cell also gets its own eventlist_c_r.json.
 * Edits change FEventList, clear the frame-name index FByFrame and save. After construction the
 * older-format list changes only in its header, date and update interval. Any change to the events
 * must clear FByFrame before the next FindByFrame, or lookups return stale positions.
 */
#include "model/EventListManager.h"

#include "common/FileOps.h"
#include "common/SafePaths.h"
#include "common/TimeStamps.h"
#include "model/ListFiles.h"
#include "platform/UserPrompts.h"

TEventListMan::TEventListMan(const QString& contentDir, int onlUpdate)
    : FEventListFile(contentDir + QStringLiteral("_eventlist.json")),
      FEventListLegacyFile(contentDir + QStringLiteral("eventlist.json")),
      FContentDir(contentDir),
      FOnlUpdate(onlUpdate) {
  // If the editor's own file cannot be loaded, the defaults are written to it (first = true writes
  // only that file).
  if (auto record = LoadListFile<TEventListObj>(FEventListFile, QStringLiteral("TEventListMan.Create")))
    FEventList = std::move(*record);
  else
    SaveToFile(true);
  // A missing older-format file starts as a copy of the editor's own file and is then read back.
  if (!QFileInfo::exists(FEventListLegacyFile)) {
    QString target = FEventListLegacyFile;
    ShellCopy(FEventListFile, target);
  }
  if (auto legacy = LoadListFile<TEventListObj>(FEventListLegacyFile, QStringLiteral("TEventListMan.Create")))
    FEventListLegacy = std::move(*legacy);
  // FScreen is still null here, so no cell files are written. They come only with a save after
  // AttachScreen.
  SafeEventListMultiFiles();
}

bool TEventListMan::SaveToFile(bool first) {
  bool ok = SaveListFile(FEventListFile, FEventList);
  if (first) return ok;
  FEventListLegacy.FUpdate = FOnlUpdate;
  // The older-format save runs even when the first save failed; the result is false if either
  // fails.
  ok = SaveListFile(FEventListLegacyFile, FEventListLegacy) && ok;
  SafeEventListMultiFiles();
  return ok;
}

void TEventListMan::SafeEventListMultiFiles() {
  if (!FScreen) return;
  // Old cell files are removed first, so a smaller wall leaves none behind and a 1 by 1 screen
  // keeps none.
  RemoveWallCellLists(FContentDir, QStringLiteral("eventlist"));
  const TDisplay screen = *FScreen;
  if (screen.MultiHor == 1 && screen.MultiVer == 1) return;
  for (int r = 1; r <= screen.MultiVer; ++r) {
    for (int c = 1; c <= screen.MultiHor; ++c) {
      const QString file = PlainNameIn(FContentDir, QStringLiteral("eventlist_%1_%2.json").arg(c).arg(r));
      TEventListObj cell = FEventListLegacy;
      cell.FUpdate = FOnlUpdate;
      // With 2 across and 1 down, the loop writes eventlist_1_1.json and eventlist_2_1.json, and
      // their event 1 names playlist_1_1.json and playlist_2_1.json.
      if (cell.FEvents.size() > 1) cell.FEvents[1].FParam1 = QStringLiteral("playlist_%1_%2.json").arg(c).arg(r);
      SaveListFile(file, cell);
    }
  }
}

void TEventListMan::SetOnlUpdate(int value) {
  // Returns without saving only when both the stored interval and the list's match the new value.
  if (value == FOnlUpdate && value == FEventList.FUpdate) return;
  FOnlUpdate = value;
  FEventList.FUpdate = value;
  SaveToFile(false);
}

void TEventListMan::AddNewPlayListEvent(const QString& AFrameName, const QString& APlayList) {
  TEventListEvent event;
  event.FParam1 = APlayList;
  event.FParam2 = AFrameName;
  FEventList.FEvents.append(event);
  FByFrame.clear();
  // After the append, ids are renumbered to the list positions 0 to n-1. The new event keeps the
  // default action GetPlaylist.
  for (qsizetype i = 0; i < FEventList.FEvents.size(); ++i) FEventList.FEvents[i].FId = int(i);
  SaveToFile(false);
}

// Canvases look every frame's event up at every redraw: the first event of
// each frame name is kept by name until the events change.
const TEventListEvent* TEventListMan::FindByFrame(const QString& name) const {
  const QList<TEventListEvent>& events = FEventList.FEvents;
  // Walking from the end lets earlier events overwrite later ones, so the first event of each name
  // wins. The returned pointer is only good until FEvents changes.
  if (FByFrame.isEmpty() && !events.isEmpty())
    for (qsizetype i = events.size() - 1; i >= 0; --i) FByFrame.insert(events[i].FParam2, int(i));
  const auto found = FByFrame.constFind(name);
  return found == FByFrame.constEnd() ? nullptr : &events[*found];
}

QString TEventListMan::RemoveEventAndGetPlayListName(const QString& AName) {
  const TEventListEvent* event = FindByFrame(AName);
  if (!event) return QString();
  const QString playList = event->FParam1;
  // The event's position comes from its distance to the start of the list.
  FEventList.FEvents.removeAt(event - FEventList.FEvents.constData());
  FByFrame.clear();
  SaveToFile(false);
  return playList;
}

void TEventListMan::RenameFrameInEvent(const QString& AOld_Name, const QString& ANew_Name) {
  const TEventListEvent* event = FindByFrame(AOld_Name);
  if (!event) return;
  FEventList.FEvents[event - FEventList.FEvents.constData()].FParam2 = ANew_Name;
  FByFrame.clear();
  SaveToFile(false);
}

QString TEventListMan::GetPlayListNameByFrameName(const QString& AName) const {
  const TEventListEvent* event = FindByFrame(AName);
  return event ? event->FParam1 : QString();
}

std::optional<TFrameSchedule> TEventListMan::GetFrameSchedule(const QString& AName) const {
  const TEventListEvent* event = FindByFrame(AName);
  return event ? event->FSchedule : std::nullopt;
}

void TEventListMan::SetFrameSchedules(const QStringList& frameNames, const std::optional<TFrameSchedule>& schedule) {
  bool changed = false;
  for (const QString& name : frameNames) {
    const TEventListEvent* event = FindByFrame(name);
    // Frames without an event, or that already have this schedule, are skipped, so an unchanged
    // set writes nothing.
    if (!event || event->FSchedule == schedule) continue;
    FEventList.FEvents[event - FEventList.FEvents.constData()].FSchedule = schedule;
    changed = true;
  }
  if (changed) SaveToFile(false);
}

QString TEventListMan::GetProjectDate() const {
  const QString& d = FEventList.FDate;
  // Takes the day from positions 8-9, the month from 5-6, the year from 0-3 and hh:mm from 11-15
  // of FDate.
  return d.mid(8, 2) + QLatin1Char('.') + d.mid(5, 2) + QLatin1Char('.') + d.left(4) + QStringLiteral("  ") +
         d.mid(11, 5);
}

void TEventListMan::SetProjectComment() {
  const auto text = prompts().inputMemo(QStringLiteral("Projektbeschreibung"),
                                        QStringLiteral("Geben Sie eine kurze Beschreibung Ihres Projektes an:"),
                                        FEventList.FComment, true);
  // A cancelled prompt keeps the old comment, but the list is still saved.
  if (text) FEventList.FComment = *text;
  SaveToFile(false);
}

void TEventListMan::UpdateHeader(const THeaderObj& AHeader, bool keepDate) {
  THeaderObj header = AHeader;
  if (keepDate) {
    header.FDate = FEventList.FDate;
    header.FUtc = FEventList.FUtc;
  }
  // Nothing is written here; the new header reaches the files with the next save.
  FEventList.AssignHeader(header);
  FEventListLegacy.AssignHeader(header);
}

void TEventListMan::StampChange() {
  QString date;
  qint64 seconds = 0;
  NowStamp(date, seconds);
  // Several writes of one second date the change once; the event list's own
  // write below then finds the date in place.
  if (date == FEventList.FDate) return;
  // Both records get the date, so the older-format copy shows the same last change.
  for (TEventListObj* list : {&FEventList, &FEventListLegacy}) {
    list->FDate = date;
    list->FUtc = int(seconds);
  }
  SaveToFile(false);
}
