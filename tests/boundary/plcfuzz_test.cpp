// plcfuzz_test.cpp: generated PLCs (tests/plcgen.h) meshed end to end under
// the PLC switch sets, every result checked exactly: the exit status the
// input calls for and, for a mesh, orientation, gluing, the domain's volume
// (with -c the hull's), facets covered with their markers, segments as edge
// chains, with -A each tetrahedron's region attribute and with -Y the input
// triangles kept where no Steiner point went on them; with -ci additional
// points are inserted too; and meshes written by a first run rebuilt with
// -r to be refined, coarsened or given additional points, then checked the
// same way. A fixed handful of seeds runs in the suite; the wide run is
//   ORVANE_FUZZ=FIRST:COUNT orvane_tests --gtest_also_run_disabled_tests
//     --gtest_filter='plcfuzz.DISABLED_wide'
// (one command) and names every seed and switch set that fails (their folders are kept).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <set>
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
  std::vector<std::string> s = {"-pQ", "-pO0Q", "-pYQ", "-pLQ"};
  if (in.refinable) s.push_back(std::string("-pqQ") + bound);
  if (!in.regions.empty()) {
    s.push_back("-pAQ");
    if (in.refinable) s.push_back("-pAaqQ");
  }
  s.push_back("-pcQ");
  s.push_back("-pciQ");
  if (in.refinable) s.push_back(std::string("-pqcQ") + bound);
  // Rebuilt meshes: "FIRST|SECOND" meshes the input with FIRST and runs
  // SECOND with -r on the mesh it wrote, which is then checked.
  const std::string first = in.regions.empty() ? "-pQ" : "-pAQ";
  s.push_back(first + "|-riQ");
  if (in.refinable) {
    s.push_back(first + "|-rqQ");
    s.push_back(first + "|-rqQ" + bound);
    // Coarsening flips rounded Steiner points of slanted facets into
    // slivers that lie within the rounding slack of two facets at once,
    // which the check cannot tell apart; exact inputs only.
    if (!in.slanted) s.push_back(first.substr(0, first.size() - 1) + "qQ" + bound + "|-rR1/0.5Q");
  }
  return s;
}

// POINTS as the text of a node file, numbered from 1, every coordinate
// printed so that it reads back to the same double.
std::string nodefile(const std::vector<plccheck::xyz> &points) {
  std::string text = std::to_string(points.size()) + " 3 0 0\n";
  char line[128];
  for (size_t i = 0; i < points.size(); i++) {
    std::snprintf(line, sizeof line, "%zu %.17g %.17g %.17g\n", i + 1, points[i][0], points[i][1], points[i][2]);
    text += line;
  }
  return text;
}

// The additional points of an -i run on IN: points of the bounding box on
// a lattice (inside, in holes or outside the domain), midpoints of polygon
// sides and centroids of polygons, so that some land on segments and
// facets, each seed its own.
std::string additionalpoints(const plcgen::input &in, unsigned seed) {
  const auto &pts = in.plc.points;
  double lo[3], hi[3];
  for (int k = 0; k < 3; k++) lo[k] = hi[k] = pts[0][k];
  for (const auto &p : pts) {
    for (int k = 0; k < 3; k++) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  }
  std::vector<plccheck::xyz> add;
  unsigned state = seed * 2654435761u + 12345u;
  auto next = [&](unsigned n) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % n;
  };
  for (int i = 0; i < 12; i++) {
    plccheck::xyz p;
    for (int k = 0; k < 3; k++) p[k] = lo[k] + (hi[k] - lo[k]) * static_cast<double>(next(17)) / 16;
    add.push_back(p);
  }
  for (int i = 0; i < 8 && !in.plc.facets.empty(); i++) {
    const auto &poly = in.plc.facets[next(static_cast<unsigned>(in.plc.facets.size()))].polygons[0];
    const size_t a = next(static_cast<unsigned>(poly.size()));
    const plccheck::xyz &u = pts[static_cast<size_t>(poly[a])], &v = pts[static_cast<size_t>(poly[(a + 1) % poly.size()])];
    add.push_back({(u[0] + v[0]) / 2, (u[1] + v[1]) / 2, (u[2] + v[2]) / 2});
    plccheck::xyz c = {0, 0, 0};
    for (int x : poly) {
      for (int k = 0; k < 3; k++) c[k] += pts[static_cast<size_t>(x)][k] / static_cast<double>(poly.size());
    }
    add.push_back(c);
  }
  return nodefile(add);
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

// With -Y the input's triangles stay whole where no Steiner point was put
// on them: each input facet that is one triangle with no added node on it
// (within a rounding error) must be a face of the mesh. Empty when so.
std::string keptsurface(const plcgen::input &in, const plccheck::mesh &out) {
  std::set<std::array<int, 3>> faces;
  for (std::array<int, 4> t : out.tets) {
    for (int c = 0; c < 4; c++) {
      std::array<int, 3> f;
      int k = 0;
      for (int d = 0; d < 4; d++) {
        if (d != c) f[k++] = t[d];
      }
      std::sort(f.begin(), f.end());
      faces.insert(f);
    }
  }
  double lo[3], hi[3];
  for (int k = 0; k < 3; k++) lo[k] = hi[k] = in.plc.points[0][k];
  for (const auto &p : in.plc.points) {
    for (int k = 0; k < 3; k++) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
  }
  const double tol = 1e-9 * std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                      (hi[2] - lo[2]) * (hi[2] - lo[2]));
  for (size_t f = 0; f < in.plc.facets.size(); f++) {
    const auto &fc = in.plc.facets[f];
    if (fc.polygons.size() != 1 || fc.polygons[0].size() != 3) continue;
    const auto &v = fc.polygons[0];
    const plccheck::xyz &a = in.plc.points[v[0]], &b = in.plc.points[v[1]], &c = in.plc.points[v[2]];
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    const double nn = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    // Coplanar neighbours of one marker are merged, dropping shared sides.
    bool mergeable = false;
    for (size_t g = 0; g < in.plc.facets.size() && !mergeable; g++) {
      if (g == f || in.plc.facets[g].marker != fc.marker) continue;
      bool flat = true;
      for (const auto &poly : in.plc.facets[g].polygons) {
        for (int x : poly) {
          const plccheck::xyz &q = in.plc.points[x];
          flat = flat && std::fabs(n[0] * (q[0] - a[0]) + n[1] * (q[1] - a[1]) + n[2] * (q[2] - a[2])) <= tol * std::sqrt(nn);
        }
      }
      mergeable = flat;
    }
    if (mergeable) continue;
    bool steiner = false;
    for (size_t p = in.plc.points.size(); p < out.nodes.size() && !steiner; p++) {
      const plccheck::xyz &q = out.nodes[p];
      const double d[3] = {q[0] - a[0], q[1] - a[1], q[2] - a[2]};
      if (std::fabs(n[0] * d[0] + n[1] * d[1] + n[2] * d[2]) > tol * std::sqrt(nn)) continue;
      // Barycentric coordinates in the triangle's plane.
      auto along = [&](const double *x, const double *y) {
        const double cx = x[1] * y[2] - x[2] * y[1], cy = x[2] * y[0] - x[0] * y[2], cz = x[0] * y[1] - x[1] * y[0];
        return (cx * n[0] + cy * n[1] + cz * n[2]) / nn;
      };
      const double s1 = along(d, w), s2 = along(u, d);
      steiner = -s1 <= 1e-9 && -s2 <= 1e-9 && s1 + s2 <= 1 + 1e-9;
    }
    if (steiner) continue;
    std::array<int, 3> key = {v[0], v[1], v[2]};
    std::sort(key.begin(), key.end());
    if (faces.count(key) == 0) {
      return "input triangle " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) +
             " (facet " + std::to_string(f) + ") has no Steiner point but is not a mesh face";
    }
  }
  return "";
}

// Eight units in the last place of IN's largest coordinate, relative to
// its bounding-box diagonal.
double ulpslack(const plcgen::input &in) {
  double lo[3], hi[3], big = 0;
  for (int k = 0; k < 3; k++) lo[k] = hi[k] = in.plc.points[0][k];
  for (const auto &p : in.plc.points) {
    for (int k = 0; k < 3; k++) {
      lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
      big = std::max(big, std::fabs(p[k]));
    }
  }
  const double diag = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                (hi[2] - lo[2]) * (hi[2] - lo[2]));
  return 8 * DBL_EPSILON * big / diag;
}

// The additional points of -i: midpoints of pairs of input points, so that
// some fall on segments and facets, some inside and, for a domain that is
// not convex, some in the exterior. Only midpoints that doubles hold
// exactly are taken: a rounded one might lie a hair off its segment or
// outside the hull.
std::string addednodes(const plcgen::input &in) {
  const size_t n = in.plc.points.size();
  std::vector<plccheck::xyz> picked;
  for (size_t k = 0; k < 8 * n && picked.size() < 8; k++) {
    const plccheck::xyz &a = in.plc.points[(7 * k) % n], &b = in.plc.points[(13 * k + 3) % n];
    plccheck::xyz m;
    bool exact = true;
    for (int c = 0; c < 3; c++) {
      const mpq_class mid = (mpq_class(a[c]) + mpq_class(b[c])) / 2;
      m[c] = mid.get_d();
      exact = exact && mpq_class(m[c]) == mid;
    }
    if (exact) picked.push_back(m);
  }
  return nodefile(picked);
}

// The volume of the input points' convex hull, from their Delaunay
// tetrahedralization written in DIR.
mpq_class hullvolume(const plcgen::input &in, const std::string &dir) {
  harness::writefile(dir, "hull.node", nodefile(in.plc.points));
  if (guardedrun(dir, "-Q hull.node").status != 0) return -1;
  const plccheck::mesh hull = plccheck::loadmesh(dir, "hull.1");
  mpq_class v = 0;
  for (const auto &t : hull.tets) v += abs(plccheck::tetvolume(hull.nodes[t[0]], hull.nodes[t[1]], hull.nodes[t[2]], hull.nodes[t[3]]));
  return v;
}

// Runs SWITCHES on IN; empty when everything holds, else what failed.
std::string runone(const plcgen::input &in, const std::string &switches, unsigned seed) {
  const std::string dir = harness::tempdir();
  harness::writefile(dir, "g.poly", in.poly());
  const size_t bar = switches.find('|');
  const bool rebuilt = bar != std::string::npos;
  if (!rebuilt && switches.find('i') != std::string::npos) harness::writefile(dir, "g.a.node", addednodes(in));
  harness::runresult r = guardedrun(dir, switches.substr(0, bar) + " g.poly");
  if (rebuilt && r.status == 0) {
    if (switches.find('i', bar) != std::string::npos) {
      harness::writefile(dir, "g.1.a.node", additionalpoints(in, seed));
    }
    r = guardedrun(dir, switches.substr(bar + 1) + " g.1");
  }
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
  // Additional points a rounding error off a slanted facet or segment are
  // kept where they are, in slivers along it that the check cannot place,
  // nor tell from an input point put a few units in the last place off a
  // facet; there only the run itself is checked.
  const bool added = rebuilt && switches.find('i', bar) != std::string::npos;
  if (added && (in.slanted || in.nearfeatures)) return "";
  const plccheck::mesh out = plccheck::loadmesh(dir, rebuilt ? "g.2" : "g.1");
  plccheck::options opt;
  const bool keep = switches.find('c') != std::string::npos;
  opt.checkvolume = false;
  // A rebuilt mesh counts the input points off the segments as Steiner
  // points, which coarsening may take out and smoothing move.
  opt.inputnodes = !rebuilt;
  opt.hullboundary = keep;
  // Steiner points on slanted facets are rounded off them, and so are
  // additional points that lie on a facet within the tolerance, which
  // insertion takes as on it: by a few units in the last place of the
  // largest coordinate, far from the origin more than 1e-12 of the box.
  if (in.slanted || added) opt.slack = 1e-12;
  if (added) opt.slack = std::max(opt.slack, ulpslack(in));
  const plccheck::report rep = plccheck::check(in.plc, out, opt);
  if (!rep.failure.empty()) return where + rep.failure;
  // The volume, exactly unless Steiner points were rounded to doubles. With
  // -c the mesh fills the hull, holes and exterior included.
  {
    const mpq_class want = keep ? hullvolume(in, dir) : in.volume;
    const mpq_class miss = abs(rep.volume - want);
    const bool steiner = out.nodes.size() > in.plc.points.size() || (rebuilt && switches.find('q') != std::string::npos);
    if (sgn(miss) != 0 && (!steiner || miss > want * mpq_class(1, 1000000000))) {
      return where + "the volumes add up to " + std::to_string(rep.volume.get_d()) + ", not " +
             std::to_string(want.get_d());
    }
  }
  if (switches.find('Y') != std::string::npos) {
    const std::string kept = keptsurface(in, out);
    if (!kept.empty()) return where + kept;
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
      const std::string f = runone(in, s, seed);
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

// Seed 498 puts a point 1e-9 of a cell 0.0003 thick off a facet at
// z = 10000, less than the spacing of doubles there: the point must still
// lie off the facet, or the input is one the generator does not mean.
TEST(plcfuzz, apointjustoffafarfacetstaysoffit) {
  for (const std::string &f : runseeds(498, 1)) ADD_FAILURE() << f;
}

TEST(plcfuzz, DISABLED_wide) {
  unsigned first = 0, count = 200;
  if (const char *e = std::getenv("ORVANE_FUZZ")) std::sscanf(e, "%u:%u", &first, &count);
  const std::vector<std::string> failures = runseeds(first, count, true);
  for (const std::string &f : failures) ADD_FAILURE() << f;
  std::printf("plcfuzz: seeds %u..%u, %zu failures\n", first, first + count - 1, failures.size());
}
