// load_var_test.cpp: facet and segment constraints, files ending before a
// count line, missing fields, and segment endpoints outside the points.

#include <string>
#include <vector>

#include "io/orvaneio.h"
#include "iotest.h"

TEST(load_var, constraintsandfailures) {
  // The facet list comes first, then the segment list, each with its own count line. A file that
  // ends before a count line is good and leaves that list empty, but one that ends inside a
  // counted list fails.
  struct {
    const char *name, *text;
    bool ok;
    int nfacet, nsegment;
    const char *message;
  } cases[] = {
      {"both lists", "1\n1 3 0.25\n2\n1 1 2 0.5\n2 3 4 0.75\n", true, 1, 2, ""},
      {"facet list only", "1\n1 3 0.25\n", true, 1, 0, ""},
      {"empty file", "# nothing\n", true, 0, 0, ""},
      {"zero counts", "0\n0\n", true, 0, 0, ""},
      {"no marker", "1\n1\n", false, 0, 0, "Error:  facet constraint 1 has no facet marker.\n"},
      {"no area", "1\n1 3\n", false, 0, 0, "Error:  facet constraint 1 has no maximum area bound.\n"},
      {"no first endpoint", "0\n1\n1\n", false, 0, 0,
       "Error:  segment constraint 1 has no frist endpoint.\n"},
      {"no second endpoint", "0\n1\n1 2\n", false, 0, 0,
       "Error:  segment constraint 1 has no second endpoint.\n"},
      {"no length, facets kept", "1\n1 3 1\n1\n1 2 3\n", false, 1, 0,
       "Error:  segment constraint 1 has no maximum length bound.\n"},
      {"list ends early", "2\n1 3 1\n", false, 0, 0, "Error:  Unexpected end of file"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    iotest::fixturedir d;
    d.write("a.var", c.text);
    orvaneio io;
    // Segment endpoints are checked against these two values, so 1 to 4 are valid; without them
    // the rows with segments would end the run.
    io.numberofpoints = 4;
    io.firstnumber = 1;
    // Starts as the opposite of the expected result, so a value that load_var did not return
    // cannot pass.
    bool ok = !c.ok;
    std::string out = iotest::captured([&] { ok = io.load_var(d.base("a").c_str()); });
    EXPECT_EQ(ok, c.ok);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    // A list counts only once it is complete: "list ends early" reads one of two constraints and
    // reports 0, while a bad segment keeps the finished facet list.
    EXPECT_EQ(io.numberoffacetconstraints, c.nfacet);
    EXPECT_EQ(io.numberofsegmentconstraints, c.nsegment);
    EXPECT_EQ(io.facetconstraintlist != nullptr, c.nfacet > 0);
    EXPECT_EQ(io.segmentconstraintlist != nullptr, c.nsegment > 0);
    // Only the first row has two segments. They are stored as endpoint, endpoint, length, and
    // facet constraints as marker, area, which puts 0.25 at index 1.
    if (c.nsegment == 2) {
      EXPECT_EQ(std::vector<double>(io.segmentconstraintlist, io.segmentconstraintlist + 6),
                (std::vector<double>{1, 2, 0.5, 3, 4, 0.75}));
      EXPECT_EQ(io.facetconstraintlist[1], 0.25);
    }
  }
}

TEST(load_vardeath, endpointoutsidethepointsendstherun) {
  // The first text fails at its second segment, where 5 is above the last point 4; the second uses
  // 0, below the first number 1.
  for (const char *text : {"0\n2\n1 1 2 1\n2 4 5 1\n", "0\n1\n1 0 2 1\n"}) {
    SCOPED_TRACE(text);
    iotest::fixturedir d;
    d.write("a.var", text);
    std::string out = iotest::fatal(
        [&] {
          orvaneio io;
          io.numberofpoints = 4;
          io.firstnumber = 1;
          io.load_var(d.base("a").c_str());
        },
        10);
    EXPECT_NE(out.find("has an invalid endpoint in " + d.base("a.var") + "."), std::string::npos)
        << out;
  }
}
