// expansion_test.cpp: every expansion routine against exact rational sums on
// random expansions of widely spread magnitudes, checking the value and the
// form (nonoverlapping, increasing, no zeros where zeros are eliminated).

#include <gtest/gtest.h>

#include <vector>

#include "predicates/exactoracle.h"
#include "predicates/predicates.h"

namespace {

// Runs the expansion routines on random input and compares each result, as an exact rational, with
// the sum or product it stands for. An expansion's value is the exact sum of its components, so
// equality needs no tolerance. randomexpansion builds the inputs with grow_expansion_zeroelim,
// itself one of the routines tested, and wellformed uses lowbit and highbit to judge the layout of
// the results. exactinit has to run before any of this, because it sets the splitter.
mpq_class value(int n, const double *e) {
  mpq_class s = 0;
  for (int i = 0; i < n; i++) s += exactoracle::q(e[i]);
  return s;
}

int lowbit(double x) {  // exponent of the lowest set bit
  int ex;
  double m = std::frexp(std::fabs(x), &ex);
  long long mi = (long long)std::ldexp(m, 53);
  return ex - 53 + __builtin_ctzll(mi);
}

// frexp's mantissa lies in [0.5, 1), hence the minus one: 6 gives 3 - 1 = 2.
int highbit(double x) {
  int ex;
  std::frexp(x, &ex);
  return ex - 1;
}

// Nonzero components increase in magnitude and do not overlap.
bool wellformed(int n, const double *e, bool zeroelim) {
  if (n < 1) return false;
  // A lone 0.0 is allowed even with elimination, as that is how the value zero is written.
  if (zeroelim && n > 1)
    for (int i = 0; i < n; i++)
      if (e[i] == 0.0) return false;
  double prev = 0.0;
  for (int i = 0; i < n; i++) {
    if (e[i] == 0.0) continue;
    // After 1 (high bit 0), 6 passes with low bit 1, but 3 fails with low bit 0.
    if (prev != 0.0 && lowbit(e[i]) <= highbit(prev)) return false;
    prev = e[i];
  }
  return true;
}

// A random expansion of up to 12 components: the exact sum of random doubles
// spread over 2^-60 .. 2^60, some repeated to force zero errors.
std::vector<double> randomexpansion(std::mt19937_64 &g) {
  // There are at most 8 growth steps and each adds at most one component, so 32 slots are ample.
  double h[32], t[32];
  h[0] = exactoracle::randmag(g, -60, 60);
  int n = 1, parts = 1 + (int)(g() % 8);
  for (int i = 0; i < parts; i++) {
    // Adding the top component to itself doubles it without roundoff, which gives the elimination
    // a zero to drop.
    double b = (g() % 4 == 0) ? h[n - 1] : exactoracle::randmag(g, -60, 60);
    n = grow_expansion_zeroelim(n, h, b, t);
    std::copy(t, t + n, h);
  }
  return std::vector<double>(h, h + n);
}

TEST(expansion, knowncases) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  double h[8];
  const double one[1] = {1.0}, minusone[1] = {-1.0};
  // Full cancellation must leave one component, 0.0, and not an empty expansion.
  ASSERT_EQ(fast_expansion_sum_zeroelim(1, one, 1, minusone, h), 1);
  EXPECT_EQ(h[0], 0.0);
  const double small[2] = {std::ldexp(1.0, -60), 1.0};
  ASSERT_EQ(fast_expansion_sum_zeroelim(2, small, 1, one, h), 2);
  EXPECT_EQ(h[0], std::ldexp(1.0, -60));
  EXPECT_EQ(h[1], 2.0);
  ASSERT_EQ(scale_expansion_zeroelim(2, small, 0.0, h), 1);
  EXPECT_EQ(h[0], 0.0);
  const double three[1] = {3.0};
  ASSERT_EQ(scale_expansion_zeroelim(1, three, std::ldexp(1.0, -10), h), 1);
  EXPECT_EQ(h[0], 3 * std::ldexp(1.0, -10));
  // The square is 1 + 2^-51 + 2^-104, too wide for one double, so two components must come back.
  const double u[1] = {1 + std::ldexp(1.0, -52)};
  ASSERT_EQ(scale_expansion_zeroelim(1, u, u[0], h), 2);
  EXPECT_EQ(value(2, h), exactoracle::q(u[0]) * exactoracle::q(u[0]));
  const double withzero[2] = {0.0, 6.0};  // a product whose error is 0
  int n = fast_expansion_sum_zeroelim(2, withzero, 2, withzero, h);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(h[0], 12.0);
  EXPECT_EQ(estimate(1, three), 3.0);
}

TEST(expansion, everyroutineexact) {
  exactinit(0, 0, 0, 1.0, 1.0, 1.0);
  std::mt19937_64 g(51);
  typedef int (*sumfn)(int, const double *, int, const double *, double *);
  struct sum {
    const char *name;
    sumfn f;
    bool zeroelim;
  };
  // The flag says whether zeros in the output count as an error. It is false for
  // expansion_sum_zeroelim2, whatever its name suggests.
  const sum sums[] = {{"expansion_sum", expansion_sum, false},
                      {"expansion_sum_zeroelim1", expansion_sum_zeroelim1, true},
                      {"expansion_sum_zeroelim2", expansion_sum_zeroelim2, false},
                      {"fast_expansion_sum", fast_expansion_sum, false},
                      {"fast_expansion_sum_zeroelim", fast_expansion_sum_zeroelim, true},
                      {"linear_expansion_sum", linear_expansion_sum, false},
                      {"linear_expansion_sum_zeroelim", linear_expansion_sum_zeroelim, true}};
  double h[64];
  for (int t = 0; t < 3000; t++) {
    std::vector<double> e = randomexpansion(g), f = randomexpansion(g);
    // Here the sum is exactly 0, so the eliminating routines must shrink to a single 0.0.
    if (t % 7 == 0) {  // exact cancellation
      f = e;
      for (double &x : f) x = -x;
    }
    mpq_class ve = value((int)e.size(), e.data()), vf = value((int)f.size(), f.data());
    for (const sum &s : sums) {
      SCOPED_TRACE(s.name);
      int n = s.f((int)e.size(), e.data(), (int)f.size(), f.data(), h);
      ASSERT_LE(n, (int)(e.size() + f.size()));
      ASSERT_EQ(value(n, h), ve + vf);
      ASSERT_TRUE(wellformed(n, h, s.zeroelim));
    }
    double b = exactoracle::randmag(g, -60, 60);
    int n = grow_expansion((int)e.size(), e.data(), b, h);
    // Without elimination the length is fixed, one more than the input, even when a roundoff is 0.
    ASSERT_EQ(n, (int)e.size() + 1);
    ASSERT_EQ(value(n, h), ve + exactoracle::q(b));
    n = grow_expansion_zeroelim((int)e.size(), e.data(), b, h);
    ASSERT_EQ(value(n, h), ve + exactoracle::q(b));
    ASSERT_TRUE(wellformed(n, h, true));
    n = scale_expansion((int)e.size(), e.data(), b, h);
    // Each component yields a product and its error, so the length doubles.
    ASSERT_EQ(n, 2 * (int)e.size());
    ASSERT_EQ(value(n, h), ve * exactoracle::q(b));
    ASSERT_TRUE(wellformed(n, h, false));
    n = scale_expansion_zeroelim((int)e.size(), e.data(), b, h);
    ASSERT_EQ(value(n, h), ve * exactoracle::q(b));
    ASSERT_TRUE(wellformed(n, h, true));
    n = compress((int)e.size(), e.data(), h);
    ASSERT_LE(n, (int)e.size());
    ASSERT_EQ(value(n, h), ve);
    double est = estimate((int)e.size(), e.data());
    // The tolerance is relative, 2^-20 of the value, so a value of 0 would demand an estimate of
    // exactly 0.
    EXPECT_LE(abs(exactoracle::q(est) - ve), abs(ve) * mpq_class(1, 1 << 20));
  }
}

}  // namespace
