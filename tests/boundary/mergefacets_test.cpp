// mergefacets_test.cpp: nearly flat neighbouring facets of one marker become
// one triangulation (the first pass by the merge angle, the second by the
// corner rule), the merged facets are flipped Delaunay, and what must not
// merge (other markers, input edges, folded facets) stays.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "boundary/surfacefixture.h"

namespace {

const double deg = orvanemesh::PI / 180.0;

// The corner sets of the live subfaces.
std::set<std::set<int>> subfacecorners(surfacemesh &h) {
  std::set<std::set<int>> out;
  h.m.subfacepool->traversalinit();
  for (shellface sh = h.m.shellfacetraverse(h.m.subfacepool); sh; sh = h.m.shellfacetraverse(h.m.subfacepool)) {
    out.insert({h.id(static_cast<point>(sh[3])), h.id(static_cast<point>(sh[4])), h.id(static_cast<point>(sh[5]))});
  }
  return out;
}

}  // namespace

// A thin rhombus cut along its long diagonal into two facets. Merged, the
// diagonal goes and the Lawson pass flips it to the short one.
TEST(mergefacets, flatneighboursofonemarkermerge) {
  struct row {
    const char *name;
    int marker2;
    int diagonalmarker;  // the diagonal subsegment's marker before merging
    double lift;         // z of point 3: folds the second facet
    bool merged;
  } rows[] = {
      {"coplanar, one marker", 1, -1, 0.0, true},
      {"coplanar, other markers", 2, -1, 0.0, false},
      {"an input edge on the diagonal", 1, -2, 0.0, false},
      {"folded at 179.95 degrees", 1, -1, 0.3 * std::tan(0.05 * deg), true},
      {"folded at 170 degrees", 1, -1, 0.3 * std::tan(10 * deg), false},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    surfacemesh h("pQ", {{0, 0, 0}, {1, -0.3, 0}, {2, 0, 0}, {1, 0.3, r.lift}});
    h.facet(1, {{0, 1, 2}});
    h.facet(r.marker2, {{0, 2, 3}});
    h.m.unifysegments();
    ASSERT_EQ(h.segmentsat(0, 2).size(), 1u);
    h.m.setshellmark(h.segmentsat(0, 2)[0].shell, r.diagonalmarker);
    h.m.mergefacets();
    EXPECT_EQ(h.segmentsat(0, 2).empty(), r.merged);
    EXPECT_EQ(h.livesegments(), r.merged ? 4 : 5);
    if (r.merged) {
      EXPECT_EQ(subfacecorners(h), (std::set<std::set<int>>{{0, 1, 3}, {1, 2, 3}}));
      EXPECT_EQ(h.m.flip22total, 1);
    } else {
      EXPECT_EQ(subfacecorners(h), (std::set<std::set<int>>{{0, 1, 2}, {0, 2, 3}}));
    }
    EXPECT_EQ(h.m.lawsonstacktop, nullptr);
    EXPECT_EQ(h.m.fliprecordpool->liveitems, 0);
    // The scratch slot of the subsegments is left clear.
    h.m.subsegmentpool->traversalinit();
    for (shellface sh = h.m.shellfacetraverse(h.m.subsegmentpool); sh; sh = h.m.shellfacetraverse(h.m.subsegmentpool)) {
      EXPECT_EQ(sh[6], nullptr);
    }
    EXPECT_EQ(h.checkshells(), 0);
  }
}

// Two facets of one marker meeting at 177 degrees along the side 0-2 of
// the triangle (0, 1, 2). The first pass keeps the side; the second removes
// it only when it makes a corner below 15 degrees with another segment of
// the triangle (here the angle at point 0).
TEST(mergefacets, thecornerrulemergesnearlyflatfacetsatasharpcorner) {
  struct row {
    const char *name;
    std::array<double, 3> p2;
    double fold;  // degrees between the facets
    bool merged;
  } rows[] = {
      {"sharp corner", {10, 1, 0}, 177, true},
      {"wide corner", {5, 5, 0}, 177, false},
      {"sharp corner, too folded", {10, 1, 0}, 170, false},
  };
  for (const row &r : rows) {
    SCOPED_TRACE(r.name);
    // Point 3 lies across the line 0-2 from point 1, turned up out of the
    // plane so that the facets meet at the fold angle.
    const double len = std::sqrt(r.p2[0] * r.p2[0] + r.p2[1] * r.p2[1]);
    const double out[2] = {-r.p2[1] / len, r.p2[0] / len};  // away from point 1
    const double tilt = (180 - r.fold) * deg, reach = 0.6 * len;
    std::array<double, 3> p3 = {r.p2[0] / 2 + reach * std::cos(tilt) * out[0],
                                r.p2[1] / 2 + reach * std::cos(tilt) * out[1], reach * std::sin(tilt)};
    surfacemesh h("pQ", {{0, 0, 0}, {10, 0, 0}, r.p2, p3});
    h.facet(1, {{0, 1, 2}});
    h.facet(1, {{0, 2, 3}});
    h.m.unifysegments();
    h.m.mergefacets();
    EXPECT_EQ(h.segmentsat(0, 2).empty(), r.merged);
    EXPECT_EQ(h.checkshells(), 0);
  }
}

// A flat tetrahedron (tests/fixtures/plc/flatspike.poly) whose two upper
// faces meet at 177 degrees with a 1-degree corner, and whose base and
// fourth face meet at 179 degrees beyond the edge 1-3 (0-2 from 0 here).
// Each pair's other diagonal is a side of the other pair, so merging
// either would let the merged facet rebuild a face that the surface holds
// already: both segments stay, and the solid meshes exactly.
TEST(mergefacets, asegmentwhosequadrilateraldiagonalexistselsewherestays) {
  const plccheck::plc in = plccheck::loadpoly(plccheck::fixturedir(), "flatspike");
  std::vector<std::array<double, 3>> coords(in.points.begin(), in.points.end());
  surfacemesh h("pQ", coords);
  for (const auto &fc : in.facets) h.facet(1, {{fc.polygons[0][0], fc.polygons[0][1], fc.polygons[0][2]}});
  h.m.unifysegments();
  h.m.mergefacets();
  EXPECT_EQ(h.livesegments(), 6);
  EXPECT_EQ(subfacecorners(h), (std::set<std::set<int>>{{0, 2, 1}, {3, 1, 2}, {0, 1, 3}, {2, 0, 3}}));
  EXPECT_EQ(h.m.lawsonstacktop, nullptr);
  EXPECT_EQ(h.checkshells(), 0);

  // Refinement rounds its points off the slanted faces: checked with slack.
  for (const char *sw : {"-pQ", "-pqQ", "-pqa0.5Q"}) {
    SCOPED_TRACE(sw);
    plccheck::options opt;
    opt.checkvolume = sw[2] != 'q';
    opt.volume = abs(plccheck::tetvolume(in.points[0], in.points[1], in.points[2], in.points[3]));
    opt.slack = opt.checkvolume ? 0 : 1e-9;
    plccheck::fixturerun f = plccheck::runfixture("flatspike", sw, opt);
    ASSERT_EQ(f.result.status, 0) << f.result.out;
    EXPECT_EQ(f.rep.failure, "") << f.result.out;
  }
}

namespace {

// A closed triangulated surface given as triangles on points.
struct closedsurface {
  const char *name;
  std::vector<std::array<double, 3>> points;
  std::vector<std::array<int, 3>> triangles;
};

// Each quad (a, b, c, d) of a grid split into two triangles, the diagonal
// alternating like a checkerboard so that no corner is always the wide one.
void splitquad(closedsurface &s, int a, int b, int c, int d, bool other) {
  if (other) {
    s.triangles.push_back({a, b, d});
    s.triangles.push_back({b, c, d});
  } else {
    s.triangles.push_back({a, b, c});
    s.triangles.push_back({a, c, d});
  }
}

// A torus of NU by NV quads (radii 3 and 1): neighbouring triangles meet
// at 360/NU degrees under flat across the long way, and the thin triangles
// have corners below the small-angle bound.
closedsurface torus(int nu, int nv) {
  closedsurface s{"torus", {}, {}};
  for (int i = 0; i < nu; i++) {
    for (int j = 0; j < nv; j++) {
      const double u = 2 * orvanemesh::PI * i / nu, v = 2 * orvanemesh::PI * j / nv;
      s.points.push_back({(3 + std::cos(v)) * std::cos(u), (3 + std::cos(v)) * std::sin(u), std::sin(v)});
    }
  }
  for (int i = 0; i < nu; i++) {
    for (int j = 0; j < nv; j++) {
      const int i1 = (i + 1) % nu, j1 = (j + 1) % nv;
      splitquad(s, i * nv + j, i1 * nv + j, i1 * nv + j1, i * nv + j1, (i + j) % 2 == 1);
    }
  }
  return s;
}

// The box [0, 4] x [0, 1] x [0, 1], each face a grid of N quads along x
// and M along y and z, every face vertex pushed out of its face by BEND
// times a bump that vanishes on the box's edges: the faces bend slightly.
closedsurface bentbox(int n, int m, double bend) {
  closedsurface s{"bent box", {}, {}};
  const double len[3] = {4, 1, 1};
  const int res[3] = {n, m, m};
  std::map<std::array<long, 3>, int> index;  // grid position in 1/(n m) steps
  auto vertex = [&](const std::array<double, 3> &q) {
    const std::array<long, 3> key = {std::lround(q[0] * n * m * 4), std::lround(q[1] * n * m * 4),
                                     std::lround(q[2] * n * m * 4)};
    auto it = index.find(key);
    if (it != index.end()) return it->second;
    std::array<double, 3> p = q;
    for (int ax = 0; ax < 3; ax++) {
      if (q[ax] != 0 && q[ax] != len[ax]) continue;
      const int u = (ax + 1) % 3, w = (ax + 2) % 3;
      const double bump = std::sin(orvanemesh::PI * q[u] / len[u]) * std::sin(orvanemesh::PI * q[w] / len[w]);
      p[ax] += (q[ax] == 0 ? -bend : bend) * bump;
    }
    s.points.push_back(p);
    return index[key] = static_cast<int>(s.points.size()) - 1;
  };
  for (int ax = 0; ax < 3; ax++) {
    const int u = (ax + 1) % 3, w = (ax + 2) % 3;
    for (int side = 0; side < 2; side++) {
      for (int i = 0; i < res[u]; i++) {
        for (int j = 0; j < res[w]; j++) {
          int c[4];
          const int di[4] = {0, 1, 1, 0}, dj[4] = {0, 0, 1, 1};
          for (int k = 0; k < 4; k++) {
            std::array<double, 3> q;
            q[ax] = side * len[ax];
            q[u] = len[u] * (i + di[k]) / res[u];
            q[w] = len[w] * (j + dj[k]) / res[w];
            c[k] = vertex(q);
          }
          if (side == 0) std::swap(c[1], c[3]);
          splitquad(s, c[0], c[1], c[2], c[3], (i + j) % 2 == 1);
        }
      }
    }
  }
  return s;
}

std::array<double, 3> minus(const std::array<double, 3> &a, const std::array<double, 3> &b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
std::array<double, 3> cross(const std::array<double, 3> &a, const std::array<double, 3> &b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const std::array<double, 3> &a, const std::array<double, 3> &b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
std::array<double, 3> unit(const std::array<double, 3> &a) {
  const double l = std::sqrt(dot(a, a));
  return {a[0] / l, a[1] / l, a[2] / l};
}

// Scan artefacts: every third triangle (a, c, b) whose neighbours are
// untouched and whose neighbour across a-b is nearly coplanar gets a point
// p near a, a little beyond a-b and LIFT times |ab| off the surface, and
// becomes (p, c, b), (a, c, p), (b, a, p): the tip of a nearly flat spike,
// whose thin face (b, a, p) folds back onto the neighbour by a few degrees.
void addspikes(closedsurface &s, double lift, double beyond) {
  std::map<std::array<int, 2>, std::vector<size_t>> byedge;
  auto key = [](int u, int v) { return std::array<int, 2>{std::min(u, v), std::max(u, v)}; };
  for (size_t k = 0; k < s.triangles.size(); k++) {
    for (int e = 0; e < 3; e++) byedge[key(s.triangles[k][e], s.triangles[k][(e + 1) % 3])].push_back(k);
  }
  auto normal = [&](const std::array<int, 3> &t) {
    return unit(cross(minus(s.points[t[1]], s.points[t[0]]), minus(s.points[t[2]], s.points[t[0]])));
  };
  std::vector<bool> spiked(s.triangles.size(), false);
  std::vector<std::array<int, 3>> out;
  for (size_t k = 0; k < s.triangles.size(); k++) {
    const int a = s.triangles[k][0], c = s.triangles[k][1], b = s.triangles[k][2];
    bool ok = k % 3 == 0;
    for (int e = 0; e < 3 && ok; e++) {
      for (size_t n : byedge[key(s.triangles[k][e], s.triangles[k][(e + 1) % 3])]) ok = ok && !spiked[n];
    }
    const std::vector<size_t> &ab = byedge[key(a, b)];
    ok = ok && ab.size() == 2 && dot(normal(s.triangles[ab[0]]), normal(s.triangles[ab[1]])) > std::cos(10 * deg);
    if (!ok) {
      out.push_back(s.triangles[k]);
      continue;
    }
    spiked[k] = true;
    const std::array<double, 3> pa = s.points[a], pc = s.points[c], u = minus(s.points[b], pa);
    const std::array<double, 3> n = normal(s.triangles[k]);
    std::array<double, 3> away = unit(cross(u, n));
    if (dot(away, minus(pc, pa)) > 0) away = {-away[0], -away[1], -away[2]};
    const double len = std::sqrt(dot(u, u));
    std::array<double, 3> p;
    for (int i = 0; i < 3; i++) p[i] = pa[i] + 0.1 * u[i] + beyond * len * away[i] + lift * len * n[i];
    s.points.push_back(p);
    const int q = static_cast<int>(s.points.size()) - 1;
    out.push_back({q, c, b});
    out.push_back({a, c, q});
    out.push_back({b, a, q});
  }
  s.triangles = out;
}

std::string polytext(const closedsurface &s) {
  std::string t = std::to_string(s.points.size()) + " 3 0 0\n";
  char line[128];
  for (size_t i = 0; i < s.points.size(); i++) {
    std::snprintf(line, sizeof line, "%zu %.17g %.17g %.17g\n", i + 1, s.points[i][0], s.points[i][1], s.points[i][2]);
    t += line;
  }
  t += std::to_string(s.triangles.size()) + " 1\n";
  for (const auto &tr : s.triangles) {
    std::snprintf(line, sizeof line, "1 0 1\n3 %d %d %d\n", tr[0] + 1, tr[1] + 1, tr[2] + 1);
    t += line;
  }
  return t + "0\n0\n";
}

}  // namespace

// Closed surfaces of thousands of nearly coplanar triangles with nearly
// flat spikes, as scans have them, meshed with merging on: the merging
// passes remove many segments and flip the merged facets, and must leave
// alone those whose merging would rebuild a spike's face or move the
// surface across a face folded back onto it. Every run must give a valid
// mesh of the solid; the merged faces leave the input's planes, so the
// exact check is of the tetrahedra and of the volume, which the flips may
// move a little.
TEST(mergefacets, finelytessellatedsurfacesmeshwithmergingon) {
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
  const int scale = 2;
#else
  const int scale = 1;  // debug checks and the sanitizer: a smaller size
#endif
  closedsurface shapes[] = {torus(40, 8), bentbox(10 * scale, 4, 0.004)};
  shapes[0].name = "spikes sunk into a torus";
  addspikes(shapes[0], -0.003, 0.02);
  shapes[1].name = "spikes sunk into a bent box";
  addspikes(shapes[1], -0.003, 0.04);
  for (const closedsurface &s : shapes) {
    plccheck::plc in;
    in.points = s.points;
    mpq_class volume = 0;
    const plccheck::xyz origin = {0, 0, 0};
    for (const auto &tr : s.triangles) {
      plccheck::plc::facet f;
      f.polygons.push_back({tr[0], tr[1], tr[2]});
      f.marker = 1;
      in.facets.push_back(f);
      volume += plccheck::tetvolume(origin, s.points[tr[0]], s.points[tr[1]], s.points[tr[2]]);
    }
    const std::string dir = harness::tempdir();
    harness::writefile(dir, "shape.poly", polytext(s));
    for (const char *sw : {"-pQ", "-pqQ", "-pqa0.5Q"}) {
      SCOPED_TRACE(std::string(s.name) + " " + std::to_string(s.triangles.size()) + " " + sw);
      const harness::runresult r = harness::runorvane(dir, std::string(sw) + " shape.poly");
      ASSERT_EQ(r.status, 0) << r.out;
      plccheck::options opt;
      opt.bentmerge = true;
      opt.checkvolume = true;
      opt.volume = abs(volume);
      opt.slack = 1e-3;
      const plccheck::report rep = plccheck::check(in, plccheck::loadmesh(dir, "shape.1"), opt);
      EXPECT_EQ(rep.failure, "");
    }
  }
}
