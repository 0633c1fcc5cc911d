// main_test.cpp: the program entry through the built binary: parse failures
// end with code 10 after their message.

#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace {

TEST(main, parsefailuresendwithcodeten) {
  const std::string longname(1100, 'n');
  struct failcase {
    std::string args, firstline;
  } cases[] = {
      {"-qw x", "Error:  Switches -w cannot use together with -p or -r."},
      {"-Q -rw x.node", "Error:  Switches -w cannot use together with -p or -r."},
      {longname, "Error:  The input file name is too long (1100 characters; at most 1023 fit)."},
      {std::string(1015, 'n'), "Error:  The file names formed from the input file name would exceed 1023 characters."},
      {"-H " + longname + " x", "Error:  The hole mesh file name is too long (1100 characters; at most 1023 fit)."},
  };
  for (const failcase &c : cases) {
    SCOPED_TRACE(c.args.substr(0, 20));
    std::string dir = harness::tempdir();
    harness::runresult r = harness::runorvane(dir, c.args);
    EXPECT_EQ(10, r.status);
    EXPECT_EQ(c.firstline + "\nAn input error was detected. Program stopped.\n", r.out);
    EXPECT_TRUE(harness::listfiles(dir).empty());
  }
}

}  // namespace

namespace {

TEST(main, unreadableinputendswithcodeten) {
  for (const char *args : {"missing", "-p missing.poly", "-r missing.node", "-pq1.414 missing", "x.neu"}) {
    SCOPED_TRACE(args);
    std::string dir = harness::tempdir();
    harness::runresult r = harness::runorvane(dir, args);
    EXPECT_EQ(10, r.status);
    std::vector<std::string> lines = harness::lines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("An input error was detected. Program stopped.", lines.back());
    EXPECT_TRUE(harness::listfiles(dir).empty());
  }
}

}  // namespace
