/*
 * Tests TMyJSON, which writes records such as TSampleObj as compact JSON and reads them back from
 * text, from files or from a comment in a page. Output keeps field declaration order. LoadObject
 * returns an empty optional on failure and leaves messages and clipboard text in testPrompts.
 * TryLoadObject fills a given record and says nothing about a missing file. Each test works in its
 * own temporary folder, reached through path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/JsonHelper.h"
#include "model/TestRecords.h"
#include "support/TestSupport.h"

namespace {

// These are the keys a default TSampleObj writes. Each key is the field name without its leading F
// and with the first letter lower-cased, so FZ_index becomes "z_index" and FFileId becomes
// "fileId". Enums are written by name, and an unset FExtra is written as null.
const char* const defaultsJson =
    R"({"name":"default","z_index":3,"size":0,"ratio":0.25,"visible":true,"kind":"smFirst",)"
    R"("tags":[],"items":[{"name":"item","left":0}],"extra":null,"fileId":""})";

class JsonHelperTest : public testing::Test {
 protected:
  // The files live in dir, so QTemporaryDir deletes them together with the fixture.
  QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
  QTemporaryDir dir;
};

TEST_F(JsonHelperTest, WritesFieldsInDeclarationOrderWithDerivedKeys) {
  EXPECT_EQ(TMyJSON::ToJson(TSampleObj()), QString::fromLatin1(defaultsJson));

  TSampleObj o;
  o.FName = QStringLiteral("Grüße/\"A\"");
  // The value 5000000000 is beyond 32 bits and is still written as an exact integer.
  o.FSize = 5000000000;
  o.FRatio = 1.0 / 3;
  o.FVisible = false;
  o.FKind = TSample::smSecond;
  o.FTags = {QStringLiteral("a"), QStringLiteral("b")};
  o.FItems.clear();
  o.FExtra = TSampleItem{QStringLiteral("x"), 0.5};
  EXPECT_EQ(TMyJSON::ToJson(o),
            QStringLiteral(R"({"name":"Gr\u00FC\u00DFe\/\"A\"","z_index":3,"size":5000000000,)"
                           R"("ratio":0.333333333333333,"visible":false,"kind":"smSecond","tags":["a","b"],)"
                           R"("items":[],"extra":{"name":"x","left":0.5},"fileId":""})"));
}

TEST_F(JsonHelperTest, SavedFileIsCompactAsciiWithCrLfAndReadsBack) {
  TSampleObj o;
  o.FName = QStringLiteral("Grüße/\"A\"");
  o.FExtra = TSampleItem{QStringLiteral("é"), 0.75};
  ASSERT_TRUE(TMyJSON::SaveObject(path("a.json"), o, jskFile, true));
  // The file is the compact text plus CRLF. Because the writer escapes everything above ASCII,
  // toLatin1 yields the exact bytes.
  EXPECT_EQ(ReadBytes(path("a.json")), (TMyJSON::ToJson(o) + QStringLiteral("\r\n")).toLatin1());

  const auto back = TMyJSON::LoadObject<TSampleObj>(path("a.json"), QStringLiteral("test"), jskFile);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, o);
  // A successful load leaves no prompt behind.
  EXPECT_TRUE(testPrompts().records.isEmpty());
}

TEST_F(JsonHelperTest, ReadingStartsFromDefaultsIgnoresCaseAndUnknownKeys) {
  // Keys match regardless of case and unknown keys are skipped. Missing fields keep their
  // defaults, even inside array elements: the item keeps its name "item" and takes left 2.
  const auto o = TMyJSON::LoadObject<TSampleObj>(
      QStringLiteral(R"({"NAME":"n","Visible":false,"unknown":[1,2],"items":[{"left":2}]})"), {}, jskText);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->FName, QStringLiteral("n"));
  EXPECT_FALSE(o->FVisible);
  EXPECT_EQ(o->FZ_index, 3);
  ASSERT_EQ(o->FItems.size(), 1);
  EXPECT_EQ(o->FItems[0], (TSampleItem{QStringLiteral("item"), 2}));

  // Of two spellings of one key the later in the object's order counts,
  // whether or not one of them is the program's own.
  const auto twice = TMyJSON::LoadObject<TSampleObj>(QStringLiteral(R"({"name":"a","Name":"b","z_index":5})"), {}, jskText);
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->FName, QStringLiteral("a"));
  EXPECT_EQ(twice->FZ_index, 5);
}

TEST_F(JsonHelperTest, TextSourceWithSyntaxErrorQuotesItsFirstTenCharacters) {
  // The string is shorter than ten characters, yet "..." is still appended in the message. The
  // message uses a bare "\r" as its line break, and the whole input goes to the clipboard.
  EXPECT_FALSE(TMyJSON::LoadObject<TSampleObj>(QStringLiteral("{\"name\":"), {}, jskText));
  ASSERT_EQ(testPrompts().records.size(), 1);
  const auto& m = testPrompts().records[0];
  EXPECT_EQ(m.type, MsgType::Error);
  EXPECT_EQ(m.title, QStringLiteral("JSON Parsing Error NOEX"));
  EXPECT_EQ(m.text, QStringLiteral("Der JSON-String \"{\"name\":...\" enthält Syntax-Fehler und konnte nicht in "
                                   "ein Objekt vom Typ \"TSampleObj\" eingelesen werden\r(Der komplette String "
                                   "wurde in die Zwischenablage kopiert)"));
  EXPECT_EQ(testPrompts().clipboard, QStringLiteral("{\"name\":"));
}

TEST_F(JsonHelperTest, BrokenFilesGiveOneMessageAndNoRecord) {
  const QString fileText = QStringLiteral(
      "Datei \"b.json\" enthält JSON-Syntax-Fehler und konnte nicht in ein "
      "Objekt vom Typ \"TSampleObj\" eingelesen werden. Der verursachende "
      "String wurde in die Zwischenablage kopiert.\r\r(");
  // Each file failure gives one message: a fixed text followed by the reason in parentheses. Type
  // errors name the field. For empty input the clipboard holds the placeholder "[leerer String!]"
  // instead of the text.
  const struct {
    QByteArray bytes;
    const char* clipboard;
    const char* reason;
  } cases[] = {
      {"", "[leerer String!]", "Leere Eingabe"},
      {"{\"name\":\"x\"", "{\"name\":\"x\"", "Zeichenkette nicht abgeschlossen an Position 11"},
      {"[1,2]\r\n", "[1,2]\r\n", "Der Eingabewert ist kein gültiges Objekt"},
      {"{\"items\":\"text\"}", "{\"items\":\"text\"}", "Feld \"items\": Array erwartet"},
      {"{\"z_index\":1.5}", "{\"z_index\":1.5}", "Feld \"z_index\": ganze Zahl erwartet"},
      {"{\"kind\":\"smThird\"}", "{\"kind\":\"smThird\"}", "Feld \"kind\": unbekannter Wert \"smThird\""},
      {"not json", "not json", "Ungültiger Wert an Position 1"},
  };
  for (const auto& c : cases) {
    // Records accumulate across loads, so they are cleared before each case.
    testPrompts().clear();
    WriteBytes(path("b.json"), c.bytes);
    EXPECT_FALSE(TMyJSON::LoadObject<TSampleObj>(path("b.json"), {}, jskFile)) << c.reason;
    ASSERT_EQ(testPrompts().records.size(), 1) << c.reason;
    EXPECT_EQ(testPrompts().records[0].title, QStringLiteral("JSON Parsing Error NOEX"));
    EXPECT_EQ(testPrompts().records[0].text, fileText + QString::fromUtf8(c.reason) + QLatin1Char(')'));
    EXPECT_EQ(testPrompts().clipboard, QString::fromUtf8(c.clipboard));
  }
}

TEST_F(JsonHelperTest, MissingFileIsReportedTwiceByLoadAndSilentlyByTryLoad) {
  // LoadObject first reports that the file cannot be loaded, then tries to parse an empty string.
  // That second attempt adds the parse error and puts the placeholder on the clipboard.
  EXPECT_FALSE(TMyJSON::LoadObject<TSampleObj>(path("missing.json"), {}, jskFile));
  ASSERT_EQ(testPrompts().records.size(), 2);
  EXPECT_EQ(testPrompts().records[0].title, QStringLiteral("Achtung! NOEX"));
  EXPECT_EQ(testPrompts().records[0].text,
            QStringLiteral("Fehler beim Laden der Datei missing.json\r\r(Die Datei existiert nicht.)"));
  EXPECT_EQ(testPrompts().records[1].title, QStringLiteral("JSON Parsing Error NOEX"));
  EXPECT_EQ(testPrompts().clipboard, QStringLiteral("[leerer String!]"));

  testPrompts().clear();
  TSampleObj untouched;
  untouched.FName = QStringLiteral("keep");
  // A missing file makes TryLoadObject return false without any message and without touching the
  // target.
  EXPECT_FALSE(TMyJSON::TryLoadObject(path("missing.json"), untouched, jskFile, {}));
  EXPECT_TRUE(testPrompts().records.isEmpty());
  EXPECT_EQ(untouched.FName, QStringLiteral("keep"));
}

TEST_F(JsonHelperTest, TryLoadReportsParseErrorsWithItsOwnTitle) {
  WriteBytes(path("c.json"), "{");
  TSampleObj o;
  EXPECT_FALSE(TMyJSON::TryLoadObject(path("c.json"), o, jskFile, {}));
  ASSERT_EQ(testPrompts().records.size(), 1);
  // TryLoadObject uses the title ending "EX!", while LoadObject uses the one ending "NOEX". The
  // target stays at its defaults.
  EXPECT_EQ(testPrompts().records[0].title, QStringLiteral("JSON Parsing Error EX!"));
  EXPECT_EQ(o, TSampleObj());

  // Read again (a canvas redraws its fields often): told once, until the text changes.
  EXPECT_FALSE(TMyJSON::TryLoadObject(path("c.json"), o, jskFile, {}));
  EXPECT_EQ(testPrompts().records.size(), 1);
  WriteBytes(path("c.json"), "{\"name\":");
  EXPECT_FALSE(TMyJSON::TryLoadObject(path("c.json"), o, jskFile, {}));
  EXPECT_EQ(testPrompts().records.size(), 2);
}

TEST_F(JsonHelperTest, Utf16FileWithByteOrderMarkReads) {
  const QString json = QStringLiteral(R"({"name":"Grüße"})");
  // The bytes are the BOM FF FE followed by the string's UTF-16 code units.
  QByteArray bytes("\xFF\xFE", 2);
  bytes += QByteArray(reinterpret_cast<const char*>(json.utf16()), json.size() * 2);
  WriteBytes(path("u16.json"), bytes);
  const auto o = TMyJSON::LoadObject<TSampleObj>(path("u16.json"), {}, jskFile);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->FName, QStringLiteral("Grüße"));
}

TEST_F(JsonHelperTest, PageModeReadsTheRecordComment) {
  // jskPage takes the record from the <!--...--> comment on the page's last line.
  WriteBytes(path("p.htm"), "<html><body>\r\n<p>Hallo {x}</p>\r\n</body></html>\r\n<!--{\"fileId\":\"x\"}-->\r\n");
  TSampleObj o;
  ASSERT_TRUE(TMyJSON::TryLoadObject(path("p.htm"), o, jskPage, {}));
  TSampleObj expected;
  expected.FFileId = QStringLiteral("x");
  EXPECT_EQ(o, expected);

  // Markers inside the page's own text do not hide the record on the last line.
  WriteBytes(path("q.htm"), "<p>a }--> b <!--{ c</p>\r\n<!--{\"fileId\":\"y\"}-->\r\n");
  ASSERT_TRUE(TMyJSON::TryLoadObject(path("q.htm"), o, jskPage, {}));
  EXPECT_EQ(o.FFileId, QStringLiteral("y"));

  // With no record comment, the empty text is parsed, so the load fails and the clipboard shows
  // the placeholder.
  WriteBytes(path("r.htm"), "<p>no record</p>\r\n");
  EXPECT_FALSE(TMyJSON::TryLoadObject(path("r.htm"), o, jskPage, {}));
  EXPECT_EQ(testPrompts().clipboard, QStringLiteral("[leerer String!]"));
}

// In the clipboard copy, the value of "ftpPwd" becomes "***". This holds even through escaped
// quotes, inside nested objects, and when the string or an escape is cut off.
TEST_F(JsonHelperTest, ClipboardNeverShowsPasswords) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {R"({"ftpPwd":"se\"cret",)", R"({"ftpPwd":"***",)"},
      {R"({"ftpProfiles":[{"ftpPwd":"geheim)", R"({"ftpProfiles":[{"ftpPwd":"***)"},
      {R"({"ftpPwd":"geh\)", R"({"ftpPwd":"***)"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(TMyJSON::LoadObject<TSampleObj>(QString::fromLatin1(c.text), {}, jskText));
    EXPECT_EQ(testPrompts().clipboard, QString::fromLatin1(c.shown)) << c.text;
  }
}

TEST_F(JsonHelperTest, FailedWriteLeavesThePreviousFileIntact) {
  ASSERT_TRUE(TMyJSON::SaveObject(path("keep.json"), TSampleObj(), jskFile, true));
  const QByteArray before = ReadBytes(path("keep.json"));

  TSampleObj big;
  big.FName = QString(100000, QLatin1Char('x'));
  QString error;
  bool saved = false;
  {
    // While full is in scope, the 100000-character record does not fit. SaveObject must fail, set
    // error, keep the previous bytes and leave no extra file in the folder.
    const FileSizeLimit full(4096);
    saved = TMyJSON::SaveObject(path("keep.json"), big, jskFile, true, &error);
  }

  EXPECT_FALSE(saved);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadBytes(path("keep.json")), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.json")});
}

TEST_F(JsonHelperTest, WriteIntoMissingFolderFails) {
  QString error;
  // SaveObject does not create the missing folders, and it reports the failure in error.
  EXPECT_FALSE(TMyJSON::SaveObject(path("no/such/x.json"), TSampleObj(), jskFile, true, &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
