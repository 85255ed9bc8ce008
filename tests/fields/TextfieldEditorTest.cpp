/*
 * Drives the text field dialog through its widgets and checks what creating, editing or cancelling
 * a field leaves behind: the page in the media folder, the playlist, the frame list, shadow copies
 * and prompts. The dialog runs modally, so each case queues its widget actions with whenOpen
 * before the call that opens it, and those actions then run inside the dialog's own event loop.
 * Field folders are found by their text prefix, and the stored JSON lists are read back once the
 * opening call returns. The last four cases test the volume, size, font and background selectors
 * on their own, without the project fixture.
 */
#include "fields/text/TextfieldEditor.h"

#include "common/AppContext.h"
#include "common/Rounding.h"
#include "controls/BackgroundSelect.h"
#include "controls/FontSelect.h"
#include "controls/SizeSelect.h"
#include "controls/StepScrollArea.h"
#include "controls/VolumeSelect.h"
#include "fields/FieldEditors.h"
#include "fields/common/MediaObjects.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/PlayListManager.h"
#include "model/ProjectDocument.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"
#include "support/WidgetSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QColorDialog>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

class TextfieldEditorTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    // The field editors are registered again for every test, after the project fixture has
    // finished its own setup.
    RegisterFieldEditors();
  }
  // Runs `drive` on the text field dialog once it is open.
  static void whenOpen(std::function<void(TTextfieldForm&)> drive) {
    // The timer has to be queued before the call that opens the dialog. A zero-delay shot fires
    // from the next event loop that runs, and here that is the dialog's modal loop.
    QTimer::singleShot(0, [drive] {
      auto* form = qobject_cast<TTextfieldForm*>(QApplication::activeModalWidget());
      // A fatal assertion inside this void lambda only leaves the lambda. drive is skipped, but
      // the dialog stays open.
      ASSERT_NE(form, nullptr);
      drive(*form);
    });
  }
  // Returns an empty string both when there is no matching folder and when there are several. One
  // isEmpty check therefore catches a missing folder and an extra one alike.
  QString onlyFieldFolder() const {
    const QStringList folders = QDir(media()).entryList({QStringLiteral("text*")}, QDir::Dirs);
    return folders.size() == 1 ? folders[0] : QString();
  }
};

TEST_F(TextfieldEditorTest, NewFieldThroughTheDialog) {
  whenOpen([](TTextfieldForm& form) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Textfeld"));
    EXPECT_EQ(form.memoText->toPlainText(), QStringLiteral("Willkommen bei Quorvan von Kestrum!"));
    form.memoText->setPlainText(QStringLiteral("Heute\nfrische Brötchen"));
    form.FontSelect->edSize->setValue(48);
    form.rbH->button(0)->click();
    form.SizeSelect->edWidth->setValue(600);
    form.btnOk->click();
  });
  ASSERT_TRUE(TQVMedia::NewField(TQVMediaType::qvmtTextField, Screen()));
  const QString folder = onlyFieldFolder();
  ASSERT_FALSE(folder.isEmpty());
  // The page sits inside the field's folder and carries the folder's own name, so folder text5
  // gives text5/text5.htm.
  const QByteArray page = ReadBytes(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm")));
  // The typed line break comes out as <br>, and the umlaut is stored as a single byte.
  EXPECT_TRUE(page.contains("<div id=\"content\">Heute<br>frische Br\xF6tchen</div>"));
  EXPECT_TRUE(page.contains("font-size:48px;"));
  EXPECT_TRUE(page.contains("text-align:left;"));
  EXPECT_TRUE(page.contains("\"width\":600,"));
  const TPlayListObj list = Stored<TPlayListObj>(QStringLiteral("_playlist001.json"));
  ASSERT_EQ(list.FMedia.size(), 1);
  // The playlist stores the page path with a backslash, while the test reads the file through a
  // slash.
  EXPECT_EQ(list.FMedia[0].FLocal, folder + QLatin1Char('\\') + folder + QStringLiteral(".htm"));
  // The whole page, with the field's id and its copied font file filled in.
  const QString id = folder.mid(4);
  // FAppended holds backslash-separated parts; section 1 returns only the second one, the name of
  // the copied font file.
  const QString font = list.FMedia[0].FAppended.section(QLatin1Char('\\'), 1);
  const QByteArray expected = ReadBytes(TestData(QStringLiteral("fields/text-dialog.htm")))
                                  .replace("{ID}", id.toLatin1())
                                  .replace("{FONT}", font.toLatin1());
  EXPECT_EQ(page, expected);
  EXPECT_EQ(Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FFields.size(), 2);
}

// On a screen too low for the dialog its body scrolls, eight pixels a step
// of the mouse wheel; where the whole dialog fits, the wheel moves nothing.
TEST_F(TextfieldEditorTest, ALowDialogScrollsEightPixelsAWheelStep) {
  whenOpen([](TTextfieldForm& form) {
    QScrollBar* bar = form.Scroller->verticalScrollBar();
    // The wheel turned over the dialog's heading, where the pointer is.
    const auto turnWheel = [&form](int notches) { TurnWheelAt(form.mapToGlobal(QPoint(30, 12)), notches); };
    // At 400 pixels high the dialog's body no longer fits, so the scroller shows its bar.
    // processEvents lets the layout settle before the bar is checked.
    form.resize(860, 400);
    QApplication::processEvents();
    ASSERT_TRUE(bar->isVisible());
    // A negative notch scrolls down and each step moves 8 pixels: one step gives 8, two give 16,
    // and one step back up returns to 8.
    turnWheel(-1);
    EXPECT_EQ(bar->value(), 8);
    turnWheel(-1);
    EXPECT_EQ(bar->value(), 16);
    turnWheel(1);
    EXPECT_EQ(bar->value(), 8);
    // Over a number box the wheel goes on scrolling the page, and the box
    // keeps its value until the user goes into it.
    QSpinBox* height = form.SizeSelect->edHeight;
    const int before = height->value();
    // With the pointer over the height box the bar still moves from 8 to 16, which shows the wheel
    // event reached the scroller and not the box.
    TurnWheelAt(height->mapToGlobal(height->rect().center()), -1);
    EXPECT_EQ(bar->value(), 16);
    EXPECT_EQ(height->value(), before);

    // At 1400 pixels the whole dialog fits, so the bar hides and the wheel leaves it at 0.
    form.resize(860, 1400);
    QApplication::processEvents();
    ASSERT_FALSE(bar->isVisible());
    turnWheel(-1);
    EXPECT_EQ(bar->value(), 0);
    form.btnCancel->click();
  });
  // After Cancel the opening call returns false.
  EXPECT_FALSE(NewTextfieldDlgEx(Screen()));
}

TEST_F(TextfieldEditorTest, PictureBackgroundWithoutAPictureIsRefused) {
  whenOpen([](TTextfieldForm& form) {
    // Kind 2 is the picture background, chosen here without picking any picture file.
    QTest::mouseClick(form.BackgroundSelect->rbKind[2], Qt::LeftButton);
    form.btnOk->click();
    // OK is refused: the dialog stays open and records exactly one prompt.
    EXPECT_TRUE(form.isVisible());
    form.btnCancel->click();
  });
  EXPECT_FALSE(NewTextfieldDlgEx(Screen()));
  ASSERT_EQ(testPrompts().messages().size(), 1);
  EXPECT_EQ(testPrompts().messages()[0].title, QStringLiteral("Unvollständige Angaben!"));
  EXPECT_EQ(testPrompts().messages()[0].text,
            QStringLiteral("Sie haben noch keine Bilddatei für den Textfeld-Hintergrund gewählt."));
  // A field that was refused and then cancelled writes no folder at all.
  EXPECT_TRUE(onlyFieldFolder().isEmpty());
}

TEST_F(TextfieldEditorTest, EditingKeepsShadowCopiesUntilTheDialogCloses) {
  whenOpen([](TTextfieldForm& form) { form.btnOk->click(); });
  ASSERT_TRUE(NewTextfieldDlgEx(Screen()));
  const QString folder = onlyFieldFolder();
  const QByteArray before = ReadBytes(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm")));

  whenOpen([this, folder](TTextfieldForm& form) {
    // While the field is being edited, its folder is shadowed by a sibling folder with the suffix
    // .001.
    EXPECT_TRUE(QFileInfo(media(folder + QStringLiteral(".001"))).isDir());
    EXPECT_EQ(form.memoText->toPlainText(), QStringLiteral("Willkommen bei Quorvan von Kestrum!"));
    form.memoText->setPlainText(QStringLiteral("verworfen"));
    form.btnCancel->click();
  });
  // EditField returns true here even though the dialog was cancelled.
  EXPECT_TRUE(TQVMedia::EditField(TQVMediaType::qvmtTextField, 1, Screen()));
  // Cancel removes the shadow folder, leaves the page byte for byte as before and brings the
  // shadow depth back to 0.
  EXPECT_FALSE(QFileInfo::exists(media(folder + QStringLiteral(".001"))));
  EXPECT_EQ(ReadBytes(media(folder + QLatin1Char('/') + folder + QStringLiteral(".htm"))), before);
  EXPECT_EQ(appContext().ShadowDepth, 0);
}

TEST_F(TextfieldEditorTest, SwitchingBackToFixedTextRemovesTheMailUpdateFiles) {
  whenOpen([](TTextfieldForm& form) {
    // The down arrow moves the type box from index 0 to 1, the type that writes the extra .txt and
    // .php files.
    QTest::keyClick(form.cbTextfieldType, Qt::Key_Down);
    ASSERT_EQ(form.cbTextfieldType->currentIndex(), 1);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
  });
  ASSERT_TRUE(NewTextfieldDlgEx(Screen()));
  const QString folder = onlyFieldFolder();
  const QString txt = folder + QStringLiteral("/") + folder + QStringLiteral(".txt");
  const QString php = folder + QStringLiteral("/") + folder + QStringLiteral(".php");
  ASSERT_TRUE(QFileInfo::exists(media(txt)));
  ASSERT_TRUE(QFileInfo::exists(media(php)));

  whenOpen([](TTextfieldForm& form) {
    QTest::keyClick(form.cbTextfieldType, Qt::Key_Up);
    ASSERT_EQ(form.cbTextfieldType->currentIndex(), 0);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
  });
  EXPECT_TRUE(TQVMedia::EditField(TQVMediaType::qvmtTextField, 1, Screen()));
  EXPECT_FALSE(QFileInfo::exists(media(txt)));
  EXPECT_FALSE(QFileInfo::exists(media(php)));
  // Both files are dropped from the project's file list as well as from the disk.
  EXPECT_EQ(Doc().Files().GetStatus(txt, true), TQVMediaStatus::qvmsNonexistent);
  EXPECT_EQ(Doc().Files().GetStatus(php, true), TQVMediaStatus::qvmsNonexistent);
  const TPlayListMedium medium = Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FMedia[0];
  // The playlist entry loses its context, and FAppended loses its .php part.
  EXPECT_TRUE(medium.FContext.isEmpty());
  EXPECT_FALSE(medium.FAppended.contains(QStringLiteral(".php")));
}

// The colour dialogs of the font and background offer the project's
// recently used colours as their custom colours.
TEST_F(TextfieldEditorTest, ColourDialogsOfferTheUsedColours) {
  Doc().Frames().NewUsedColor(QStringLiteral("0x112233"));
  QList<QColor> offered;
  const auto closeColourDialog = [&offered] {
    QTimer::singleShot(0, [&offered] {
      auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      offered.append(QColorDialog::customColor(0));
      dialog->reject();
    });
  };
  whenOpen([&](TTextfieldForm& form) {
    // Custom colour 0 is reset to white before each dialog opens, so the value read while that
    // dialog is open can only come from the dialog itself.
    QColorDialog::setCustomColor(0, Qt::white);
    closeColourDialog();
    QTest::mouseClick(form.FontSelect->btnColor, Qt::LeftButton);
    QColorDialog::setCustomColor(0, Qt::white);
    closeColourDialog();
    QTest::mouseClick(form.BackgroundSelect->btnColor, Qt::LeftButton);
    form.btnCancel->click();
  });
  NewTextfieldDlgEx(Screen());
  EXPECT_EQ(offered, QList<QColor>({QColor(0x11, 0x22, 0x33), QColor(0x11, 0x22, 0x33)}));
}

TEST(Selectors, VolumeRemembersTheLevelFromBeforeMuting) {
  TQVVolumeCtrl volume;
  QSignalSpy changed(&volume, &TQVVolumeCtrl::OnChanged);
  volume.SetVolume(70);
  EXPECT_EQ(volume.Volume(), 70);
  // Muting shows 0 in the box and Volume reports 0, yet unmuting restores the earlier 70.
  volume.cbMute->click();
  EXPECT_TRUE(volume.Mute());
  EXPECT_EQ(volume.edVolume->value(), 0);
  EXPECT_EQ(volume.Volume(), 0);
  volume.cbMute->click();
  EXPECT_EQ(volume.edVolume->value(), 70);
  volume.cbMute->click();
  volume.edVolume->setValue(30);  // typed while muted: unmuted, the old level comes back
  EXPECT_FALSE(volume.Mute());
  EXPECT_EQ(volume.Volume(), 70);
  // Only a lower bound is checked on the signal count.
  EXPECT_GE(changed.size(), 3);
  volume.SetVolume(0);
  // Muting on top of a volume of 0 must still check the box.
  volume.SetMute(true);
  EXPECT_TRUE(volume.cbMute->isChecked());
}

// What is typed into a size edit is corrected at once, key by key.
TEST(Selectors, SizeEditsCorrectTypedValuesAtOnce) {
  TQVSizeSelect size;
  size.SetMaxSize(2000);
  size.show();
  const struct {
    const char* typed;
    int value;
  } cases[] = {{"2500", 2000}, {"0", 1}, {"-5", 5}, {"1,5", 15}, {"640", 640}};
  for (const auto& c : cases) {
    size.edWidth->setFocus();
    // Selecting all first makes the typed keys replace the previous value rather than add to it.
    size.edWidth->selectAll();
    for (const char key : std::string(c.typed)) {  // typed key by key, with the events in between
      QTest::keyClick(size.edWidth, key);
      QCoreApplication::processEvents();
    }
    EXPECT_EQ(size.edWidth->value(), c.value) << c.typed;
    // Breite has to agree with what the box shows.
    EXPECT_EQ(size.Breite(), c.value) << c.typed;
  }
}

// The font dialog opens on the face behind the field's font, in points;
// OK without a change keeps the font, and a size chosen there is taken.
TEST(Selectors, FontDialogOpensOnTheRealFaceAndGivesItsSizeInPixels) {
  TQVFontSelect select;
  TFontChoice arial;
  arial.Family = QStringLiteral("Arial");
  arial.PixelSize = 36;
  arial.FileId = QStringLiteral("7");
  ASSERT_TRUE(arial.Analyse());
  select.SetChoice(arial);
  select.show();
  // This is the 36-pixel size in points at the widget's vertical dpi; at 96 dpi it works out to 36
  // * 72 / 96 = 27 points.
  const double points = 36 * 72.0 / select.logicalDpiY();
  const auto inDialog = [](std::function<void(QFontDialog&)> drive) {
    QTimer::singleShot(0, [drive] {
      auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      drive(*dialog);
    });
  };
  inDialog([points](QFontDialog& dialog) {
    // The dialog shows the face that is actually installed, while the choice keeps Arial as its
    // family.
    EXPECT_EQ(dialog.currentFont().family(), QStringLiteral("Liberation Sans"));
    // The half-point tolerance allows for rounding in the pixel-to-point conversion.
    EXPECT_NEAR(dialog.currentFont().pointSizeF(), points, 0.5);
    dialog.accept();
  });
  QTest::mouseClick(select.btnFont, Qt::LeftButton);
  EXPECT_EQ(select.Choice().Family, QStringLiteral("Arial"));
  EXPECT_TRUE(select.Choice().SystemFont);
  EXPECT_FALSE(select.Choice().FontFile.isEmpty());
  EXPECT_EQ(select.Choice().PixelSize, 36);

  inDialog([](QFontDialog& dialog) {
    QFont bigger = dialog.currentFont();
    bigger.setPointSize(48);
    dialog.setCurrentFont(bigger);
    dialog.accept();
  });
  QTest::mouseClick(select.btnFont, Qt::LeftButton);
  // A 48-point pick is converted back to pixels and rounded half to even; at 96 dpi that is 48 *
  // 96 / 72 = 64.
  EXPECT_EQ(select.Choice().PixelSize, RoundHalfEven(48 * select.logicalDpiY() / 72.0));
  EXPECT_EQ(select.edSize->value(), select.Choice().PixelSize);
}

TEST(Selectors, SizeLockAndBackgroundKinds) {
  TQVSizeSelect size;
  size.SetBreite(640);
  size.SetHoehe(360);
  // With the lock on, the 640 by 360 ratio is kept, so a width of 1280 gives a height of 720.
  size.SetLock(true);
  size.edWidth->setValue(1280);
  EXPECT_EQ(size.Hoehe(), 720);

  TBackgroundChoice bg;
  bg.FileId = QStringLiteral("123");
  bg.ChooseKind(TMediaFieldBg::tbTransparent);
  EXPECT_EQ(bg.BgColor, 536870911);
  bg.ChooseKind(TMediaFieldBg::tbColor);
  EXPECT_EQ(bg.BgColor, 255);
  // The picture is renamed to bg followed by FileId, with its extension lowered, so Foto.JPG
  // becomes bg123.jpg.
  bg.PickPicture(QStringLiteral("/home/a/Foto.JPG"));
  EXPECT_EQ(bg.BgFile, QStringLiteral("bg123.jpg"));
}

}  // namespace
