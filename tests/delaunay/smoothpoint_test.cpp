// smoothpoint_test.cpp: vertex smoothing on hand-built stars: an interior
// vertex of an octahedron, moved off its centre, is moved back under each
// objective; moves that would invert a tetrahedron are refused; the random
// draws pick the trial faces; a tangled star is untangled.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "flipfixture.h"
#include "predicates/predicates.h"

namespace {

enum objective { VOLUME, ASPECT, DIHEDRAL };

// The octahedron |x| + |y| + |z| <= 1 cut into eight tetrahedra at its
// centre vertex, point 0. The tetrahedra are built with the vertex at the
// origin; a test then moves it to P, so its star may be bad or tangled.
struct star : flipmesh {
  arraypool links{sizeof(triface), 4};
  point v;

  explicit star(const std::array<double, 3> &p)
      : flipmesh("Q", {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}) {
    std::vector<std::array<int, 4>> tets;
    for (int x : {1, 2})
      for (int y : {3, 4})
        for (int z : {5, 6}) tets.push_back({0, x, y, z});
    build(tets);
    v = pts[0];
    for (int i = 0; i < 3; i++) v[i] = p[i];
    m.getvertexstar(1, v, &links, nullptr, nullptr);
  }
  triface &link(int i) { return *static_cast<triface *>(links.fastlookup(i)); }

  // The worst value over the star at the vertex's position, measured here
  // independently of the smoothing's own loop.
  double worst(objective obj) {
    double w = 0;
    for (int i = 0; i < links.objectcount; i++) {
      point a = m.org(link(i)), b = m.dest(link(i)), c = m.apex(link(i));
      double value;
      if (obj == VOLUME) {
        value = -meshfixture::orient(a, b, c, v);
      } else if (obj == ASPECT) {
        value = 1.0 / m.tetaspectratio(a, b, c, v);
      } else {
        double cmin;
        m.tetalldihedral(a, b, c, v, nullptr, &cmin, nullptr);
        value = cmin + 1.0;
      }
      if (i == 0 || value < w) w = value;
    }
    return w;
  }
};

optparameters request(objective obj, double startvalue) {
  optparameters opm;
  opm.objvolume = obj == VOLUME;
  opm.objaspect = obj == ASPECT;
  opm.objdihedral = obj == DIHEDRAL;
  opm.startvalue = startvalue;
  return opm;
}

double norm(const double *p) { return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]); }

}  // namespace

// Passes go on until one gains nothing: the vertex ends much nearer the
// centre, the reported value is the star's worst value there, and the star
// stays valid.
TEST(smoothpoint, OffCentreVertexIsMovedBackUnderEachObjective) {
  const struct { const char *name; objective obj; } cases[] = {
      {"volume", VOLUME}, {"aspect", ASPECT}, {"dihedral", DIHEDRAL}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    star s({0.3, 0.2, -0.25});
    const double before = s.worst(c.obj), away = norm(s.v);
    optparameters opm = request(c.obj, before);
    const int passes = s.m.smoothpoint(s.v, &s.links, 1, &opm);
    EXPECT_GT(passes, 1);
    EXPECT_EQ(opm.passesdone, passes);
    EXPECT_LT(norm(s.v), away / 2);
    EXPECT_GT(s.worst(c.obj), before);
    // A last aspect pass that gains too little is reported but not taken.
    if (c.obj != ASPECT) {
      EXPECT_NEAR(opm.bestvalue, s.worst(c.obj), 1e-12);
    }
    EXPECT_EQ(s.links.objectcount, 8);
    EXPECT_EQ(s.m.checkmesh(0), 0);
  }
}

// Steps of one and a half times the way to a face centroid put the vertex
// beyond that face: every trial inverts a tetrahedron, so none is taken and
// the vertex keeps its coordinates bit for bit.
TEST(smoothpoint, MoveThatInvertsATetrahedronIsRefused) {
  for (objective obj : {VOLUME, ASPECT, DIHEDRAL}) {
    SCOPED_TRACE(obj);
    star s({0.05, -0.1, 0.15});
    const double before[3] = {s.v[0], s.v[1], s.v[2]};
    optparameters opm = request(obj, s.worst(obj));
    opm.stepfraction = 1.5;
    opm.passesdone = 77;
    EXPECT_EQ(s.m.smoothpoint(s.v, &s.links, 1, &opm), 0);
    EXPECT_EQ(std::memcmp(before, s.v, sizeof before), 0);
    EXPECT_EQ(opm.bestvalue, opm.startvalue);
    EXPECT_EQ(opm.passesdone, 77);
    EXPECT_EQ(s.m.checkmesh(0), 0);
  }
}

// The vertex pushed out of its octahedron inverts one tetrahedron; the
// volume objective from the negative worst value untangles the star.
TEST(smoothpoint, VolumeObjectiveUntanglesAStar) {
  star s({0.5, 0.45, 0.4});
  const double before = s.worst(VOLUME);
  ASSERT_LT(before, 0);
  optparameters opm = request(VOLUME, before);
  opm.stepfraction = 0.05;
  EXPECT_GT(s.m.smoothpoint(s.v, &s.links, 1, &opm), 0);
  EXPECT_GT(s.worst(VOLUME), 0);
  EXPECT_EQ(s.m.checkmesh(0), 0);
}

// A call that improves maxpasses times stops there with passesdone equal to
// maxpasses; the caller's tenfold step then goes on from bestvalue.
TEST(smoothpoint, StopsAtMaxpassesAndCanBeContinued) {
  star s({0.3, 0.2, -0.25});
  optparameters opm = request(DIHEDRAL, s.worst(DIHEDRAL));
  opm.stepfraction = 0.001;
  opm.maxpasses = 3;
  EXPECT_EQ(s.m.smoothpoint(s.v, &s.links, 1, &opm), 3);
  EXPECT_EQ(opm.passesdone, 3);
  EXPECT_NEAR(opm.bestvalue, s.worst(DIHEDRAL), 1e-12);
  const double after3 = opm.bestvalue;
  opm.passesdone = 0;
  opm.stepfraction *= 10;
  opm.startvalue = opm.bestvalue;
  EXPECT_EQ(s.m.smoothpoint(s.v, &s.links, 1, &opm), 3);
  EXPECT_GT(opm.bestvalue, after3);
  EXPECT_EQ(s.m.checkmesh(0), 0);
}

// With one direction and one pass the trial face is the one the mesh's
// generator draws first, state' = (1366 state + 150889) mod 714025 and face
// state' mod 8; it is swapped to the end of the list. Whenever that trial is
// taken the vertex lies exactly a tenth of the way to its centroid.
TEST(smoothpoint, TrialFacesFollowTheRandomDraws) {
  int moved = 0;
  for (uint64_t k = 1; k <= 40; k++) {
    const uint64_t seed = 12345 * k;  // spread, so that the drawn faces vary
    SCOPED_TRACE(seed);
    star s({0.3, 0.2, -0.25});
    s.m.randomstate = seed;
    const uint64_t next = (seed * 1366 + 150889) % 714025;
    const int r = static_cast<int>(next % 8);
    const triface drawn = s.link(r), last = s.link(7);
    double expect[3];
    point a = s.m.org(drawn), b = s.m.dest(drawn), c = s.m.apex(drawn);
    for (int i = 0; i < 3; i++) expect[i] = s.v[i] + 0.1 * ((a[i] + b[i] + c[i]) / 3.0 - s.v[i]);
    optparameters opm = request(VOLUME, s.worst(VOLUME));
    opm.numdirections = 1;
    opm.maxpasses = 1;
    opm.stepfraction = 0.1;
    const int passes = s.m.smoothpoint(s.v, &s.links, 1, &opm);
    EXPECT_EQ(s.m.randomstate, next);
    EXPECT_EQ(s.link(7), drawn);
    EXPECT_EQ(s.link(r), last);
    if (passes == 1) {
      moved++;
      for (int i = 0; i < 3; i++) EXPECT_EQ(s.v[i], expect[i]);
    }
    EXPECT_EQ(s.m.checkmesh(0), 0);
  }
  EXPECT_GT(moved, 5);
  EXPECT_LT(moved, 40);
}

// Faces given with origin and destination exchanged (the neighbours' sides
// of the link faces) and the orientation flag cleared smooth the same way.
TEST(smoothpoint, ClearedOrientationFlagReadsFacesReversed) {
  star a({0.3, 0.2, -0.25}), b({0.3, 0.2, -0.25});
  for (int i = 0; i < 8; i++) b.m.fsymself(b.link(i));
  optparameters oa = request(DIHEDRAL, a.worst(DIHEDRAL)), ob = oa;
  EXPECT_GT(a.m.smoothpoint(a.v, &a.links, 1, &oa), 0);
  EXPECT_EQ(b.m.smoothpoint(b.v, &b.links, 0, &ob), oa.passesdone);
  for (int i = 0; i < 3; i++) EXPECT_EQ(a.v[i], b.v[i]);
  EXPECT_EQ(oa.bestvalue, ob.bestvalue);
  EXPECT_EQ(b.m.checkmesh(0), 0);
}

// Nothing to try: no draw, no move, outputs as they were.
TEST(smoothpoint, EmptyListOrNoDirectionsDoesNothing) {
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "empty list" : "numdirections 0");
    star s({0.3, 0.2, -0.25});
    if (empty) s.links.restart();
    const double before[3] = {s.v[0], s.v[1], s.v[2]};
    optparameters opm = request(VOLUME, -5.0);
    if (!empty) opm.numdirections = 0;
    opm.passesdone = 77;
    opm.bestvalue = 9;
    EXPECT_EQ(s.m.smoothpoint(s.v, &s.links, 1, &opm), 0);
    EXPECT_EQ(std::memcmp(before, s.v, sizeof before), 0);
    EXPECT_EQ(opm.bestvalue, -5.0);
    EXPECT_EQ(opm.passesdone, 77);
    EXPECT_EQ(s.m.randomstate, 1u);
    EXPECT_EQ(s.m.checkmesh(0), 0);
  }
}

// Under the aspect objective a pass whose gain is below a thousandth of the
// old value is not taken, though bestvalue reports it.
TEST(smoothpoint, AspectPassWithTinyRelativeGainIsNotTaken) {
  star s({0.3, 0.2, -0.25});
  const double before[3] = {s.v[0], s.v[1], s.v[2]};
  optparameters opm = request(ASPECT, s.worst(ASPECT));
  opm.stepfraction = 1e-6;
  EXPECT_EQ(s.m.smoothpoint(s.v, &s.links, 1, &opm), 0);
  EXPECT_EQ(std::memcmp(before, s.v, sizeof before), 0);
  EXPECT_GT(opm.bestvalue, opm.startvalue);
  EXPECT_EQ(s.m.checkmesh(0), 0);
}

// An improving pass without an objective is an internal error.
TEST(smoothpointDeathTest, ImprovingPassWithoutObjectiveEndsWithCode2) {
  star s({0.3, 0.2, -0.25});
  optparameters opm;
  opm.startvalue = -1.0;
  EXPECT_EXIT(s.m.smoothpoint(s.v, &s.links, 1, &opm), testing::ExitedWithCode(2), "");
}
