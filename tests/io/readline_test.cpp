// readline_test.cpp: line scanning and number conversion of the text readers.

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "io/iofile.h"
#include "io/orvaneio.h"
#include "iotest.h"

// The lines readline() or readnumberline() deliver from TEXT, from the
// returned position to the line end (the '\n' dropped).
static std::vector<std::string> scanlines(const std::string &text, bool numberlines,
                                          int *linecount = nullptr) {
  iotest::fixturedir d;
  d.write("f", text);
  FILE *f = fopen(d.base("f").c_str(), "r");
  orvaneio io;
  std::vector<std::string> got;
  char *p;
  while ((p = numberlines ? io.readnumberline(f, "f") : io.readline(f, linecount)) != nullptr) {
    std::string s = p;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    got.push_back(s);
  }
  fclose(f);
  return got;
}

TEST(readline, skipsblanklinesandkeepscomments) {
  int count = 0;
  std::vector<std::string> got = scanlines("   \r\n\t\n  # note\nx 1\nlast", false, &count);
  EXPECT_EQ(got, (std::vector<std::string>{"# note", "x 1", "last"}));
  EXPECT_EQ(count, 6);  // five lines and the read that met the end
}

TEST(readnumberline, skipslineswithoutanumberbeforethecomment) {
  std::vector<std::string> got =
      scanlines("  # 1 2\nabc\n\nv 1 2 3\n# x\n.5\nend\n-\n", true);
  EXPECT_EQ(got, (std::vector<std::string>{"1 2 3", ".5", "-"}));
  // A NUL byte ends the text of its line; the next line is read as usual.
  got = scanlines(std::string("a\0 1 2\n3\n", 9), true);
  EXPECT_EQ(got, (std::vector<std::string>{"3"}));
  got = scanlines(std::string("a\0", 2) + std::string(5000, '1') + "\n3\n", true);
  EXPECT_EQ(got, (std::vector<std::string>{"3"}));
}

// A line far longer than any fixed buffer arrives whole: no number is split.
TEST(readnumberline, readslonglineswhole) {
  std::string line;
  for (int i = 0; i < 3000; i++) line += "123456789 ";
  int count = 0;
  std::vector<std::string> got = scanlines(line + "\n7\n", false, &count);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], "7");
  EXPECT_EQ(count, 3);
  char *p = &got[0][0];
  int n = 0;
  while (*p != '\0') {
    EXPECT_EQ(scanint(p, nullptr), 123456789);
    p = orvaneio::findnextnumber(p);
    n++;
  }
  EXPECT_EQ(n, 3000);
}

// Binary data read after a keyword line begin right after its line end.
TEST(readline, leavesthestreamafterthelineend) {
  iotest::fixturedir d;
  d.write("f", std::string("BINARY\n\x01\x02", 9));
  FILE *f = fopen(d.base("f").c_str(), "rb");
  orvaneio io;
  EXPECT_STREQ(io.readline(f, nullptr), "BINARY\n");
  EXPECT_EQ(getc(f), 1);
  fclose(f);
}

// The numbers findnextnumber() visits on one line, converted as reals.
static std::vector<double> numbers(const char *line) {
  std::vector<char> buf(line, line + strlen(line) + 1);
  std::vector<double> got;
  char *p = buf.data(), *stop;
  if (*p != '+' && *p != '-' && *p != '.' && !(*p >= '0' && *p <= '9')) p = orvaneio::findnextnumber(p);
  while (*p != '\0') {
    got.push_back(scanreal(p, &stop));
    p = orvaneio::findnextnumber(stop);
  }
  return got;
}

TEST(findnextnumber, separatorsandcomments) {
  struct {
    const char *line;
    std::vector<double> want;
  } cases[] = {
      {"1, 0.5,1.5\t2", {1, 0.5, 1.5, 2}},
      {"1;2 3 4", {1, 3, 4}},            // ';' is no separator: "1;2" is one token
      {"1 0 0 # 5 6", {1, 0, 0}},        // the comment cuts the line
      {"v 1 2 3", {1, 2, 3}},            // a leading word is skipped
      {"1 abc 2", {1, 2}},
      {"- 3", {0, 3}},                   // a lone sign converts to 0
      {"2.5e3 -1e-2 .25", {2500, -0.01, 0.25}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(numbers(c.line), c.want);
  }
}

TEST(scanint, basedetectionandsaturation) {
  struct {
    const char *text;
    int want;
  } cases[] = {{"010", 8}, {"0x1f", 31}, {"-12", -12}, {"08", 0},
               {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    std::string s = c.text;
    EXPECT_EQ(scanint(&s[0], nullptr), c.want);
  }
}

TEST(scanreal, decimalonly) {
  struct {
    const char *text;
    double want;
    size_t used;
  } cases[] = {{"0x1p3", 0, 1}, {"-inf", 0, 0}, {"nan", 0, 0}, {"1e", 1, 1},
               {"1.5e+2x", 150, 6}, {"0.1", 0.1, 3}, {"-.", 0, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    std::string s = c.text;
    char *stop;
    EXPECT_EQ(scanreal(&s[0], &stop), c.want);
    EXPECT_EQ((size_t)(stop - &s[0]), c.used);
    EXPECT_EQ(s, c.text);  // the text is left as it was
  }
}

// The fast conversions must agree with the C library's, value and end, on
// every form: decimals, signs, leading zeros, octal and hexadecimal, blanks,
// counts too long for an int or a long long.
TEST(scanint, agreeswithstrtol) {
  const char *const texts[] = {"0",   "-0",  "+7",  "42 ", "-13,", "0.5", "007", "08",  "0x",
                               "0x1f", " 5", "+",   "-",   "1;2", "2147483647", "2147483648",
                               "-2147483648", "-2147483649", "999999999999999999",
                               "1000000000000000000", "123456789012345678901234", "9e3"};
  for (const char *text : texts) {
    SCOPED_TRACE(text);
    std::string a = text, b = text;
    char *enda, *endb;
    long want = strtol(&b[0], &endb, 0);
    if (want > INT_MAX) want = INT_MAX;
    if (want < INT_MIN) want = INT_MIN;
    EXPECT_EQ(scanint(&a[0], &enda), (int)want);
    EXPECT_EQ(enda - &a[0], endb - &b[0]);
  }
}

// scanreal() gives the double strtod() gives for the same decimal text,
// bit for bit: near-halfway and long mantissas, the ends of the double
// range (overflow to infinity, underflow to subnormals and zero), the
// sign of zero, and a sample of doubles of every magnitude in the forms
// writers print.
TEST(scanreal, agreeswithstrtod) {
  std::vector<std::string> texts = {
      "+1.5", "-0", "-0.0e5", "1.", ".5", "5.e3", "9007199254740993", "9007199254740992.5",
      "0.1000000000000000055511151231257827021181583404541015625",
      "1.00000000000000011102230246251565404236316680908203125",
      "123456789012345678901234567890e-10", "1e400", "-1e400", "1.7976931348623157e308",
      "1.7976931348623158e308", "1.7976931348623159e308", "2.2250738585072011e-308",
      "4.9406564584124654e-324", "2.4703282292062328e-324", "2.4703282292062327e-324", "1e-400",
      "-1e-400", "0e999999", "00000000000000000000001.5"};
  std::mt19937_64 gen(7);
  char buffer[64];
  for (int i = 0; i < 20000; i++) {
    uint64_t bits = gen();
    double d;
    memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    const char *const forms[] = {"%.17g", "%.6f", "%.9e", "%.3g"};
    snprintf(buffer, sizeof buffer, forms[i % 4], d);
    texts.push_back(buffer);
  }
  for (const std::string &text : texts) {
    std::string a = text;
    char *end;
    double got = scanreal(&a[0], &end);
    double want = strtod(text.c_str(), nullptr);
    ASSERT_EQ(memcmp(&got, &want, sizeof got), 0) << text << ": " << got << " against " << want;
    ASSERT_EQ(*end, '\0') << text;
  }
}

TEST(findnextfield, stepsoverwordsandseparators) {
  char line[] = "element vertex;, 8";
  char *p = orvaneio::findnextfield(line);
  EXPECT_STREQ(p, "vertex;, 8");
  p = orvaneio::findnextfield(p);
  EXPECT_STREQ(p, "8");
}
