/*
 * Keeps the frame layout of a project in _framelist.json, and the screen size of one wall cell in
 * the legacy framelist.json. Loading repairs sizes and puts the background frame at index 0. Each
 * later change to the frames renumbers the z-indices to list positions and writes both files
 * through SaveToFile(false). Index 0 is treated as the background: removal and moves accept
 * indices from 1 only. Screen format, used colours and header changes are made in memory and wait
 * for the next save.
 */
#include "model/FrameListManager.h"

#include <cmath>

#include "common/FrameNames.h"
#include "common/Rounding.h"
#include "model/ListFiles.h"

namespace {

// Pixel sizes outside 1..MaxPixels, zero among them, take the fallback.
int pixels(int value, int fallback) { return value >= 1 && value <= TFrameListMan::MaxPixels ? value : fallback; }

// A wall has at most 16 monitors a side, and every cell at least a pixel.
int wallCells(int cells, int screenPixels) {
  // Example: 16 columns on a 10-pixel-wide screen are cut to 10, and 0 or a negative count becomes
  // 1.
  return std::clamp(cells, 1, std::min(TFrameListMan::MaxWallCells, screenPixels));
}

// Fractions of the screen that give pixel values an int holds; frames may
// reach beyond the screen (a ticker wider than it), not without bound.
double fraction(double value) { return std::isfinite(value) ? std::clamp(value, -16.0, 16.0) : 0.0; }

}  // namespace

TFrameListMan::TFrameListMan(const QString& contentDir)
    : FFrameListFile(contentDir + QStringLiteral("_framelist.json")),
      FFrameListLegacyFile(contentDir + QStringLiteral("framelist.json")),
      FContentDir(contentDir) {
  if (auto record = LoadListFile<TFrameListObj>(FFrameListFile, QStringLiteral("TFrameListMan.Create"))) {
    FFrameList = std::move(*record);
    Repair();
  } else {
    // first is true, so only _framelist.json is written and the legacy file is left as it is.
    SaveToFile(true);
  }
  const TFrameListObj& r = FFrameList;
  FScreenDim = {r.FWidth,    r.FHeight,   r.FRotation,  double(r.FWidth) / r.FHeight,
                r.FMultiHor, r.FMultiVer, r.FMultiSync, r.FMultiInit};
  // At most 16 colours are kept, the same bound NewUsedColor holds.
  FUsedColors = r.FUsedColors.mid(0, 16);
  if (auto legacy = LoadListFile<TFrameListObjLegacy>(FFrameListLegacyFile, QStringLiteral("TFrameListMan.Create")))
    FFrameListLegacy = std::move(*legacy);
}

// A frame list from outside may hold sizes that divide by zero or lack the
// background frame; both would break every later operation.
void TFrameListMan::Repair() {
  TFrameListObj& r = FFrameList;
  r.FWidth = pixels(r.FWidth, 1920);
  r.FHeight = pixels(r.FHeight, 1080);
  r.FMultiHor = wallCells(r.FMultiHor, r.FWidth);
  r.FMultiVer = wallCells(r.FMultiVer, r.FHeight);
  for (TFrameListFrame& f : r.FFields)
    for (double* value : {&f.FLeft, &f.FTop, &f.FWidth, &f.FHeight}) *value = fraction(*value);
  // A BasicFrame found elsewhere is moved to the front; when there is none, a default-constructed
  // frame is put there.
  if (r.FFields.isEmpty() || r.FFields[0].FName != QStringLiteral("BasicFrame")) {
    const auto at = std::find_if(r.FFields.begin(), r.FFields.end(),
                                 [](const TFrameListFrame& f) { return f.FName == QStringLiteral("BasicFrame"); });
    TFrameListFrame background;
    if (at != r.FFields.end()) {
      background = *at;
      r.FFields.erase(at);
    }
    r.FFields.prepend(background);
  }
  Renumber();
}

void TFrameListMan::Renumber() {
  // The z-index always equals the list position, so the stacking order is the order of FFields and
  // the background stays at 0.
  for (qsizetype i = 0; i < FFrameList.FFields.size(); ++i) FFrameList.FFields[i].FZ_index = int(i);
}

bool TFrameListMan::SaveToFile(bool first) {
  bool ok = SaveListFile(FFrameListFile, FFrameList);
  if (first) return ok;
  // The legacy file gets the size of one wall cell: 3840 x 2160 on 2 x 2 cells gives 1920 x 1080.
  FFrameListLegacy.FWidth = FScreenDim.Width / FScreenDim.MultiHor;
  FFrameListLegacy.FHeight = FScreenDim.Height / FScreenDim.MultiVer;
  FFrameListLegacy.FRotation = FScreenDim.Rotation;
  // True only when both files were written.
  return SaveListFile(FFrameListLegacyFile, FFrameListLegacy) && ok;
}

void TFrameListMan::SetScreenDim(TDisplay ADisplay) {
  // Invalid sizes keep the current ones, and cell counts are checked against the new sizes.
  ADisplay.Width = pixels(ADisplay.Width, FScreenDim.Width);
  ADisplay.Height = pixels(ADisplay.Height, FScreenDim.Height);
  ADisplay.MultiHor = wallCells(ADisplay.MultiHor, ADisplay.Width);
  ADisplay.MultiVer = wallCells(ADisplay.MultiVer, ADisplay.Height);
  ADisplay.AspectRatio = double(ADisplay.Width) / ADisplay.Height;
  const int cellWidth = ADisplay.Width / ADisplay.MultiHor;
  const int cellHeight = ADisplay.Height / ADisplay.MultiVer;
  FScreenDim = ADisplay;
  // Only memory changes here; the format reaches the files with the next save.
  TFrameListObj& r = FFrameList;
  r.FWidth = ADisplay.Width;
  r.FHeight = ADisplay.Height;
  r.FRotation = ADisplay.Rotation;
  r.FMultiHor = ADisplay.MultiHor;
  r.FMultiVer = ADisplay.MultiVer;
  r.FMultiSync = ADisplay.MultiSync;
  r.FMultiInit = ADisplay.MultiInit;
  r.FMultiscreens.clear();
  // A single 1 x 1 screen gets no wall entries. Otherwise each cell gets a name of column digits
  // then row digits, and its pixel offset: on 3840 x 2160 with 2 x 2 cells, "21" lies at (1920, 0)
  // and "22" at (1920, 1080).
  if (ADisplay.MultiHor + ADisplay.MultiVer > 2)
    for (int row = 1; row <= ADisplay.MultiVer; ++row)
      for (int col = 1; col <= ADisplay.MultiHor; ++col)
        r.FMultiscreens.append(
            {QString::number(col) + QString::number(row), (col - 1) * cellWidth, (row - 1) * cellHeight});
}

bool TFrameListMan::GetFrameInfoEx(int AFrameIdx, TFrameListFrame& AFrame) const {
  if (!Exists(AFrameIdx)) return false;
  AFrame = FFrameList.FFields[AFrameIdx];
  return true;
}

bool TFrameListMan::SetFrameInfoEx(int AFrameIdx, const TFrameListFrame& AFrame) {
  if (Exists(AFrameIdx)) {
    FFrameList.FFields[AFrameIdx] = AFrame;
    SaveToFile(false);
  }
  return true;
}

bool TFrameListMan::SetFramesInfoEx(const QList<QPair<int, TFrameListFrame>>& AFrames) {
  for (const auto& [index, frame] : AFrames)
    if (Exists(index)) FFrameList.FFields[index] = frame;
  // Indices outside the list are skipped, and the file is written once, even when none of them
  // matched.
  SaveToFile(false);
  return true;
}

QString TFrameListMan::NextFrameName() const {
  QStringList names;
  for (const TFrameListFrame& f : FFrameList.FFields) names.append(f.FName);
  // The names of all frames, the background included, are handed over so the new name differs from
  // each of them.
  return NewFrameName(names, oriBasic);
}

void TFrameListMan::StepOffExactCover(TFrameListFrame& AFrame) const {
  ::StepOffExactCover(
      FScreenDim, [this](int index, TFrameListFrame& other) { return GetFrameInfoEx(index, other); }, AFrame, -1);
}

QString TFrameListMan::AddNewFrame(const QSize& ASize, const QPoint& AUrsprung, const QString& AColor,
                                   const QPointF& APlace) {
  TFrameListFrame frame;
  frame.FName = NextFrameName();
  frame.FBgcolor = AColor;
  frame.FLeft = APlace.x();
  frame.FTop = APlace.y();
  // A pixel origin wins over APlace, and both end up as fractions of the screen: x 480 on a
  // 1920-wide screen gives 0.25.
  if (AUrsprung.x() != NoPosition) {
    frame.FLeft = double(AUrsprung.x()) / FScreenDim.Width;
    frame.FTop = double(AUrsprung.y()) / FScreenDim.Height;
  }
  frame.FWidth = double(ASize.width()) / FScreenDim.Width;
  frame.FHeight = double(ASize.height()) / FScreenDim.Height;
  // Nudged before it is appended, so it is compared only with the frames already listed.
  StepOffExactCover(frame);
  FFrameList.FFields.append(frame);
  Renumber();
  SaveToFile(false);
  return frame.FName;
}

QString TFrameListMan::RemoveFrame(int AFrameIdx) {
  // The background at 0 and indices outside the list give an empty name and change nothing.
  if (!IsUserFrame(AFrameIdx)) return QString();
  const QString name = FFrameList.FFields[AFrameIdx].FName;
  FFrameList.FFields.removeAt(AFrameIdx);
  Renumber();
  SaveToFile(false);
  return name;
}

bool TFrameListMan::MoveFrame(int AFrameIdx, int ANewIndex) {
  // Both indices must be user frames, so the background can neither move nor be pushed from index
  // 0.
  if (!IsUserFrame(AFrameIdx) || !IsUserFrame(ANewIndex)) return false;
  FFrameList.FFields.move(AFrameIdx, ANewIndex);
  Renumber();
  SaveToFile(false);
  return true;
}

// Moves the frame one step up the stacking; the topmost frame has no index above it and gives
// false.
bool TFrameListMan::ChangeFrameEx(int AFrameIdx) { return MoveFrame(AFrameIdx, AFrameIdx + 1); }

TFrameListFrame TFrameListMan::CopyOfFrame(int AFrameIdx) const {
  // There is no index check here, so AFrameIdx must be valid.
  const TFrameListFrame& source = FFrameList.FFields[AFrameIdx];
  TFrameListFrame copy = source;
  copy.FName = NextFrameName();
  copy.FLeft = source.FLeft + 0.03;
  copy.FTop = source.FTop + 0.03;
  // Example: a frame at left 0.79 moves to 0.82, which is past 0.8, so both left and top restart
  // at 0.01.
  if (copy.FLeft > 0.8 || copy.FTop > 0.8) copy.FLeft = copy.FTop = 0.01;
  StepOffExactCover(copy);
  return copy;
}

void TFrameListMan::AppendFrame(const TFrameListFrame& AFrame) {
  // The frame is appended as given, without a name check or a nudge.
  FFrameList.FFields.append(AFrame);
  Renumber();
  SaveToFile(false);
}

QString TFrameListMan::GetFrameNameEx(int AFrameIdx) const {
  return Exists(AFrameIdx) ? FFrameList.FFields[AFrameIdx].FName : QString();
}

void TFrameListMan::RenameFrameEx(int AFrameIdx, const QString& AName) {
  if (!Exists(AFrameIdx)) return;
  FFrameList.FFields[AFrameIdx].FName = AName;
  SaveToFile(false);
}

QString TFrameListMan::GetFrameColorEx(int AFrameIdx) const {
  return Exists(AFrameIdx) ? FFrameList.FFields[AFrameIdx].FBgcolor : QString();
}

void TFrameListMan::SetFrameColorEx(int AFrameIdx, const QString& c) {
  if (!Exists(AFrameIdx)) return;
  FFrameList.FFields[AFrameIdx].FBgcolor = c;
  SaveToFile(false);
}

QRect TFrameListMan::GetFrameRectPixEx(int AFrameIdx) const {
  if (!Exists(AFrameIdx)) return QRect();
  const TFrameListFrame& f = FFrameList.FFields[AFrameIdx];
  const int w = FScreenDim.Width, h = FScreenDim.Height;
  // Example: on a 1920-wide screen, left 0.25 and width 0.5 give x 480 and width 960.
  return QRect(RoundHalfEven(w * f.FLeft), RoundHalfEven(h * f.FTop), RoundHalfEven(w * f.FWidth),
               RoundHalfEven(h * f.FHeight));
}

bool TFrameListMan::FrameNameIsUniqueEx(const QString& AFrameName) const {
  return std::none_of(FFrameList.FFields.begin(), FFrameList.FFields.end(),
                      [&](const TFrameListFrame& f) { return f.FName == AFrameName; });
}

void TFrameListMan::NewUsedColor(const QString& AColor) {
  // A colour already listed keeps its place; a new one goes first, and the oldest drops off once
  // 16 are held. Nothing is saved here.
  if (FUsedColors.contains(AColor)) return;
  if (FUsedColors.size() >= 16) FUsedColors.removeLast();
  FUsedColors.prepend(AColor);
  FFrameList.FUsedColors = FUsedColors;
}

QStringList TFrameListMan::GetUsedColor() const {
  QStringList lines;
  for (qsizetype i = 0; i < FUsedColors.size(); ++i) {
    // Drops the first two characters and reverses the order of the three two-character pairs after
    // them, so 112233 becomes 332211. The lines are named ColorA, ColorB and so on, most recent
    // first.
    const QString rgb = FUsedColors[i].mid(2);
    const QString bgr = rgb.mid(4, 2) + rgb.mid(2, 2) + rgb.left(2);
    lines.append(QStringLiteral("Color%1=%2").arg(QChar(char16_t(u'A' + i)), bgr));
  }
  return lines;
}

void TFrameListMan::UpdateHeader(const THeaderObj& AHeader) {
  // Both records take the header, which is written with the next save.
  FFrameList.AssignHeader(AHeader);
  FFrameListLegacy.AssignHeader(AHeader);
}
