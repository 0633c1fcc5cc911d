// exactinit_test.cpp: the predicates' set-up: its report, machine constants,
// error bounds, switches and static filters.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "harness.h"
#include "predicates/predicates.h"

namespace {

// Checks what exactinit prints and what it leaves in the globals of namespace predicates, then
// feeds non-finite coordinates to the predicates. Those globals are process-wide, so the tests
// that read them call exactinit first, and the one that alters switches and extents ends by
// putting the plain set-up back. One test goes through the harness instead and looks for the same
// report in the output of a whole run.
TEST(exactinit, report) {
  testing::internal::CaptureStdout();
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  exactinit(1, 0, 0, 1.0, 1.0, 1.0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "  Initializing robust predicates.\n"
            "  sizeof(double) =  8\n"
            "  machine epsilon =   2.22045e-16 [IEEE 754 64-bit macheps]\n");
  // With argument 0 the check must still return 1 but print nothing.
  testing::internal::CaptureStdout();
  EXPECT_EQ(test_double(0), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(fppow2(-52), std::ldexp(1.0, -52));
  // 2^-1074 is the smallest positive double, so the power must stay exact down through the
  // subnormal range.
  EXPECT_EQ(fppow2(-1074), std::ldexp(1.0, -1074));
  EXPECT_EQ(fppow2(10), 1024.0);
  EXPECT_EQ(dstore(0.1), 0.1);
}

// A run reports the set-up with -V even under -Q, and not without -V.
TEST(exactinit, reportofarun) {
  const std::string report =
      "  Initializing robust predicates.\n"
      "  sizeof(double) =  8\n"
      "  machine epsilon =   2.22045e-16 [IEEE 754 64-bit macheps]\n";
  std::string dir = harness::tempdir();
  // Four corners of a unit tetrahedron, about the least input that can be meshed.
  harness::writefile(dir, "p.node", "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n");
  harness::runresult r = harness::runorvane(dir, "-QV p.node");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(report), std::string::npos) << r.out;
  r = harness::runorvane(dir, "-Q p.node");
  EXPECT_EQ(r.out.find("robust predicates"), std::string::npos) << r.out;
}

TEST(exactinit, constantsandbounds) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  using namespace predicates;
  // epsilon is 2^-53, half the 2.22045e-16 (2^-52) that the report prints. The splitter is 2^27 +
  // 1, which cuts a 53-bit mantissa into halves whose products are exact.
  EXPECT_EQ(epsilon, std::ldexp(1.0, -53));
  EXPECT_EQ(splitter, 134217729.0);
  // Compared bit for bit, not within a tolerance: resulterrbound and ccwerrboundA both lie near 3
  // * 2^-53 and differ only in their last digits.
  const struct {
    const char *name;
    double value, expected;
  } bounds[] = {{"resulterrbound", resulterrbound, 3.3306690738754706e-16},
                {"ccwerrboundA", ccwerrboundA, 3.3306690738754716e-16},
                {"ccwerrboundB", ccwerrboundB, 2.2204460492503146e-16},
                {"ccwerrboundC", ccwerrboundC, 1.1093356479670487e-31},
                {"o3derrboundA", o3derrboundA, 7.771561172376103e-16},
                {"o3derrboundB", o3derrboundB, 3.330669073875473e-16},
                {"o3derrboundC", o3derrboundC, 3.2047474274603644e-31},
                {"iccerrboundA", iccerrboundA, 1.1102230246251577e-15},
                {"iccerrboundB", iccerrboundB, 4.440892098500632e-16},
                {"iccerrboundC", iccerrboundC, 5.423418723394464e-31},
                {"isperrboundA", isperrboundA, 1.7763568394002532e-15},
                {"isperrboundB", isperrboundB, 5.551115123125792e-16},
                {"isperrboundC", isperrboundC, 8.751425667295619e-31}};
  for (const auto &b : bounds) EXPECT_EQ(b.value, b.expected) << b.name;
}

TEST(exactinit, switchesandfilters) {
  using namespace predicates;
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  // With unit extents the filters are the bare constants, which the scaled cases below multiply
  // up.
  EXPECT_EQ(o3dstaticfilter, 5.1107127829973299e-15);
  EXPECT_EQ(ispstaticfilter, 1.2466136531027298e-13);
  EXPECT_EQ(_use_inexact_arith, 0);
  EXPECT_EQ(_use_static_filter, 1);
  // The second argument is stored as given, while a nonzero third one, here 5, turns the static
  // filter off. The filter values are computed all the same.
  exactinit(0, 2, 5, 3.0, 1.0, 2.0);  // extents sorted to 1, 2, 3
  EXPECT_EQ(_use_inexact_arith, 2);
  EXPECT_EQ(_use_static_filter, 0);
  // Each product rounds, so the grouping, smallest extent first, has to be repeated here for exact
  // equality.
  EXPECT_EQ(o3dstaticfilter, ((5.1107127829973299e-15 * 1.0) * 2.0) * 3.0);
  // The in-sphere filter also takes the square of the largest extent: 9 * 6 = 54 times its
  // constant.
  EXPECT_EQ(ispstaticfilter, (3.0 * 3.0) * (((1.2466136531027298e-13 * 1.0) * 2.0) * 3.0));
  // One flat extent makes the product, and so both filters, zero.
  exactinit(0, 0, 0, 2.0, 0.0, 7.0);
  EXPECT_EQ(o3dstaticfilter, 0.0);
  EXPECT_EQ(ispstaticfilter, 0.0);
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
}

}  // namespace

namespace {

// NaN and infinite coordinates carry no sign guarantee, but every routine
// runs through its stages within its work arrays (NaN components are never
// eliminated, so the expansions grow to their worst-case lengths) and returns.
TEST(predicates, nonfiniteinputsreturn) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  const double nan = std::nan(""), inf = HUGE_VAL;
  const double specials[] = {nan, inf, -inf};
  for (double s : specials) {
    for (int slot = 0; slot < 15; slot++) {
      double p[5][3] = {{0.1, 0.2, 0.3}, {1.7, 0.1, 0.4}, {0.3, 1.9, 0.2}, {0.2, 0.3, 2.1}, {0.6, 0.7, 0.8}};
      // Slot 7, for example, puts the special value in p[2][1], the y of c.
      p[slot / 3][slot % 3] = s;
      const double *a = p[0], *b = p[1], *c = p[2], *d = p[3], *e = p[4];
      // Volatile keeps the calls from being optimised away; the sum itself means nothing.
      volatile double sink = 0;
      sink = sink + orient3d(a, b, c, d) + orient3dadapt(a, b, c, d, HUGE_VAL) + orient3dexact(a, b, c, d) +
             orient3dslow(a, b, c, d);
      sink = sink + insphere(a, b, c, d, e) + insphereadapt(a, b, c, d, e, HUGE_VAL) +
             insphereexact(a, b, c, d, e) + insphereslow(a, b, c, d, e);
      // The fourth height is special too, so the height differences are hit along with the
      // coordinates.
      sink = sink + orient4d(a, b, c, d, e, 1, 2, 3, s, 5) +
             orient4dadapt(a, b, c, d, e, 1, 2, 3, s, 5, HUGE_VAL) + orient4dexact(a, b, c, d, e, 1, 2, 3, s, 5);
      sink = sink + orient2d(a, b, c) + orient2dadapt(a, b, c, HUGE_VAL) + orient2dexact(a, b, c) +
             orient2dslow(a, b, c);
      sink = sink + incircle(a, b, c, d) + incircleadapt(a, b, c, d, HUGE_VAL) + incircleexact(a, b, c, d) +
             incircleslow(a, b, c, d);
      (void)sink;
    }
  }
  // Getting here is the whole check, since no returned value is compared.
  SUCCEED();
}

}  // namespace
