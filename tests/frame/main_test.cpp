// main_test.cpp: the program entry through the built binary: parse failures
// end with code 10 after their message; the files each run reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

namespace {

std::vector<std::string> openedfiles(const std::string &out) {
  std::vector<std::string> v;
  for (const std::string &l : harness::lines(out)) {
    if (l.compare(0, 8, "Opening ") == 0) v.push_back(l.substr(8, l.size() - 9));
  }
  return v;
}

// Which files a run reads, in order, by switches and input kind: the side
// files of a point set only after its node file was read, the face, edge
// and volume files of a mesh only after its element file, the constraint
// and metric files of a mesh in any case; then the additional points and
// the background mesh.
TEST(main, loadersreadthesidefilesbykind) {
  const std::vector<std::pair<std::string, std::string>> mesh = {
      {"t.node", "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n"},
      {"t.ele", "1 4 0\n1 1 2 3 4\n"},
      {"t.face", "1 0\n1 1 2 3\n"},
      {"t.edge", "1 0\n1 1 2\n"},
      {"t.vol", "1\n1 0.5\n"},
      {"t.var", "0\n0\n"},
      {"t.mtr", "4 1\n1\n1\n1\n1\n"},
      {"t.a.node", "1 3 0 0\n1 0.1 0.1 0.1\n"},
      {"t.b.node", "4 3 0 0\n1 0 0 0\n2 2 0 0\n3 0 2 0\n4 0 0 2\n"},
      {"t.b.ele", "1 4 0\n1 1 2 3 4\n"},
  };
  struct loadcase {
    const char *args;
    std::vector<std::string> skip;    // files of MESH left out
    std::vector<std::string> opened;  // files read, in order
    int status;
  } cases[] = {
      {"t", {}, {"t.node", "t.edge", "t.var", "t.mtr"}, 0},
      {"-r t", {}, {"t.node", "t.ele", "t.face", "t.edge", "t.vol", "t.var", "t.mtr"}, 0},
      {"-r t", {"t.ele"}, {"t.node", "t.var", "t.mtr"}, 10},
      {"-r t", {"t.node"}, {"t.var", "t.mtr"}, 10},
      {"t.neu", {}, {"t.var", "t.mtr"}, 10},
      {"-i t", {}, {"t.node", "t.edge", "t.var", "t.mtr", "t.a.node"}, 0},
      {"-im t", {}, {"t.node", "t.edge", "t.var", "t.mtr", "t.a.node", "t.b.node", "t.b.ele"}, 0},
  };
  for (const loadcase &c : cases) {
    SCOPED_TRACE(c.args + (c.skip.empty() ? "" : " without " + c.skip[0]));
    std::string dir = harness::tempdir();
    for (const auto &f : mesh) {
      if (std::find(c.skip.begin(), c.skip.end(), f.first) == c.skip.end()) {
        harness::writefile(dir, f.first, f.second);
      }
    }
    harness::runresult r = harness::runorvane(dir, c.args);
    EXPECT_EQ(c.status, r.status) << r.out;
    EXPECT_EQ(c.opened, openedfiles(r.out)) << r.out;
  }
}

// A node file that fails to read skips the side files of its base name.
TEST(main, failedinputreadsnosidefile) {
  std::string dir = harness::tempdir();
  harness::writefile(dir, "t.node", "5 3 0 0\n1 0 0 0\n");
  harness::writefile(dir, "t.edge", "1 0\n1 1 2\n");
  harness::writefile(dir, "t.var", "0\n0\n");
  harness::runresult r = harness::runorvane(dir, "t");
  EXPECT_EQ(10, r.status);
  EXPECT_EQ(std::vector<std::string>{"t.node"}, openedfiles(r.out)) << r.out;
}

}  // namespace
