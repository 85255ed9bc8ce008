/*
 * Checks small text helpers in table form: URL encoding in the single-byte ANSI set, splitting
 * paths at the first separator, a password scrambler, colour text forms, frame name numbering and
 * MIME types by extension. Where a helper has an inverse, each case is run forward and back again.
 * The case input is streamed into each failure message.
 */
#include "common/ColorCodes.h"
#include "common/FrameNames.h"
#include "common/MimeTypes.h"
#include "common/TextCodes.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodes, UrlEncodeAnsiKeepsItsSetAndEncodesTheRest) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Grüße 1/2", "Gr%FC%DFe%201/2"},
      {"a-b_c.d~e", "a-b_c.d%7Ee"},
      {"$@&+!*\"'(),;/#?:", "$@&+!*\"'(),;/#?:"},
      {"50% €", "50%25%20%80"},
      {"C:\\x", "C:%5Cx"},
      {"łódź 1.jpg", "ł%F3dź%201.jpg"},
      {"😀", "😀"},
  };
  for (const auto& c : cases) {
    // Characters outside the set, such as ł or the emoji, pass through unchanged, as do letters,
    // digits, - _ . and the listed reserved signs. ~, space, % and backslash become hex codes; €
    // in that set is %80.
    EXPECT_EQ(UrlEncodeAnsi(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(UrlDecodeAnsi(QString::fromUtf8(c.out)), QString::fromUtf8(c.in)) << c.out;
  }
  // Decoding accepts lower-case hex and leaves a % that is not followed by two hex digits as it
  // is.
  EXPECT_EQ(UrlDecodeAnsi(QStringLiteral("%fc%e4 %4")), QStringLiteral("üä %4"));
}

TEST(TextCodes, PathsAndParts) {
  EXPECT_EQ(SlashPath(QStringLiteral("text1\\a\\b.htm")), QStringLiteral("text1/a/b.htm"));
  const struct {
    const char* path;
    const char* first;
    const char* rest;
  } cases[] = {
      {"text123/text123.htm", "text123", "text123.htm"},
      {"a\\b/c", "a", "b/c"},
      {"a/b\\c", "a", "b\\c"},
      {"plain.htm", "", "plain.htm"},
  };
  for (const auto& c : cases) {
    // Only the first separator of either kind splits: a\b/c gives a and b/c. A path without a
    // separator gives an empty first part.
    EXPECT_EQ(FirstPathPart(QString::fromLatin1(c.path)), QString::fromLatin1(c.first)) << c.path;
    EXPECT_EQ(RestPathPart(QString::fromLatin1(c.path)), QString::fromLatin1(c.rest)) << c.path;
  }
}

TEST(TextCodes, PasswordScramblerIsItsOwnInverse) {
  for (const QString& pwd : {QStringLiteral("geheim"), QStringLiteral("P@ss w0rd!~"), QStringLiteral("äöü"),
                             QString()}) {
    // Scrambling twice gives back the input, for empty and non-ASCII text too.
    EXPECT_EQ(ScramblePwd(ScramblePwd(pwd)), pwd);
  }
  EXPECT_NE(ScramblePwd(QStringLiteral("geheim")), QStringLiteral("geheim"));
  // Equal characters scramble to different results at different positions.
  EXPECT_NE(ScramblePwd(QStringLiteral("aaaa")).at(0), ScramblePwd(QStringLiteral("aaaa")).at(1));
}

TEST(ColorCodes, TextFormsAndBack) {
  const TColor orange = RgbColor(0xF2, 0x8C, 0x28);
  EXPECT_EQ(ColorToHex0x(orange), QStringLiteral("0xF28C28"));
  EXPECT_EQ(ColorToHtml(orange), QStringLiteral("#F28C28"));
  EXPECT_EQ(HexToColor(QStringLiteral("0xF28C28")), orange);
  // Eight hex digits with a leading 00 pair are also read. Five digits, a # prefix or non-hex
  // digits give clNone.
  EXPECT_EQ(HexToColor(QStringLiteral("0x00F28C28")), orange);
  EXPECT_EQ(ToQColor(orange), QColor(0xF2, 0x8C, 0x28));
  // clNone has no text form, so both formatters return an empty string.
  EXPECT_EQ(ColorToHex0x(clNone), QString());
  EXPECT_EQ(ColorToHtml(clNone), QString());
  for (const char* bad : {"", "0xF28C2", "#F28C28", "0xGGHHII"})
    EXPECT_EQ(HexToColor(QString::fromLatin1(bad)), clNone) << bad;
}

TEST(FrameNames, FirstFreeNumberPerSurface) {
  // The lowest free number is taken, 002 between 001 and 003; BasicFrame does not match the
  // numbered pattern and is not counted.
  EXPECT_EQ(NewFrameName({QStringLiteral("Frame001"), QStringLiteral("Frame003")}, oriBasic),
            QStringLiteral("Frame002"));
  EXPECT_EQ(NewFrameName({QStringLiteral("BasicFrame")}, oriBasic), QStringLiteral("Frame001"));
  EXPECT_EQ(NewFrameName({QStringLiteral("CF001")}, oriCompo), QStringLiteral("CF002"));
  EXPECT_EQ(NewFrameName({}, oriSlide), QStringLiteral("SL001"));
  // Each surface has its own prefix, and an unknown surface gets the bare number.
  EXPECT_EQ(NewFrameName({}, oriUnknown), QStringLiteral("001"));
}

TEST(MimeTypes, TableLookupByExtension) {
  const struct {
    const char* name;
    const char* type;
  } cases[] = {
      {"a.JPG", "image/jpeg"},      {"b.htm", "text/html"},        {"c.pause", "kest/PauseObject"},
      {"d.unknown", "text/plain"},  {"noext", "text/plain"},       {"x.y\\clip.mp4", "video/mp4"},
      {"dir.d/file", "text/plain"}, {".~htm", "kest/HTMLObject"},  {"s.flv", "video/quicktime"},
  };
  // Extensions match regardless of case. A backslash counts as a separator, a dot in a folder name
  // is not an extension, and unknown or missing extensions give text/plain.
  for (const auto& c : cases) EXPECT_EQ(MimeTypeOf(QString::fromLatin1(c.name)), QString::fromLatin1(c.type)) << c.name;

  // Sent over the web, what the table does not name comes from the
  // platform's database: a browser takes a font only as a font.
  const struct {
    const char* name;
    const char* type;
  } web[] = {{"media/f.ttf", "font/ttf"}, {"f.woff2", "font/woff2"}, {"s.svg", "image/svg+xml"},
             {"content/filelist.json", "application/json"}, {"scripts/basic_frame.min.js", "text/javascript"},
             {"b.JPG", "image/jpeg"}, {"t.txt", "text/plain"}};
  // WebContentType returns bytes. Names the table knows, such as JPG, keep their table type; the
  // rest come from the platform's database.
  for (const auto& c : web) EXPECT_EQ(WebContentType(QString::fromLatin1(c.name)), QByteArray(c.type)) << c.name;
}

}  // namespace
