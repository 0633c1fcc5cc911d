// detectinterfaces_test.cpp: the pairs of subfaces that intersect (other
// than at a shared vertex or edge) are printed and kept, everything else is
// discarded; the division by box midplanes compares a pair in every box it
// reaches, so a pair across a midplane counts twice. End to end, -d on every
// surface format: the verdict and the files.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "boundary/surfacefixture.h"
#include "harness.h"
#include "plccheck.h"

namespace {

struct paircase {
  const char *name;
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<int, 4>> subfaces;  // corners and marker
  std::string text;                          // between the two fixed lines
  int kept;
};

const char *const opening = "Detecting self-intersecting facets...\n";
const char *const nopair = "\nNo faces are intersecting.\n\n";

}  // namespace

TEST(detectinterfaces, reportsandkeepsonlytheintersectingsubfaces) {
  // Points 0-2: a triangle in z = 0; the others are placed per case.
  const std::array<double, 3> a = {0, 0, 0}, b = {4, 0, 0}, c = {0, 4, 0};
  const paircase cases[] = {
      {"sharing an edge", {a, b, c, {0, 0, 3}}, {{0, 1, 2, 1}, {0, 1, 3, 2}}, nopair, 0},
      {"coplanar, sharing an edge", {a, b, c, {2, -3, 0}}, {{0, 1, 2, 1}, {1, 0, 3, 2}}, nopair, 0},
      {"touching at a vertex", {a, b, c, {-1, -1, 2}, {-2, 1, 1}}, {{0, 1, 2, 1}, {0, 3, 4, 2}}, nopair, 0},
      {"an edge through the interior", {a, b, c, {1, 1, -1}, {1, 1, 1}, {1.5, 1.5, 0.5}},
       {{0, 1, 2, 1}, {3, 4, 5, 2}},
       "  Facet #1 intersects facet #2 at triangles:\n    (   0,    1,    2) and (   3,    4,    5)\n"
       "\n!! Found 1 pairs of faces are intersecting.\n\n",
       2},
      {"a vertex on the interior", {a, b, c, {1, 1, 0}, {1, 1, 1}, {-3, -3, 2}},
       {{0, 1, 2, 1}, {3, 4, 5, 2}},
       "  Facet #1 intersects facet #2 at triangles:\n    (   0,    1,    2) and (   3,    4,    5)\n"
       "\n!! Found 1 pairs of faces are intersecting.\n\n",
       2},
      {"coplanar overlap", {a, b, c, {1, 1, 0}, {5, 1, 0}, {1, 5, 0}}, {{0, 1, 2, 3}, {3, 4, 5, 3}},
       "  Facet #3 intersects facet #3 at triangles:\n    (   0,    1,    2) and (   3,    4,    5)\n"
       "\n!! Found 1 pairs of faces are intersecting.\n\n",
       2},
      {"duplicated", {a, b, c}, {{0, 1, 2, 1}, {1, 2, 0, 4}},
       "  Facet #1 duplicates facet #4 at triangle:\n    (   0,    1,    2) and (   1,    2,    0)\n"
       "\n!! Found 1 pairs of faces are intersecting.\n\n",
       2},
      {"one pair of three", {a, b, c, {1, 1, -1}, {1, 1, 1}, {1.5, 1.5, 0.5}, {0, 0, 3}},
       {{0, 1, 2, 1}, {0, 1, 6, 2}, {3, 4, 5, 3}},
       "  Facet #1 intersects facet #3 at triangles:\n    (   0,    1,    2) and (   3,    4,    5)\n"
       "\n!! Found 1 pairs of faces are intersecting.\n\n",
       2},
  };
  for (const char *sw : {"pd", "pdQ"}) {
    for (const paircase &pc : cases) {
      SCOPED_TRACE(std::string(sw) + ": " + pc.name);
      surfacemesh h(sw, pc.points);
      for (const auto &s : pc.subfaces) h.subface(h.pts[s[0]], h.pts[s[1]], h.pts[s[2]], s[3]);
      std::string out = captured([&] { h.m.detectinterfaces(); });
      EXPECT_EQ(out, h.b.quiet ? "" : opening + pc.text);
      EXPECT_EQ(h.livesubfaces(), pc.kept);
      h.m.subfacepool->traversalinit();
      for (shellface sh = h.m.shellfacetraverse(h.m.subfacepool); sh; sh = h.m.shellfacetraverse(h.m.subfacepool)) {
        EXPECT_FALSE(h.m.sinfected(face(sh, 0)));
      }
    }
  }
}

// Subfaces L (near the origin) and R (near the far corner) lie on either
// side of the midplane x = 5, the crossing pair A, B on it. The pair lands
// in both halves and is reported in each; L and R are discarded.
TEST(detectinterfaces, apaironamidplaneisfoundineachhalf) {
  surfacemesh h("pdVVV", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0},                    // L
                          {9, 9, 10}, {10, 9, 10}, {9, 10, 10},               // R
                          {4, 4, 5}, {6, 4, 5}, {5, 6, 5},                    // A
                          {5, 4.5, 4}, {5, 5.5, 4}, {5, 5, 6}});              // B
  h.subface(h.pts[0], h.pts[1], h.pts[2], 1);
  h.subface(h.pts[3], h.pts[4], h.pts[5], 2);
  h.subface(h.pts[6], h.pts[7], h.pts[8], 3);
  h.subface(h.pts[9], h.pts[10], h.pts[11], 4);
  std::string out = captured([&] { h.m.detectinterfaces(); });
  const std::string pair =
      "  Facet #3 intersects facet #4 at triangles:\n    (   6,    7,    8) and (   9,   10,   11)\n";
  EXPECT_EQ(out,
            std::string(opening) +
                "      Recur 4 faces. Bbox (0, 0, 0),(10, 10, 10). x-axis\n"
                "      Recur 3 faces. Bbox (0, 0, 0),(5, 10, 10). y-axis\n"
                "  Checking intersecting faces.\n" + pair +
                "      Recur 3 faces. Bbox (5, 0, 0),(10, 10, 10). y-axis\n"
                "  Checking intersecting faces.\n" + pair +
                "\n!! Found 2 pairs of faces are intersecting.\n\n");
  EXPECT_EQ(h.livesubfaces(), 2);
}

// -d on each surface input: the verdict, the exit status 0, and the files:
// none without a pair, else the nodes and the intersecting subfaces, with
// their markers, lying in their facets.
TEST(detectinterfaces, everysurfaceformatgetsitsverdict) {
  struct row {
    const char *file;
    int pairs;          // 0: "No faces are intersecting."
    const char *line;   // a line that must be printed, or null
    std::set<int> markers;  // of the faces written
  } rows[] = {
      {"holestrip.poly", 0, nullptr, {}},
      {"holestrippierced.poly", -1, nullptr, {1, 2}},
      {"notch.poly", 0, nullptr, {}},
      {"sharededge.poly", 0, nullptr, {}},
      {"touchvertex.poly", 0, nullptr, {}},
      {"threefacets.poly", 0, nullptr, {}},
      {"cubehole.poly", 0, nullptr, {}},
      {"overlapshared.poly", 1, "  Facet #1 intersects facet #2 at triangles:", {1, 2}},
      {"duplicate.poly", 1, "  Facet #5 duplicates facet #5 at triangle:", {5}},
      {"tetra.stl", 0, "Jettisoning redundant points.", {}},
      {"tetra.off", 0, nullptr, {}},
      {"tetra.ply", 0, nullptr, {}},
      {"tetra.mesh", 0, nullptr, {}},
      {"tetra.vtk", 0, nullptr, {}},
      {"tetrapierced.off", -1, nullptr, {-1}},
  };
  for (const row &w : rows) {
    SCOPED_TRACE(w.file);
    fixturefile f(w.file, "-d");
    ASSERT_EQ(f.r.status, 0) << f.r.out;
    const std::string base = std::string(w.file).substr(0, std::string(w.file).find('.'));
    if (w.line != nullptr) {
      EXPECT_TRUE(f.printed(w.line)) << f.r.out;
    }
    EXPECT_EQ(f.r.out.find("Output seconds:"), std::string::npos) << f.r.out;
    EXPECT_EQ(f.r.out.find("Statistics"), std::string::npos) << f.r.out;
    if (w.pairs == 0) {
      EXPECT_NE(f.r.out.find("\nNo faces are intersecting.\n\n"), std::string::npos) << f.r.out;
      EXPECT_FALSE(harness::fileexists(f.dir, base + ".1.node"));
      EXPECT_FALSE(harness::fileexists(f.dir, base + ".1.face"));
      continue;
    }
    size_t at = f.r.out.find("\n!! Found ");
    ASSERT_NE(at, std::string::npos) << f.r.out;
    int found = 0;
    ASSERT_EQ(std::sscanf(f.r.out.c_str() + at, "\n!! Found %d pairs of faces are intersecting.\n\n", &found), 1);
    if (w.pairs > 0) {
      EXPECT_EQ(found, w.pairs);
    } else {
      EXPECT_GT(found, 0);
    }
    plccheck::mesh out = plccheck::loadmesh(f.dir, base + ".1");
    ASSERT_TRUE(out.hasfaces);
    EXPECT_FALSE(harness::fileexists(f.dir, base + ".1.ele"));
    EXPECT_FALSE(harness::fileexists(f.dir, base + ".1.edge"));
    EXPECT_EQ(std::set<int>(out.facemarkers.begin(), out.facemarkers.end()), w.markers);
    if (std::string(w.file).find(".poly") != std::string::npos) {
      plccheck::plc in = plccheck::loadpoly(f.dir, base);
      for (size_t i = 0; i < out.faces.size(); i++) {
        std::string fail = plccheck::checksurface(in, out.nodes, {out.faces[i]}, {out.facemarkers[i]});
        EXPECT_TRUE(fail.empty() || fail.find("is covered by area") != std::string::npos) << fail;
      }
    }
  }
}
