// report_overlapping_facets_test.cpp: the report of two facets at a shared
// segment, for the same triangle twice and for two different triangles,
// exactly or nearly coplanar; with and without -Q.

#include <gtest/gtest.h>

#include "boundary/plcfixture.h"

TEST(report_overlapping_facets, printsthepairandexitswithcode3) {
  struct row {
    const char *name;
    bool sameapex;
    int marker2;
    double angle;      // radians
    double tolerance;  // -p second number
    std::string text;
  };
  const double deg = orvanemesh::PI / 180.0;
  const row rows[] = {
      {"duplicate", true, 4, 0.0, 0.1,
       "Found two duplicated facets.\n  1st: [0, 1, 2] #4\n  2nd: [0, 1, 2] #4\n"},
      {"same triangle, other marker", true, 6, 0.0, 0.1,
       "Found two overlapping facets.\n  1st: [0, 1, 2] #4\n  2nd: [0, 1, 2] #6\n"},
      {"same triangle, nonzero angle", true, 4, 0.01 * deg, 0.1,
       "Found two duplicated facets.\n  1st: [0, 1, 2] #4\n  2nd: [0, 1, 2] #4\n"},
      {"coplanar", false, 6, 0.0, 0.1,
       "Found two exactly self-intersecting facets.\n  1st: [0, 1, 2] #4\n  2nd: [0, 1, 3] #6\n"},
      {"nearly coplanar", false, 6, 0.05 * deg, 0.1,
       "Found two nearly self-intersecting facets.\n  1st: [0, 1, 2] #4\n  2nd: [0, 1, 3] #6\n"
       "The dihedral angle between them is 0.05 degree.\n"
       "Hint:  You may use -p/# to decrease the dihedral angle  tolerance 0.1 (degree).\n"},
      {"other tolerance", false, 6, 0.25 * deg, 0.5,
       "Found two nearly self-intersecting facets.\n  1st: [0, 1, 2] #4\n  2nd: [0, 1, 3] #6\n"
       "The dihedral angle between them is 0.25 degree.\n"
       "Hint:  You may use -p/# to decrease the dihedral angle  tolerance 0.5 (degree).\n"},
  };
  for (const char *sw : {"p", "pQ"}) {
    for (const row &r : rows) {
      SCOPED_TRACE(std::string(sw) + ": " + r.name);
      plcfixture f(sw);
      f.b.facetoverlapangle = r.tolerance;
      point a = f.addpoint(0, 0, 0), b = f.addpoint(1, 0, 0), c = f.addpoint(0, 1, 0);
      point d = f.addpoint(0, 1, 1e-4);
      // F2 is stored reversed; the report reads it at the version given.
      face f1 = f.subface(a, b, c, 4);
      face f2 = f.subface(b, a, r.sameapex ? c : d, r.marker2);
      orvanemesh::sesymself(f2);
      childresult res = inchild([&] { f.m.report_overlapping_facets(&f1, &f2, r.angle); });
      EXPECT_EQ(res.status, 3);
      EXPECT_EQ(res.out, r.text + selfintexit());
    }
  }
}
