// harness_test.cpp: the end-to-end runner itself works.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "harness.h"

// Checks the runner on a simple help run, then checks the directory cleanup by starting this same
// test program again as a child. The child makes a directory and passes or fails on request
// through environment variables; the parent then looks at what is left on disk.
TEST(harness, runsthebinaryinitsowndirectory) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "a.txt", "x\n");
  harness::runresult r = harness::runorvane(dir, "-h");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(harness::fileexists(dir, "a.txt"));
  EXPECT_EQ(harness::lines("a\nb\n").size(), 2u);
}

// Runs inside a child test program only: makes a directory, records its name
// in the file the parent names, and fails when asked to.
TEST(harness, childmakesadirectory) {
  const char *record = std::getenv("ORVANE_HARNESS_CHILD");
  // In an ordinary run the variable is unset and the test passes without doing anything.
  if (record == nullptr) return;
  std::string dir = harness::tempdir();
  harness::writefile(dir, "left.txt", "x\n");
  std::FILE *f = std::fopen(record, "w");
  ASSERT_NE(f, nullptr);
  std::fprintf(f, "%s", dir.c_str());
  std::fclose(f);
  EXPECT_EQ(std::getenv("ORVANE_HARNESS_FAIL"), nullptr);
}

TEST(harness, removesthedirectoryofapassingtestandkeepsafailingone) {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  // readlink adds no terminating null; the size passed above leaves room for it.
  self[n] = '\0';
  std::string parent = harness::tempdir();
  std::string record = parent + "/child-dir";
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "failing child" : "passing child");
    // The filter confines the child to one test, so it does not start children itself.
    std::string cmd = "ORVANE_HARNESS_CHILD='" + record + "' " + (fail ? "ORVANE_HARNESS_FAIL=1 " : "") +
                      "'" + self + "' --gtest_filter=harness.childmakesadirectory >'" + parent +
                      "/child-out' 2>&1";
    int raw = std::system(cmd.c_str());
    std::string childdir = harness::readfile(parent, "child-dir");
    ASSERT_FALSE(childdir.empty());
    std::string out = harness::readfile(parent, "child-out");
    // A Google Test program normally returns 1 when a test has failed.
    EXPECT_EQ(WEXITSTATUS(raw), fail ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(childdir), fail);
    EXPECT_EQ(out.find(childdir) != std::string::npos, fail) << out;
    // The child made this directory, so the parent's own cleanup does not know of it.
    if (fail) std::filesystem::remove_all(childdir);
  }
}
