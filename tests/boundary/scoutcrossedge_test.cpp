// scoutcrossedge_test.cpp: the flip phase of a missing region's treatment,
// end to end. Its stand-in subsegment, which keeps a new facet edge through
// the Lawson flips, once had no ends: a flip that moved the edge read it as
// a dead record (an assertion in debug builds) and turned the new handle by
// a missing origin.

#include <gtest/gtest.h>

#include "plccheck.h"

TEST(scoutcrossedge, aflatstackofprismsmeshes) {
  plccheck::options opt;
  opt.slack = 1e-12;  // slanted sides: Steiner points are rounded off them
  const plccheck::fixturerun r = plccheck::runfixture("flatprisms", "-pQ", opt);
  ASSERT_EQ(r.result.status, 0) << r.result.out;
  EXPECT_EQ(r.rep.failure, "");
  EXPECT_GT(r.rep.volume, 0);
}
