#pragma once

#include "common/Origin.h"
#include "controls/BackgroundChoice.h"
#include "controls/FontChoice.h"
#include "fields/text/TextfieldObject.h"
#include "model/DefListObjects.h"

#include <QImage>
#include <QSize>

enum TTextfieldType { txNormal = 0, txMailUpdate = 1 };

// Everything a text field does apart from its dialog: loading the record of
// a frame, saving the page with its files and list entries, resizing and
// drawing the thumbnail. The dialog copies its controls into this state
// and calls Save; thumbnails and resizing run it without a dialog.
class TTextfieldLogic {
 public:
  static constexpr const char* Prefix = "text";

  explicit TTextfieldLogic(TOrigin origin = oriBasic);

  // A new field: a fresh id and the path of its page.
  void StartNew();
  // The field of a frame: edit mode, its medium and its page.
  bool StartEdit(int frameIdx);

  // Fills record and state from the page (edit mode) or from the defaults;
  // with `standard` the text stays and the rest returns to its defaults.
  // False when a stored record could not be read.
  bool LoadField(bool standard);
  void ChangeTextfieldType();

  // The save sequence of the OK button, after the dialog's checks. Mail-
  // update files are written or removed only when `byButton`.
  bool Save(bool byButton);

  QImage DrawThumb(const QSize& frameSize);
  bool ApplySize(const QSize& size);

  QString Folder() const { return FFolder; }  // relative, with '/' (empty: media folder)
  QString FolderRef() const;                  // the same with '\' as the lists store it

  // The dialog's state.
  QString FileId;
  TOrigin Origin;
  QString Path;
  int FrameIdx = -1;
  bool FRetrieve = false;
  bool Visible = false;
  TTextfieldType TextType = txNormal;
  TTextFieldObj Record;
  TPlayListMedium Medium;
  TFontChoice Font;
  TBackgroundChoice Background;
  QSize Size{TTextFieldObj::DefaultWidth, TTextFieldObj::DefaultHeight};
  QString EditText;  // the text as typed, lines separated by CR LF

 private:
  QString PageName() const { return QString::fromLatin1(Prefix) + FileId + QStringLiteral(".htm"); }
  void CopyControlsToRecord();
  void UpdateMediumFiles();
  void SaveFontFile();
  void SaveBackgroundPicture();
  void SaveMailFiles();
  void StoreInLists();

  QString FFolder;
  QString FOldFontFile;
  QString FOldBgImage;
  QString FOldTextFile;
  QString FOldPhpFile;
};

// The entry points that run without a dialog.
bool GetTextfieldThumbEx(int AFrameIdx, QImage& AThumbPic, TOrigin AOrigin);
bool GetTextfieldSize(const QString& AFile, int& AWidth, int& AHeight);
bool SetTextfieldSizeEx(int AFrameIdx, const QSize& ASize, TOrigin AOrigin);
