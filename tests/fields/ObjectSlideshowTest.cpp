/*
 * Drives the object slideshow dialog through real clicks and checks what it leaves in the
 * project's media folder. Each slide is added by clicking "Hinzufügen", which opens a modal
 * combination-field dialog. addSlide arms a zero-delay timer before that click, so the callback
 * runs inside the modal loop and can find and close the dialog, optionally after opening a nested
 * text-field dialog the same way. The helpers read back the stored combination records and the
 * slideshow's page, and folders counts media subfolders by prefix, so each test can see which
 * fields were created or removed. The tests cover adding, moving, copying, exporting, importing,
 * resizing, duplicating, removing and cancelling.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "common/AppContext.h"
#include "common/JsonHelper.h"
#include "common/SafePaths.h"
#include "common/TextCodes.h"
#include "controls/SizeSelect.h"
#include "controls/SlideTempo.h"
#include "controls/SlideTransition.h"
#include "fields/FieldEditors.h"
#include "fields/common/MediaObjects.h"
#include "fields/compo/CompofieldEditor.h"
#include "fields/slideshow/SlideshowEditor.h"
#include "fields/text/TextfieldEditor.h"
#include "fields/text/TextfieldLogic.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "projects/CanvasActions.h"
#include "projects/DisplayObjectExport.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"
#include "support/WidgetSupport.h"

namespace {

// A slideshow of combination fields, built through its dialog as a person
// does: each slide is a combination field made with its own dialog.
class ObjectSlideshowTest : public ProjectFixture {
 protected:
  // The fixture's own set-up runs first; the field editors are then registered on top of the
  // project it has prepared.
  void SetUp() override {
    ProjectFixture::SetUp();
    RegisterFieldEditors();
  }
  static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2)); }
  // "Hinzufügen": a combination field holding a text field, or nothing.
  static void addSlide(TSlideshowForm& form, bool withText) {
    // The timer fires only when the event loop runs again, which happens inside the modal dialog
    // that the click on btnAdd opens, so the callback finds that dialog as the active modal
    // widget.
    QTimer::singleShot(0, [withText] {
      auto* compo = qobject_cast<TCompofieldForm*>(QApplication::activeModalWidget());
      ASSERT_NE(compo, nullptr);
      EXPECT_EQ(appContext().ShadowDepth, 1);
      if (withText) {
        // A second zero-delay timer, armed before the object button is clicked, closes the
        // text-field dialog that this button opens modally from within the combination dialog.
        QTimer::singleShot(0, [] {
          auto* text = qobject_cast<TTextfieldForm*>(QApplication::activeModalWidget());
          ASSERT_NE(text, nullptr);
          click(text->btnOk);
        });
        click(compo->ObjectButtons[1]);
      }
      // Confirming the combination dialog hands control back to the slideshow dialog, which then
      // lists the new slide.
      click(compo->btnOk);
    });
    // The click returns only after the modal dialog has closed, so the slide already exists when
    // addSlide returns.
    click(form.btnAdd);
  }
  // Right-clicks slide `row` and picks `entry` from the list's menu.
  static void pick(TSlideshowForm& form, int row, const QString& entry) {
    // The menu is opened at the centre of the row's rectangle, in the viewport's coordinates, and
    // the entry is given by its visible German label.
    PickFromMenu(form.lbSlides->viewport(), form.lbSlides->visualItemRect(form.lbSlides->item(row)).center(), entry);
  }
  // The folder of the text field in slide `index`'s combination field.
  QString textFolderOf(TSlideshowForm& form, int index) const {
    TCompoFieldObj record;
    // The slide's FLocal is resolved inside the media folder by PathInside, and the first path
    // part of the page's first element is taken as the text field's folder.
    const QString page = PathInside(Doc().MediaDir(), form.Field().Record.FElements[index].FLocal);
    // Returns an empty string when the page cannot be read as a combination record or when it
    // holds no elements.
    if (!TMyJSON::TryLoadObject(page, record, jskPage, QString::fromLatin1(TCompoFieldObj::TypeName)) ||
        record.FElements.isEmpty())
      return {};
    return FirstPathPart(record.FElements[0].FLocal);
  }
  // The size stored in slide `index`'s combination field.
  QSize compoSize(TSlideshowForm& form, int index) const {
    TCompoFieldObj record;
    // Here the stored backslashes are turned into slashes and the path is joined by media()
    // instead of PathInside.
    const QString page =
        media(QString(form.Field().Record.FElements[index].FLocal).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // An unreadable page gives the invalid default QSize, so any comparison with a real size
    // fails.
    if (!TMyJSON::TryLoadObject(page, record, jskPage, QString::fromLatin1(TCompoFieldObj::TypeName))) return {};
    return QSize(record.FWidth, record.FHeight);
  }
  QStringList folders(const QString& prefix) const {
    // Only directories whose names start with the prefix are counted, and files are ignored; for
    // example, "cmp" matches every combination field's folder.
    return QDir(media()).entryList({prefix + QLatin1Char('*')}, QDir::Dirs);
  }
  TSlideshowObj stored(const QString& folder) const {
    // A slideshow's page lies in its folder under the folder's own name, so folder X gives
    // X/X.htm. A failed load is reported by EXPECT, and the default record is still returned, so
    // later checks fail instead of stopping the test.
    TSlideshowObj record;
    EXPECT_TRUE(TMyJSON::TryLoadObject(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm")), record,
                                       jskPage, QString()));
    return record;
  }
};

TEST_F(ObjectSlideshowTest, ItsSlidesAreCombinationFieldsMadeWithTheirOwnDialog) {
  TObjectSlideshowForm form(Screen());
  form.Field().StartNew();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_FALSE(form.SlideTransition->isVisible());
  addSlide(form, true);
  addSlide(form, false);
  ASSERT_EQ(form.lbSlides->count(), 2);
  // Slide labels begin with "cmp", the same prefix the combination folders carry.
  EXPECT_TRUE(form.lbSlides->item(0)->text().startsWith(QStringLiteral("cmp")));
  EXPECT_TRUE(form.SlideTempo->isVisible());
  EXPECT_FALSE(form.SlideTransition->isVisible()) << "object slides change without a transition";
  // The slideshow is not saved yet, so the frame list holds only the field that was already there.
  EXPECT_EQ(Doc().Frames().Record().FFields.size(), 1) << "nothing on the project's screen yet";
  EXPECT_EQ(compoSize(form, 0), QSize(640, 360)) << "a new slide starts at the slideshow's size";

  // A typed size reaches the slides a second after the last key.
  form.SizeSelect->edWidth->selectAll();
  // Typing 800 over the selected width and tabbing away commits the size. Only the width is
  // asserted; the height is whatever SizeSelect reports.
  QTest::keyClicks(form.SizeSelect->edWidth, QStringLiteral("800"));
  QTest::keyClick(form.SizeSelect->edWidth, Qt::Key_Tab);
  const QSize typed(form.SizeSelect->Breite(), form.SizeSelect->Hoehe());
  ASSERT_EQ(typed.width(), 800);
  // The slides are not resized at once, so the first check still sees 640 x 360. qWaitFor then
  // polls for up to 3000 ms until slide 1 matches.
  EXPECT_EQ(compoSize(form, 1), QSize(640, 360));
  EXPECT_TRUE(QTest::qWaitFor([&] { return compoSize(form, 1) == typed; }, 3000));
  // Once slide 1 has changed, slide 0 matches as well, so the delayed update reaches every slide.
  EXPECT_EQ(compoSize(form, 0), typed);
  click(form.btnOk);
  EXPECT_FALSE(form.isVisible());

  // Saving wrote the first playlist. The slideshow's folder is the first backslash-separated part
  // of the medium's FLocal.
  const TPlayListObj list = Stored<TPlayListObj>(QStringLiteral("_playlist001.json"));
  EXPECT_EQ(list.FContent, TQVMediaType::qvmtSlideShowEx);
  const QString folder = list.FMedia[0].FLocal.section(QLatin1Char('\\'), 0, 0);
  const TSlideshowObj record = stored(folder);
  ASSERT_EQ(record.FElements.size(), 2);
  EXPECT_EQ(record.FKind, TSlideShowKind::skCompo);
  for (const TSlideshowElement& slide : record.FElements) {
    EXPECT_EQ(slide.FMediumType, TQVMediaType::qvmtCompofield);
    // For object slides, FSlide and FLocal name the same combination page. That page exists on
    // disk once its backslashes are turned into slashes.
    EXPECT_EQ(slide.FSlide, slide.FLocal);
    EXPECT_TRUE(QFileInfo::exists(media(QString(slide.FLocal).replace(QLatin1Char('\\'), QLatin1Char('/')))));
  }
  EXPECT_EQ(record.FElements[0].FName, QStringLiteral("SL001"));
  const QString page =
      QString::fromLatin1(ReadBytes(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm"))));
  // Slides are named SL001, SL002 and so on, and the page carries a playlists entry for each; here
  // the second one is checked.
  EXPECT_TRUE(page.contains(QStringLiteral("playlists[\"SL002\"]")));
  // Two slides give two combination folders, but only the first slide received a text field, so
  // there is one text folder.
  EXPECT_EQ(folders(QStringLiteral("cmp")).size(), 2);
  EXPECT_EQ(folders(QStringLiteral("text")).size(), 1);

  // A copy of the slideshow names its own combination fields, in its page
  // and in its medium.
  Screen().DuplicateFrame(1);
  const QString original = Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FMedia[0].FContext;
  const QStringList copied = Stored<TPlayListObj>(QStringLiteral("_playlist002.json")).FMedia[0].FContext.split(';');
  EXPECT_EQ(copied.size(), 2);
  for (const QString& page : copied) {
    // No copied page name may occur in the original's list, and each copied page must exist, so
    // the copy's slides are files of its own.
    EXPECT_FALSE(original.contains(page)) << page.toStdString();
    EXPECT_TRUE(QFileInfo::exists(PathInside(Doc().MediaDir(), page))) << page.toStdString();
  }
  // The copy of the text-bearing slide brings its own text folder, which gives two.
  EXPECT_EQ(folders(QStringLiteral("text")).size(), 2);

  // Removing the slideshows' frames takes their combination fields and their objects along.
  Screen().RemoveFrame(1);
  Screen().RemoveFrame(1);
  EXPECT_TRUE(folders(QStringLiteral("cmp")).isEmpty());
  EXPECT_TRUE(folders(QStringLiteral("text")).isEmpty());
}

// The list's menu copies a slide with its objects, exports it and imports
// it again; an archive of any other object is refused without a trace.
// The list's menu moves a slide up or down, where it can go.
TEST_F(ObjectSlideshowTest, TheListMenuMovesSlidesUpAndDown) {
  TObjectSlideshowForm form(Screen());
  form.Field().StartNew();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  addSlide(form, true);
  addSlide(form, false);
  ASSERT_EQ(form.lbSlides->count(), 2);
  const QString first = form.lbSlides->item(0)->text(), second = form.lbSlides->item(1)->text();
  // "nach unten" on row 0 swaps the two labels, and "nach oben" on row 1 swaps them back.
  pick(form, 0, QStringLiteral("nach unten"));
  EXPECT_EQ(form.lbSlides->item(0)->text(), second);
  EXPECT_EQ(form.lbSlides->item(1)->text(), first);
  pick(form, 1, QStringLiteral("nach oben"));
  EXPECT_EQ(form.lbSlides->item(0)->text(), first);
  click(form.btnCancel);
}

// A resize on the canvas resizes the slides too; the slideshow's picture
// still shows its first slide afterwards.
TEST_F(ObjectSlideshowTest, ThePictureShowsTheFirstSlideAfterAResize) {
  {
    TObjectSlideshowForm form(Screen());
    form.Field().StartNew();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    addSlide(form, true);
    click(form.btnOk);
  }
  // The share of the picture that the slide's red text field covers.
  const auto slideShare = [] {
    // The field's thumbnail is drawn at 320 x 180 onto a transparent image, and the pixels exactly
    // equal to opaque red are counted. For example, 30000 of 57600 pixels give about 0.52.
    QImage thumb(320, 180, QImage::Format_ARGB32_Premultiplied);
    thumb.fill(Qt::transparent);
    EXPECT_TRUE(TQVMedia::GetFieldThumb(1, thumb, Screen()));
    int red = 0;
    for (int y = 0; y < thumb.height(); ++y)
      for (int x = 0; x < thumb.width(); ++x) red += thumb.pixel(x, y) == qRgb(255, 0, 0);
    return double(red) / (thumb.width() * thumb.height());
  };
  // More than half red means the slide's text field fills most of the picture before the resize.
  ASSERT_GT(slideShare(), 0.5);
  TFrameListFrame frame;
  ASSERT_TRUE(Doc().Frames().GetFrameInfoEx(1, frame));
  // ResizeFrameField takes the frame info read just before. 800 x 450 keeps the 16:9 shape of the
  // slideshow's 640 x 360.
  ASSERT_TRUE(ResizeFrameField(Screen(), 1, frame, QSize(800, 450)));
  EXPECT_GT(slideShare(), 0.5);
}

TEST_F(ObjectSlideshowTest, TheListMenuCopiesExportsAndImportsSlides) {
  // A plain text field is saved and exported first, so that an archive of an object other than a
  // combination field exists for the refused import at the end. answerText queues the path for the
  // next file prompt.
  TTextfieldLogic text(Screen());
  text.StartNew();
  text.LoadField(false);
  ASSERT_TRUE(text.Save(true));
  const QString textArchive = dir.filePath(QStringLiteral("Text.zip"));
  testPrompts().answerText(textArchive);
  ASSERT_TRUE(ExportFrame(Screen(), 1));

  TObjectSlideshowForm form(Screen());
  form.Field().StartNew();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  addSlide(form, true);
  ASSERT_EQ(form.lbSlides->count(), 1);

  // Duplicating the slide shows a message titled like the menu entry. The copy gets a different
  // label and its own text folder.
  pick(form, 0, QStringLiteral("Duplizieren"));
  ASSERT_EQ(form.lbSlides->count(), 2);
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("Duplizieren"));
  EXPECT_NE(form.lbSlides->item(1)->text(), form.lbSlides->item(0)->text());
  EXPECT_NE(textFolderOf(form, 1), textFolderOf(form, 0)) << "the copy has a text field of its own";
  EXPECT_EQ(folders(QStringLiteral("cmp")).size(), 2);
  EXPECT_EQ(folders(QStringLiteral("text")).size(), 3) << "the project's own, the slide's and its copy's";

  const QString archive = dir.filePath(QStringLiteral("Folie.zip"));
  // The copy is exported to Folie.zip and that archive is imported again, with the same path
  // answering both prompts. The import adds one combination folder and one text folder.
  testPrompts().answerText(archive);
  pick(form, 1, QStringLiteral("Exportieren"));
  ASSERT_TRUE(QFileInfo::exists(archive));
  testPrompts().answerText(archive);
  pick(form, 1, QStringLiteral("Importieren"));
  ASSERT_EQ(form.lbSlides->count(), 3);
  EXPECT_EQ(folders(QStringLiteral("cmp")).size(), 3);
  EXPECT_EQ(folders(QStringLiteral("text")).size(), 4);

  // This snapshot of all media folders, without . and .., lets the test prove that the refused
  // import leaves nothing behind.
  const QStringList before = QDir(media()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  testPrompts().answerText(textArchive);
  // Importing the text field's archive is refused with a message, and the slide count stays at 3.
  pick(form, 0, QStringLiteral("Importieren"));
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("Importieren"));
  EXPECT_EQ(testPrompts().messages().last().text,
            QStringLiteral("In einer Objekt-Slideshow können nur Compobox-Objekte importiert werden"));
  EXPECT_EQ(form.lbSlides->count(), 3);
  EXPECT_EQ(QDir(media()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
  click(form.btnOk);
  // The text field made first took _playlist001.json, so the slideshow is stored as
  // _playlist002.json. Its record holds all three slides.
  EXPECT_EQ(
      stored(
          Stored<TPlayListObj>(QStringLiteral("_playlist002.json")).FMedia[0].FLocal.section(QLatin1Char('\\'), 0, 0))
          .FElements.size(),
      3);
}

// The slide list and the slideshow's elements stay in step whatever the
// buttons do; a size typed just before "Übernehmen" still reaches the slides.
TEST_F(ObjectSlideshowTest, SlidesAndTheirFieldsStayInStep) {
  TObjectSlideshowForm form(Screen());
  form.Field().StartNew();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Three slides are added, and only the first one gets a text field.
  for (int i = 0; i < 3; ++i) addSlide(form, i == 0);
  // Checks that the form's Slides and the record's FElements have the same size, and that each
  // slide's File equals the element's FLocal in slash form, index by index.
  const auto inStep = [&form] {
    const TSlideshowLogic& show = form.Field();
    if (show.Slides.size() != show.Record.FElements.size()) return false;
    for (int i = 0; i < show.Slides.size(); ++i)
      if (show.Slides[i].File != SlashPath(show.Record.FElements[i].FLocal)) return false;
    return true;
  };
  const QString first = form.lbSlides->item(0)->text();
  // btnDown acts on the current row, so row 0 is selected first.
  form.lbSlides->setCurrentRow(0);
  click(form.btnDown);
  EXPECT_EQ(form.lbSlides->item(1)->text(), first);
  EXPECT_TRUE(inStep());
  // Removing the current slide leaves two, and the two lists must still agree after each button.
  click(form.btnRemove);
  EXPECT_EQ(form.lbSlides->count(), 2);
  EXPECT_TRUE(inStep());
  click(form.btnStd);
  EXPECT_EQ(form.lbSlides->count(), 2) << "\"Standardwerte\" keeps the slides";
  EXPECT_TRUE(inStep());

  // This time OK follows the typed size at once, without a wait, and both slides still get the new
  // size.
  form.SizeSelect->edWidth->selectAll();
  QTest::keyClicks(form.SizeSelect->edWidth, QStringLiteral("800"));
  QTest::keyClick(form.SizeSelect->edWidth, Qt::Key_Tab);
  const QSize typed(form.SizeSelect->Breite(), form.SizeSelect->Hoehe());
  click(form.btnOk);
  EXPECT_EQ(compoSize(form, 0), typed);
  EXPECT_EQ(compoSize(form, 1), typed);
  // The removed slide's combination folder is gone once the dialog is confirmed, so only two
  // remain.
  EXPECT_EQ(folders(QStringLiteral("cmp")).size(), 2);
}

TEST_F(ObjectSlideshowTest, CancellingRemovesTheCombinationFieldsMadeInIt) {
  TObjectSlideshowForm form(Screen());
  form.Field().StartNew();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Both slides carry a text field, so there are two folders of each kind before Cancel and none
  // after it.
  addSlide(form, true);
  addSlide(form, true);
  ASSERT_EQ(folders(QStringLiteral("cmp")).size(), 2);
  ASSERT_EQ(folders(QStringLiteral("text")).size(), 2);
  click(form.btnCancel);
  EXPECT_TRUE(folders(QStringLiteral("cmp")).isEmpty());
  EXPECT_TRUE(folders(QStringLiteral("text")).isEmpty());
}

}  // namespace
