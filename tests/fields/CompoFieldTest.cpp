#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "canvas/ScreenObject.h"
#include "controls/SizeSelect.h"
#include "common/AppContext.h"
#include "common/JsonHelper.h"
#include "common/Rounding.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "fields/FieldEditors.h"
#include "fields/common/MediaObjects.h"
#include "fields/compo/CompoElements.h"
#include "fields/compo/CompoFieldHtml.h"
#include "fields/compo/CompofieldEditor.h"
#include "fields/compo/CompofieldLogic.h"
#include "fields/qrcode/QrEditor.h"
#include "fields/text/TextfieldEditor.h"
#include "fields/text/TextfieldLogic.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "projects/CanvasActions.h"
#include "projects/DisplayObjectExport.h"
#include "projects/ProjectCheck.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

namespace {

TEST(CompoField, ThePageIsTheTemplateFilledIn) {
  TCompoFieldObj record;
  record.FFileId = QStringLiteral("7");
  TCompoField page(record, QStringLiteral("INNER"));
  page.Build();
  ASSERT_EQ(page.Lines().size(), 2);
  EXPECT_EQ(page.Lines()[0],
            QStringLiteral(
                "<!DOCTYPE html><html><head><title>QVN-CompoField</title><meta http-equiv=\"content-type\" "
                "content=\"text/html; charset=iso-8859-1\"><style type=\"text/css\" media=\"screen\">html{height:100%;}"
                "body{margin:0;padding:0;height:100%;overflow:hidden;}div#container{display:table;height:100%;"
                "width:100%;margin:0;}div#box{display:table-cell;vertical-align:middle;background-size:100% 100%;"
                "background-repeat:no-repeat;background-color:#A0A0A0;}div.content{position: absolute;"
                "background-color:#FF66FF;}.frame{margin:0;background-size:contain;background-position:center;"
                "background-repeat:no-repeat;border-style:none;position:absolute;overflow:hidden;display:table-cell;"
                "vertical-align:middle;text-align:center;}.text_plain{background-color:#ddddee;border-style:none;"
                "overflow:hidden;padding:12px;}.object{position:relative;overflow:hidden;}.embed{position:relative;}"
                "</style><script src=\"../../content/jquery.min.js\"></script><script src=\"../../content/"
                "jquery.schedule.min.js\"></script><script>INNER</script><script src=\"../../content/"
                "basic_frame.min.js\"></script></head><body><div id=\"container\"><div id=\"box\"></div></div></body>"
                "</html>"));
  EXPECT_EQ(page.Lines()[1], QStringLiteral("<!--{\"elements\":[],\"fileId\":\"7\",\"height\":360,\"width\":640,"
                                            "\"bgType\":\"tbColor\",\"bgColor\":10526880,\"bgOldColor\":10526880,"
                                            "\"bgImage\":\"\"}-->"));
}

// A combination field's editor is open: what is done on its surface works
// on its elements, and a text field made inside it lands there.
class CompoFieldTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    elements = std::make_unique<TCompoElements>(record, Doc(), oriCompo);
    elements->FileId = QStringLiteral("42");
  }
  void TearDown() override {
    elements.reset();
    ProjectFixture::TearDown();
  }
  TFrameListMan& frames() { return Doc().Frames(); }

  TCompoFieldObj record;
  std::unique_ptr<TCompoElements> elements;
};

TEST_F(CompoFieldTest, ItsSurfaceIsTheElements) {
  EXPECT_EQ(elements->AddNewFrame(QSize(320, 90), QPoint(64, 36)), QStringLiteral("CF001"));
  EXPECT_EQ(elements->AddNewFrame(QSize(64, 36), QPoint(0, 0)), QStringLiteral("CF002"));
  EXPECT_EQ(elements->GetFrameName(2), QStringLiteral("CF002")) << "the canvas menu's heading";
  ASSERT_EQ(record.FElements.size(), 2);
  EXPECT_DOUBLE_EQ(record.FElements[0].FWidth, 0.5);
  EXPECT_DOUBLE_EQ(record.FElements[0].FTop, 0.1);
  EXPECT_EQ(elements->GetFrameRectPix(1), QRect(QPoint(64, 36), QPoint(384, 126)));
  EXPECT_EQ(elements->GetScreenDim().Width, 640);
  TFrameListFrame background;
  ASSERT_TRUE(elements->GetFrameInfo(0, background));
  EXPECT_EQ(background.FName, QStringLiteral("cmp42"));
  EXPECT_EQ(background.FBgcolor, QStringLiteral("0xA0A0A0"));
  EXPECT_TRUE(elements->MoveFrame(2, 1));
  EXPECT_EQ(record.FElements[0].FName, QStringLiteral("CF002"));
  EXPECT_EQ(frames().Record().FFields.size(), 1) << "the project's own frames stay as they were";

  // The inner lists place each element where it is and play it for its own duration.
  record.FElements[1].FDuration = 7000;
  const QString lists = CompoInnerLists(record, 60);
  EXPECT_TRUE(lists.startsWith(QStringLiteral("var cmp_mode=true;var playlists=new Array();playlists[\"CF002\"]=")));
  EXPECT_TRUE(lists.contains(QStringLiteral("\"duration\":7000")));
  EXPECT_TRUE(lists.contains(QStringLiteral("\"name\":\"CF001\",\"bgcolor\":\"\",\"left\":0.1")));
}

TEST_F(CompoFieldTest, ATextFieldMadeInsideLandsInItsElement) {
  TTextfieldLogic text(*elements);
  text.StartNew();
  text.LoadField(false);
  text.EditText = QStringLiteral("Innen");
  text.Size = QSize(320, 180);
  ASSERT_TRUE(text.Save(true));
  ASSERT_EQ(record.FElements.size(), 1);
  EXPECT_EQ(text.FrameIdx, 1) << "the element's frame, not one of the screen's";
  const TCompoFieldElement& element = record.FElements[0];
  EXPECT_EQ(element.FName, QStringLiteral("CF001"));
  EXPECT_EQ(element.FMediumType, TQVMediaType::qvmtTextField);
  EXPECT_TRUE(element.FLocal.startsWith(QStringLiteral("text")));
  EXPECT_TRUE(QFile::exists(media(element.FLocal.section(QLatin1Char('\\'), 0, 0))));
  EXPECT_DOUBLE_EQ(element.FWidth, 0.5);
  EXPECT_EQ(frames().Record().FFields.size(), 1);

  // Removing it takes its folder along; a hostile entry removes nothing outside.
  const QString folder = element.FLocal.section(QLatin1Char('\\'), 0, 0);
  elements->RemoveFrame(1);
  EXPECT_TRUE(record.FElements.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(media(folder)));
  QDir().mkpath(dir.filePath(QStringLiteral("P/aussen")));
  elements->AddNewFrame(QSize(10, 10), QPoint(0, 0));
  record.FElements[0].FLocal = QStringLiteral("..\\aussen\\x.htm");
  elements->RemoveFrame(1);
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("P/aussen"))));
}

// The canvas actions work on the surface they are given; the project's
// screen beside it stays as it was.
TEST_F(CompoFieldTest, CanvasActionsStayOnTheirSurface) {
  AddField(QStringLiteral("text1"), TQVMediaType::qvmtSound);
  EXPECT_FALSE(NewEmptyFrame(*elements, QPoint(0, 0)).isEmpty());
  ASSERT_EQ(record.FElements.size(), 1);
  EXPECT_EQ(elements->BackgroundSoundFrame(), -1) << "the screen's sound is not the container's";
  EXPECT_EQ(Screen().BackgroundSoundFrame(), 1);
  record.FElements[0].FMediumType = TQVMediaType::qvmtSound;
  EXPECT_EQ(elements->BackgroundSoundFrame(), 1);
  testPrompts().answerButton(mbYes);
  EXPECT_TRUE(DeleteFrameAsked(*elements, 1));
  EXPECT_TRUE(record.FElements.isEmpty());
  EXPECT_EQ(frames().FrameCount(), 2);
}

// A hostile record whose object is the field itself ends the walks through
// nested fields instead of running for ever.
TEST_F(CompoFieldTest, AFieldThatHoldsItselfIsWalkedOnlySoDeep) {
  AddField(QStringLiteral("cmp5"), TQVMediaType::qvmtCompofield);
  TCompoFieldElement element;
  element.FName = QStringLiteral("CF001");
  element.FMediumType = TQVMediaType::qvmtCompofield;
  element.FLocal = QStringLiteral("cmp5\\cmp5.htm");
  element.FMupd = 1;
  TCompoFieldObj self;
  self.FFileId = QStringLiteral("5");
  self.FElements = {element};
  ASSERT_TRUE(TCompoField(self, QString()).SaveToFile(media(QStringLiteral("cmp5/cmp5.htm")), nullptr));
  TContainerField* container = ContainerField(TQVMediaType::qvmtCompofield);
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->MailFiles(Doc().MediaDir(), element.Medium(), true).isEmpty());
  // Resized from the canvas: the objects inside are resized, level by level.
  EXPECT_TRUE(TQVMedia::SetSize(1, TQVMediaType::qvmtCompofield, QSize(320, 180), Screen()));
  QTemporaryDir dest;
  container->ExportAllFrames(Doc().MediaDir(), element.Medium(), dest.path() + QLatin1Char('/'));
  EXPECT_TRUE(QFileInfo::exists(dest.filePath(QStringLiteral("cmp5/cmp5.htm"))));
  // The inner walk leaves the folder that the frame itself shows; removing
  // the frame removes it.
  container->DeleteAllFrames(Doc().Folders(), element.Medium());
  EXPECT_TRUE(QFileInfo::exists(media(QStringLiteral("cmp5"))));
  Doc().PlayLists().RemovePlayList(Doc().PlayLists().CurrentListName());
  EXPECT_FALSE(QFileInfo::exists(media(QStringLiteral("cmp5"))));
}

// The mail-update files of the objects inside: all of them, or the one
// file a mail updates: the text file of a text, ticker or web page, the
// medium itself of any other type.
TEST_F(CompoFieldTest, MailFilesAreTheTextFilesOnlyOfTextTypes) {
  AddField(QStringLiteral("cmp6"), TQVMediaType::qvmtCompofield);
  const auto element = [](const char* name, TQVMediaType type, const char* local) {
    TCompoFieldElement e;
    e.FName = QString::fromLatin1(name);
    e.FMediumType = type;
    e.FLocal = QString::fromLatin1(local);
    e.FContext = QStringLiteral("cmp6\\mail.txt");
    e.FMupd = 1;
    return e;
  };
  TCompoFieldObj record;
  record.FFileId = QStringLiteral("6");
  record.FElements = {element("CF001", TQVMediaType::qvmtTextField, "text1\\text1.htm"),
                      element("CF002", TQVMediaType::qvmtSingleDoc, "sgl2\\bild.png")};
  ASSERT_TRUE(TCompoField(record, QString()).SaveToFile(media(QStringLiteral("cmp6/cmp6.htm")), nullptr));
  TPlayListMedium medium;
  medium.FLocal = QStringLiteral("cmp6\\cmp6.htm");
  TContainerField* container = ContainerField(TQVMediaType::qvmtCompofield);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->MailFiles(Doc().MediaDir(), medium, false),
            (QStringList{QStringLiteral("cmp6\\mail.txt"), QStringLiteral("sgl2\\bild.png")}));
  EXPECT_EQ(container->MailFiles(Doc().MediaDir(), medium, true),
            (QStringList{QStringLiteral("cmp6\\mail.txt"), QStringLiteral("text1\\text1.htm"),
                         QStringLiteral("cmp6\\mail.txt"), QStringLiteral("sgl2\\bild.png")}));
}

// On the canvas the field shows its own background where it has no
// object: the screen through a transparent one, the picture of a picture one.
TEST_F(CompoFieldTest, TheCanvasPictureShowsTheFieldsBackground) {
  QTemporaryDir outside;
  QImage blue(64, 32, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(outside.filePath(QStringLiteral("blue.png"))));
  int frame = 0;
  for (const TMediaFieldBg kind : {TMediaFieldBg::tbTransparent, TMediaFieldBg::tbPicture}) {
    TCompofieldLogic compo(Screen());
    compo.StartNew();
    compo.LoadField(false);
    compo.Background.ChooseKind(kind);
    if (kind == TMediaFieldBg::tbPicture) compo.Background.PickPicture(outside.filePath(QStringLiteral("blue.png")));
    ASSERT_TRUE(compo.Save(true));
    QImage thumb(160, 90, QImage::Format_ARGB32_Premultiplied);
    thumb.fill(Qt::transparent);
    ASSERT_TRUE(TQVMedia::GetFieldThumb(++frame, thumb, Screen()));
    if (kind == TMediaFieldBg::tbTransparent)
      EXPECT_EQ(thumb.pixelColor(80, 45).alpha(), 0);
    else
      EXPECT_EQ(thumb.pixelColor(80, 45), QColor(Qt::blue));
  }
}

// The dialog as a person uses it: an object added with its button and
// its own dialog, the field saved; a cancelled dialog leaves nothing behind.
class CompoDialogTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    RegisterFieldEditors();
  }
  static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2)); }
  // Adds a text field through the dialog's "Textfeld" button; the text
  // field's dialog runs one level deeper than the field's.
  static void addText(TCompofieldForm& form, int depth = 1) {
    QTimer::singleShot(0, [depth] {
      auto* text = qobject_cast<TTextfieldForm*>(QApplication::activeModalWidget());
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(appContext().ShadowDepth, depth);
      click(text->btnOk);
    });
    click(form.ObjectButtons[1]);
  }
};

TEST_F(CompoDialogTest, AnObjectAddedInsideIsSavedWithTheField) {
  TCompofieldForm form(Screen());
  form.Field().StartNew();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.ObjectButtons[1]->text(), QStringLiteral("Textfeld"));
  addText(form);
  ASSERT_EQ(form.Field().Record.FElements.size(), 1);
  EXPECT_EQ(form.Canvas->ScreenFrames().size(), 1);
  EXPECT_EQ(Doc().Frames().Record().FFields.size(), 1) << "not on the project's screen";
  click(form.btnOk);
  EXPECT_FALSE(form.isVisible());
  ASSERT_EQ(Doc().Frames().Record().FFields.size(), 2);
  const QString folder = QStringLiteral("cmp") + form.Field().FileId;
  const QString page =
      QString::fromLatin1(ReadBytes(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm"))));
  EXPECT_TRUE(page.contains(QStringLiteral("var cmp_mode=true;")));
  EXPECT_TRUE(page.contains(QStringLiteral("playlists[\"CF001\"]")));
  EXPECT_EQ(Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FContent, TQVMediaType::qvmtCompofield);
}

// The canvas inside the dialog takes the field's shape while its width and
// height are typed, with the objects at their shares of it.
TEST_F(CompoDialogTest, TheCanvasFollowsTheSizeAsItIsTyped) {
  TCompofieldForm form(Screen());
  form.Field().StartNew();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  addText(form);
  ASSERT_EQ(form.Canvas->ScreenFrames().size(), 1);
  const QSize before = form.Canvas->CanvasSize();
  const double share = double(form.Canvas->ScreenFrames()[0]->width()) / before.width();
  if (form.SizeSelect->Lock()) click(form.SizeSelect->btnLock);  // a new shape
  for (const auto& [edit, digits] : {std::pair{form.SizeSelect->edWidth, "300"}, std::pair{form.SizeSelect->edHeight, "600"}}) {
    click(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QString::fromLatin1(digits));
  }
  const QSize after = form.Canvas->CanvasSize();
  EXPECT_NEAR(double(after.width()) / after.height(), 0.5, 0.02) << "as tall as twice its width";
  EXPECT_NE(after, before);
  EXPECT_NEAR(double(form.Canvas->ScreenFrames()[0]->width()) / after.width(), share, 0.02);
}

// Nested editing end to end: a field holding a text field and a QR code,
// made and edited through the dialogs, then copied, exported and imported.
class CompoNestingTest : public CompoDialogTest {
 protected:
  TFrameListMan& frames() { return Doc().Frames(); }
  // The record of the combination field in frame `index`.
  TCompoFieldObj compoOf(int index) {
    const QString page =
        PathInside(Doc().MediaDir(), Screen().GetFirstFrameMedium(index));
    TCompoFieldObj record;
    EXPECT_TRUE(TMyJSON::TryLoadObject(page, record, jskPage, QString::fromLatin1(TCompoFieldObj::TypeName)));
    return record;
  }
  static QStringList foldersOf(const TCompoFieldObj& record) {
    QStringList folders;
    for (const TCompoFieldElement& element : record.FElements) folders.append(FirstPathPart(element.FLocal));
    return folders;
  }
  QByteArray textPage(const TCompoFieldObj& record) {
    return ReadBytes(media(QString(record.FElements[0].FLocal).replace(QLatin1Char('\\'), QLatin1Char('/'))));
  }
  // Makes the field: a text field and, right of it, a QR code.
  void makeField() {
    TCompofieldForm form(Screen());
    form.Field().StartNew();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    addText(form);
    QTimer::singleShot(0, [] {
      auto* qr = qobject_cast<TQRcodeForm*>(QApplication::activeModalWidget());
      ASSERT_NE(qr, nullptr);
      QTest::keyClicks(qr->memQRText, QStringLiteral("Innen"));
      click(qr->btnQRGenerate);
      click(qr->btnOk);
    });
    click(form.ObjectButtons[3]);
    ASSERT_EQ(form.Field().Record.FElements.size(), 2);
    PlaceFrameExactly(form.Field().Elements, 2, QRect(400, 200, 120, 120));
    click(form.btnOk);
  }
  // Opens the field's dialog, then the text field's at the second depth,
  // which types `text` and ends with `inner`; the field's dialog ends with `outer`.
  void editText(const QString& text, bool inner, bool outer) {
    QTimer::singleShot(0, [=, this] {
      auto* compo = qobject_cast<TCompofieldForm*>(QApplication::activeModalWidget());
      ASSERT_NE(compo, nullptr);
      const QString folder = FirstPathPart(compo->Field().Record.FElements[0].FLocal);
      // Opened with a double click on the frame, which is not selected yet.
      QLabel* frame = compo->Canvas->ScreenFrames()[0];
      QTimer::singleShot(0, [=, this] {
        auto* form = qobject_cast<TTextfieldForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(appContext().ShadowDepth, 2);
        EXPECT_TRUE(QFileInfo(media(folder + QStringLiteral(".001"))).isDir());
        EXPECT_TRUE(QFileInfo(media(folder + QStringLiteral(".002"))).isDir());
        form->memoText->selectAll();
        QTest::keyClicks(form->memoText, text);
        click(inner ? form->btnOk : form->btnCancel);
      });
      QTest::mouseDClick(frame, Qt::LeftButton, {}, frame->rect().center());
      EXPECT_FALSE(QFileInfo::exists(media(folder + QStringLiteral(".002"))));
      click(outer ? compo->btnOk : compo->btnCancel);
    });
    TQVMedia::EditField(TQVMediaType::qvmtCompofield, 1, Screen());
    EXPECT_EQ(appContext().ShadowDepth, 0);
  }
};

TEST_F(CompoNestingTest, CancellingRestoresTheStateAtEachDepth) {
  makeField();
  const TCompoFieldObj made = compoOf(1);
  ASSERT_EQ(made.FElements.size(), 2);
  EXPECT_EQ(made.FElements[1].FMediumType, TQVMediaType::qvmtQrCode);
  const QByteArray original = textPage(made);

  editText(QStringLiteral("verworfen"), false, true);
  EXPECT_EQ(textPage(compoOf(1)), original) << "cancelled inside";
  const QByteArray filesBefore = ReadBytes(content(QStringLiteral("filelist.json")));
  editText(QStringLiteral("geaendert"), true, false);
  EXPECT_EQ(textPage(compoOf(1)), original) << "accepted inside, cancelled outside";
  EXPECT_EQ(compoOf(1), made);
  // The file list the inner save changed is put back, on disk and in memory,
  // so the next save does not bring the inner change back.
  EXPECT_EQ(ReadBytes(content(QStringLiteral("filelist.json"))), filesBefore);
  EXPECT_EQ(TMyJSON::ToJson(Doc().Files().Record()).toUtf8() + "\r\n", filesBefore);
  editText(QStringLiteral("geaendert"), true, true);
  EXPECT_TRUE(textPage(compoOf(1)).contains("geaendert"));
  for (const QString& name : QDir(media()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    EXPECT_FALSE(name.contains(QLatin1Char('.'))) << "shadow copy left: " << name.toStdString();
}

// A field made smaller on the canvas lays its objects out anew for the room
// their frames have in it.
TEST_F(CompoNestingTest, AResizedFieldResizesItsObjects) {
  makeField();
  const TCompoFieldObj made = compoOf(1);
  const QSize field(made.FWidth, made.FHeight);
  ASSERT_TRUE(TQVMedia::SetSize(1, TQVMediaType::qvmtCompofield, field / 2, Screen()));
  TCompofieldLogic compo(Screen());
  ASSERT_TRUE(compo.StartEdit(1));
  compo.LoadField(false);
  EXPECT_EQ(compo.Size, field / 2);
  TTextfieldLogic text(compo.Elements);
  ASSERT_TRUE(text.StartEdit(1));
  text.LoadField(false);
  const TCompoFieldElement& element = made.FElements[0];
  EXPECT_EQ(text.Size, QSize(RoundHalfEven(element.FWidth * field.width() / 2),
                             RoundHalfEven(element.FHeight * field.height() / 2)));
  EXPECT_DOUBLE_EQ(compo.Record.FElements[0].FWidth, element.FWidth) << "the frame keeps its share";
  // The field's picture on the canvas shows the resized text field, not an outline.
  const QString thumb = media(FirstPathPart(element.FLocal) + QStringLiteral("/thumb.bmp"));
  EXPECT_FALSE(QFileInfo::exists(thumb)) << "the resized text field's picture is out of date";
  QImage canvasPicture(160, 90, QImage::Format_ARGB32_Premultiplied);
  ASSERT_TRUE(TQVMedia::GetFieldThumb(1, canvasPicture, Screen()));
  EXPECT_TRUE(QFileInfo::exists(thumb));
}

// The project check looks inside the field: a missing page of an object
// in it is named.
TEST_F(CompoNestingTest, TheCheckFindsAMissingObjectInside) {
  makeField();
  const QString project = QDir::cleanPath(media() + QStringLiteral(".."));
  EXPECT_EQ(CheckProject(project), QStringList());
  const QString local = compoOf(1).FElements[0].FLocal;
  ASSERT_TRUE(QFile::remove(PathInside(Doc().MediaDir(), local)));
  EXPECT_EQ(CheckProject(project),
            QStringList{QStringLiteral("Datei fehlt: media/%1 (_playlist001.json)").arg(SlashPath(local))});
}

// A copy and an imported archive hold inner objects of their own: removing
// the original leaves them whole.
TEST_F(CompoNestingTest, CopiesAndImportsOwnTheirInnerObjects) {
  makeField();
  const QStringList original = foldersOf(compoOf(1));
  Screen().DuplicateFrame(1);
  const QString archive = dir.filePath(QStringLiteral("Kombi.zip"));
  testPrompts().answerText(archive);
  ASSERT_TRUE(ExportFrame(Screen(), 1));
  testPrompts().answerText(archive);
  ASSERT_FALSE(ImportDisplayObject(Screen(), QPoint(0, 0)).isEmpty());
  ASSERT_EQ(frames().FrameCount(), 4);
  const QStringList copied = foldersOf(compoOf(2));
  const QStringList imported = foldersOf(compoOf(3));

  Screen().RemoveFrame(1);
  for (const QString& folder : original) EXPECT_FALSE(QFileInfo::exists(media(folder)));
  for (const QStringList& folders : {copied, imported}) {
    ASSERT_EQ(folders.size(), 2);
    for (const QString& folder : folders) {
      EXPECT_FALSE(original.contains(folder));
      EXPECT_TRUE(QFileInfo(media(folder)).isDir()) << folder.toStdString();
    }
  }
  EXPECT_NE(copied, imported);
  EXPECT_EQ(compoOf(2).FElements[1].FMediumType, TQVMediaType::qvmtQrCode);
  EXPECT_EQ(compoOf(1).FElements[0].FMediumType, TQVMediaType::qvmtTextField);
}

// A combination field inside a combination field: a copy of the outer one
// copies the inner one's objects too, so removing the original leaves the
// copy whole.
TEST_F(CompoNestingTest, ACopyOfANestedFieldOwnsTheInnerFieldsObjects) {
  {
    TCompofieldForm form(Screen());
    form.Field().StartNew();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTimer::singleShot(0, [] {
      auto* inner = qobject_cast<TCompofieldForm*>(QApplication::activeModalWidget());
      ASSERT_NE(inner, nullptr);
      EXPECT_EQ(appContext().ShadowDepth, 1);
      addText(*inner, 2);
      click(inner->btnOk);
    });
    click(form.ObjectButtons[9]);
    ASSERT_EQ(form.Field().Record.FElements.size(), 1);
    click(form.btnOk);
  }
  const QString innerPage = compoOf(1).FElements[0].FLocal;
  Screen().DuplicateFrame(1);
  const QString copiedPage = compoOf(2).FElements[0].FLocal;
  EXPECT_NE(copiedPage, innerPage);
  Screen().RemoveFrame(1);
  const QString page = PathInside(Doc().MediaDir(), copiedPage);
  TCompoFieldObj inner;
  ASSERT_TRUE(TMyJSON::TryLoadObject(page, inner, jskPage, QString::fromLatin1(TCompoFieldObj::TypeName)));
  ASSERT_EQ(inner.FElements.size(), 1);
  EXPECT_TRUE(QFileInfo::exists(PathInside(Doc().MediaDir(), inner.FElements[0].FLocal)));
  EXPECT_EQ(QDir(media()).entryList({QStringLiteral("text*")}, QDir::Dirs).size(), 1);
}

// A page whose record cannot be read: the reader and the dialog say so and
// it starts afresh; cancelling it leaves the page as it was.
TEST_F(CompoNestingTest, AnUnreadablePageIsToldAndKept) {
  makeField();
  const QString page =
      PathInside(Doc().MediaDir(), Screen().GetFirstFrameMedium(1));
  QFile file(page);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<!--{\"elements\":[kaputt-->\r\n");
  file.close();
  const QByteArray broken = ReadBytes(page);
  testPrompts().clear();
  QTimer::singleShot(0, [] {
    auto* compo = qobject_cast<TCompofieldForm*>(QApplication::activeModalWidget());
    ASSERT_NE(compo, nullptr);
    EXPECT_TRUE(compo->Field().Record.FElements.isEmpty());
    click(compo->btnCancel);
  });
  TQVMedia::EditField(TQVMediaType::qvmtCompofield, 1, Screen());
  ASSERT_EQ(testPrompts().messages().size(), 2);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("JSON Parsing Error EX!"));
  EXPECT_EQ(testPrompts().messages()[1].title, QStringLiteral("DEBUG"));
  EXPECT_EQ(testPrompts().messages()[1].text, QStringLiteral("Fehler beim Einlesen eines Compofield-Objektes"));
  EXPECT_EQ(ReadBytes(page), broken);
}

TEST_F(CompoDialogTest, ACancelledDialogRemovesTheObjectsMadeInIt) {
  TCompofieldForm form(Screen());
  form.Field().StartNew();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  addText(form);
  ASSERT_EQ(form.Field().Record.FElements.size(), 1);
  click(form.btnStd);
  ASSERT_EQ(form.Field().Record.FElements.size(), 1) << "\"Standardwerte\" keeps the objects";
  const QString folder = form.Field().Record.FElements[0].FLocal.section(QLatin1Char('\\'), 0, 0);
  ASSERT_TRUE(QFileInfo::exists(media(folder)));
  click(form.btnCancel);
  EXPECT_FALSE(QFileInfo::exists(media(folder)));
  EXPECT_EQ(Doc().Frames().Record().FFields.size(), 1);
}

}  // namespace
