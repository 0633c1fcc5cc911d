// harness_test.cpp: the end-to-end runner itself works.

#include <gtest/gtest.h>

#include "harness.h"

TEST(harness, runsthebinaryinitsowndirectory) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "a.txt", "x\n");
  harness::runresult r = harness::runorvane(dir, "-h");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(harness::fileexists(dir, "a.txt"));
  EXPECT_EQ(harness::lines("a\nb\n").size(), 2u);
}
