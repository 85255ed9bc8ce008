#pragma once

#include "fields/common/MediaFieldBase.h"

#include <QImage>
#include <QSize>

// The background of a field: its kind, colour and picture, with the rules
// of the background selector for switching kinds and picking pictures.
struct TBackgroundChoice {
  static constexpr int NoColor = 536870911;

  TMediaFieldBg BgType = TMediaFieldBg::tbColor;
  int BgColor = 255;
  int BgOldColor = 255;
  QString BgFile;     // the picture's name in the field folder
  QString BgOriFile;  // the picked picture's name
  QString BgOriPath;  // its folder
  bool BgNewFile = false;
  QString FileId;

  // The colour of a loaded record.
  void SetColor(int color);
  // A colour picked by the user in the colour dialog.
  void PickColor(int color);
  // A kind chosen by the user: colours are kept while the kind is not a colour.
  void ChooseKind(TMediaFieldBg kind);
  // A picture picked by the user; it is copied into the field on saving.
  void PickPicture(const QString& path);
  QString SourcePath() const { return BgOriPath + BgOriFile; }

 private:
  int FTempColor = 255;
};

// The background stored in a record; with `standard` without its picture.
TBackgroundChoice BackgroundOfRecord(const TMediaFieldBase& record, bool standard);
void StoreBackground(const TBackgroundChoice& background, TMediaFieldBase& record);

// The background of a field's thumbnail: transparent (black, the key
// colour of the thumbnail cache), a colour, or the background picture of
// the field folder `mediaFolder` ("text7/") stretched.
QImage ThumbGround(const QSize& size, const TBackgroundChoice* background, const QString& mediaDir,
                   const QString& mediaFolder);
