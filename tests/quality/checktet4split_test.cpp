// checktet4split_test.cpp: the tetrahedron split test on single
// tetrahedra: radius-edge ratio and smallest dihedral angle against the -q
// bounds, the volume bound, -c exteriors, the caller's test, and the
// insertion-radius exemption.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "quality/handmesh.h"

namespace {

using coords = std::vector<std::array<double, 3>>;

// The corner tetrahedron: circumcentre (.5,.5,.5), radius-edge ratio
// sqrt(3)/2, smallest dihedral angle acos(1/sqrt 3) = 54.7 degrees.
const coords corner = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
// A flat cap: its fourth corner just above the base triangle, inside the
// base's circumcircle, so its circumsphere is huge. The shortest edge is
// the one from the origin to the fourth corner.
const coords cap = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.3, 0.3, 0.01}};
const double capedge = std::sqrt(0.18 + 0.0001);

bool alwayssplit(double *, double *, double *, double *, double *, double) { return true; }

struct tetcase {
  const char *name;
  const char *switches;
  const coords &pts;
  double radius;    // insertion radius of every corner (0: none)
  double attribute;  // region attribute with -A (ignored otherwise)
  bool callertest;
  int result;
  int sizeflag;  // -1: left as it was
};

TEST(checktet4split, boundsandexemptions) {
  const tetcase cases[] = {
      {"good ratio", "pq1.414", corner, 0, 0, false, 0, 0},
      {"ratio above the bound", "pq0.8", corner, 0, 0, false, 1, 0},
      {"dihedral above the bound", "pq1.414/50", corner, 0, 0, false, 0, 0},
      {"dihedral below the bound", "pq1.414/60", corner, 0, 0, false, 1, 0},
      {"volume above -a", "pqa0.1", corner, 0, 0, false, 1, 1},
      {"volume below -a", "pqa0.2", corner, 0, 0, false, 0, 0},
      {"cap", "pq1.414", cap, 0, 0, false, 1, 0},
      {"cap exempt by radii", "pq1.414", cap, 2, 0, false, 0, 0},
      {"radii within the tolerance of the edge", "pq1.414", cap, capedge, 0, false, 1, 0},
      {"cap outside the domain with -c", "pqAc", cap, 0, -1, false, 0, -1},
      {"cap in a region with -c", "pqAc", cap, 0, 2, false, 1, 0},
      {"caller's test", "pq1.414", corner, 0, 0, true, 1, 0},
  };
  for (const tetcase &c : cases) {
    SCOPED_TRACE(c.name);
    handmesh h(c.switches, c.pts, {{0, 1, 2, 3}});
    if (h.m.tetattribcount > 0) h.m.settetattribute(h.tets[0].tet, h.m.tetattribcount - 1, c.attribute);
    if (c.radius > 0) {
      for (point p : h.pts) h.m.setpointinsradius(p, c.radius);
    }
    if (c.callertest) h.in.tetsplittest = alwayssplit;
    h.m.cosmindihedral = std::cos(h.b.mindihedral / 180.0 * orvanemesh::PI);
    int sizeflag = -1;
    double cc[3] = {0, 0, 0};
    triface t = h.tets[0];
    EXPECT_EQ(c.result, h.m.checktet4split(&t, sizeflag, cc));
    EXPECT_EQ(c.sizeflag, sizeflag);
    if (c.result == 1 && &c.pts == &corner) {
      for (int i = 0; i < 3; i++) EXPECT_NEAR(0.5, cc[i], 1e-15);
    }
    // The hull never splits.
    EXPECT_EQ(0, h.m.checktet4split(&h.hulls[0], sizeflag, cc));
    EXPECT_EQ(0, h.m.checkmesh(0));
  }
}

}  // namespace
