#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "common/AppContext.h"
#include "controls/SlideTempo.h"
#include "controls/SlideTransition.h"
#include "editor/MediaObjects.h"
#include "fields/FieldEditors.h"
#include "fields/compo/CompofieldEditor.h"
#include "fields/slideshow/SlideshowEditor.h"
#include "fields/text/TextfieldEditor.h"
#include "model/FrameListManager.h"
#include "model/JsonHelper.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

namespace {

// A slideshow of combination fields, built through its dialog as a person
// does: each slide is a combination field made with its own dialog.
class ObjectSlideshowTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    RegisterFieldEditors();
  }
  static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2)); }
  // "Hinzufügen": a combination field holding a text field, or nothing.
  static void addSlide(TSlideshowForm& form, bool withText) {
    QTimer::singleShot(0, [withText] {
      auto* compo = qobject_cast<TCompofieldForm*>(QApplication::activeModalWidget());
      ASSERT_NE(compo, nullptr);
      EXPECT_EQ(appContext().ShadowDepth, 1);
      if (withText) {
        QTimer::singleShot(0, [] {
          auto* text = qobject_cast<TTextfieldForm*>(QApplication::activeModalWidget());
          ASSERT_NE(text, nullptr);
          click(text->btnOk);
        });
        click(compo->ObjectButtons[1]);
      }
      click(compo->btnOk);
    });
    click(form.btnAdd);
  }
  QStringList folders(const QString& prefix) const {
    return QDir(media()).entryList({prefix + QLatin1Char('*')}, QDir::Dirs);
  }
  TSlideshowObj stored(const QString& folder) const {
    TSlideshowObj record;
    EXPECT_TRUE(TMyJSON::TryLoadObject(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm")), record,
                                       jskPage, QString()));
    return record;
  }
};

TEST_F(ObjectSlideshowTest, ItsSlidesAreCombinationFieldsMadeWithTheirOwnDialog) {
  TObjectSlideshowForm form(oriBasic);
  form.Field().StartNew();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_FALSE(form.SlideTransition->isVisible());
  addSlide(form, true);
  addSlide(form, false);
  ASSERT_EQ(form.lbSlides->count(), 2);
  EXPECT_TRUE(form.lbSlides->item(0)->text().startsWith(QStringLiteral("cmp")));
  EXPECT_TRUE(form.SlideTempo->isVisible());
  EXPECT_FALSE(form.SlideTransition->isVisible()) << "object slides change without a transition";
  EXPECT_EQ(appContext().FrameListMan->Record().FFields.size(), 1) << "nothing on the project's screen yet";
  click(form.btnOk);
  EXPECT_FALSE(form.isVisible());

  const TPlayListObj list = Stored<TPlayListObj>(QStringLiteral("_playlist001.json"));
  EXPECT_EQ(list.FContent, TQVMediaType::qvmtSlideShowEx);
  const QString folder = list.FMedia[0].FLocal.section(QLatin1Char('\\'), 0, 0);
  const TSlideshowObj record = stored(folder);
  ASSERT_EQ(record.FElements.size(), 2);
  EXPECT_EQ(record.FKind, TSlideShowKind::skCompo);
  for (const TSlideshowElement& slide : record.FElements) {
    EXPECT_EQ(slide.FMediumType, TQVMediaType::qvmtCompofield);
    EXPECT_EQ(slide.FSlide, slide.FLocal);
    EXPECT_TRUE(QFileInfo::exists(media(QString(slide.FLocal).replace(QLatin1Char('\\'), QLatin1Char('/')))));
  }
  EXPECT_EQ(record.FElements[0].FName, QStringLiteral("SL001"));
  const QString page =
      QString::fromLatin1(ReadBytes(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm"))));
  EXPECT_TRUE(page.contains(QStringLiteral("playlists[\"SL002\"]")));
  EXPECT_EQ(folders(QStringLiteral("cmp")).size(), 2);
  EXPECT_EQ(folders(QStringLiteral("text")).size(), 1);

  // Removing the slideshow's frame takes its combination fields and their objects along.
  appContext().FrameListMan->RemoveFrame(1, oriBasic);
  EXPECT_TRUE(folders(QStringLiteral("cmp")).isEmpty());
  EXPECT_TRUE(folders(QStringLiteral("text")).isEmpty());
}

TEST_F(ObjectSlideshowTest, CancellingRemovesTheCombinationFieldsMadeInIt) {
  TObjectSlideshowForm form(oriBasic);
  form.Field().StartNew();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  addSlide(form, true);
  addSlide(form, true);
  ASSERT_EQ(folders(QStringLiteral("cmp")).size(), 2);
  ASSERT_EQ(folders(QStringLiteral("text")).size(), 2);
  click(form.btnCancel);
  EXPECT_TRUE(folders(QStringLiteral("cmp")).isEmpty());
  EXPECT_TRUE(folders(QStringLiteral("text")).isEmpty());
  EXPECT_EQ(ContainerEditor(oriSlide), nullptr);
}

}  // namespace
