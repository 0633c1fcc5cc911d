// load_mtr_test.cpp: metric files: sizes 1, 3 and 6, the header checks, and
// a missing value, which ends the run.

#include <string>
#include <vector>

#include "io/orvaneio.h"
#include "iotest.h"

// Loads metric files for a container that already holds two points. A file whose point count or
// metric size does not fit is refused with a message and the load returns false, while a missing
// value in an accepted file ends the run. The first kind is therefore checked in this process and
// the second in a child.
TEST(load_mtr, metricsandrejections) {
  struct {
    const char *name, *text;
    bool ok;
    int nmtr;
    std::vector<double> values;
    const char *message;
  } cases[] = {
      {"one value", "2 1\n0.5\n0.25 9\n", true, 1, {0.5, 0.25}, ""},
      {"first number is a value", "2 3\n1 2 3\n4 5 6\n", true, 3, {1, 2, 3, 4, 5, 6}, ""},
      {"count only", "2\n1\n1\n", false, 0, {}, "  !! Metric size does not match (1, 3, or 6). Ignored.\n"},
      {"size 2", "2 2\n1 1\n1 1\n", false, 0, {}, "  !! Metric size does not match (1, 3, or 6). Ignored.\n"},
      {"point count differs", "3 1\n1\n1\n1\n", false, 0, {}, "  !! Point numbers are not equal. Ignored.\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    iotest::fixturedir d;
    d.write("a.mtr", c.text);
    orvaneio io;
    io.numberofpoints = 2;
    // Starts as the opposite of the expected result, so only the value returned by the load can
    // satisfy the check below.
    bool ok = !c.ok;
    std::string out = iotest::captured([&] { ok = io.load_mtr(d.base("a").c_str()); });
    EXPECT_EQ(ok, c.ok);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(io.numberofpointmtrs, c.nmtr);
    if (c.values.empty()) {
      EXPECT_EQ(io.pointmtrlist, nullptr);
    } else {
      // Lines carry no point index: 1 2 3 is stored as three values, and the extra 9 after 0.25 is
      // dropped.
      EXPECT_EQ(std::vector<double>(io.pointmtrlist, io.pointmtrlist + c.values.size()), c.values);
    }
  }
}

TEST(load_mtrdeath, missingvalueendstherun) {
  struct {
    const char *text, *message;
  } cases[] = {{"2 3\n1 2 3\n4 5\n", "Error:  Metric 2 is missing value #3 in "},
               {"2 6\n1 2 3 4 5 6\n", "Error:  Metric 2 is missing value #1 in "}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    iotest::fixturedir d;
    d.write("a.mtr", c.text);
    std::string out = iotest::fatal(
        [&] {
          orvaneio io;
          io.numberofpoints = 2;
          io.firstnumber = 1;
          io.load_mtr(d.base("a").c_str());
        },
        10);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}
