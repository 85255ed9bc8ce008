/*
 * Tests TMyJSON::Format, which lays out compact JSON with two spaces per level and CRLF line ends.
 * An array value goes on the line after its key, and each closing bracket stays with the comma
 * that follows it. Text inside strings is left alone, and the formatted form must load back to the
 * same record as the compact one.
 */
#include "common/JsonHelper.h"

#include "model/TestRecords.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonFormat, IndentsMembersAndKeepsClosingCommasTogether) {
  const QString expected = QStringLiteral(
      "{\r\n"
      "  \"a\":1,\r\n"
      "  \"b\":\r\n"
      "  [\r\n"
      "    {\r\n"
      "      \"c\":\"x\"\r\n"
      "    },\r\n"
      "    {\r\n"
      "      \"d\":2\r\n"
      "    }\r\n"
      "  ]\r\n"
      "}\r\n");
  EXPECT_EQ(TMyJSON::Format(QStringLiteral(R"({"a":1,"b":[{"c":"x"},{"d":2}]})")), expected);
}

TEST(JsonFormat, LeavesStringsUntouchedAndWritesEmptyArrays) {
  // Brackets and commas inside the string value are not treated as structure. The empty array
  // still gets its brackets on separate lines.
  EXPECT_EQ(TMyJSON::Format(QStringLiteral(R"({"s":"a\"{,b","e":[]})")),
            QStringLiteral("{\r\n  \"s\":\"a\\\"{,b\",\r\n  \"e\":\r\n  [\r\n      ]\r\n}\r\n"));
}

TEST(JsonFormat, IndentedAndCompactFormsReadBackAlike) {
  TSampleObj o;
  o.FTags = {QStringLiteral("t,{")};
  o.FItems.append(TSampleItem{QStringLiteral("[x]"), 0.125});
  o.FExtra = TSampleItem{};
  const QString compact = TMyJSON::ToJson(o);
  // With jskText the first argument is the JSON itself, not a file path.
  const auto back = TMyJSON::LoadObject<TSampleObj>(TMyJSON::Format(compact), {}, jskText);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, o);
}

}  // namespace
