// terminateorvane_test.cpp: the fatal exit prints the lines of its code and
// ends the process with that code.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

namespace {

// Runs terminateorvane in a child whose standard output is its error stream,
// so that the death-test matcher sees the message.
void die(int code, orvanemesh *mesh = nullptr) {
  std::fflush(stdout);
  dup2(2, 1);
  terminateorvane(mesh, code);
}

TEST(terminateorvane, printsthemessageofitscodeandexitswithit) {
  EXPECT_EXIT(die(1), testing::ExitedWithCode(1), "^Error:  Out of memory.\n$");
  EXPECT_EXIT(die(2), testing::ExitedWithCode(2),
              "orvane maintainers.*\n  the message above, your input data set, and the exact\n"
              "  command line you used to run this program, thank you.\n$");
  EXPECT_EXIT(die(3), testing::ExitedWithCode(3),
              "^A self-intersection was detected. Program stopped.\n"
              "Hint: use -d option to detect all self-intersections.\n$");
  EXPECT_EXIT(die(4), testing::ExitedWithCode(4), "^A very small input feature size was detected. Program stopped.\n$");
  EXPECT_EXIT(die(10), testing::ExitedWithCode(10), "^An input error was detected. Program stopped.\n$");
  EXPECT_EXIT(die(7), testing::ExitedWithCode(7), "^$");
}

TEST(terminateorvane, smallfeaturehintnamesthecurrenttolerance) {
  orvanebehavior b;
  orvaneio in;
  orvanemesh m(&b, &in, nullptr);
  EXPECT_EXIT(die(4, &m), testing::ExitedWithCode(4),
              "^A very small input feature size was detected. Program stopped.\n"
              "Hint: use -T option to set a smaller tolerance. Current is 1e-08\n$");
  b.tolerance = 0.25;
  EXPECT_EXIT(die(4, &m), testing::ExitedWithCode(4), "Current is 0.25\n$");
}

}  // namespace
