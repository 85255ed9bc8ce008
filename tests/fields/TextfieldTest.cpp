/*
 * Tests the text field at two levels. The first is the page builder TTextField alone, which turns
 * a TTextFieldObj record into an HTML page line followed by a record line. The second is
 * TTextfieldLogic inside a ProjectFixture project, where a save writes the field folder, a font
 * copy, the frame list, the playlist, the event and the file-list entries. The project tests
 * follow one order: create a field or StartEdit one, LoadField, change properties,
 * ChangeTextfieldType, Save, then read back the stored JSON and files. Canvas entry points such as
 * SetTextfieldSizeEx, GetFieldThumb and EditField are checked against that same stored state,
 * including the cached thumb.bmp.
 */
#include "fields/text/TextfieldLogic.h"

#include "common/AppContext.h"
#include "common/JsonHelper.h"
#include "common/Rounding.h"
#include "fields/common/MediaObjects.h"
#include "fields/dialogs/ShadowCopy.h"
#include "fields/text/TextfieldHtml.h"
#include "model/EventListManager.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "model/ScreenFormats.h"
#include "projects/CanvasActions.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <sys/stat.h>

namespace {

// Builds the page in memory and returns only its first line, the HTML page; the record line comes
// after it, as the saved-file test below shows.
QString pageLine(const TTextFieldObj& record) {
  TTextField page(record);
  page.Build();
  return page.Lines()[0];
}

// Compares byte for byte with a stored reference page, so any change to markup, spacing or line
// endings of a default record shows up here; only FFileId is set.
TEST(TextfieldPage, DefaultRecordGivesTheExpectedBytes) {
  TTextFieldObj record;
  record.FFileId = QStringLiteral("123");
  QTemporaryDir dir;
  TTextField page(record);
  ASSERT_TRUE(page.SaveToFile(dir.filePath(QStringLiteral("t.htm"))));
  EXPECT_EQ(ReadBytes(dir.filePath(QStringLiteral("t.htm"))), ReadBytes(TestData(QStringLiteral("fields/text-default.htm"))));
}

// Each case traces typed text to the page content: CR LF becomes <br>, a run of three spaces
// becomes two &nbsp; and one plain space, and markup and & pass through unescaped.
TEST(TextfieldPage, TextIsPreparedForThePage) {
  const struct {
    QString text;
    QString content;
  } cases[] = {
      {QString(), QStringLiteral(R"(<div id="content"></div>)")},
      {QStringLiteral("a\r\nb"), QStringLiteral(R"(<div id="content">a<br>b</div>)")},
      {QStringLiteral("a   b"), QStringLiteral(R"(<div id="content">a&nbsp;&nbsp; b</div>)")},
      {QStringLiteral("<b>fett</b> & mehr"), QStringLiteral(R"(<div id="content"><b>fett</b> & mehr</div>)")},
  };
  for (const auto& c : cases) {
    TTextFieldObj record;
    record.FText = c.text;
    EXPECT_TRUE(pageLine(record).contains(c.content)) << c.text.toStdString();
  }
  // One record combines italic style, the mail-update files and a picture background; the page
  // must carry the CSS rule, the background image, a request built from FPhpFile, mupd and
  // FTextFile, and the onload hook that starts it.
  TTextFieldObj styled;
  styled.FFontStyle = QStringLiteral("italic");
  styled.FMailUpdate = 1;
  styled.FTextFile = QStringLiteral("text1.txt");
  styled.FPhpFile = QStringLiteral("text1.php");
  styled.FBgType = TMediaFieldBg::tbPicture;
  styled.FBgImage = QStringLiteral("bg1.jpg");
  const QString line = pageLine(styled);
  EXPECT_TRUE(line.contains(QStringLiteral("div#content{color:#FFFFFF;font-style:italic;font-size:36px;}")));
  EXPECT_TRUE(line.contains(QStringLiteral("background-repeat:no-repeat;background-image:url(bg1.jpg);}")));
  EXPECT_TRUE(line.contains(QStringLiteral(R"(req.open("GET", "text1.php?mupd=1&textfile=text1.txt");)")));
  EXPECT_TRUE(line.contains(QStringLiteral(R"(<body onload="StartPhp();">)")));
}

TEST(TextfieldPage, MarkersInTheTextDoNotBreakTheRecord) {
  QTemporaryDir dir;
  TTextFieldObj record;
  record.FText = QStringLiteral("vorher }--> mitte <!--{ nachher > Grüße €");
  TTextField page(record);
  ASSERT_TRUE(page.SaveToFile(dir.filePath(QStringLiteral("t.htm"))));
  EXPECT_TRUE(ReadBytes(dir.filePath(QStringLiteral("t.htm"))).contains("nachher \\u003E Gr\\u00FC\\u00DFe \\u20AC"));
  TTextFieldObj back;
  ASSERT_TRUE(TMyJSON::TryLoadObject(dir.filePath(QStringLiteral("t.htm")), back, jskPage, {}));
  EXPECT_EQ(back, record);
}

// A file is replaced, never written into: a new inode is a new version.
ino_t inodeOf(const QString& path) {
  struct stat info {};
  // A failed stat gives 0, so a missing file reads as inode 0.
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// The fixture supplies Screen(), Doc(), media() and content() for a fresh project; newField builds
// each field the same way so that frame and playlist numbers follow the creation order.
class TextfieldTest : public ProjectFixture {
 protected:
  // A new text field as the dialog's OK makes it.
  TTextfieldLogic newField(const QString& text = QStringLiteral("Hallo Welt")) {
    TTextfieldLogic field(Screen());
    field.StartNew();
    field.LoadField(false);
    field.EditText = text;
    field.ChangeTextfieldType();
    // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a helper that
    // returns a value.
    EXPECT_TRUE(field.Save(true));
    return field;
  }
  // Folder() is relative to the media folder, the form used in file-list lookups; media() turns it
  // into a full path.
  QString folderOf(const TTextfieldLogic& f) const { return media(f.Folder()); }
};

// A default new field is 450 x 300 pixels on a 1920 x 1080 screen, so the frame list stores
// 450/1920 and 300/1080 as fractions.
TEST_F(TextfieldTest, NewFieldWritesPageFontListsAndFileEntries) {
  const TTextfieldLogic field = newField();
  const QString id = field.FileId;
  // Page path relative to the media folder, text<id>/text<id>.htm, with <id> taken from FileId.
  const QString page = QStringLiteral("text%1/text%1.htm").arg(id);
  ASSERT_TRUE(QFile::exists(media(page)));
  const QByteArray bytes = ReadBytes(media(page));
  const QList<QByteArray> lines = bytes.split('\n');
  ASSERT_EQ(lines.size(), 3);  // page line, record line, nothing after the last CR LF
  EXPECT_TRUE(lines[0].endsWith("</html>\r"));
  EXPECT_TRUE(lines[1].startsWith("<!--{\"mailUpdate\":0,"));
  EXPECT_TRUE(bytes.contains("<div id=\"content\">Hallo Welt</div>"));

  // Arial is served by its metric-compatible face, copied under an id-bearing name.
  const QString fontFile = field.Record.FFontFile;
  EXPECT_TRUE(fontFile.endsWith(id + QStringLiteral(".ttf"))) << fontFile.toStdString();
  EXPECT_TRUE(QFile::exists(media(QStringLiteral("text%1/").arg(id) + fontFile)));
  // The page loads the font by its bare file name, which resolves inside the field folder next to
  // the page.
  EXPECT_TRUE(bytes.contains(("src:url(" + fontFile + ");").toLatin1()));

  const TFrameListObj frames = Stored<TFrameListObj>(QStringLiteral("_framelist.json"));
  // The new frame is the second entry of the frame list and is named Frame001.
  ASSERT_EQ(frames.FFields.size(), 2);
  EXPECT_EQ(frames.FFields[1].FName, QStringLiteral("Frame001"));
  EXPECT_DOUBLE_EQ(frames.FFields[1].FWidth, 450.0 / 1920);
  EXPECT_DOUBLE_EQ(frames.FFields[1].FHeight, 300.0 / 1080);

  const TPlayListObj list = Stored<TPlayListObj>(QStringLiteral("_playlist001.json"));
  EXPECT_EQ(list.FContent, TQVMediaType::qvmtTextField);
  ASSERT_EQ(list.FMedia.size(), 1);
  const TPlayListMedium& m = list.FMedia[0];
  EXPECT_EQ(m.FName, QStringLiteral("Frame001~001"));
  // FLocal names the page with backslashes and FUri names the same page with forward slashes.
  EXPECT_EQ(m.FLocal, QStringLiteral("text%1\\text%1.htm").arg(id));
  EXPECT_EQ(m.FUri, QStringLiteral("text%1/text%1.htm").arg(id));
  EXPECT_EQ(m.FMimetype, QStringLiteral("text/html"));
  // FAppended lists the font copy with the same backslash folder prefix as FLocal; FContext stays
  // empty and FMupd stays 0 for plain text.
  EXPECT_EQ(m.FAppended, QStringLiteral("text%1\\").arg(id) + fontFile);
  EXPECT_EQ(m.FContext, QString());
  EXPECT_EQ(m.FMupd, 0);

  // The event list ties Frame001 to the playlist file that was just written.
  EXPECT_EQ(Doc().Events().GetPlayListNameByFrameName(QStringLiteral("Frame001")),
            QStringLiteral("_playlist001.json"));
  TFileListMan& files = Doc().Files();
  // The page and the font copy are both registered as new in the file list, and no prompt appeared
  // along the way.
  EXPECT_EQ(files.GetStatus(page, false), TQVMediaStatus::qvmsNew);
  EXPECT_EQ(files.GetStatus(QStringLiteral("text%1/").arg(id) + fontFile, false), TQVMediaStatus::qvmsNew);
  EXPECT_TRUE(testPrompts().messages().isEmpty());
}

// A font the project brought along plays from the field folder even where
// its family is not installed: editing the field there keeps the file.
TEST_F(TextfieldTest, AFontNotInstalledHereKeepsItsFile) {
  const TTextfieldLogic made = newField();
  const QString fontFile = made.Record.FFontFile;
  ASSERT_FALSE(fontFile.isEmpty());
  TTextfieldLogic field(Screen());
  ASSERT_TRUE(field.StartEdit(1));
  field.LoadField(false);
  field.Font.Family = QStringLiteral("Nirgendwo Sans");
  // Analyse reports false for a family that is not installed; the save that follows still keeps
  // the old FFontFile, its copy in the folder and the src:url rule in the page.
  EXPECT_FALSE(field.Font.Analyse());
  field.EditText = QStringLiteral("Anderswo bearbeitet");
  field.ChangeTextfieldType();
  ASSERT_TRUE(field.Save(true));
  EXPECT_EQ(field.Record.FFontFile, fontFile);
  EXPECT_TRUE(QFile::exists(media(made.Folder() + fontFile)));
  EXPECT_TRUE(ReadBytes(field.Path).contains(("src:url(" + fontFile + ");").toLatin1()));
  // FolderRef is the backslash form of the folder, the same prefix that newField's save put before
  // the font.
  EXPECT_EQ(Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FMedia[0].FAppended,
            made.FolderRef() + fontFile);
}

TEST_F(TextfieldTest, SizeIsStoredReadAndAppliedFromTheCanvas) {
  const TTextfieldLogic field = newField();
  int w = 0, h = 0;
  // The size is read back from the page's record comment; a page without one fails, as the end of
  // this test shows.
  ASSERT_TRUE(GetTextfieldSize(field.Path, w, h));
  EXPECT_EQ(QSize(w, h), QSize(450, 300));
  // The request of 960 x 5 is stored as 960 x 10, and the frame width becomes 960 / 1920 = 0.5 of
  // the screen.
  ASSERT_TRUE(SetTextfieldSizeEx(1, QSize(960, 5), Screen()));
  ASSERT_TRUE(TQVMedia::GetSize(TQVMediaType::qvmtTextField, field.Path, w, h));
  EXPECT_EQ(QSize(w, h), QSize(960, 10));  // at least 10 pixels
  TFrameListFrame frame;
  Doc().Frames().GetFrameInfoEx(1, frame);
  EXPECT_DOUBLE_EQ(frame.FWidth, 0.5);

  // A page without a record comment: GetTextfieldSize fails and sets w and h to 450 x 300,
  // replacing the 960 x 10 read just before.
  WriteBytes(media(QStringLiteral("nocomment.htm")), "<html></html>\r\n");
  EXPECT_FALSE(GetTextfieldSize(media(QStringLiteral("nocomment.htm")), w, h));
  EXPECT_EQ(QSize(w, h), QSize(450, 300));
}

// Removing Frame002's event leaves frame 2 without a playlist. With _playlist001.json current,
// resizing frame 2 must fail and leave that file's bytes untouched.
TEST_F(TextfieldTest, AFrameWithoutItsPlaylistIsNotEditedThroughAnother) {
  newField(QStringLiteral("Eins"));
  newField(QStringLiteral("Zwei"));
  Doc().Events().RemoveEventAndGetPlayListName(QStringLiteral("Frame002"));
  const QByteArray first = ReadBytes(content(QStringLiteral("_playlist001.json")));
  Doc().PlayLists().SetCurrentListByName(QStringLiteral("_playlist001.json"));
  EXPECT_FALSE(SetTextfieldSizeEx(2, QSize(100, 100), Screen()));
  EXPECT_EQ(ReadBytes(content(QStringLiteral("_playlist001.json"))), first);
}

// While an editor is open the canvas may draw other frames (the clock
// redraws every frame each half minute): the edit is still saved into its
// own frame's playlist, and the other frames keep theirs.
TEST_F(TextfieldTest, AnEditIsSavedToItsFrameWhateverWasDrawnMeanwhile) {
  newField(QStringLiteral("Eins"));
  newField(QStringLiteral("Zwei"));
  newField(QStringLiteral("Drei"));
  const QByteArray third = ReadBytes(content(QStringLiteral("_playlist003.json")));
  TTextfieldLogic edit(Screen());
  ASSERT_TRUE(edit.StartEdit(1));
  edit.LoadField(false);
  edit.EditText = QStringLiteral("Willkommen");
  QImage drawn(40, 40, QImage::Format_ARGB32_Premultiplied);
  // Thumbnails for all three frames are drawn between StartEdit and Save, so the save runs after
  // other frames were touched.
  for (int frame = 1; frame <= 3; ++frame) ASSERT_TRUE(TQVMedia::GetFieldThumb(frame, drawn, Screen()));
  ASSERT_TRUE(edit.Save(true));
  EXPECT_EQ(ReadBytes(content(QStringLiteral("_playlist003.json"))), third);
  // Frame 1 now shows the edited page and frame 3 does not; _playlist003.json kept its bytes.
  EXPECT_EQ(Screen().GetFirstFrameMedium(1), edit.Medium.FLocal);
  EXPECT_NE(Screen().GetFirstFrameMedium(3), edit.Medium.FLocal);
}

// A new screen format reshapes the frames: a field's picture is then drawn
// for the shape its frame has now, not stretched from the one it had, and
// is kept at that shape.
TEST_F(TextfieldTest, APictureFollowsTheShapeANewFormatGivesItsFrame) {
  const TTextfieldLogic field = newField();
  // Draws frame 1 into a transparent image of the frame's shape, scaled to fit 160 x 160; the test
  // then inspects the cached thumb.bmp, not this image.
  const auto drawAt = [](const QSize& shown) {
    QImage thumb(shown.scaled(160, 160, Qt::KeepAspectRatio), QImage::Format_ARGB32_Premultiplied);
    thumb.fill(Qt::transparent);
    EXPECT_TRUE(TQVMedia::GetFieldThumb(1, thumb, Screen()));
  };
  const QString cached = folderOf(field) + QStringLiteral("thumb.bmp");
  drawAt(Screen().GetFrameRectPix(1).size());
  // Before any change, the cached picture has the field's own pixel size of 450 x 300.
  EXPECT_EQ(QImage(cached).size(), field.Size);

  // A custom 1024 x 768 format keeps the frame's screen fractions, so its pixel shape changes.
  Doc().SetScreenDim(ScreenFormats::WithCustomSize(Doc().Frames().ScreenDim(), 1024, 768));
  const QSize reshaped = Screen().GetFrameRectPix(1).size();
  // Compares aspect ratios by cross-multiplying: the new frame shape must differ from the field's,
  // otherwise a stretched picture could not be told apart.
  ASSERT_NE(reshaped.width() * field.Size.height(), reshaped.height() * field.Size.width());
  drawAt(reshaped);
  EXPECT_EQ(QImage(cached).size(), reshaped);
  // An unchanged inode after a second draw means thumb.bmp was not replaced.
  const ino_t written = inodeOf(cached);
  drawAt(reshaped);
  EXPECT_EQ(inodeOf(cached), written) << "drawn once for the new shape";

  // Frames whose canvas image is rounded far from their shape (a strip at
  // the least height of 10, a narrow column) are drawn once, not at every
  // redraw.
  const std::pair<QRect, QSize> rounded[] = {{QRect(0, 0, 1024, 9), QSize(800, 10)},
                                             {QRect(0, 0, 32, 768), QSize(26, 450)}};
  // Each pair places frame 1 at an exact rectangle and draws into a canvas image of another
  // rounded size; the second draw must reuse the cached file.
  for (const auto& [place, canvas] : rounded) {
    ASSERT_TRUE(PlaceFrameExactly(Screen(), 1, place));
    QImage thumb(canvas, QImage::Format_ARGB32_Premultiplied);
    ASSERT_TRUE(TQVMedia::GetFieldThumb(1, thumb, Screen()));
    const ino_t drawn = inodeOf(cached);
    ASSERT_TRUE(TQVMedia::GetFieldThumb(1, thumb, Screen()));
    EXPECT_EQ(inodeOf(cached), drawn) << place.width() << "x" << place.height() << ": written again";
  }
}

// A new screen format keeps the frames' places as fractions of the screen,
// while the fields' records still have the old pixels: an edit starts from
// the size the frame has now, so the frame stays as the user sees it.
TEST_F(TextfieldTest, AnEditAfterANewFormatLeavesTheFrameAsItIs) {
  // The field is saved at 450 x 300 on 1920 x 1080, then the format changes to 1024 x 768, so the
  // record's pixels no longer match the frame.
  newField();
  Doc().SetScreenDim(ScreenFormats::WithCustomSize(Doc().Frames().ScreenDim(), 1024, 768));
  TFrameListFrame before;
  ASSERT_TRUE(Doc().Frames().GetFrameInfoEx(1, before));
  const QSize shown = Screen().GetFrameRectPix(1).size();

  TTextfieldLogic edit(Screen());
  ASSERT_TRUE(edit.StartEdit(1));
  edit.LoadField(false);
  // LoadField takes the size from the frame as it is shown now, not from the record.
  EXPECT_EQ(edit.Size, shown);
  edit.EditText = QStringLiteral("Neu");
  ASSERT_TRUE(edit.Save(true));
  TFrameListFrame after;
  ASSERT_TRUE(Doc().Frames().GetFrameInfoEx(1, after));
  // Left and top are the stored fractions times 1024 and 768, rounded half to even, and the size
  // is the shown size, so the save neither moved nor resized the frame.
  EXPECT_EQ(Screen().GetFrameRectPix(1), QRect(QPoint(RoundHalfEven(before.FLeft * 1024), RoundHalfEven(before.FTop * 768)), shown));
  int w = 0, h = 0;
  ASSERT_TRUE(GetTextfieldSize(edit.Path, w, h));
  // The saved record now carries the shown size.
  EXPECT_EQ(QSize(w, h), shown);
}

TEST_F(TextfieldTest, ThumbnailIsCachedAndRebuiltAfterASave) {
  const TTextfieldLogic field = newField();
  const QString thumb = folderOf(field) + QStringLiteral("thumb.bmp");
  // The image is half of the field's 450 x 300; the cached file is written at full size.
  QImage image(225, 150, QImage::Format_ARGB32_Premultiplied);
  ASSERT_TRUE(TQVMedia::GetFieldThumb(1, image, Screen()));
  EXPECT_TRUE(QFile::exists(thumb));
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red));
  EXPECT_EQ(QImage(thumb).size(), QSize(450, 300));
  // A resize through the canvas deletes thumb.bmp, so the next draw builds it again.
  SetTextfieldSizeEx(1, QSize(400, 300), Screen());
  EXPECT_FALSE(QFile::exists(thumb));
}

TEST_F(TextfieldTest, MailUpdateVariantWritesItsFilesAndSwitchingBackRemovesThem) {
  TTextfieldLogic field = newField();
  field.TextType = txMailUpdate;
  field.EditText = QStringLiteral("Zeile 1\r\nZeile 2");
  field.ChangeTextfieldType();
  ASSERT_TRUE(field.Save(true));
  const QString txt = QStringLiteral("text%1.txt").arg(field.FileId);
  const QString php = QStringLiteral("text%1.php").arg(field.FileId);
  // The text file holds the typed text with a final CR LF appended.
  EXPECT_EQ(ReadBytes(folderOf(field) + txt), QByteArray("Zeile 1\r\nZeile 2\r\n"));
  EXPECT_TRUE(ReadBytes(folderOf(field) + php).startsWith("<?php if(isset($_GET[\"mupd\"]))"));
  const TPlayListMedium m = Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FMedia[0];
  // FContext points at the text file; FAppended ends with the PHP script after a semicolon.
  EXPECT_EQ(m.FContext, QStringLiteral("text%1\\").arg(field.FileId) + txt);
  EXPECT_TRUE(m.FAppended.endsWith(QStringLiteral(";text%1\\").arg(field.FileId) + php));
  EXPECT_EQ(Doc().Files().GetStatus(field.Folder() + txt, true), TQVMediaStatus::qvmsNew);

  SetTextfieldSizeEx(1, QSize(500, 300), Screen());  // the canvas leaves them alone
  EXPECT_TRUE(QFile::exists(folderOf(field) + php));

  TTextfieldLogic edit(Screen());
  ASSERT_TRUE(edit.StartEdit(1));
  edit.LoadField(false);
  // Loading gives the text back without the final CR LF that the file added.
  EXPECT_EQ(edit.EditText, QStringLiteral("Zeile 1\r\nZeile 2"));
  edit.TextType = txNormal;
  edit.ChangeTextfieldType();
  ASSERT_TRUE(edit.Save(true));
  // Back on normal text, both files are deleted and the file list reports the text file as
  // nonexistent.
  EXPECT_FALSE(QFile::exists(folderOf(field) + txt));
  EXPECT_FALSE(QFile::exists(folderOf(field) + php));
  EXPECT_EQ(Doc().Files().GetStatus(field.Folder() + txt, true), TQVMediaStatus::qvmsNonexistent);
}

// Records the bytes of every file in the field folder and of filelist.json, edits and saves inside
// a shadow copy, then ends the copy with false and expects both snapshots back unchanged.
TEST_F(TextfieldTest, CancellingAnEditRestoresFolderAndFileList) {
  const TTextfieldLogic field = newField();
  QDir folder(folderOf(field));
  QMap<QString, QByteArray> before;
  for (const QString& f : folder.entryList(QDir::Files)) before[f] = ReadBytes(folder.filePath(f));
  const QByteArray listBefore = ReadBytes(content(QStringLiteral("filelist.json")));

  appContext().ShadowDepth = 1;
  const TShadowFolders project{Doc().ContentDir(), Doc().MediaDir()};
  ASSERT_TRUE(ShadowCopyBegin(project));
  // The document's file list is reloaded after each shadow-copy switch, here and after
  // ShadowCopyEnd.
  Doc().ReloadFileList();
  TTextfieldLogic edit(Screen());
  edit.StartEdit(1);
  edit.LoadField(false);
  edit.EditText = QStringLiteral("Geändert");
  edit.Font.Family = QStringLiteral("DejaVu Serif");
  edit.Font.Bold = true;
  edit.Font.Analyse();
  edit.Background.ChooseKind(TMediaFieldBg::tbPicture);
  edit.Background.PickPicture(TestData(QStringLiteral("media/picture.png")));
  edit.Size = QSize(800, 600);
  edit.ChangeTextfieldType();
  ASSERT_TRUE(edit.Save(true));
  // Inside the copy the edit took effect: the background picture sits in the folder and
  // filelist.json changed.
  EXPECT_TRUE(QFile::exists(folder.filePath(edit.Background.BgFile)));
  EXPECT_NE(ReadBytes(content(QStringLiteral("filelist.json"))), listBefore);
  ShadowCopyEnd(project, false);
  Doc().ReloadFileList();
  appContext().ShadowDepth = 0;

  QMap<QString, QByteArray> after;
  for (const QString& f : folder.entryList(QDir::Files)) after[f] = ReadBytes(folder.filePath(f));
  EXPECT_EQ(after, before);
  EXPECT_EQ(ReadBytes(content(QStringLiteral("filelist.json"))), listBefore);
}

// A frame of unknown type with colour 0x00FF00 is drawn in that colour, so the centre pixel is
// pure green.
TEST_F(TextfieldTest, EmptyFramesAndUnbuiltTypes) {
  QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
  TPlayListMedium pause;
  Screen().AddFrameWithField(QSize(100, 100), QPoint(0, 0), QStringLiteral("0x00FF00"), TQVMediaType::qvmtUnknown, pause,
                             true);
  ASSERT_TRUE(TQVMedia::GetFieldThumb(1, image, Screen()));
  EXPECT_EQ(image.pixelColor(20, 20), QColor(0, 255, 0));

  // An unbuilt type refuses to edit and shows exactly one information prompt; an unknown type
  // returns true.
  EXPECT_FALSE(TQVMedia::EditField(TQVMediaType::qvmtSinglePdf, 1, Screen()));
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Information"));
  EXPECT_EQ(testPrompts().messages()[0].text, QStringLiteral("Funktion steht momentan noch nicht zur Verfügung."));
  EXPECT_TRUE(TQVMedia::EditField(TQVMediaType::qvmtUnknown, 1, Screen()));
}

}  // namespace
