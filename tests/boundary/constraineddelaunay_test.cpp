// constraineddelaunay_test.cpp: the constrained Delaunay stage on PLCs set up
// in the process: its messages, boundaries already present, and a thin slab
// whose inner triangle is crossed by an edge, which forces a cavity.

#include <gtest/gtest.h>

#include "boundary/cdtfixture.h"
#include "boundary/plcfixture.h"
#include "plccheck.h"

TEST(constraineddelaunay, aboundarythatisinthemeshisattachedwithoutsteinerpoints) {
  cdtmesh c(boxpoints(), {{8, 9, 10, 2}});
  const std::string out = c.recover(1);
  c.expectrecovered();
  EXPECT_EQ(c.m.steinersonsegments, 0);
  EXPECT_EQ(c.m.steinersonfacets, 0);
  EXPECT_EQ(c.m.remeshedcavitycount, 0);
  // The 15 segments are the 12 edges of the box and the 3 sides of the inner triangle; the 7
  // facets are the 6 planes of the box and that triangle. The whole text is compared, so a message
  // added, dropped or reordered at this verbosity fails here.
  EXPECT_EQ(out,
            "Constrained Delaunay...\n"
            "  Creating the segment-endpoints map.\n"
            "  Found 15 segments.\n"
            "  Creating the facet vertices map.\n"
            "  Found 7 facets.\n"
            "  Delaunizing segments.\n"
            "  Inserted 0 Steiner points.\n"
            "  Constraining facets.\n");
}

TEST(constraineddelaunay, quietandplainrunsprintlittle) {
  cdtmesh q(boxpoints(), {{8, 9, 10, 2}});
  EXPECT_EQ(q.recover(), "");
  // A second mesh is built because recover changes the mesh in place, and the stage expects
  // nothing attached to a tetrahedron yet.
  cdtmesh p(boxpoints(), {{8, 9, 10, 2}});
  EXPECT_EQ(p.recover(0), "Constrained Delaunay...\n");
}

// Points 11 and 12 lie at z = 0.49 and 0.51, so their edge meets z = 0.5 at its middle, (0.455,
// 0.405), inside the triangle. The triangle cannot be a face while that edge exists, so exactly
// one cavity has to be remeshed, without adding a point.
TEST(constraineddelaunay, athinslabisrecoveredbyacavity) {
  cdtmesh c(slabpoints(), {{8, 9, 10, 2}});
  const std::string out = c.recover(3);
  c.expectrecovered();
  EXPECT_EQ(c.m.steinersonsegments + c.m.steinersonfacets, 0);
  EXPECT_EQ(c.m.remeshedcavitycount, 1);
  EXPECT_NE(out.find("      Formed cavity: "), std::string::npos) << out;
  EXPECT_NE(out.find("  Remeshed 1 cavities.\n"), std::string::npos) << out;
  EXPECT_NE(out.find("      Carve cavity: "), std::string::npos) << out;
  EXPECT_EQ(out.find("refine points"), std::string::npos) << out;
}

TEST(constraineddelaunay, crossingornearlytouchinginputendstherun) {
  struct row {
    const char *name;
    std::vector<dtest::pt> extra;
    std::vector<std::array<int, 4>> tris;
    int status;
    const char *report;
  };
  // The extra points follow the 11 of boxpoints, so the first has index 11; the reports count from
  // 1 and call it 12. (0.5, 0.1875) is the exact midpoint of points 8 and 9, hence status 3; moved
  // by 1e-12 it is off the segment but within the tolerance, hence status 4. The last row's
  // triangle stands in y = 0.5 and cuts z = 0.5 from x = 0.36 to 0.54, inside the inner triangle;
  // only the start of its message is compared.
  const row rows[] = {
      {"a vertex in a facet", {{0.45, 0.4, 0.5}}, {{8, 9, 10, 2}}, 3,
       "PLC Error:  A vertex and a facet intersect at (0.45,0.4,0.5)\n  Vertex:  #12\n"},
      {"a vertex on a segment", {{0.5, 0.1875, 0.5}}, {{8, 9, 10, 2}}, 3,
       "PLC Error:  A vertex lies in a segment.\n  Vertex:  [12] (0.5,0.1875,0.5).\n"},
      {"a vertex within the tolerance of a segment", {{0.5, 0.1875 + 1e-12, 0.5}}, {{8, 9, 10, 2}}, 4,
       "A segment and a vertex are very close to each other.\n  Segment: [9, 10] #-1\n"
       "  Vertex:  [12] (0.5,0.1875,0.5).\n"
       "A very small input feature size was detected. Program stopped.\n"},
      {"two facets crossing", {{0.3, 0.5, 0.3}, {0.6, 0.5, 0.3}, {0.45, 0.5, 0.8}},
       {{8, 9, 10, 2}, {11, 12, 13, 3}}, 3, "PLC Error:  "},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    childresult c = inchild([&] {
      std::vector<dtest::pt> p = boxpoints();
      p.insert(p.end(), r.extra.begin(), r.extra.end());
      // With CDTSHOW set, recover runs the stage without capturing its output, so the message
      // printed before the process ends reaches the parent in c.out. Setting it in the child
      // leaves the other tests' captures alone.
      setenv("CDTSHOW", "1", 1);
      cdtmesh m(p, r.tris);
      m.recover();
    });
    EXPECT_EQ(c.status, r.status) << c.out;
    EXPECT_NE(c.out.find(r.report), std::string::npos) << c.out;
    if (r.status == 3) {
      EXPECT_NE(c.out.find(selfintexit()), std::string::npos) << c.out;
    }
  }
}

TEST(constraineddelaunay, fixturesarerecoveredwithoutsteinerpointswherenoneareneeded) {
  struct row {
    const char *name;
    long cavities;  // at least
    int status;
    const char *report;
  };
  const row rows[] = {
      {"cube", 0, 0, ""},
      {"cubehole", 0, 0, ""},
      {"slab", 1, 0, ""},
      {"wedge", 1, 0, ""},
      {"nearfacet", 1, 0, ""},
      {"vertexonsegment", 0, 3, "PLC Error:  A vertex lies in a segment.\n  Vertex:  [9] (0.5,0,0).\n"},
      {"vertexinfacet", 0, 3, "PLC Error:  A vertex and a facet intersect at (0.5,0.3,0)\n  Vertex:  #9\n"},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    childresult c = inchild([&] {
      setenv("CDTSHOW", "1", 1);
      cdtmesh m{frompoly(r.name)};
      // In the rows that expect status 3 the child ends inside this call, so the checks below it
      // run only for the sound inputs.
      m.recover();
      m.expectrecovered();
      EXPECT_EQ(m.m.steinersonsegments + m.m.steinersonfacets + m.m.steinersinside, 0);
      EXPECT_GE(m.m.remeshedcavitycount, r.cavities);
      // Failed expectations are recorded only in the child, so they are passed on as exit status
      // 50, which no row expects. This also covers an ASSERT in expectrecovered, which merely
      // returns from that method.
      std::_Exit(::testing::Test::HasFailure() ? 50 : 0);
    });
    EXPECT_EQ(c.status, r.status) << c.out;
    EXPECT_NE(c.out.find(r.report), std::string::npos) << c.out;
  }
}

// End to end: orvane -p on the PLC fixtures, its files checked exactly;
// Steiner points only where no tetrahedralization of the input exists.
TEST(constraineddelaunay, plcrunswritemeshesthatholdeveryfacetandsegment) {
  struct row {
    const char *name;
    const char *volume;  // null: decimal corners, so its split points are
                         // off the segments in exact arithmetic; not checked
    bool steiner;        // Steiner points needed
  };
  const row rows[] = {
      {"cube", "1", false},       {"cubehole", "992", false},        {"slab", "1", false},
      {"wedge", "1", false},      {"schoenhardt", nullptr, true},  {"twistedcube", "1000", true},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    plccheck::options opt;
    opt.checkvolume = r.volume != nullptr;
    // The volume is built from its decimal text as an exact rational, so no rounding enters the
    // expected value.
    if (r.volume != nullptr) opt.volume = mpq_class(r.volume);
    plccheck::fixturerun f = plccheck::runfixture(r.name, "-pCC", opt);
    ASSERT_EQ(f.result.status, 0) << f.result.out;
    if (r.volume != nullptr) {
      EXPECT_EQ(f.rep.failure, "") << f.result.out;
    }
    EXPECT_EQ(f.result.out.find("!!"), std::string::npos) << f.result.out;
    const bool added = f.out.nodes.size() > f.in.points.size();
    // The node count and the printed Steiner lines are each compared with the same flag, so a
    // point added without being reported, or reported without being written, fails one of the two
    // checks.
    EXPECT_EQ(added, r.steiner) << f.result.out;
    EXPECT_EQ(f.result.out.find("Steiner points on input segments") != std::string::npos ||
                  f.result.out.find("Steiner points on input facets") != std::string::npos,
              r.steiner)
        << f.result.out;
  }
}
