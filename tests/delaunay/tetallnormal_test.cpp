// tetallnormal_test.cpp: face normals and volume, dihedral cosines and the
// aspect ratio of a tetrahedron, on hand-computed shapes and degenerate ones.

#include <gtest/gtest.h>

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
  EXPECT_EQ(f.m.tetaspectratio(flat[0], flat[1], flat[2], flat[3]), 1e200);
  EXPECT_EQ(f.m.tetaspectratio(sliver[0], sliver[1], sliver[2], sliver[3]), 1e200);
}
