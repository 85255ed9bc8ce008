/*
 * Tests the JSON list records and TMediaElement. Default frame, legacy frame, play, event, file
 * and export lists must be written byte for byte as the reference files, and header fields are
 * filled from the configuration when a record is constructed. Older or extended files must load
 * with defaults. Reals, escapes and enums must survive a round trip, and an assigned header must
 * replace the list's identity. SetUp fixes the clock that header timestamps come from, and
 * TearDown clears it with an empty function so later tests use the real clock again.
 */
#include "model/DefListObjects.h"

#include "editor/MediaElement.h"

#include "common/AppContext.h"
#include "common/JsonHelper.h"
#include "common/TimeStamps.h"
#include "config/ConfigManager.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Runs with TZ=Europe/Berlin and a fixed clock, so headers are known bytes.
namespace {

class ListRecordsTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fixed local time; together with the fixed time zone, every date written in a header is
    // known.
    SetClock([] { return QDateTime(QDate(2019, 5, 1), QTime(14, 3, 27), Qt::LocalTime); });
  }
  void TearDown() override { SetClock({}); }

  // Saves the record under the same file name as its reference in lists/, in file form, and names
  // the file in the failure message.
  template <class T>
  void expectFileBytes(const T& record, const char* expectedFile) {
    const QString path = dir.filePath(QString::fromLatin1(expectedFile));
    ASSERT_TRUE(TMyJSON::SaveObject(path, record, jskFile, true));
    EXPECT_EQ(ReadBytes(path), ReadBytes(TestData(QStringLiteral("lists/") + QString::fromLatin1(expectedFile))))
        << expectedFile;
  }

  QTemporaryDir dir;
};

TEST_F(ListRecordsTest, NewRecordsAreWrittenByteForByte) {
  expectFileBytes(TFrameListObj(), "_framelist.json");
  expectFileBytes(TFrameListObjLegacy(), "framelist.json");
  expectFileBytes(TPlayListObj(), "_playlist001.json");
  expectFileBytes(TEventListObj(), "_eventlist.json");
  expectFileBytes(TFileListObj(), "filelist.json");
  expectFileBytes(TExportListObj(), "exportlist.json");
}

// The configuration is read when the records are constructed: both keep the author, project and
// build after Config is set back to nullptr. The export list also takes the project name.
TEST_F(ListRecordsTest, HeadersComeFromTheConfiguration) {
  QTemporaryDir configDir;
  TConfig config(configDir.path());
  config.SetAuthor(QStringLiteral("Jörg"));
  config.SetLastProject(QStringLiteral("Schaufenster"));
  config.SetBuild(QStringLiteral("1899"));
  appContext().Config = &config;
  const TPlayListObj list;
  const TExportListObj exported;
  appContext().Config = nullptr;
  EXPECT_EQ(list.FAuthor, QStringLiteral("Jörg"));
  EXPECT_EQ(list.FProject, QStringLiteral("Schaufenster"));
  EXPECT_EQ(list.FBuild, QStringLiteral("1899"));
  EXPECT_EQ(exported.FProject, QStringLiteral("Schaufenster"));
}

// The older framelist.json reference has no multiscreen or colour keys; loading it as the current
// record gives empty lists, a MultiHor of 1 and one field.
TEST_F(ListRecordsTest, OlderFrameListFileReadsWithDefaultsForMissingKeys) {
  const auto record = TMyJSON::LoadObject<TFrameListObj>(
      QString::fromLatin1(ReadBytes(TestData(QStringLiteral("lists/framelist.json")))), {}, jskText);
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->FMultiscreens.isEmpty());
  EXPECT_TRUE(record->FUsedColors.isEmpty());
  EXPECT_EQ(record->FMultiHor, 1);
  EXPECT_EQ(record->FFields.size(), 1);
}

// An empty fields array stays empty, and the unknown key with a nested object is skipped without
// raising any prompt.
TEST_F(ListRecordsTest, EmptyFieldsStayEmptyAndUnknownKeysAreIgnored) {
  const auto record =
      TMyJSON::LoadObject<TFrameListObj>(QStringLiteral(R"({"fields":[],"newKey":{"x":1}})"), {}, jskText);
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->FFields.isEmpty());
  EXPECT_TRUE(testPrompts().records.isEmpty());
}

TEST_F(ListRecordsTest, FramesRoundTripWithRealsAndEscapedNames) {
  TFrameListObj list;
  TFrameListFrame frame;
  frame.FName = QStringLiteral("Büro \"Süd\" \\ 1/2");
  frame.FLeft = 0.25;
  frame.FTop = 0.1;
  frame.FBgcolor.clear();
  frame.FZ_index = 1;
  list.FFields.append(frame);
  list.FRotation = TRotation::rt270;
  list.FMultiscreens = {TMultiscreen{QStringLiteral("21"), 960, 0}};
  list.FUsedColors = {QStringLiteral("0xFF0000")};
  const QString json = TMyJSON::ToJson(list);
  EXPECT_TRUE(json.contains(QStringLiteral(
      R"({"name":"B\u00FCro \"S\u00FCd\" \\ 1\/2","bgcolor":"","left":0.25,"top":0.1,)")));
  EXPECT_TRUE(json.contains(QStringLiteral(R"("rotation":"rt270")")));
  const auto back = TMyJSON::LoadObject<TFrameListObj>(json, {}, jskText);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->FFields, list.FFields);
  EXPECT_EQ(back->FMultiscreens, list.FMultiscreens);
  EXPECT_EQ(back->FUsedColors, list.FUsedColors);
  EXPECT_EQ(back->FRotation, TRotation::rt270);
}

// Assign must carry every field, including FMupd and FVolume; equality is checked with the
// record's operator==.
TEST_F(ListRecordsTest, MediumAssignCopiesEveryField) {
  TPlayListMedium source;
  source.FName = QStringLiteral("Frame001~001");
  source.FUri = QStringLiteral("text1/text1.htm");
  source.FMupd = 1;
  source.FVolume = 60;
  TPlayListMedium copy;
  copy.Assign(source);
  EXPECT_EQ(copy, source);
}

// A default element writes its frame keys and then its medium keys as one object, with the
// medium's name under mName next to the frame's name. The defaults are a volume of 60, muted, and
// an update of 300. SetMedium and SetFrame fill each half separately, and Medium() returns an
// equal record.
TEST_F(ListRecordsTest, MediaElementsJoinFrameAndMedium) {
  TMediaElement element;
  EXPECT_EQ(TMyJSON::ToJson(element),
            QStringLiteral(R"({"name":"","bgcolor":"","left":0,"top":0,"width":1,"height":1,"z_index":0,)"
                           R"("mediumType":"qvmtUnknown","update":300,"mName":"","uri":"","local":"","appended":"",)"
                           R"("context":"","mupd":0,"nocache":1,"mimetype":"","duration":0,"transparent":"","fade":"",)"
                           R"("clip":"","subpixelrendering":1,"volume":60,"mute":1})"));
  TPlayListMedium medium;
  medium.FName = QStringLiteral("CF001~001");
  medium.FLocal = QStringLiteral("text1\\text1.htm");
  element.SetMedium(medium);
  element.SetFrame({QStringLiteral("CF001"), QStringLiteral("0x00FF00"), 0.5, 0.25, 0.5, 0.5, 1});
  EXPECT_EQ(element.Medium(), medium);
  EXPECT_EQ(element.Frame().FName, QStringLiteral("CF001"));
}

// AssignHeader takes the project, project id and utc value from the header, while the list's own
// FName stays "EventList".
TEST_F(ListRecordsTest, HeaderUpdateTakesTheNewIdentity) {
  TEventListObj list;
  THeaderObj header{QStringLiteral("1899"), QStringLiteral("Anna"), QStringLiteral("2.0.1.1899"),
                    QStringLiteral("Neu"), QStringLiteral("p42"), QStringLiteral("a@b.de"),
                    QStringLiteral("2020-01-02 03:04:05"), 1577930645};
  list.AssignHeader(header);
  EXPECT_EQ(list.FProject, QStringLiteral("Neu"));
  EXPECT_EQ(list.FProjid, QStringLiteral("p42"));
  EXPECT_EQ(list.FUtc, 1577930645);
  EXPECT_EQ(list.FName, QStringLiteral("EventList"));
}

}  // namespace
