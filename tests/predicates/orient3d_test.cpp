// orient3d_test.cpp: fixed cases of the orientation and in-sphere tests with
// known values.

#include <gtest/gtest.h>

#include "predicates/predicates.h"

namespace {

struct known3 {
  const char *name;
  double a[3], b[3], c[3], d[3];
  double value;
};

TEST(orient3d, knownvalues) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  const known3 cases[] = {
      {"below", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1.0},
      {"swapped", {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, -1}, -1.0},
      {"coplanar", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 0.0},
      {"equal", {2, 3, 4}, {2, 3, 4}, {2, 3, 4}, {2, 3, 4}, 0.0},
      {"on a line", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, 0.0},
  };
  for (const known3 &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(orient3d(c.a, c.b, c.c, c.d), c.value);
    EXPECT_EQ(orient3dexact(c.a, c.b, c.c, c.d), c.value);
    EXPECT_EQ(orient3dslow(c.a, c.b, c.c, c.d), c.value);
  }
}

}  // namespace
