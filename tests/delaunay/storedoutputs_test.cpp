// storedoutputs_test.cpp: the Delaunay and regular tetrahedralizations of small
// point sets, byte for byte against outputs stored under
// tests/fixtures/delaunay/. Any change of insertion order, random choices,
// tie-breaking, record order or neighbour numbering shows here, however
// valid the new mesh would be; work on speed must leave every byte alone.
//
// Stored per case: CASE.ele, CASE.neigh and CASE.out (everything orvane printed,
// with the figure after each "seconds:" replaced by '#', since timings vary).
// The point sets (random, lattice, points rounded onto a sphere, clusters,
// repeated points, weighted points) are stored beside them as NAME.node. A
// change that alters the output on purpose stores the new files of the case,
// which the failing run keeps in its temporary directory (CASE.out masked).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

namespace {

std::string storeddir() { return std::string(ORVANE_SOURCE_DIR) + "/tests/fixtures/delaunay"; }

// The output with every timing figure replaced by '#'.
std::string masktimings(const std::string &text) {
  std::string masked;
  for (const std::string &line : harness::lines(text)) {
    size_t at = line.find("seconds:  ");
    masked += at == std::string::npos ? line : line.substr(0, at + 10) + "#";
    masked += '\n';
  }
  return masked;
}

// Empty when equal; otherwise the first line where they part.
std::string firstdifference(const std::string &expected, const std::string &actual) {
  if (expected == actual) return "";
  std::vector<std::string> e = harness::lines(expected), a = harness::lines(actual);
  size_t i = 0;
  while (i < e.size() && i < a.size() && e[i] == a[i]) i++;
  return "line " + std::to_string(i + 1) + ": expected \"" + (i < e.size() ? e[i] : "<end>") +
         "\", got \"" + (i < a.size() ? a[i] : "<end>") + "\"";
}

struct storedcase {
  const char *name;    // stored files CASE.ele, CASE.neigh, CASE.out
  const char *input;   // NAME of NAME.node
  const char *sw;      // switches
};

// -VVV lists every insertion in order; -V adds the pools' sizes and the
// memory figures, which the record layout and pool growth decide.
const storedcase cases[] = {
    {"random", "random", "-nV"},
    {"random_b1", "random", "-nVb/1"},
    {"random_flips", "random", "-nVl"},
    {"random_nofilter", "random", "-nVX1"},
    {"lattice", "lattice", "-nVVV"},
    {"lattice_b0", "lattice", "-nVb0"},
    {"sphere", "sphere", "-nVVV"},
    {"clustered", "clustered", "-nV"},
    {"duplicates", "duplicates", "-nV"},
    {"weighted", "weighted", "-nwV"},
};

}  // namespace

TEST(storedoutputs, everycaseisbyteidentical) {
  for (const storedcase &c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.sw + " " + c.input + ".node");
    std::string dir = harness::tempdir();
    std::string node = std::string(c.input) + ".node";
    harness::writefile(dir, node, harness::readfile(storeddir(), node));
    harness::runresult run = harness::runorvane(dir, std::string(c.sw) + " " + node);
    ASSERT_EQ(run.status, 0) << run.out;
    std::string out = masktimings(run.out);
    harness::writefile(dir, std::string(c.name) + ".out", out);
    EXPECT_EQ(firstdifference(harness::readfile(storeddir(), std::string(c.name) + ".out"), out), "")
        << "messages";
    for (const char *ext : {".ele", ".neigh"}) {
      std::string actual = harness::readfile(dir, std::string(c.input) + ".1" + ext);
      harness::writefile(dir, std::string(c.name) + ext, actual);
      EXPECT_EQ(firstdifference(harness::readfile(storeddir(), std::string(c.name) + ext), actual), "")
          << ext;
    }
  }
}
