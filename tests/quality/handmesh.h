// handmesh.h: small meshes built by hand in the test process for the checks
// and reports: tetrahedra given by their corners, bonded face to face by
// matching corners, closed by hull tetrahedra on the infinite vertex, and
// optionally with subfaces on the hull faces and subsegments on their edges.
// Tests then break one link or mark at a time and read the report.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "mesh/meshfixture.h"
#include "predicates/predicates.h"

struct handmesh : meshfixture {
  std::vector<point> pts;
  std::vector<triface> tets;   // the tetrahedra of the mesh, version 11
  std::vector<triface> hulls;  // the hull tetrahedra, version 11
  std::vector<face> subs;      // subfaces, version 0
  std::vector<face> segs;      // subsegments, version 0

  // Points, then tetrahedra by point index; each is stored negatively
  // oriented (the first two corners are swapped when needed).
  // With LIFTED, each point carries one attribute, set to |p|^2 (the lifted
  // height of an unweighted point).
  handmesh(const std::string &switches, const std::vector<std::array<double, 3>> &coords,
           const std::vector<std::array<int, 4>> &corners, bool lifted = false)
      : meshfixture(switches) {
    exactinit(0, 0, 0, 100, 100, 100);
    in.numberofpoints = static_cast<int>(coords.size());
    if (lifted) in.numberofpointattributes = 1;
    setup();
    for (auto &c : coords) {
      pts.push_back(addpoint(c[0], c[1], c[2]));
      if (lifted) m.pointattributes(pts.back())[0] = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
    }
    for (auto &k : corners) {
      point p[4] = {pts[k[0]], pts[k[1]], pts[k[2]], pts[k[3]]};
      if (orient3d(p[0], p[1], p[2], p[3]) > 0) std::swap(p[0], p[1]);
      triface t;
      m.maketetrahedron(&t);
      m.setvertices(t, p[0], p[1], p[2], p[3]);
      tets.push_back(t);
      for (point q : p) m.setpointtotet(q, encode(t));
    }
    bondall(tets);
    // Close every free face with a hull tetrahedron.
    for (const triface &t : tets) {
      for (int f = 0; f < 4; f++) {
        if (t.tet[f] != nullptr) continue;
        triface face(t.tet, f), h;
        m.maketetrahedron(&h);
        m.setvertices(h, m.dest(face), m.org(face), m.apex(face), m.infinitevertex);
        orvanemesh::bond(face, h);
        hulls.push_back(h);
      }
    }
    bondall(hulls);
    m.hullfacecount = static_cast<int64_t>(hulls.size());
    box(coords);
  }

  // Bonds the free faces of LIST to the free faces with the same corners.
  void bondall(const std::vector<triface> &list) {
    std::vector<triface> all = tets;
    all.insert(all.end(), hulls.begin(), hulls.end());
    for (const triface &t : list) {
      for (int v = 0; v < 4; v++) {
        triface a(t.tet, v);
        if (a.tet[v] != nullptr) continue;
        for (const triface &u : all) {
          if (u.tet == t.tet) continue;
          for (int w = 0; w < 12; w++) {
            triface b(u.tet, w);
            if (b.tet[w & 3] == nullptr && m.org(b) == m.dest(a) && m.dest(b) == m.org(a) &&
                m.apex(b) == m.apex(a)) {
              orvanemesh::bond(a, b);
              goto bonded;
            }
          }
        }
      bonded:;
      }
    }
  }

  void box(const std::vector<std::array<double, 3>> &coords) {
    m.bboxxmin = m.bboxymin = m.bboxzmin = 1e300;
    m.bboxxmax = m.bboxymax = m.bboxzmax = -1e300;
    for (auto &c : coords) {
      m.bboxxmin = std::min(m.bboxxmin, c[0]);
      m.bboxxmax = std::max(m.bboxxmax, c[0]);
      m.bboxymin = std::min(m.bboxymin, c[1]);
      m.bboxymax = std::max(m.bboxymax, c[1]);
      m.bboxzmin = std::min(m.bboxzmin, c[2]);
      m.bboxzmax = std::max(m.bboxzmax, c[2]);
    }
  }

  // Subfaces on every hull face, bonded to both tetrahedra, in rings around
  // their edges, with a subsegment on every edge bonded to every tetrahedron
  // around it. Needs a layout with shellfaces (-p or -r).
  void addboundary() {
    for (const triface &h : hulls) {
      triface t;
      orvanemesh::fsym(triface(h.tet, 3), t);  // the mesh tetrahedron's face
      face s;
      m.makeshellface(m.subfacepool, &s);
      m.setshvertices(s, m.org(t), m.dest(t), m.apex(t));
      m.tsbond(t, s);
      triface other;
      orvanemesh::fsym(t, other);
      face r;
      orvanemesh::sesym(s, r);
      m.tsbond(other, r);
      subs.push_back(s);
    }
    // One subsegment per distinct subface edge. The subfaces at it form a
    // ring, each named in the version running the same way as the segment.
    for (const face &s0 : subs) {
      for (int v = 0; v < 6; v += 2) {
        face s(s0.shell, v), seg;
        orvanemesh::sspivot(s, seg);
        if (seg.shell != nullptr) continue;
        m.makeshellface(m.subsegmentpool, &seg);
        seg.shell[3] = orvanemesh::sorg(s);
        seg.shell[4] = orvanemesh::sdest(s);
        std::vector<face> ring;
        for (const face &r0 : subs) {
          for (int w = 0; w < 6; w++) {
            face r(r0.shell, w);
            if (orvanemesh::sorg(r) == seg.shell[3] && orvanemesh::sdest(r) == seg.shell[4]) {
              ring.push_back(r);
            }
          }
        }
        for (size_t k = 0; k < ring.size(); k++) {
          orvanemesh::sbond1(ring[k], ring[(k + 1) % ring.size()]);
          orvanemesh::ssbond(ring[k], seg);
        }
        seg.shell[0] = sencode(ring[0]);
        std::vector<triface> all = tets;
        all.insert(all.end(), hulls.begin(), hulls.end());
        bool linked = false;
        for (const triface &t0 : all) {
          for (int w = 0; w < 12; w++) {
            triface t(t0.tet, w);
            if (m.org(t) == seg.shell[3] && m.dest(t) == seg.shell[4]) {
              m.tssbond1(t, seg);
              if (!linked) orvanemesh::sstbond1(seg, t);
              linked = true;
            }
          }
        }
        segs.push_back(seg);
      }
    }
    m.subfacesbonded = m.segmentsbonded = 1;
  }

  // The subsegment between points I and J, in the version from I to J.
  face segat(int i, int j) {
    for (const face &s : segs) {
      if (s.shell[3] == pts[i] && s.shell[4] == pts[j]) return face(s.shell, 0);
      if (s.shell[3] == pts[j] && s.shell[4] == pts[i]) return face(s.shell, 1);
    }
    ADD_FAILURE() << "no segment " << i << "-" << j;
    return segs[0];
  }

  static bool sameedge(point a, point b, const face &seg) {
    return (a == seg.shell[3] && b == seg.shell[4]) || (a == seg.shell[4] && b == seg.shell[3]);
  }

  // The flag words of every record, to show that a report leaves them alone.
  std::vector<int> flagwords() {
    std::vector<int> w;
    for (const triface &t : tets) w.push_back(m.tetflags(t.tet));
    for (const triface &t : hulls) w.push_back(m.tetflags(t.tet));
    for (const face &s : subs) w.push_back(m.shellflags(s.shell));
    for (const face &s : segs) w.push_back(m.shellflags(s.shell));
    for (point p : pts) w.push_back(m.pointtypeflags(p));
    return w;
  }
};

// Runs F and returns what it printed on standard output.
template <class F>
std::string captured(F f) {
  testing::internal::CaptureStdout();
  f();
  fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// Runs CHECK on the sound mesh H: it must find nothing, print TEXT (nothing
// under -Q) and leave every flag word as it was.
template <class Check>
void expectallclear(handmesh &h, Check check, const std::string &text) {
  const std::vector<int> flags = h.flagwords();
  int count = -1;
  const std::string out = captured([&] { count = check(); });
  EXPECT_EQ(count, 0);
  EXPECT_EQ(out, h.b.quiet ? "" : text);
  EXPECT_EQ(h.flagwords(), flags);
}

// One row of a breakage table: how to break a sound MESH and what the check
// must then report.
template <class Mesh>
struct breakage {
  const char *name;
  std::function<void(Mesh &)> breakit;
  int count;
  std::vector<std::string> lines;  // each must appear in the report
};

// Runs CHECK and expects a report with WANTCOUNT problems that holds every
// one of LINES.
template <class Check>
void expectfindings(Check check, int wantcount, const std::vector<std::string> &lines) {
  int count = -1;
  const std::string out = captured([&] { count = check(); });
  EXPECT_EQ(count, wantcount) << out;
  for (const std::string &l : lines) EXPECT_NE(out.find(l), std::string::npos) << l << out;
}

// The single tetrahedron (0,0,0), (1,0,0), (0,1,0), (0,0,1).
inline std::vector<std::array<double, 3>> cornerpoints() {
  return {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
}

// Two tetrahedra sharing the face (0, 1, 2); APEX2 is the second apex.
inline std::vector<std::array<double, 3>> bipyramidpoints(double apex2z = -1) {
  return {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0.5, 0.5, 1}, {0.5, 0.5, apex2z}};
}

// The bipyramid with subfaces on its six hull faces and subsegments on its
// nine edges.
struct boundedbipyramid : handmesh {
  explicit boundedbipyramid(const char *sw)
      : handmesh(sw, bipyramidpoints(), {{0, 1, 2, 3}, {0, 1, 2, 4}}) {
    addboundary();
  }
};
