// cdtfixture.h: a PLC set up in the test process for the constrained
// Delaunay stages, as the surface mesh leaves it: the Delaunay mesh of the
// points, the hull faces as subfaces (each plane of the hull one facet,
// marker 1), given inner triangles as subfaces (marker 2 and up, one facet
// per marker), a subsegment on every edge where facets meet and on every
// given extra edge; nothing attached to a tetrahedron yet. Then the checks
// of a recovered boundary: every subface a face with both sides attached,
// every subsegment an edge, the mesh and its links sound.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "delaunay/delaunaycheck.h"
#include "plccheck.h"
#include "predicates/predicates.h"
#include "quality/handmesh.h"

// The PLC of fixture NAME (tests/fixtures/plc): its points, every polygon
// fanned into triangles with its facet's marker, two-point polygons as extra
// segments.
struct polyinput {
  std::vector<dtest::pt> points;
  std::vector<std::array<int, 4>> tris;
  std::vector<std::array<int, 2>> edges;
};

inline polyinput frompoly(const std::string &name) {
  plccheck::plc in = plccheck::loadpoly(plccheck::fixturedir(), name);
  polyinput r;
  for (const auto &p : in.points) r.points.push_back({p[0], p[1], p[2]});
  for (const auto &f : in.facets) {
    for (const auto &poly : f.polygons) {
      if (poly.size() == 2) r.edges.push_back({poly[0], poly[1]});
      for (size_t k = 2; k < poly.size(); k++) r.tris.push_back({poly[0], poly[k - 1], poly[k], f.marker});
    }
  }
  return r;
}

// A box around an inner triangle (points 8, 9, 10) at z = 0.5.
inline std::vector<dtest::pt> boxpoints() {
  std::vector<dtest::pt> p;
  for (int z = 0; z < 2; z++)
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 2; x++) p.push_back({-1.0 + 3.0 * x, -1.0 + 3.0 * y, -1.0 + 3.0 * z});
  p.push_back({0.125, 0.25, 0.5});
  p.push_back({0.875, 0.125, 0.5});
  p.push_back({0.4, 0.9, 0.5});
  return p;
}

// The box with two points 0.02 apart straddling the inner triangle: 11
// below, 12 above. Their Delaunay edge crosses the triangle.
inline std::vector<dtest::pt> slabpoints() {
  std::vector<dtest::pt> p = boxpoints();
  p.push_back({0.45, 0.4, 0.49});
  p.push_back({0.46, 0.41, 0.51});
  return p;
}

struct cdtmesh {
  dtest::built run;
  orvanemesh &m;
  std::vector<point> pts;  // input order
  std::vector<face> subs;
  std::vector<face> segs;
  std::map<int, double> facetarea;  // by marker, before recovery

  // TRIS: inner triangles by point index with their markers; EDGES: extra
  // segments by point index.
  cdtmesh(const std::vector<dtest::pt> &points, const std::vector<std::array<int, 4>> &tris,
          const std::vector<std::array<int, 2>> &edges = {}, const std::string &switches = "pQ",
          bool hullfacets = true)
      : run(points, switches), m(*run.m) {
    m.pointpool->traversalinit();
    for (point p = m.pointtraverse(); p != nullptr; p = m.pointtraverse()) pts.push_back(p);
    std::vector<std::array<point, 3>> corners;
    std::vector<int> markers;
    m.tetpool->traversalinit();
    for (tetrahedron tet = m.alltetrahedrontraverse(); tet != nullptr; tet = m.alltetrahedrontraverse()) {
      if (!hullfacets || tet[7] != m.infinitevertex) continue;
      triface t;
      orvanemesh::fsym(triface(tet, 3), t);
      corners.push_back({m.org(t), m.dest(t), m.apex(t)});
      markers.push_back(1);
    }
    for (const auto &t : tris) {
      corners.push_back({pts[t[0]], pts[t[1]], pts[t[2]]});
      markers.push_back(t[3]);
    }
    for (size_t i = 0; i < corners.size(); i++) {
      face s;
      m.makeshellface(m.subfacepool, &s);
      m.setshvertices(s, corners[i][0], corners[i][1], corners[i][2]);
      m.setshellmark(s.shell, markers[i]);
      subs.push_back(s);
      facetarea[markers[i]] += m.triarea(corners[i][0], corners[i][1], corners[i][2]);
      for (point p : corners[i]) m.setpointtype(p, PT_FACET);
    }
    std::set<std::pair<point, point>> extra;
    for (const auto &e : edges) extra.insert(key(pts[e[0]], pts[e[1]]));

    // The subfaces at each edge, each at the version of that edge.
    std::map<std::pair<point, point>, std::vector<face>> at;
    for (const face &s0 : subs) {
      face s = s0;
      for (int e = 0; e < 3; e++, orvanemesh::snextself(s)) at[key(orvanemesh::sorg(s), orvanemesh::sdest(s))].push_back(s);
    }
    for (auto &kv : at) {
      std::vector<face> &ring = kv.second;
      const bool inner = ring.size() == 2 && !extra.count(kv.first) &&
                         m.shellmark(ring[0].shell) == m.shellmark(ring[1].shell) &&
                         orient3d(orvanemesh::sorg(ring[0]), orvanemesh::sdest(ring[0]),
                                  orvanemesh::sapex(ring[0]), orvanemesh::sapex(ring[1])) == 0;
      if (inner) {
        orvanemesh::sbond(ring[0], ring[1]);
        continue;
      }
      face seg;
      m.makeshellface(m.subsegmentpool, &seg);
      seg.shell[3] = kv.first.first;
      seg.shell[4] = kv.first.second;
      m.setshellmark(seg.shell, -1);
      for (size_t k = 0; k < ring.size(); k++) {
        orvanemesh::sbond1(ring[k], ring[(k + 1) % ring.size()]);
        orvanemesh::ssbond(ring[k], seg);
      }
      segs.push_back(seg);
    }
    for (const auto &e : extra) {
      if (at.count(e)) continue;
      face seg;
      m.makeshellface(m.subsegmentpool, &seg);
      seg.shell[3] = e.first;
      seg.shell[4] = e.second;
      segs.push_back(seg);
    }
    m.inputsegmentcount = static_cast<int64_t>(segs.size());
  }

  // The PLC of a fixture file (frompoly) with no hull facets of its own.
  explicit cdtmesh(const polyinput &p) : cdtmesh(p.points, p.tris, p.edges, "pQ", false) {}

  static std::pair<point, point> key(point a, point b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); }

  // Runs the constrained Delaunay stage, or with KEEPSURFACE the recovery
  // that keeps the surface, at verbosity VERBOSE (quiet when negative); its
  // output.
  std::string recover(int verbose = -1, bool keepsurface = false) {
    run.b.quiet = verbose < 0;
    run.b.verbose = verbose < 0 ? 0 : verbose;
    long segtime = 0;
    auto stage = [&] {
      if (keepsurface) m.recoverboundary(segtime);
      else m.constraineddelaunay(segtime);
    };
    if (getenv("CDTSHOW")) {
      stage();
      return "";
    }
    return captured(stage);
  }

  // Every live subface attached on both sides to the tetrahedra that have
  // its corners, every live subsegment on a tetrahedron edge with its ends.
  void expectrecovered() {
    m.subfacepool->traversalinit();
    long n = 0;
    for (shellface sh = m.shellfacetraverse(m.subfacepool); sh != nullptr; sh = m.shellfacetraverse(m.subfacepool)) {
      n++;
      for (int side = 0; side < 2; side++) {
        face s(sh, side);
        triface t;
        orvanemesh::stpivot(s, t);
        ASSERT_NE(t.tet, nullptr) << "subface side " << side << " not attached";
        EXPECT_EQ(m.org(t), orvanemesh::sorg(s));
        EXPECT_EQ(m.dest(t), orvanemesh::sdest(s));
        EXPECT_EQ(m.apex(t), orvanemesh::sapex(s));
        EXPECT_EQ(m.shellflags(sh), 0);
      }
    }
    EXPECT_GT(n, 0);
    // The subfaces still cover every facet: no part of one was lost.
    std::map<int, double> area;
    m.subfacepool->traversalinit();
    for (shellface sh = m.shellfacetraverse(m.subfacepool); sh != nullptr; sh = m.shellfacetraverse(m.subfacepool)) {
      face s(sh, 0);
      area[m.shellmark(sh)] += m.triarea(orvanemesh::sorg(s), orvanemesh::sdest(s), orvanemesh::sapex(s));
    }
    for (const auto &kv : facetarea) EXPECT_NEAR(area[kv.first], kv.second, 1e-9 * kv.second) << "facet " << kv.first;
    m.subsegmentpool->traversalinit();
    for (shellface sh = m.shellfacetraverse(m.subsegmentpool); sh != nullptr; sh = m.shellfacetraverse(m.subsegmentpool)) {
      face seg(sh, 0);
      triface t;
      orvanemesh::sstpivot1(seg, t);
      ASSERT_NE(t.tet, nullptr) << "subsegment not attached";
      EXPECT_EQ(key(m.org(t), m.dest(t)), key(static_cast<point>(sh[3]), static_cast<point>(sh[4])));
      EXPECT_EQ(m.shellflags(sh), 0) << "a temporary or marked subsegment survived";
    }
    EXPECT_EQ(m.pendingsegments->objectcount, 0);
    EXPECT_EQ(m.pendingsubfaces->objectcount, 0);
    int problems = 0;
    captured([&] { problems = m.checkmesh(0) + m.checkshells() + m.checksegments(); });
    EXPECT_EQ(problems, 0);
    m.pointpool->traversalinit();
    for (point p = m.pointtraverse(); p != nullptr; p = m.pointtraverse()) {
      EXPECT_EQ(m.pointtypeflags(p) & 0xff, 0) << "a point mark left behind";
      triface t;
      decode(m.pointtotet(p), t);
      ASSERT_NE(t.tet, nullptr);
      EXPECT_FALSE(orvanemesh::isdeadtet(t.tet));
      EXPECT_TRUE(t.tet[4] == p || t.tet[5] == p || t.tet[6] == p || t.tet[7] == p);
    }
  }
};
