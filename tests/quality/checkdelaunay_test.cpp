// checkdelaunay_test.cpp: the local Delaunay test of the interior faces on
// hand-built bipyramids: Delaunay, not Delaunay, constrained, and exactly
// cospherical with ties decided by the perturbation.

#include <gtest/gtest.h>

#include <cmath>

#include "handmesh.h"

namespace {
// The apex (0.5, 0.5, z) lies outside the circumsphere of the upper
// tetrahedron for z < -1.5, on it for z = -1.5 and inside above.
const double OUTSIDE = -2, ONSPHERE = -1.5, INSIDE = -1;
const std::vector<std::array<int, 4>> twotets = {{0, 1, 2, 3}, {0, 1, 2, 4}};
const std::vector<std::array<int, 4>> threetets = {{3, 4, 0, 1}, {3, 4, 1, 2}, {3, 4, 2, 0}};

// Puts a subface on the face shared by the two tetrahedra.
void constrainsharedface(handmesh &h) {
  for (int f = 0; f < 4; f++) {
    triface t(h.tets[0].tet, f), n;
    orvanemesh::fsym(t, n);
    if (h.m.ishulltet(n)) continue;
    face s, r;
    h.m.makeshellface(h.m.subfacepool, &s);
    h.m.setshvertices(s, h.m.org(t), h.m.dest(t), h.m.apex(t));
    h.m.tsbond(t, s);
    orvanemesh::sesym(s, r);
    h.m.tsbond(n, r);
  }
}
}  // namespace

TEST(checkdelaunay, VerdictsOnBipyramids) {
  struct Case {
    const char *name;
    double apexz;
    bool subface, bonded;
    int count;
    std::string out;
  };
  const Case cases[] = {
      {"Delaunay", OUTSIDE, false, false, 0,
       "  Checking Delaunay property of the mesh...\n  The mesh is Delaunay.\n"},
      {"not Delaunay", INSIDE, false, false, 1,
       "  Checking Delaunay property of the mesh...\n"
       "  !! Non-locally Delaunay (1, 2, 0) - 3, 4\n"
       "  !! !! !! !! Found 1 non-Delaunay faces.\n"},
      {"not Delaunay on a subface", INSIDE, true, true, 0,
       "  Checking Delaunay property of the mesh...\n  The mesh is constrained Delaunay.\n"},
      {"subface not yet attached", INSIDE, true, false, 1,
       "  Checking Delaunay property of the mesh...\n"
       "  !! Non-locally Delaunay (1, 2, 0) - 3, 4\n"
       "  !! !! !! !! Found 1 non-Delaunay faces.\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    handmesh h("p", bipyramidpoints(c.apexz), twotets);
    if (c.subface) constrainsharedface(h);
    h.m.subfacesbonded = c.bonded;
    const std::vector<int> flags = h.flagwords();
    int count = -1;
    EXPECT_EQ(captured([&] { count = h.m.checkdelaunay(0); }), c.out);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(h.flagwords(), flags);
  }
}

TEST(checkdelaunay, QuietPrintsOnlyViolations) {
  handmesh good("Q", bipyramidpoints(OUTSIDE), twotets);
  EXPECT_EQ(captured([&] { good.m.checkdelaunay(1); }), "");
  handmesh bad("Q", bipyramidpoints(INSIDE), twotets);
  EXPECT_EQ(captured([&] { bad.m.checkdelaunay(1); }),
            "  !! Non-locally Delaunay (1, 2, 0) - 3, 4\n  !! !! !! !! Found 1 non-Delaunay faces.\n");
}

TEST(checkdelaunay, CosphericalTiesAreDecidedOneWayByThePerturbation) {
  // Both triangulations of five cospherical points pass the exact test;
  // with the perturbation exactly one of them is Delaunay.
  int violations = 0;
  for (const auto *corners : {&twotets, &threetets}) {
    handmesh h("Q", bipyramidpoints(ONSPHERE), *corners);
    std::string out = captured([&] { EXPECT_EQ(h.m.checkdelaunay(0), 0); });
    EXPECT_EQ(out, "");
    out = captured([&] { violations += h.m.checkdelaunay(1) > 0; });
  }
  EXPECT_EQ(violations, 1);
}

TEST(checkregular, SwappedFaceTestWithTheSameVerdicts) {
  handmesh good("", bipyramidpoints(OUTSIDE), twotets);
  EXPECT_EQ(captured([&] { EXPECT_EQ(good.m.checkregular(0), 0); }),
            "  Checking Delaunay   property of the mesh...\n  The mesh is Delaunay.\n");
  handmesh bad("", bipyramidpoints(INSIDE), twotets);
  EXPECT_EQ(captured([&] { EXPECT_EQ(bad.m.checkregular(1), 1); }),
            "  Checking Delaunay (s) property of the mesh...\n"
            "  !! Non-locally Delaunay (1, 2, 0) - 3, 4\n"
            "  !! !! !! !! Found 1 non-Delaunay faces.\n");
}

TEST(checkregular, LiftedTestWithParaboloidHeightsAgreesWithInsphere) {
  for (double apexz : {OUTSIDE, INSIDE}) {
    SCOPED_TRACE(apexz);
    handmesh h("wQ", bipyramidpoints(apexz), twotets, true);
    const int want = apexz == INSIDE ? 1 : 0;
    std::string out = captured([&] { EXPECT_EQ(h.m.checkregular(2), want); });
    EXPECT_EQ(out, want ? "  !! Non-locally regular (1, 2, 0) - 3, 4\n"
                          "  !! !! !! !! Found 1 non-regular faces.\n"
                        : "");
    out = captured([&] { EXPECT_EQ(h.m.checkregular(3), want); });
  }
}

TEST(checkconforming, SegmentsAndSubfacesWithPointsInsideTheirSpheres) {
  const double h = std::sqrt(2.0 / 3), r3 = std::sqrt(3.0);
  // Two regular tetrahedra on a common face, with their boundary.
  handmesh sound("p", {{0, 0, 0}, {1, 0, 0}, {0.5, r3 / 2, 0}, {0.5, r3 / 6, h}, {0.5, r3 / 6, -h}},
                 twotets);
  sound.addboundary();
  int count = -1;
  EXPECT_EQ(captured([&] { count = sound.m.checkconforming(3); }),
            "  Checking conforming property of segments...\n"
            "  The segments are conforming Delaunay.\n"
            "  Checking conforming property of subfaces...\n"
            "  The subfaces are conforming Delaunay.\n");
  EXPECT_EQ(count, 0);

  // A flat tetrahedron: its top corner lies close above the bottom face,
  // inside the sphere on that face's circumcircle and inside the diametral
  // spheres of the three bottom edges.
  handmesh flat("p", {{0, 0, 0}, {1, 0, 0}, {0.5, r3 / 2, 0}, {0.5, 0.29, 0.01}}, {{0, 1, 2, 3}});
  flat.addboundary();
  std::string out = captured([&] { count = flat.m.checkconforming(1); });
  EXPECT_EQ(count, 3) << out;
  EXPECT_NE(out.find("  !! !! Non-conforming segment: ("), std::string::npos) << out;
  EXPECT_NE(out.find("  !! !! 3 subsegments are non-conforming.\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("subface"), std::string::npos) << out;
  out = captured([&] { count = flat.m.checkconforming(2); });
  EXPECT_EQ(count, 1) << out;
  EXPECT_NE(out.find("  !! !! Non-conforming subface: ("), std::string::npos) << out;
  EXPECT_NE(out.find("  !! !! 1 subfaces are non-conforming.\n"), std::string::npos) << out;
}
