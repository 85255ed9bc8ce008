/*
 * Drives the ticker dialog TTickerForm as a user would, with QTest key and mouse events, while
 * TQVMedia::NewField or EditField holds it open as a modal dialog. Each test first queues a driver
 * with whenOpen and then makes the call that opens the dialog; the driver runs inside the modal
 * loop and ends it with OK or Cancel. Results are checked in the written ticker page, the frame
 * rectangle and the recorded prompts.
 */
#include "fields/ticker/TickerEditor.h"

#include "fields/FieldEditors.h"
#include "fields/common/MediaObjects.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "projects/CanvasActions.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

namespace {

class TickerEditorTest : public ProjectFixture {
 protected:
  // RegisterFieldEditors runs after the fixture's own setup, before any test opens a dialog.
  void SetUp() override {
    ProjectFixture::SetUp();
    RegisterFieldEditors();
  }
  // A zero-delay single shot fires on a later event-loop turn, which is the dialog's modal loop,
  // so it must be queued before the call that opens the dialog. The active modal widget must then
  // be a TTickerForm.
  static void whenOpen(std::function<void(TTickerForm&)> drive) {
    QTimer::singleShot(0, [drive] {
      auto* form = qobject_cast<TTickerForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      drive(*form);
    });
  }
  // Returns the page of the only ticker folder, ticker<x>/ticker<x>.htm; with no folder, or more
  // than one, it returns empty, which lets tests check that nothing was written.
  QByteArray onlyPage() const {
    const QStringList folders = QDir(media()).entryList({QStringLiteral("ticker*")}, QDir::Dirs);
    if (folders.size() != 1) return QByteArray();
    return ReadBytes(media(folders[0] + QLatin1Char('/') + folders[0] + QStringLiteral(".htm")));
  }
  // Chooses an entry of a combo box the way a user does: open it, move, take.
  static void choose(QComboBox* box, int index) {
    // Home comes first, so the number of Down presses equals the index whatever entry was current.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
  }
};

// The slider starts at 62, and moving it to 20 gives t_interval=50. Quotes are escaped and the
// newline becomes a space in t_text. The new frame covers the bottom 60 pixels of the 1920 x 1080
// screen.
TEST_F(TickerEditorTest, NewTickerThroughTheDialog) {
  whenOpen([](TTickerForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Live Ticker"));
    EXPECT_EQ(form.cbTickerType->count(), 2);
    EXPECT_EQ(form.TrackBar->value(), 62);
    form.memoText->setPlainText(QStringLiteral("Heute \"frisch\"\nMorgen auch"));
    form.TrackBar->setValue(20);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
  });
  ASSERT_TRUE(TQVMedia::NewField(TQVMediaType::qvmtTicker, Screen()));
  const QByteArray page = onlyPage();
  EXPECT_TRUE(page.contains(R"(var t_text="Heute \"frisch\" Morgen auch"+" ";)"));
  EXPECT_TRUE(page.contains("t_interval=50;"));
  EXPECT_EQ(Doc().Frames().GetFrameRectPixEx(1), QRect(0, 1020, 1920, 60));
}

TEST_F(TickerEditorTest, FeedNeedsAWebAddress) {
  whenOpen([](TTickerForm& form) {
    choose(form.cbTickerType, 1);
    EXPECT_EQ(form.cbRssPreset->currentIndex(), -1);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    // The address is typed at once, without a preset chosen first.
    ASSERT_TRUE(form.edRssUrl->isEnabled());
    QTest::keyClicks(form.edRssUrl, QStringLiteral("www.example.org/feed"));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(form.imgType, Qt::LeftButton);
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
  });
  EXPECT_FALSE(TQVMedia::NewField(TQVMediaType::qvmtTicker, Screen()));
  ASSERT_EQ(testPrompts().messages().size(), 3);
  for (int i : {0, 1}) {
    EXPECT_EQ(testPrompts().messages()[i].title, QStringLiteral("Unvollständige Angaben!"));
    EXPECT_EQ(testPrompts().messages()[i].text, QStringLiteral("Es wurde keine gültige URL für einen RSS-Feed angegeben!"));
  }
  EXPECT_EQ(testPrompts().messages()[2].title, QStringLiteral("Bitte beachten!"));
  EXPECT_TRUE(onlyPage().isEmpty());
}

TEST_F(TickerEditorTest, PresetFeedIsPreviewedAndSelectedAgain) {
  QTemporaryDir feeds;
  WriteBytes(feeds.filePath(QStringLiteral("f.rss")),
             "<rss><channel><title>Kanal</title><item><title>Eins</title><description>Erste</description></item>"
             "</channel></rss>");
  // A local HTTP server serves the feed file, so the preview fetch really runs.
  const auto server = LoopbackServer::Files(feeds.path());
  const QString address = server->Url(QStringLiteral("f.rss"));
  whenOpen([address](TTickerForm& form) {
    choose(form.cbTickerType, 1);
    QTest::keyClicks(form.edRssUrl, address);
    // Clicks the check box near its left edge; the test then waits up to 10 s for the state label
    // to empty and expects a 1920 x 60 preview.
    QTest::mouseClick(form.cbRssTitle, Qt::LeftButton, {}, QPoint(8, form.cbRssTitle->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&form] { return form.lblFeedState->text().isEmpty(); }, 10000))
        << form.lblFeedState->text().toStdString();
    EXPECT_TRUE(form.lblPreview->pixmap().toImage().size() == QSize(1920, 60));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
  });
  ASSERT_TRUE(TQVMedia::NewField(TQVMediaType::qvmtTicker, Screen()));
  // The page's request carries the title flag and the typed address.
  EXPECT_TRUE(onlyPage().contains("&title=1&url=" + address.toLatin1()));

  // Reopened, the dialog shows the feed type, preset index 0 for an address not among the presets,
  // the address itself and the checked title box.
  whenOpen([address](TTickerForm& form) {
    EXPECT_EQ(form.cbTickerType->currentIndex(), 1);
    EXPECT_EQ(form.cbRssPreset->currentIndex(), 0);
    EXPECT_EQ(form.edRssUrl->text(), address);
    EXPECT_TRUE(form.cbRssTitle->isChecked());
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
  });
  TQVMedia::EditField(TQVMediaType::qvmtTicker, 1, Screen());
}

// A feed server that never answers keeps the dialog usable: the preview
// says it is loading while the fetch waits elsewhere.
TEST_F(TickerEditorTest, ASilentFeedServerDoesNotHoldTheDialog) {
  // The server listens but never answers, so the fetch stays pending; after 800 ms of event
  // processing the label still reads as loading, and Cancel is still handled.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  const QString address = QStringLiteral("http://127.0.0.1:%1/f.rss").arg(silent.serverPort());
  whenOpen([address](TTickerForm& form) {
    choose(form.cbTickerType, 1);
    QTest::keyClicks(form.edRssUrl, address);
    QTest::mouseClick(form.cbRssTitle, Qt::LeftButton, {}, QPoint(8, form.cbRssTitle->height() / 2));
    QTest::qWait(800);
    EXPECT_EQ(form.lblFeedState->text(), QStringLiteral("Der RSS-Feed wird geladen \u2026"));
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
  });
  EXPECT_FALSE(TQVMedia::NewField(TQVMediaType::qvmtTicker, Screen()));
}

TEST_F(TickerEditorTest, StandardValuesReturnTheTickerToTheBottomEdge) {
  whenOpen([](TTickerForm& form) { QTest::mouseClick(form.btnOk, Qt::LeftButton); });
  ASSERT_TRUE(TQVMedia::NewField(TQVMediaType::qvmtTicker, Screen()));
  // Moves the ticker off the bottom edge. Then btnStd and OK must make EditField run the given
  // callback, which puts the ticker back at the bottom left.
  ASSERT_TRUE(PlaceFrameExactly(Screen(), 1, QRect(200, 100, 900, 80)));
  whenOpen([](TTickerForm& form) {
    QTest::mouseClick(form.btnStd, Qt::LeftButton);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
  });
  bool moved = false;
  TQVMedia::EditField(TQVMediaType::qvmtTicker, 1, Screen(), [&moved] {
    moved = true;
    PlaceAtBottomLeft(Screen(), 1);
  });
  EXPECT_TRUE(moved);
  EXPECT_EQ(Doc().Frames().GetFrameRectPixEx(1), QRect(0, 1020, 1920, 60));
}

TEST_F(TickerEditorTest, AMailUpdateTickerStaysOneInTheDialog) {
  // The mail-update ticker is made without the dialog. The type box has two entries and shows it
  // at index 1 with btnSaveTxt enabled, and OK keeps its mupd=1 request.
  TTickerLogic ticker(Screen());
  ticker.StartNew();
  ticker.LoadField(false);
  ticker.TickerType = ttMailUpdate;
  ticker.ChangeTickerType();
  ASSERT_TRUE(ticker.Save(true));
  whenOpen([](TTickerForm& form) {
    EXPECT_EQ(form.cbTickerType->currentIndex(), 1);
    EXPECT_TRUE(form.btnSaveTxt->isEnabled());
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
  });
  TQVMedia::EditField(TQVMediaType::qvmtTicker, 1, Screen());
  EXPECT_TRUE(onlyPage().contains("?mupd=1&textfile=ticker"));
}

}  // namespace
