// plcfuzz_test.cpp: generated PLCs (tests/plcgen.h) meshed end to end under
// the PLC switch sets, every result checked exactly: the exit status the
// input calls for and, for a mesh, orientation, gluing, the domain's volume,
// facets covered with their markers, segments as edge chains and, with -A,
// each tetrahedron's region attribute. A fixed handful of seeds runs in the
// suite; the wide run is
//   ORVANE_FUZZ=FIRST:COUNT orvane_tests --gtest_also_run_disabled_tests
//     --gtest_filter='plcfuzz.DISABLED_wide'
// (one command) and names every seed and switch set that fails (their folders are kept).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness.h"
#include "plccheck.h"
#include "plcgen.h"

namespace {

// The switch sets a generated input is run with.
std::vector<std::string> switchsets(const plcgen::input &in) {
  char bound[64];
  std::snprintf(bound, sizeof bound, "a%.6g", in.volume.get_d() / 30);
  std::vector<std::string> s = {"-pQ", "-pO0Q"};
  if (in.refinable) s.push_back(std::string("-pqQ") + bound);
  if (!in.regions.empty()) {
    s.push_back("-pAQ");
    if (in.refinable) s.push_back("-pAaqQ");
  }
  if (in.convex) s.push_back("-pcQ");
  return s;
}

// harness::runorvane under a time limit, so that a run that never ends
// fails (status 124) instead of holding up the rest.
harness::runresult guardedrun(const std::string &dir, const std::string &args) {
  const std::string cmd = "cd '" + dir + "' && timeout 120 '" ORVANE_BIN "' " + args + " </dev/null >.orvane-output 2>&1";
  const int ws = std::system(cmd.c_str());
  harness::runresult r;
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
  r.out = harness::readfile(dir, ".orvane-output");
  return r;
}

// Runs SWITCHES on IN; empty when everything holds, else what failed.
std::string runone(const plcgen::input &in, const std::string &switches) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "g.poly", in.poly());
  const harness::runresult r = guardedrun(dir, switches + " g.poly");
  const std::string where = in.kind + " [" + switches + "] in " + dir + ": ";
  // Refinement may meet two input features closer than the tolerance,
  // which it reports.
  if (r.status == 4 && in.nearfeatures && switches.find('q') != std::string::npos &&
      r.out.find("Error:  A Steiner point falls within") != std::string::npos) {
    return "";
  }
  if (r.status != in.status) {
    return where + "exit status " + std::to_string(r.status) + ", expected " + std::to_string(in.status) + "\n" + r.out;
  }
  if (r.status != 0) return "";
  const plccheck::mesh out = plccheck::loadmesh(dir, "g.1");
  plccheck::options opt;
  const bool keep = switches.find('c') != std::string::npos;
  opt.checkvolume = false;
  // Steiner points on slanted facets are rounded off them.
  if (in.slanted) opt.slack = 1e-12;
  const plccheck::report rep = plccheck::check(in.plc, out, opt);
  if (!rep.failure.empty()) return where + rep.failure;
  // The volume, exactly unless Steiner points were rounded to doubles. With
  // -c the holes stay, marked, and count.
  if (!keep || in.plc.holes.empty()) {
    const mpq_class miss = abs(rep.volume - in.volume);
    const bool steiner = out.nodes.size() > in.plc.points.size();
    if (sgn(miss) != 0 && (!steiner || miss > in.volume * mpq_class(1, 1000000000))) {
      return where + "the volumes add up to " + std::to_string(rep.volume.get_d()) + ", not " +
             std::to_string(in.volume.get_d());
    }
  }
  if (switches.find('A') != std::string::npos) {
    if (out.tetattributes.size() != out.tets.size()) return where + "no region attributes written";
    for (size_t t = 0; t < out.tets.size(); t++) {
      std::array<mpq_class, 3> c = {0, 0, 0};
      for (int v : out.tets[t]) {
        for (int k = 0; k < 3; k++) c[k] += mpq_class(out.nodes[static_cast<size_t>(v)][k]) / 4;
      }
      const double want = in.attributeat(c);
      if (out.tetattributes[t] != want) {
        return where + "tetrahedron " + std::to_string(t + 1) + " has attribute " +
               std::to_string(out.tetattributes[t]) + ", its region " + std::to_string(want);
      }
    }
  }
  return "";
}

// Every switch set on seeds FIRST .. FIRST + COUNT - 1; the failures.
// With SHOW each failure is printed as it comes.
std::vector<std::string> runseeds(unsigned first, unsigned count, bool show = false) {
  std::vector<std::string> failures;
  for (unsigned seed = first; seed < first + count; seed++) {
    const plcgen::input in = plcgen::generate(seed);
    for (const std::string &s : switchsets(in)) {
      const std::string f = runone(in, s);
      if (!f.empty()) failures.push_back(f);
      if (!f.empty() && show) std::printf("FAIL %s\n", f.substr(0, 400).c_str());
      if (show) std::fflush(stdout);
      if (in.status != 0) break;  // an invalid input ends alike under every set
    }
    if (show) std::printf("seed %u done\n", seed);
  }
  return failures;
}

}  // namespace

// The generator itself: a seed always gives the same input, inputs differ
// between seeds, and the volume it reports is the sum its mesh must reach.
TEST(plcfuzz, generatorisrepeatable) {
  for (unsigned seed = 0; seed < 20; seed++) {
    EXPECT_EQ(plcgen::generate(seed).poly(), plcgen::generate(seed).poly());
    EXPECT_NE(plcgen::generate(seed).poly(), plcgen::generate(seed + 1).poly());
    EXPECT_GT(plcgen::generate(seed).volume, 0);
  }
}

TEST(plcfuzz, generatedinputsmeshexactly) {
  for (const std::string &f : runseeds(1, 12)) ADD_FAILURE() << f;
}

TEST(plcfuzz, DISABLED_wide) {
  unsigned first = 0, count = 200;
  if (const char *e = std::getenv("ORVANE_FUZZ")) std::sscanf(e, "%u:%u", &first, &count);
  const std::vector<std::string> failures = runseeds(first, count, true);
  for (const std::string &f : failures) ADD_FAILURE() << f;
  std::printf("plcfuzz: seeds %u..%u, %zu failures\n", first, first + count - 1, failures.size());
}
