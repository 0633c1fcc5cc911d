// recoverdelaunay_test.cpp: Delaunay recovery in process. The Delaunay
// tetrahedralization minimises the sum of lifted-prism volumes, so a
// Delaunay mesh scrambled by random valid flips must come back with the
// same tetrahedra and the same objective, which never rises on the way.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "delaunay/delaunaycheck.h"
#include "delaunay/flipfixture.h"
#include "frame/behavior.h"
#include "mesh/meshfixture.h"
#include "predicates/predicates.h"

namespace {

// Damages a Delaunay mesh through its own flip operations, runs recoverdelaunay on it, and
// compares the result with what was recorded beforehand. The sum here is computed afresh from the
// corners of the tetrahedra, so it also serves as a check on the running prismvolumesum of the
// mesh. The recovery is observed mostly through its printed text: recover captures it and
// printedobjectives turns it into numbers, so the verbosity has to be set before recover is
// called. Further tests use meshes that need no repair, and stars whose central edge has to
// survive.
double objective(orvanemesh &m) {
  double sum = 0.0;
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.tetrahedrontraverse(); tet; tet = m.tetrahedrontraverse()) {
    // The corners are read from the slots after the first four pointers of the record, c[0] to
    // c[3] being slots 4 to 7.
    point *c = reinterpret_cast<point *>(tet) + 4;
    sum += m.tetprismvol(c[0], c[1], c[2], c[3]);
  }
  return sum;
}

// COUNT random 2-3 and 3-2 flips among real tetrahedra, each making
// positively shaped tetrahedra.
void scramble(orvanemesh &m, int count, unsigned seed) {
  std::mt19937 gen(seed);
  flipconstraints fc;
  // Rejected picks cost a try but not a flip. The limit on tries ends the loop on a mesh with few
  // flippable places, in which case fewer than count flips are made.
  for (int done = 0, tries = 0; done < count && tries < 100000; tries++) {
    std::vector<tetrahedron> tets;
    // The list is rebuilt for each try because a flip replaces tetrahedra, and it is complete
    // before the flip, so no traversal runs while records change.
    m.tetpool->traversalinit();
    for (tetrahedron tet = m.tetrahedrontraverse(); tet; tet = m.tetrahedrontraverse())
      tets.push_back(tet);
    triface ft[3];
    ft[0] = triface(tets[gen() % tets.size()], static_cast<int>(gen() % 12));
    if (gen() % 2 == 0) {
      orvanemesh::fsym(ft[0], ft[1]);
      if (m.ishulltet(ft[1])) continue;
      point a = m.org(ft[0]), b = m.dest(ft[0]), c = m.apex(ft[0]);
      point d = m.oppo(ft[0]), e = m.oppo(ft[1]);
      // The faces a-b-c, seen from d and e, can be exchanged for the edge d-e only if that edge
      // passes strictly through the triangle. Each test covers one side of it, and a zero, meaning
      // four coplanar points, is rejected as it would give a flat tetrahedron.
      if (orient3d(a, b, d, e) > 0 && orient3d(b, c, d, e) > 0 && orient3d(c, a, d, e) > 0) {
        m.flip23(ft, 0, &fc);
        done++;
      }
    } else {
      orvanemesh::facepivot(ft[0], ft[1]);
      orvanemesh::facepivot(ft[1], ft[2]);
      triface back;
      // Three pivots around the edge lead back to the first tetrahedron only if exactly three
      // tetrahedra share the edge, which is what a 3-2 flip needs.
      orvanemesh::facepivot(ft[2], back);
      if (back.tet != ft[0].tet) continue;
      if (m.ishulltet(ft[1]) || m.ishulltet(ft[2])) continue;
      point e = m.org(ft[0]), d = m.dest(ft[0]);
      point a = m.apex(ft[0]), b = m.apex(ft[1]), c = m.apex(ft[2]);
      // The triangle a-b-c replaces the edge, leaving one tetrahedron with d and one with e. The
      // swapped a and b in the second test account for e lying on the other side, and strict signs
      // exclude flat results.
      if (orient3d(a, b, c, d) < 0 && orient3d(b, a, c, e) < 0) {
        m.flip32(ft, 0, &fc);
        done++;
      }
    }
  }
}

// COUNT random edges among real tetrahedra removed by n-to-m flips: the
// faces left behind are often such that no single Lawson flip repairs them.
void removeedges(orvanemesh &m, int count, unsigned seed) {
  std::mt19937 gen(seed);
  flipconstraints fc;
  for (int done = 0, tries = 0; done < count && tries < 10000; tries++) {
    std::vector<tetrahedron> tets;
    m.tetpool->traversalinit();
    for (tetrahedron tet = m.tetrahedrontraverse(); tet; tet = m.tetrahedrontraverse())
      tets.push_back(tet);
    triface e(tets[gen() % tets.size()], static_cast<int>(gen() % 12));
    // Only a result of 2 counts as a removal. Other results just use up a try, so fewer than count
    // edges may go.
    if (m.removeedgebyflips(&e, &fc) == 2) done++;
  }
}

// The objective values of the -V and -VV lines, in order.
std::vector<double> printedobjectives(const std::string &out) {
  std::vector<double> v;
  for (size_t at = out.find("obj"); at != std::string::npos; at = out.find("obj", at + 1)) {
    const size_t eq = out.find("= ", at), eol = out.find('\n', at);
    // An "obj" whose line holds no "= " is skipped: the next "= " then lies beyond the line end,
    // or both searches give npos, and the comparison fails either way.
    if (eq < eol) v.push_back(std::strtod(out.c_str() + eq + 2, nullptr));
  }
  return v;
}

std::string recover(orvanemesh &m) {
  testing::internal::CaptureStdout();
  m.recoverdelaunay();
  return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(recoverdelaunay, ScrambledDelaunayMeshComesBack) {
  struct Case {
    const char *name;
    std::vector<dtest::pt> pts;
    int flips, removals;
  };
  const Case cases[] = {
      {"random points", dtest::randompoints(60, 5), 40, 0},
      {"perturbed lattice", dtest::neardegenerate(4, 0.05, 9), 40, 0},
      {"random points, many flips", dtest::randompoints(120, 6), 200, 0},
      {"random points, edges removed", dtest::randompoints(80, 8), 10, 30},
      {"perturbed lattice, edges removed", dtest::neardegenerate(5, 0.05, 4), 10, 40},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    dtest::built d(c.pts, "Q");
    orvanemesh &m = *d.m;
    // Raised only after the mesh is built, so that the recovery prints the objective lines that
    // are parsed below.
    d.b.verbose = 2;
    const std::set<std::array<int, 4>> delaunay = dtest::tetset(m);
    const double best = objective(m);
    scramble(m, c.flips, 17);
    removeedges(m, c.removals, 23);
    // Without this guard a scramble that changed nothing would let the remaining checks pass
    // without any recovery.
    ASSERT_NE(dtest::tetset(m), delaunay);
    ASSERT_EQ(m.checkmesh(0), 0);

    const std::string out = recover(m);
    EXPECT_NE(out.find("  Initial obj = "), std::string::npos) << out;
    EXPECT_NE(out.find("    Recover Delaunay [Lawson] : "), std::string::npos);
    EXPECT_NE(out.find("    obj (after Lawson) = "), std::string::npos);
    const std::vector<double> objs = printedobjectives(out);
    // The initial value and the one after the Lawson pass are the least to expect. Stopping here
    // also keeps objs.back() from being called on an empty vector.
    ASSERT_GE(objs.size(), 2u) << out;
    for (size_t k = 1; k < objs.size(); k++) EXPECT_LE(objs[k], objs[k - 1] * (1 + 1e-15)) << out;
    // The tolerance is relative because the same tetrahedra may be summed in another order, which
    // changes the rounding of the total.
    EXPECT_NEAR(objs.back(), best, 1e-12 * best) << out;
    EXPECT_NEAR(m.prismvolumesum, best, 1e-12 * best);
    EXPECT_EQ(dtest::tetset(m), delaunay);
    EXPECT_EQ(dtest::checkdelaunay(m).failure, "");
    EXPECT_EQ(m.unflippablefaces->objectcount, 0);
    EXPECT_EQ(m.checkmesh(0), 0);
  }
}

TEST(recoverdelaunay, DelaunayOrEmptyMeshIsLeftAlone) {
  {
    SCOPED_TRACE("already Delaunay");
    dtest::built d(dtest::randompoints(40, 3), "Q");
    orvanemesh &m = *d.m;
    d.b.verbose = 2;
    const std::set<std::array<int, 4>> before = dtest::tetset(m);
    // Taken after the build, so that only flips made by the recovery can change the total.
    const int64_t flips = m.flip23total + m.flip32total;
    const std::string out = recover(m);
    const std::vector<double> objs = printedobjectives(out);
    ASSERT_EQ(objs.size(), 2u) << out;  // no edge-removal level runs
    EXPECT_EQ(objs[0], objs[1]);
    EXPECT_EQ(m.flip23total + m.flip32total, flips);
    EXPECT_EQ(dtest::tetset(m), before);
    EXPECT_EQ(m.checkmesh(0), 0);
  }
  {
    SCOPED_TRACE("no tetrahedra");
    meshfixture f("V");
    f.setup();
    const std::string out = recover(f.m);
    EXPECT_NE(out.find("Recovering Delaunayness...\n  Initial obj = 0\n"), std::string::npos) << out;
    EXPECT_EQ(f.m.prismvolumesum, 0.0);
    EXPECT_EQ(f.m.checkmesh(0), 0);
  }
}

// Hand-built stars around the edge 0-1 whose faces are not all locally
// Delaunay: a subface on one face keeps the edge and the subface; a star
// whose link is not convex (its outer faces fold) keeps the edge at every
// level up to delaunayrecoverylevel, each attempt undone.
TEST(recoverdelaunay, EdgesThatCannotGoStay) {
  struct Case {
    const char *name;
    std::vector<std::array<double, 3>> pts;
    bool subface;
    int levels;
  };
  // Points 0 and 1 are the ends of the central edge and the others form the ring around it, in
  // order.
  const std::vector<std::array<double, 3>> ring4 = {{0, 0, -0.5}, {0.02, 0.01, 0.5}, {1, 0, 0},
                                                    {0.1, 1, 0},  {-0.2, 0.1, 0},   {0, -1, 0}};
  const std::vector<std::array<double, 3>> folded = {
      {-0.013, 0.074, -0.308}, {-0.004, 0.078, 0.500}, {0.187, 1.323, -0.117}, {-1.250, 0.489, -0.113},
      {-1.171, -0.331, 0.180}, {-0.472, -0.520, -0.041}, {0.551, -0.897, 0.188}};
  const Case cases[] = {
      {"subface on a star face", ring4, true, 0},
      {"folded link, level 1", folded, false, 1},
      {"folded link, levels 1 to 3", folded, false, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    flipmesh f(c.subface ? "pQ" : "Q", c.pts);
    f.b.verbose = 2;
    // With levels at 0 the default recovery level stays in force.
    if (c.levels > 0) f.b.delaunayrecoverylevel = c.levels;
    const int n = static_cast<int>(c.pts.size()) - 2;
    std::vector<std::array<int, 4>> star;
    // The modulo closes the ring: with the four ring points of ring4, the last tetrahedron is 0,
    // 1, 5, 2.
    for (int k = 0; k < n; k++) star.push_back({0, 1, 2 + k, 2 + (k + 1) % n});
    f.build(star);
    if (c.subface) f.addsubface(f.find(0, 1, 2, 3));
    const std::vector<std::string> before = f.snapshot();
    const std::string out = recover(f.m);
    const std::vector<double> objs = printedobjectives(out);
    for (size_t k = 1; k < objs.size(); k++) EXPECT_LE(objs[k], objs[k - 1]) << out;
    if (c.subface) {
      // Flips went around the subface: it still lies on the face 0-1-2,
      // bonded on both sides.
      int sides = 0;
      for (triface t : f.alltets())
        for (t.ver = 0; t.ver < 12; t.ver++) {
          face sh;
          orvanemesh::tspivot(t, sh);
          const int o = f.id(f.m.org(t)), d = f.id(f.m.dest(t));
          // For integers, a sum of 1 with a product of 0 admits only the pair 0 and 1, so the edge
          // is matched in either direction.
          if (o + d == 1 && o * d == 0 && f.id(f.m.apex(t)) == 2)
            sides += sh.shell != nullptr;
        }
      EXPECT_EQ(sides, 2) << out;
    } else {
      EXPECT_EQ(f.snapshot(), before) << out;
    }
    if (c.levels > 0) {
      for (int l = 1; l <= c.levels; l++) {
        char line[64];
        // The same single edge is reported at each level. The width of 2 pads the number, so level
        // 1 reads "[level =  1]".
        std::snprintf(line, sizeof line, "    Recover Delaunay [level = %2d] #:  1.\n", l);
        EXPECT_NE(out.find(line), std::string::npos) << out;
      }
      EXPECT_NE(out.find("    1 non-Delaunay edges remained.\n  Final obj  = "), std::string::npos)
          << out;
      // The current level stays at the last one tried, while both limits in the behavior must read
      // -1 once the recovery is over.
      EXPECT_EQ(f.m.currentlinklevel, c.levels);
      EXPECT_EQ(f.b.linklevel, -1);
      EXPECT_EQ(f.b.flipstarlimit, -1);
    }
    EXPECT_EQ(f.m.unflippablefaces->objectcount, 0);
    EXPECT_EQ(f.check(true), "");
    EXPECT_EQ(f.m.checkmesh(0), 0);
  }
}
