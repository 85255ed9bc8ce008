/*
 * Tests the two writers behind the JSON output. AppendJsonString writes text as pure ASCII: quote,
 * backslash, slash, control characters and everything above 0x7F become escapes with upper-case
 * hex, and characters beyond U+FFFF become surrogate pairs. 0x7F itself passes through.
 * AppendJsonReal writes up to 15 significant digits without trailing zeros, switching to E
 * notation below 1E-5 and from 1E15 upward.
 */
#include "common/JsonText.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The quoted form is appended to an empty string, so the result is only the quoted text.
QString quoted(const QString& s) {
  QString out;
  AppendJsonString(out, s);
  return out;
}

TEST(JsonText, StringsAreAsciiWithUpperCaseEscapes) {
  const struct {
    QString in;
    const char* out;
  } cases[] = {
      {QStringLiteral("Grüße/\"A\""), R"("Gr\u00FC\u00DFe\/\"A\"")"},
      {QStringLiteral("a\\b"), R"("a\\b")"},
      {QStringLiteral("\b\t\n\f\r"), R"("\b\t\n\f\r")"},
      {QString(QChar(0x01)) + QChar(0x1F), R"("\u0001\u001F")"},
      {QString(QChar(0x7F)), "\"\x7F\""},
      {QStringLiteral("€ 1"), R"("\u20AC 1")"},
      {QString::fromUtf8("\xF0\x9F\x98\x80"), R"("\uD83D\uDE00")"},
      {QString(), R"("")"},
  };
  for (const auto& c : cases) EXPECT_EQ(quoted(c.in), QString::fromLatin1(c.out)) << c.out;
}

TEST(JsonText, RealsInShortestGeneralForm) {
  const struct {
    double in;
    const char* out;
  } cases[] = {
      {0.0, "0"},        {1.0, "1"},         {0.25, "0.25"},         {-0.5, "-0.5"},
      {1920.0, "1920"},  {0.1, "0.1"},       {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},        {0.00001, "0.00001"},   {0.000001, "1E-6"},
      {123456789012345.0, "123456789012345"}, {1e20, "1E20"},        {1.5e-7, "1.5E-7"},
      {-1920.0, "-1920"}, {999999999999999.0, "999999999999999"},     {1e15, "1E15"},
      {-2.5e-6, "-2.5E-6"},
  };
  for (const auto& c : cases) {
    QString text;
    AppendJsonReal(text, c.in);
    EXPECT_EQ(text, QString::fromLatin1(c.out)) << c.out;
  }
}

}  // namespace
