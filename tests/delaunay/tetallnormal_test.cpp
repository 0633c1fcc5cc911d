// tetallnormal_test.cpp: face normals and volume, dihedral cosines and the
// aspect ratio of a tetrahedron, on hand-computed shapes and degenerate ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometryfixture.h"

namespace {
// Regular tetrahedron of edge 2 sqrt(2).
double reg[4][3] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
// Corner tetrahedron.
double cor[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
// Flat: four points in z = 0, no three collinear.
double flat[4][3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {1.5, 1.5, 0}};
// A zero-area face: pa, pb, pc collinear.
double sliver[4][3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}};
}  // namespace

TEST(tetallnormal, NormalsAreInwardGradientsOfLengthOneOverHeight) {
  geometryfixture f;
  double q[4][3] = {{3, -1, 2}, {2, 2, 5}, {-1, 4, 0}, {1, 1, -3}};
  for (bool swapped : {false, true}) {  // both orientations
    double *p[4] = {q[0], q[1], q[2], q[3]};
    if (swapped) std::swap(p[0], p[1]);
    double N[4][3], volume;
    f.m.tetallnormal(p[0], p[1], p[2], p[3], N, &volume);
    EXPECT_NEAR(volume, std::fabs(f.m.orient3dfast(p[0], p[1], p[2], p[3])) / 6, 1e-12);
    for (int i = 0; i < 4; i++) {
      // N[i] . (corner i - any corner of the opposite face) = 1, and 0 along that face.
      const double *o = p[(i + 1) % 4], *u = p[(i + 2) % 4], *w = p[(i + 3) % 4];
      double dc = 0, du = 0, dw = 0;
      for (int k = 0; k < 3; k++) {
        dc += N[i][k] * (p[i][k] - o[k]);
        du += N[i][k] * (u[k] - o[k]);
        dw += N[i][k] * (w[k] - o[k]);
      }
      EXPECT_NEAR(dc, 1.0, 1e-12) << i;
      EXPECT_NEAR(du, 0.0, 1e-12) << i;
      EXPECT_NEAR(dw, 0.0, 1e-12) << i;
    }
  }
  double N[4][3] = {{7}}, volume = 1;
  f.m.tetallnormal(flat[0], flat[1], flat[2], flat[3], N, &volume);
  EXPECT_EQ(volume, 0.0);
  EXPECT_EQ(N[0][0], 7.0);  // left as it was
}

TEST(tetalldihedral, CosinesOfKnownShapes) {
  geometryfixture f;
  const double r3 = 1 / std::sqrt(3.0);
  struct Case {
    const char *name;
    double (*t)[3];
    double cosines[6];
  };
  const Case cases[] = {
      {"regular", reg, {1. / 3, 1. / 3, 1. / 3, 1. / 3, 1. / 3, 1. / 3}},
      // Right angles at the edges pc-pd, pa-pd, pb-pd.
      {"corner", cor, {0, 0, r3, r3, 0, r3}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    double cosines[6], lo, hi;
    ASSERT_TRUE(f.m.tetalldihedral(c.t[0], c.t[1], c.t[2], c.t[3], cosines, &lo, &hi));
    double wantlo = c.cosines[0], wanthi = c.cosines[0];
    for (int k = 0; k < 6; k++) {
      EXPECT_NEAR(cosines[k], c.cosines[k], 1e-15) << k;
      wantlo = std::min(wantlo, c.cosines[k]);
      wanthi = std::max(wanthi, c.cosines[k]);
    }
    EXPECT_NEAR(lo, wantlo, 1e-15);
    EXPECT_NEAR(hi, wanthi, 1e-15);
    // The single-output form.
    double only;
    ASSERT_TRUE(f.m.tetalldihedral(c.t[0], c.t[1], c.t[2], c.t[3], nullptr, &only, nullptr));
    EXPECT_EQ(only, lo);
  }
}

TEST(tetalldihedral, EachCosineBelongsToItsEdge) {
  geometryfixture f;
  // Irregular tetrahedra, measured independently: the dihedral angle at edge
  // (i, j) is the angle between the parts of pk - pi and pl - pi normal to
  // the edge. Cosines come in the edge order (pc,pd), (pa,pd), (pa,pb),
  // (pb,pc), (pb,pd), (pa,pc).
  double tets[][4][3] = {{{3, -1, 2}, {2, 2, 5}, {-1, 4, 0}, {1, 1, -3}},
                         {{0.1, 0.2, 0.3}, {1.7, -0.4, 0.2}, {0.3, 1.1, -0.6}, {0.5, 0.6, 2.2}}};
  const int edges[6][2] = {{2, 3}, {0, 3}, {0, 1}, {1, 2}, {1, 3}, {0, 2}};
  for (auto &t : tets) {
    double cosines[6], lo, hi;
    ASSERT_TRUE(f.m.tetalldihedral(t[0], t[1], t[2], t[3], cosines, &lo, &hi));
    for (int e = 0; e < 6; e++) {
      const int i = edges[e][0], j = edges[e][1];
      int k = 0;
      while (k == i || k == j) k++;
      const int l = 6 - i - j - k;
      double d[3], u[3], v[3], dd = 0, du = 0, dv = 0;
      for (int c = 0; c < 3; c++) {
        d[c] = t[j][c] - t[i][c];
        u[c] = t[k][c] - t[i][c];
        v[c] = t[l][c] - t[i][c];
        dd += d[c] * d[c];
        du += d[c] * u[c];
        dv += d[c] * v[c];
      }
      double uv = 0, uu = 0, vv = 0;
      for (int c = 0; c < 3; c++) {
        u[c] -= du / dd * d[c];
        v[c] -= dv / dd * d[c];
        uv += u[c] * v[c];
        uu += u[c] * u[c];
        vv += v[c] * v[c];
      }
      EXPECT_NEAR(cosines[e], uv / std::sqrt(uu * vv), 1e-13) << e;
    }
  }
}

TEST(tetalldihedral, FlatAndZeroAreaTetrahedra) {
  geometryfixture f;
  double cosines[6], lo, hi;
  // Flat: measured by the face normals, every angle 0 or 180 degrees.
  ASSERT_TRUE(f.m.tetalldihedral(flat[0], flat[1], flat[2], flat[3], cosines, &lo, &hi));
  for (double c : cosines) EXPECT_NEAR(std::fabs(c), 1.0, 1e-15);
  EXPECT_NEAR(lo, -1.0, 1e-15);
  EXPECT_NEAR(hi, 1.0, 1e-15);
  // A face of zero area: false and -1 in every requested output.
  for (double &c : cosines) c = 5;
  lo = hi = 5;
  EXPECT_FALSE(f.m.tetalldihedral(sliver[0], sliver[1], sliver[2], sliver[3], cosines, &lo, &hi));
  for (double c : cosines) EXPECT_EQ(c, -1.0);
  EXPECT_EQ(lo, -1.0);
  EXPECT_EQ(hi, -1.0);
  EXPECT_FALSE(f.m.tetalldihedral(sliver[0], sliver[1], sliver[2], sliver[3], nullptr, &lo, nullptr));
}

TEST(tetaspectratio, LongestEdgeOverSmallestHeight) {
  geometryfixture f;
  EXPECT_NEAR(f.m.tetaspectratio(reg[0], reg[1], reg[2], reg[3]), std::sqrt(1.5), 1e-14);
  // Corner tetrahedron: longest edge sqrt 2, smallest height 1/sqrt 3 (over
  // the slanted face).
  EXPECT_NEAR(f.m.tetaspectratio(cor[0], cor[1], cor[2], cor[3]), std::sqrt(6.0), 1e-14);
  // An irregular one: the smallest height is 3 V over the largest face area.
  double q[4][3] = {{3, -1, 2}, {2, 2, 5}, {-1, 4, 0}, {1, 1, -3}};
  double longest = 0, largestarea = 0;
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) longest = std::max(longest, dist3(q[i], q[j]));
    largestarea = std::max(largestarea, f.m.triarea(q[(i + 1) % 4], q[(i + 2) % 4], q[(i + 3) % 4]));
  }
  const double volume = std::fabs(f.m.orient3dfast(q[0], q[1], q[2], q[3])) / 6;
  EXPECT_NEAR(f.m.tetaspectratio(q[0], q[1], q[2], q[3]), longest * largestarea / (3 * volume),
              1e-12);
  EXPECT_EQ(f.m.tetaspectratio(flat[0], flat[1], flat[2], flat[3]), 1e200);
  EXPECT_EQ(f.m.tetaspectratio(sliver[0], sliver[1], sliver[2], sliver[3]), 1e200);
}
