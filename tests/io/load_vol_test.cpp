// load_vol_test.cpp: volume bounds per tetrahedron, the count check and a
// file that ends early.

#include <string>
#include <vector>

#include "io/orvaneio.h"
#include "iotest.h"

TEST(load_vol, boundsandfailures) {
  // Each line holds an index and a bound. The line "2" has no bound, so that tetrahedron gets -1.
  struct {
    const char *name, *text;
    bool ok;
    std::vector<double> bounds;
    const char *message;
  } cases[] = {
      {"bounds", "2\n1 0.5\n2\n", true, {0.5, -1}, ""},
      {"count differs", "3\n1 1\n2 2\n3 3\n", false, {}, " disagree on number of tetrahedra.\n"},
      {"ends early", "2\n1 0.5\n", false, {}, "Error:  Unexpected end of file"},
      {"no header", "", false, {}, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    iotest::fixturedir d;
    d.write("a.vol", c.text);
    orvaneio io;
    // Must be set before the load, since the count in the file is compared with it and not taken
    // from it.
    io.numberoftetrahedra = 2;
    bool ok = !c.ok;
    std::string out = iotest::captured([&] { ok = io.load_vol(d.base("a").c_str()); });
    EXPECT_EQ(ok, c.ok);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    // A failed load leaves no list, even in "ends early", where the first bound was readable.
    if (c.bounds.empty()) {
      EXPECT_EQ(io.tetrahedronvolumelist, nullptr);
    } else {
      EXPECT_EQ(std::vector<double>(io.tetrahedronvolumelist, io.tetrahedronvolumelist + 2), c.bounds);
    }
  }
  iotest::fixturedir d;
  d.write("a.vol", "3\n");
  orvaneio io;
  io.numberoftetrahedra = 2;
  // The warning names the element file too, although this test never writes one.
  EXPECT_NE(iotest::captured([&] { io.load_vol(d.base("a").c_str()); })
                .find("Warning:  " + d.base("a.ele") + " and " + d.base("a.vol") + " disagree"),
            std::string::npos);
}
