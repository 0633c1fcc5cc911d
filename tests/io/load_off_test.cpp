// load_off_test.cpp: the OFF reader on small fixture files: header forms,
// numbering from 0 or 1, every error message, and what the container holds.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

#include "harness.h"
#include "io/orvaneio.h"
#include "readertest.h"

using readertest::capture;
using readertest::facetvertices;

namespace {

const char *const tetrahedronoff =
    "# a tetrahedron\n"
    "\n"
    "NOFF\n"
    "4 4 6\n"
    "0 0 0\n"
    "1 0 0 # remark\n"
    "0 1 0  0.5 0.5 0.5\n"
    "0 0 1\n"
    "3 0 2 1\n"
    "3 0 1 3  255 0 0\n"
    "3 1 2 3\n"
    "3 0 3 2\n";

readertest::readresult readoff(orvaneio &io, const std::string &text, const char *file = "in.off") {
  return readertest::readfixture(io, "in.off", text, &orvaneio::load_off, nullptr, file);
}

}  // namespace

TEST(load_off, readsatetrahedron) {
  orvaneio io;
  readertest::readresult r = readoff(io, tetrahedronoff, "in");  // ".off" is appended
  ASSERT_TRUE(r.ok) << r.out;
  EXPECT_NE(r.out.find("Opening "), std::string::npos);
  EXPECT_NE(r.out.find("in.off.\n"), std::string::npos);
  ASSERT_EQ(io.numberofpoints, 4);
  ASSERT_EQ(io.numberoffacets, 4);
  EXPECT_EQ(io.firstnumber, 0);
  EXPECT_EQ(io.pointlist[3], 1.0);
  EXPECT_EQ(io.pointlist[7], 1.0);
  EXPECT_EQ(io.pointlist[8], 0.0);  // further values on a vertex line are ignored
  EXPECT_EQ(facetvertices(io, 1), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(io.facetlist[1].numberofpolygons, 1);
  EXPECT_EQ(io.facetlist[1].numberoffacetholes, 0);
  EXPECT_EQ(io.facetmarkerlist, nullptr);
}

TEST(load_off, headercountsonthenextlineandquads) {
  for (const char *end : {"\n", "\r\n"}) {
    std::string text;
    for (const char *l : {"OFF", "4 1 0", "0 0 0", "1 0 0", "1 1 0", "0 1 0", "4 1 2 3 4 9 9 9"}) {
      text += std::string(l) + end;
    }
    orvaneio io;
    readertest::readresult r = readoff(io, text);
    ASSERT_TRUE(r.ok) << r.out;
    EXPECT_EQ(io.firstnumber, 1);
    EXPECT_EQ(io.pointlist[3 * 3 + 1], 1.0);
    EXPECT_EQ(facetvertices(io, 0), (std::vector<int>{1, 2, 3, 4}));
  }
}

// The first number follows from the indices: 1 only when no index is 0 and
// the largest is the vertex count, so a file counting from 0 whose vertex 0
// no face uses is not shifted.
TEST(load_off, firstnumberfromtheindices) {
  struct row {
    const char *faces;
    int firstnumber;
  };
  const row rows[] = {
      {"3 0 1 2\n3 1 2 3\n", 0},
      {"3 1 2 3\n3 2 4 5\n", 1},
      {"3 1 2 3\n3 1 3 2\n", 0},  // vertex 0 and vertex 4 unused: from 0
      {"3 1 2 3\n3 2 4 6\n", 1},  // 6 is out of range either way
  };
  for (const row &w : rows) {
    SCOPED_TRACE(w.faces);
    orvaneio io;
    std::string text = std::string("OFF 5 2 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n1 1 1\n") + w.faces;
    readertest::readresult r = readoff(io, text);
    ASSERT_TRUE(r.ok) << r.out;
    EXPECT_EQ(io.firstnumber, w.firstnumber);
  }
}

// Comment lines wherever they stand, and comments after the numbers, as
// other programs write them ("OFF", then a comment, then the counts).
TEST(load_off, commentsanywhere) {
  const char *const texts[] = {
      "OFF\n# Created by a tool\n4 4 6 # counts\n# vertices\n0 0 0\n1 0 0\n  # in between\n"
      "0 1 0\n0 0 1#tight\n# faces\n3 0 2 1\n\t# indented\n3 0 1 3\n3 1 2 3 # last two\n"
      "3 0 3 2\n# the end\n",
      // A comment that names the format before the header word, or that is the
      // header word itself with the counts on the next data line.
      "# OFF made elsewhere\nOFF\n4 4 6\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n"
      "3 0 2 1\n3 0 1 3\n3 1 2 3\n3 0 3 2\n",
      "# OFF\n# more\n4 4 6\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 2 1\n3 0 1 3\n3 1 2 3\n3 0 3 2\n",
  };
  for (const char *text : texts) {
    SCOPED_TRACE(text);
    orvaneio io;
    readertest::readresult r = readoff(io, text);
    ASSERT_TRUE(r.ok) << r.out;
    EXPECT_EQ(r.out.find("extra text"), std::string::npos) << r.out;
    ASSERT_EQ(io.numberofpoints, 4);
    ASSERT_EQ(io.numberoffacets, 4);
    EXPECT_EQ(io.pointlist[3 * 3 + 2], 1.0);
    EXPECT_EQ(facetvertices(io, 0), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(facetvertices(io, 3), (std::vector<int>{0, 3, 2}));
  }
}

TEST(load_off, extratextisreportedbutnotfatal) {
  orvaneio io;
  readertest::readresult r = readoff(io, std::string(tetrahedronoff) + "\n  more text\n");
  ASSERT_TRUE(r.ok);
  EXPECT_NE(r.out.find("Found extra text starting at line 14 in file "), std::string::npos) << r.out;
}

TEST(load_off, errors) {
  struct row {
    const char *text;
    const char *message;
  };
  const row rows[] = {
      {"OFF\n", "Syntax error reading header on line 2 in file "},
      {"# comment\nOFF 0 1 0\n", "Syntax error reading header on line 2 in file "},
      {"OFF 3 1\n", "Syntax error reading header on line 1 in file "},
      // Comment lines are passed over but counted.
      {"OFF 3 1 0\n0 0 0\n# remark\n1 0\n", "Syntax error reading vertex coords on line 4 in file "},
      {"OFF 3 1 0\n0 0 0\n1 0\n", "Syntax error reading vertex coords on line 3 in file "},
      {"OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1 2\n", "Syntax error reading polygon on line 5 in file "},
      {"OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n-3 0 1 2\n", "Syntax error reading polygon on line 5 in file "},
      {"OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1\n", "Syntax error reading polygon on line 5 in file "},
      {"OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n# c\n3 0 1\n", "Syntax error reading polygon on line 6 in file "},
      {"OFF 3 0 0\n0 0 0\n1 0 0\n0 1 0\n", "A wrong smallest index (4) was detected in file "},
      {"OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 2 3 4\n", "A wrong smallest index (2) was detected in file "},
      {"OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 -1 0 1\n", "A wrong smallest index (-1) was detected in file "},
      // Indices all beyond the vertex count + 1 are reported by that value.
      {"OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 5 6 7\n", "A wrong smallest index (4) was detected in file "},
      {"OFF 4 1 0\n0 0 0\n1 0 0\n3 0 1 1\n", "A wrong smallest index (5) was detected in file "},
      {"OFF -1 1 0\n3 0 1 2\n", "Expected -1 vertices, but read only 0 vertices in file "},
      {"OFF 4 2 0\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n3 0 1 2\n",
       "Expected 2 faces, but read only 1 faces in file "},
  };
  for (const row &w : rows) {
    SCOPED_TRACE(w.text);
    orvaneio io;
    readertest::readresult r = readoff(io, w.text);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.out.find(w.message), std::string::npos) << r.out;
  }
}

TEST(load_off, namesandopening) {
  orvaneio io;
  readertest::readresult r = capture(io, [](orvaneio &c) { return c.load_off(""); });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.out, "Error:  No filename.\n");
  r = capture(io, [](orvaneio &c) { return c.load_off("/nonexistent/x.OFF"); });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.out, "  Unable to open file /nonexistent/x.OFF.off\n");
  std::string longname(2000, 'a');
  r = capture(io, [&](orvaneio &c) { return c.load_off(longname.c_str()); });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(io.numberofpoints, 0);
}

// A face line whose count its indices do not fill is the polygon error, found
// before the polygon is allocated: under a 1 GB address limit a count of two
// billion must not end the run as out of memory.
TEST(load_off, polygoncountbeyondthelineallocatesnothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address limit clashes with the sanitizer's shadow memory";
#endif
  std::string dir = harness::tempdir();
  harness::writefile(dir, "big.off", "OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n2000000000 0 1 2\n");
  std::string path = dir + "/big.off";
  EXPECT_EXIT(
      {
        const rlim_t limit = 1ul << 30;
        rlimit lim;
        lim.rlim_cur = lim.rlim_max = limit;
        setrlimit(RLIMIT_AS, &lim);
        dup2(2, 1);  // the messages go to standard output
        orvaneio io;
        std::exit(io.load_off(path.c_str()) ? 0 : 3);
      },
      testing::ExitedWithCode(3), "Syntax error reading polygon on line 5 in file ");
}
