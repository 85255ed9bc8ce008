/*
 * Tests the video collection field end to end, using real short clips that ffmpeg makes in a
 * temporary folder outside the project. The free functions come first: normalised durations, the
 * game catalogue read from gamelist.xsd, and the per-terminal gamelist.xml files. The fixture
 * tests then drive TVideoCollectionLogic through StartNew or StartEdit, then LoadField, then
 * edits, then Save. They check the stored playlist, frame list, field folder and prop file. The
 * last tests open TVideoCollectionForm and click through it, with testPrompts supplying file
 * choices and recording the messages shown.
 */
#include "fields/vidcoll/VideoCollectionEditor.h"

#include "common/AppContext.h"
#include "common/ColorCodes.h"
#include "common/Thumbnail.h"
#include "config/ConfigManager.h"
#include "config/LogFile.h"
#include "controls/BackgroundSelect.h"
#include "fields/FieldEditors.h"
#include "fields/common/MediaObjects.h"
#include "model/FileListManager.h"
#include "model/FrameListManager.h"
#include "model/ProjectDocument.h"
#include "platform/MediaInfoLibrary.h"
#include "shell/VideoStill.h"
#include "support/ProjectFixture.h"
#include "support/TestSupport.h"
#include "support/WidgetSupport.h"

#include <QDir>
#include <QMenu>
#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// The cases pin the rounding: 9900 ms counts 10 s, one millisecond more counts 11 s, and 0 ms
// still counts 1 s. For a list, the per-clip values are summed (10 + 11 + 1 = 22), and an empty
// list gives 0.
TEST(GameLists, NormalisedDurationsCountWholeSeconds) {
  const struct {
    QList<qint64> durations;
    int seconds;
  } cases[] = {{{9900}, 10}, {{9901}, 11}, {{0}, 1}, {{9900, 9901, 0}, 22}, {{}, 0}};
  for (const auto& c : cases) EXPECT_EQ(NormalisedSeconds(c.durations), c.seconds);
}

// Only the enumeration of GameNamesType becomes the catalogue; the "Nein" value of the other
// simple type must not show up among the games.
TEST(GameLists, CatalogueAndTerminalPlayLists) {
  QTemporaryDir dir;
  WriteBytes(dir.filePath(QStringLiteral("gamelist.xsd")),
             "<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
             "<xs:simpleType name=\"Other\"><xs:restriction base=\"xs:string\"><xs:enumeration value=\"Nein\"/></xs:restriction></xs:simpleType>"
             "<xs:simpleType name=\"GameNamesType\"><xs:restriction base=\"xs:string\">"
             "<xs:enumeration value=\"Alpha\"/><xs:enumeration value=\"Beta\"/><xs:enumeration value=\"Gamma\"/>"
             "</xs:restriction></xs:simpleType></xs:schema>");
  const std::optional<QStringList> games = LoadGameCatalogue(dir.path());
  ASSERT_TRUE(games);
  EXPECT_EQ(*games, (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
  // There are four clips per game, named Game_k.mp4 with k from 1 to 4, in catalogue order. Three
  // games give 12 paths, and index 5 is Beta's second clip (Alpha takes indexes 0 to 3, Beta_1 is
  // index 4).
  const QStringList clips = GameClips(dir.path(), *games);
  ASSERT_EQ(clips.size(), 12);
  EXPECT_EQ(clips[5], QDir(dir.path()).filePath(QStringLiteral("Beta_2.mp4")));
  QString error;
  // A folder without gamelist.xsd yields no catalogue, and the error text names that folder.
  EXPECT_FALSE(LoadGameCatalogue(dir.filePath(QStringLiteral("fehlt")), &error));
  EXPECT_EQ(error, QStringLiteral("Datei gamelist.xsd in %1 nicht vorhanden").arg(dir.filePath(QStringLiteral("fehlt"))));

  const QString xml = dir.filePath(QStringLiteral("XML"));
  // The list holds the games, one duration each, then the two sync values that appear as SYNC0 and
  // SYNC1.
  ASSERT_TRUE(WriteGameLists(xml, {{QStringLiteral("Gamma"), QStringLiteral("Alpha")}, {5000, 9901}, 2, 17}));
  EXPECT_EQ(ReadBytes(xml + QStringLiteral("/1/gamelist.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<VideoClipsConfig terminalid=\"1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xsi:noNamespaceSchemaLocation=\"gamelist.xsd\">\n"
            "    <GAMES>\n"
            "        <GAMEID duration=\"5000\">Gamma</GAMEID>\n"
            "        <GAMEID duration=\"9901\">Alpha</GAMEID>\n"
            "    </GAMES>\n"
            "    <SYNC>\n"
            "        <SYNC0>2</SYNC0>\n"
            "        <SYNC1>17</SYNC1>\n"
            "    </SYNC>\n"
            "</VideoClipsConfig>\n");
  // Terminal 4 gets the same file as terminal 1, differing only in terminalid.
  EXPECT_EQ(ReadBytes(xml + QStringLiteral("/4/gamelist.xml")),
            ReadBytes(xml + QStringLiteral("/1/gamelist.xml")).replace("terminalid=\"1\"", "terminalid=\"4\""));
  // The check line lower-cases the file name and lists the four durations. When they differ it
  // ends in "X"; when all agree it ends in a bare space.
  EXPECT_EQ(ClipCheckLine(QStringLiteral("/g/Tiger_1.mp4"), {30000, 30000, 30040, 30000}),
            QStringLiteral("tiger_1.mp4 - 30000 30000 30040 30000 X"));
  EXPECT_EQ(ClipCheckLine(QStringLiteral("/g/Tiger_1.mp4"), {30000, 30000, 30000, 30000}),
            QStringLiteral("tiger_1.mp4 - 30000 30000 30000 30000 "));
  // The list is read back from terminal 1's file, so corrupting that file alone makes the read
  // fail.
  const std::optional<TGameList> back = ReadGameList(xml);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Games, (QStringList{QStringLiteral("Gamma"), QStringLiteral("Alpha")}));
  EXPECT_EQ(back->Sync0, 2);
  EXPECT_EQ(back->Sync1, 17);
  WriteBytes(xml + QStringLiteral("/1/gamelist.xml"), "<VideoClipsConfig><GAMES><GAMEID>kaputt");
  EXPECT_FALSE(ReadGameList(xml, &error));
}

// Every test here gets a project from ProjectFixture, plus a separate temporary folder for source
// files, which the field must copy in.
class VideoCollectionTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    ASSERT_TRUE(MediaInfoLibrary::CheckInstallation(QStringLiteral("/nonexistent/scripts")));
  }
  // A short real video of `seconds`, made for the test.
  QString video(const QString& name, int seconds, const QString& folder = QString(),
                const QString& size = QStringLiteral("160x90")) {
    // Clips go into the outside folder unless a folder is given; the games test passes its GAMES
    // folder.
    const QString file = (folder.isEmpty() ? outside.path() : folder) + QLatin1Char('/') + name;
    QProcess ffmpeg;
    // The clip is the lavfi test pattern at 10 frames a second, in MPEG-4 inside mp4. The -y flag
    // lets a later call overwrite a clip with a longer one.
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                                            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                            QStringLiteral("testsrc=size=%1:rate=10").arg(size), QStringLiteral("-t"),
                                            QString::number(seconds), QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                                            QStringLiteral("-f"), QStringLiteral("mp4"), file});
    // A timeout only records a failure; the path is returned either way.
    EXPECT_TRUE(ffmpeg.waitForFinished(60000));
    return file;
  }
  // Source files live here, so the tests can tell the copied file from the one the user picked.
  QTemporaryDir outside;
};

// The field gets two clips, whose names differ in case and contain a space. The test checks the
// measured durations, the saved playlist, reopening, reordering and the rejection of a path in the
// prop file.
TEST_F(VideoCollectionTest, VideosAreCopiedUnderOneNameAndPlayInOrder) {
  TVideoCollectionLogic field(Screen(), TVCollectionKind::vcNormal);
  field.StartNew();
  field.LoadField(false);
  field.AddVideos({video(QStringLiteral("Clip A.MP4"), 2), video(QStringLiteral("zwei.mp4"), 1)});
  field.MeasureDurations();
  ASSERT_EQ(field.Durations.size(), 2);
  // A 2 s clip must measure about 2000 ms, allowing 150 ms of container slack.
  EXPECT_NEAR(double(field.Durations[0]), 2000, 150);
  EXPECT_TRUE(field.DurationText().startsWith(QStringLiteral("Gesamtlaufzeit: ")));
  // A file without a readable video counts 0 ms, and the reason is told.
  TVideoCollectionLogic broken(Screen(), TVCollectionKind::vcNormal);
  // 2048 bytes of text carry no video stream, so measuring can only fail.
  WriteBytes(outside.filePath(QStringLiteral("kaputt.mp4")), QByteArray(2048, 'x'));
  broken.AddVideos({outside.filePath(QStringLiteral("kaputt.mp4"))});
  QStringList told;
  broken.MeasureDurations([&told](const QString& error) { told.append(error); });
  EXPECT_EQ(broken.Durations, QList<qint64>{0});
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(QStringLiteral("kein Videostream")) || told[0].contains(QStringLiteral("nicht öffnen")))
      << told[0].toStdString();
  // A background colour joins the colours the colour dialogs offer.
  field.Background.BgType = TMediaFieldBg::tbColor;
  field.Background.BgColor = 0x336699;
  field.ApplyChoices();
  ASSERT_TRUE(field.Save(true));
  // The first entry of the stored used-colour list is the field's background colour, in the 0x hex
  // form.
  EXPECT_EQ(Stored<TFrameListObj>(QStringLiteral("_framelist.json")).FUsedColors.value(0),
            ColorToHex0x(TColor(0x336699)));
  const QString folder = field.Folder();
  const QString id = field.FileId;
  EXPECT_TRUE(QFile::exists(media(folder + QStringLiteral("Clip A.MP4"))));
  EXPECT_TRUE(QFile::exists(media(folder + QStringLiteral("zwei.mp4"))));
  // The copied clip is registered in the file list as new.
  EXPECT_EQ(Doc().Files().GetStatus(folder + QStringLiteral("Clip A.MP4"), false), TQVMediaStatus::qvmsNew);
  const TPlayListObj list = Stored<TPlayListObj>(QStringLiteral("_playlist001.json"));
  EXPECT_EQ(list.FContent, TQVMediaType::qvmtVidColl);
  const TPlayListMedium m = list.FMedia.value(0);
  // Paths in the playlist are relative to the media folder, use backslashes, and sit under "vic"
  // plus the field's FileId. FLocal is the first entry and FContext all of them, joined by ";".
  EXPECT_EQ(m.FLocal, QStringLiteral("vic%1\\Clip A.MP4").arg(id));
  EXPECT_EQ(m.FContext, QStringLiteral("vic%1\\Clip A.MP4;vic%1\\zwei.mp4").arg(id));
  EXPECT_EQ(m.FAppended, QStringLiteral("vic%1\\vic%1.prop").arg(id));
  // Without a background picture the clip names the field folder alone.
  EXPECT_EQ(m.FClip, QStringLiteral("vic%1\\").arg(id));
  EXPECT_EQ(m.FMimetype, QStringLiteral("video/mp4"));
  EXPECT_EQ(m.FVolume, 100);
  // The new field's frame keeps the default 640×360, not the clips' 160×90.
  EXPECT_EQ(Doc().Frames().GetFrameRectPixEx(1).size(), QSize(640, 360));
  // "Standardwerte" gives the field the played video's own size.
  TVideoCollectionLogic standard(Screen(), TVCollectionKind::vcNormal);
  ASSERT_TRUE(standard.StartEdit(1));
  standard.LoadField(false);
  // The second LoadField, with true, applies the defaults, which take the size of the first clip.
  standard.LoadField(true);
  EXPECT_EQ(standard.Size, QSize(160, 90));

  // Opened again: the entries are the field's own files, not copied again.
  TVideoCollectionLogic edited(Screen(), TVCollectionKind::vcNormal);
  ASSERT_TRUE(edited.StartEdit(1));
  ASSERT_TRUE(edited.LoadField(false));
  EXPECT_EQ(edited.Entries, (QStringList{QStringLiteral("vic%1\\Clip A.MP4").arg(id), QStringLiteral("vic%1\\zwei.mp4").arg(id)}));
  EXPECT_EQ(edited.EntryFile(edited.Entries[1]), media(folder + QStringLiteral("zwei.mp4")));
  // Moving entry 1 up gives zwei.mp4 first; removing entry 1 then drops Clip A. After saving,
  // FLocal names zwei.mp4 alone.
  edited.MoveEntry(1, -1);
  edited.RemoveEntry(1);
  ASSERT_TRUE(edited.Save(true));
  EXPECT_EQ(Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FMedia.value(0).FLocal, QStringLiteral("vic%1\\zwei.mp4").arg(id));
  // An entry leading out of the field folder is dropped, and the user told.
  const QString prop = media(folder + QStringLiteral("vic%1.prop").arg(id));
  // An entry climbing two folders up is put in front of the "videos" array of the stored prop
  // JSON.
  WriteBytes(prop, ReadBytes(prop).replace("\"videos\":[\"", "\"videos\":[\"..\\\\..\\\\geheim.txt\",\""));
  TVideoCollectionLogic hostile(Screen(), TVCollectionKind::vcNormal);
  ASSERT_TRUE(hostile.StartEdit(1));
  ASSERT_TRUE(hostile.LoadField(false));
  EXPECT_EQ(hostile.Entries, QStringList{QStringLiteral("vic%1\\zwei.mp4").arg(id)});
  EXPECT_EQ(testPrompts().messages().value(0).title, QStringLiteral("Ungültiger Pfad"));
  int w = 0, h = 0;
  // Without a readable file, GetSize reports false but still fills in 640×360.
  EXPECT_FALSE(TQVMedia::GetSize(TQVMediaType::qvmtVidColl, media(QStringLiteral("fehlt.mp4")), w, h));
  EXPECT_EQ(QSize(w, h), QSize(640, 360));
}

// Videos are copied with progress, and Cancel stops the save with nothing
// half copied.
// The canvas shows a collection's still alone and opaque, as the player
// does: the video's first picture (taken by the program, as the desktop
// does), on black where it leaves room, whatever the field's background,
// with nothing keyed transparent and no border; drawn anew and from the
// kept picture alike.
TEST_F(VideoCollectionTest, TheCanvasPictureIsTheStillAloneAndOpaque) {
  // The still maker is the built program, found through the build's program directory.
  SetVideoStillMaker(VideoStillMakerFor(QStringLiteral(QVN_PROGRAM_DIR "/quorvan")));
  // The deleter never touches its pointer; it only resets the still maker when the test leaves,
  // including through a failed ASSERT.
  const std::unique_ptr<void, void (*)(void*)> forgetMaker(this, [](void*) { SetVideoStillMaker({}); });
  // A 4:3 clip in a 16:9 panel leaves room at the sides for the black border to show.
  const QString still = video(QStringLiteral("quer.mp4"), 1, QString(), QStringLiteral("160x120"));
  QImage panel(640, 360, QImage::Format_RGB32);
  panel.fill(Qt::black);
  ASSERT_TRUE(DrawThumbnail(still, panel));
  // The test picture's colour bars across the middle, not the sky blue of a
  // file's symbol; black beside them.
  QSet<QRgb> colours;
  // At 160×120 scaled into 640×360, the picture is 480 wide from x = 80 to 560. Masking each pixel
  // with 0xE0E0E0 merges near-equal shades from scaling, so at least six distinct values means
  // several colour bars, not one flat symbol colour.
  for (int x = 80; x < 560; x += 4) colours.insert(panel.pixel(x, 60) & 0xE0E0E0);
  EXPECT_GE(colours.size(), 6) << "the video's first picture";
  // x = 40 lies left of the picture, where only the black fill can be.
  EXPECT_EQ(panel.pixelColor(40, 180), QColor(Qt::black));
  // The expected thumbnail is the opaque panel scaled smoothly into a 320×180 transparent image.
  // Any keyed or bordered thumbnail would differ from it.
  QImage expected(320, 180, QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::transparent);
  {
    QPainter p(&expected);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(expected.rect(), panel);
  }
  // Field 1 gets a transparent background and field 2 a blue colour, so the check proves the
  // background never reaches the canvas picture.
  const TMediaFieldBg backgrounds[] = {TMediaFieldBg::tbTransparent, TMediaFieldBg::tbColor};
  for (int frame = 1; frame <= 2; ++frame) {
    TVideoCollectionLogic field(Screen(), TVCollectionKind::vcNormal);
    field.StartNew();
    field.LoadField(false);
    field.AddVideos({still});
    field.Background.BgType = backgrounds[frame - 1];
    field.Background.BgColor = 0x0000FF;
    ASSERT_TRUE(field.Save(true));
    // GetFieldThumb is called twice on the same frame; the label only names the pass in a failure
    // message.
    for (const char* drawn : {"anew", "kept"}) {
      QImage thumb(320, 180, QImage::Format_ARGB32_Premultiplied);
      thumb.fill(Qt::transparent);
      ASSERT_TRUE(TQVMedia::GetFieldThumb(frame, thumb, Screen()));
      EXPECT_EQ(thumb, expected) << frame << " " << drawn;
    }
  }
}

TEST_F(VideoCollectionTest, CopyingVideosShowsProgressAndCanBeCancelled) {
  TVideoCollectionLogic field(Screen(), TVCollectionKind::vcNormal);
  field.StartNew();
  field.LoadField(false);
  // 3 << 20 is 3 MiB of filler, which is large enough for several progress reports.
  WriteBytes(outside.filePath(QStringLiteral("gross.mp4")), QByteArray(3 << 20, 'v'));
  field.AddVideos({outside.filePath(QStringLiteral("gross.mp4"))});
  QList<qint64> reported;
  field.CopyProgress = [&reported](qint64 done, qint64 total) {
    reported.append(done);
    EXPECT_EQ(total, 3 << 20);
    // Returning false cancels the copy. That happens at the first report at or past 1 MiB, well
    // before the 3 MiB end.
    return done < (1 << 20);
  };
  EXPECT_FALSE(field.Save(true));
  ASSERT_FALSE(reported.isEmpty());
  // The cancelled copy leaves no partial file behind, and the frame count stays at 1.
  EXPECT_FALSE(QFile::exists(media(field.Folder() + QStringLiteral("gross.mp4"))));
  EXPECT_EQ(Doc().Frames().FrameCount(), 1) << "no frame for a cancelled save";
}

TEST_F(VideoCollectionTest, GamesWriteTheTerminalPlayListsAndSetTheScreenSync) {
  QTemporaryDir configDir;
  // The program config lives in its own temporary folder, and its project directory is the outside
  // folder, where the field looks for GAMES.
  TConfig config(configDir.path());
  config.SetProjectDir(outside.path());
  // Config points at a local, so every path through this test clears it again before config is
  // destroyed.
  appContext().Config = &config;
  const QString games = outside.filePath(QStringLiteral("GAMES"));
  QDir().mkpath(games);
  WriteBytes(games + QStringLiteral("/gamelist.xsd"),
             "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:simpleType name=\"GameNamesType\">"
             "<xs:restriction base=\"xs:string\"><xs:enumeration value=\"Alpha\"/><xs:enumeration value=\"Beta\"/>"
             "</xs:restriction></xs:simpleType></xs:schema>");
  // background.png must exist in GAMES, because saving copies it into the field folder.
  QImage(64, 36, QImage::Format_RGB32).save(games + QStringLiteral("/background.png"));
  for (const char* game : {"Alpha", "Beta"})
    for (int k = 1; k <= 4; ++k) video(QStringLiteral("%1_%2.mp4").arg(QString::fromLatin1(game)).arg(k), 1, games);

  // The special kind starts at 1920×1080 and takes game names, not files, as its entries.
  TVideoCollectionLogic field(Screen(), TVCollectionKind::vcSpecial);
  field.StartNew();
  field.LoadField(false);
  EXPECT_EQ(field.Size, QSize(1920, 1080));
  field.Catalogue = *LoadGameCatalogue(field.GamesFolder);
  field.Entries = {QStringLiteral("Beta")};
  // Answering no to copying the clips leaves them out of the field folder; only the background
  // picture is copied.
  field.CopyClipsAsked = [] { return false; };
  ASSERT_TRUE(field.Save(true));
  EXPECT_FALSE(QFile::exists(media(field.Folder() + QStringLiteral("Beta_1.mp4"))));
  EXPECT_TRUE(QFile::exists(media(field.Folder() + QStringLiteral("background.png"))));
  // The terminal lists are written to an XML folder beside the content folder, one subfolder per
  // terminal from 1 to 4.
  const QString xml = QDir(content(QStringLiteral("../XML"))).absolutePath();
  for (int terminal = 1; terminal <= 4; ++terminal)
    EXPECT_TRUE(ReadBytes(QStringLiteral("%1/%2/gamelist.xml").arg(xml).arg(terminal)).contains(">Beta</GAMEID>")) << terminal;
  const TPlayListMedium m = Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FMedia.value(0);
  // A games field names no real clip: FLocal is the "$$$" marker in the field folder, FClip is the
  // background picture, and sound is muted.
  EXPECT_EQ(m.FLocal, QStringLiteral("vic%1\\$$$").arg(field.FileId));
  EXPECT_EQ(m.FClip, QStringLiteral("vic%1\\background.png").arg(field.FileId));
  EXPECT_EQ(m.FMimetype, QStringLiteral("video/mp4"));
  EXPECT_EQ(m.FMute, 1);

  // Opening it again reads the games and the screen's sync values back.
  TGameList list = *ReadGameList(xml);
  // Only SYNC0 is changed on disk, so the reopened field must read it back as MultiInit = 3, while
  // MultiSync keeps the 2 from the saved lists.
  list.Sync0 = 3;
  ASSERT_TRUE(WriteGameLists(xml, list));
  TVideoCollectionLogic edited(Screen(), TVCollectionKind::vcSpecial);
  ASSERT_TRUE(edited.StartEdit(1));
  edited.LoadField(false);
  appContext().Config = nullptr;
  EXPECT_EQ(edited.Entries, QStringList{QStringLiteral("Beta")});
  EXPECT_EQ(Doc().Frames().ScreenDim().MultiInit, 3);
  EXPECT_EQ(Doc().Frames().ScreenDim().MultiSync, 2);

  // The clips' check: Beta's fourth clip runs longer than the others.
  video(QStringLiteral("Beta_4.mp4"), 2, games);
  appContext().Config = &config;
  edited.Catalogue = *LoadGameCatalogue(edited.GamesFolder);
  ResetLogFile();
  edited.VerifyGameClips();
  const QList<QByteArray> log = ReadBytes(LogFilePath()).split('\n');
  appContext().Config = nullptr;
  ASSERT_GE(log.size(), 3);
  EXPECT_TRUE(log[0].contains("Vergleich der Laufzeiten (ms):"));
  EXPECT_TRUE(log[1].startsWith("alpha_1.mp4 - ") && !log[1].contains('X')) << log[1].toStdString();
  EXPECT_TRUE(log[2].startsWith("beta_1.mp4 - ") && log[2].trimmed().endsWith('X')) << log[2].toStdString();
}

// The games' hint names the projects directory where it says so, and the
// games folder where the background picture lies.
TEST_F(VideoCollectionTest, TheGamesHintNamesTheProjectsDirectory) {
  QTemporaryDir configDir;
  TConfig config(configDir.path());
  config.SetProjectDir(outside.path());
  appContext().Config = &config;
  // The form is shown so that its hint button can take a real click.
  TVideoCollectionForm form(Screen(), TVCollectionKind::vcSpecial);
  form.Field().StartNew();
  form.show();
  QTest::mouseClick(form.btnSeHint, Qt::LeftButton);
  appContext().Config = nullptr;
  ASSERT_FALSE(testPrompts().messages().isEmpty());
  EXPECT_EQ(testPrompts().messages().last().title, QStringLiteral("Dadir Irorezediz AR"));
  const QString text = testPrompts().messages().last().text;
  // The hint text separates lines with "\r". It must contain the project directory on a line of
  // its own, and separately the GAMES subfolder where the background picture lies.
  EXPECT_TRUE(text.contains(QStringLiteral("im Ordner \"GAMES/\" im Projekteverzeichnis: \r%1\r").arg(outside.path())))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("befindet sich im Verzeichnis: \r%1/GAMES/\r").arg(outside.path())));
}

TEST_F(VideoCollectionTest, DialogListsTheVideosWithTheirRunningTime) {
  // Registering the editors lets NewField open the collection form modally.
  RegisterFieldEditors();
  const QString first = video(QStringLiteral("eins.mp4"), 1);
  const QString second = video(QStringLiteral("zwei.mp4"), 2);
  // A zero-delay timer runs once NewField's modal loop has started, so the lambda drives the open
  // form.
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TVideoCollectionForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    // OK with no video keeps the form open and shows the prompt checked after NewField returns.
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
    for (const QString& file : {first, second}) {
      testPrompts().answerText(file);
      QTest::mouseClick(form->btnAdd, Qt::LeftButton);
    }
    ASSERT_EQ(form->lbVideosBox->count(), 2);
    // Clips of 1 s and 2 s total 3.0 s, written with the locale's decimal point, while the
    // normalised total is 5 s.
    EXPECT_TRUE(form->lblDuration->text().contains(QStringLiteral("00:00:03 (3") + QLocale().decimalPoint() + QStringLiteral("0s)  -  Normiert: 5s"))) << form->lblDuration->text().toStdString();
    form->lbVideosBox->setCurrentRow(1);
    QTest::mouseClick(form->btnUp, Qt::LeftButton);
    EXPECT_EQ(form->lbVideosBox->item(0)->text(), QStringLiteral("zwei.mp4"));
    // The background chosen shows beside its choice: a colour whole, the
    // transparent kind as its pattern.
    const auto shownBackground = [form] { return form->imgBackground->pixmap().toImage(); };
    // Kind 1 is a colour, which must fill the preview at a corner pixel and an inner one alike.
    QTest::mouseClick(form->BackgroundSelect->rbKind[1], Qt::LeftButton);
    const QColor colour = ToQColor(TColor(uint(form->BackgroundSelect->Choice().BgColor)));
    EXPECT_EQ(shownBackground().pixelColor(3, 3), colour);
    EXPECT_EQ(shownBackground().pixelColor(60, 40), colour);
    QTest::mouseClick(form->BackgroundSelect->rbKind[0], Qt::LeftButton);
    // Kind 0 is transparency, drawn as a pattern, so two pixels a few points apart differ.
    EXPECT_NE(shownBackground().pixelColor(3, 3), shownBackground().pixelColor(12, 3));
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
  });
  ASSERT_TRUE(TQVMedia::NewField(TQVMediaType::qvmtVidColl, Screen()));
  EXPECT_EQ(testPrompts().messages().value(0).text, QStringLiteral("Wählen Sie eine Video-Datei aus!"));
  const TPlayListMedium m = Stored<TPlayListObj>(QStringLiteral("_playlist001.json")).FMedia.value(0);
  // FContext's first entry ends in zwei.mp4 and the rest follows unchanged, so the order chosen in
  // the list is the stored order.
  EXPECT_TRUE(m.FContext.endsWith(QStringLiteral("\\zwei.mp4;") + m.FContext.section(QLatin1Char(';'), 1)));
  // After the move, FLocal is zwei.mp4, since it names the first entry.
  EXPECT_TRUE(m.FLocal.endsWith(QStringLiteral("\\zwei.mp4")));
}

// A right click on an entry selects it and offers "nach oben", "nach unten"
// and "Entfernen"; editing and new entries are shown, but not offered.
TEST_F(VideoCollectionTest, TheListMenuMovesAndRemovesEntries) {
  TVideoCollectionForm form(Screen(), TVCollectionKind::vcNormal);
  form.Field().StartNew();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (const char* name : {"eins.mp4", "zwei.mp4", "drei.mp4"}) {
    const QString file = outside.filePath(QString::fromLatin1(name));
    // Four bytes are enough here: the menu test needs entries in the list, not playable video.
    WriteBytes(file, "ftyp");
    testPrompts().answerText(file);
    QTest::mouseClick(form.btnAdd, Qt::LeftButton);
  }
  ASSERT_EQ(form.lbVideosBox->count(), 3);
  // Each pick right-clicks the row's centre, chooses the named action, and first checks that
  // "Bearbeiten" and "Neu" are shown but disabled.
  const auto pick = [&form](int row, const QString& entry) {
    PickFromMenu(form.lbVideosBox->viewport(), form.lbVideosBox->visualItemRect(form.lbVideosBox->item(row)).center(),
                 entry, [](QMenu* menu) {
                   for (QAction* action : menu->actions())
                     if (action->text() == QStringLiteral("Bearbeiten") || action->text() == QStringLiteral("Neu"))
                       EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
                 });
  };
  // Moving row 0 down gives zwei, eins, drei; removing row 2 then leaves zwei, eins.
  pick(0, QStringLiteral("nach unten"));
  EXPECT_EQ(form.lbVideosBox->item(1)->text(), QStringLiteral("eins.mp4"));
  pick(2, QStringLiteral("Entfernen"));
  ASSERT_EQ(form.lbVideosBox->count(), 2);
  EXPECT_EQ(form.lbVideosBox->item(0)->text(), QStringLiteral("zwei.mp4"));
  EXPECT_EQ(form.lbVideosBox->item(1)->text(), QStringLiteral("eins.mp4"));
  // Cancel closes the form without saving the changed list.
  QTest::mouseClick(form.btnCancel, Qt::LeftButton);
}

}  // namespace
