// splitbox.h: hand-built meshes with a surface for the tests of the segment
// and facet maps, the insertion radii and the region attributes.
// splitbox is the box [0,3] x [0,1] x [0,1] of three unit cubes (six
// tetrahedra each), cut by an inner facet at x = 1 into a left and a right
// region. Its twenty segments are the edges of the squares at x = 0, 1, 3 and
// the long edges, each cut at x = 1; from x = 1 to x = 3 a long edge is one
// segment of two subsegments through a segment Steiner point at x = 2. The
// box sides are eleven facets: the three squares and, on each long side, a
// left and a right facet separated by a segment at x = 1.
#pragma once

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "quality/handmesh.h"

struct shellmesh : handmesh {
  std::vector<std::vector<face>> chains;  // the subsegments of each segment

  using handmesh::handmesh;

  // A subface on the face with corners I, J, K, bonded to the tetrahedra on
  // both sides; nothing when that face carries one already.
  void addsubface(int i, int j, int k) {
    std::vector<triface> all = tets;
    all.insert(all.end(), hulls.begin(), hulls.end());
    for (const triface &t0 : all) {
      for (int v = 0; v < 12; v++) {
        triface t(t0.tet, v);
        if (m.org(t) != pts[i] || m.dest(t) != pts[j] || m.apex(t) != pts[k]) continue;
        face s;
        orvanemesh::tspivot(t, s);
        if (s.shell != nullptr) return;
        m.makeshellface(m.subfacepool, &s);
        m.setshvertices(s, pts[i], pts[j], pts[k]);
        m.tsbond(t, s);
        triface other;
        orvanemesh::fsym(t, other);
        face r;
        orvanemesh::sesym(s, r);
        m.tsbond(other, r);
        subs.push_back(s);
        return;
      }
    }
    ADD_FAILURE() << "no face " << i << " " << j << " " << k;
  }

  // Links the subfaces at each edge into a ring.
  void linkrings() {
    for (const face &s0 : subs) {
      for (int v = 0; v < 6; v += 2) {
        face s(s0.shell, v);
        if (s.shell[v >> 1] != nullptr) continue;
        std::vector<face> ring;
        for (const face &r0 : subs) {
          for (int w = 0; w < 6; w++) {
            face r(r0.shell, w);
            if (orvanemesh::sorg(r) == orvanemesh::sorg(s) && orvanemesh::sdest(r) == orvanemesh::sdest(s)) {
              ring.push_back(r);
            }
          }
        }
        for (size_t k = 0; k < ring.size(); k++) orvanemesh::sbond1(ring[k], ring[(k + 1) % ring.size()]);
      }
    }
  }

  // A segment through the points of PATH: one subsegment per step, piece n
  // running backwards when bit n of REVERSED is set, put on the subfaces and
  // tetrahedra at its edge and linked to its neighbours in the chain.
  void addsegment(const std::vector<int> &path, unsigned reversed = 0) {
    std::vector<face> chain;
    for (size_t n = 0; n + 1 < path.size(); n++) {
      point a = pts[path[n]], b = pts[path[n + 1]];
      if ((reversed >> n) & 1) std::swap(a, b);
      face seg;
      m.makeshellface(m.subsegmentpool, &seg);
      seg.shell[3] = a;
      seg.shell[4] = b;
      for (const face &r0 : subs) {
        for (int w = 0; w < 6; w++) {
          face r(r0.shell, w);
          if (orvanemesh::sorg(r) == a && orvanemesh::sdest(r) == b) orvanemesh::ssbond(r, seg);
        }
      }
      std::vector<triface> all = tets;
      all.insert(all.end(), hulls.begin(), hulls.end());
      bool linked = false;
      for (const triface &t0 : all) {
        for (int w = 0; w < 12; w++) {
          triface t(t0.tet, w);
          if (m.org(t) == a && m.dest(t) == b) {
            m.tssbond1(t, seg);
            if (!linked) orvanemesh::sstbond1(seg, t);
            linked = true;
          }
        }
      }
      chain.push_back(seg);
      segs.push_back(seg);
    }
    // Pieces meet at path[n + 1]; slot 1 is the destination end, slot 2 the
    // origin end, and a link's code names the slot that links back.
    for (size_t n = 0; n + 1 < chain.size(); n++) {
      point shared = pts[path[n + 1]];
      shellface p = chain[n].shell, q = chain[n + 1].shell;
      const int pslot = p[4] == shared ? 1 : 2, qslot = q[3] == shared ? 2 : 1;
      p[pslot] = sencode2(q, 2 * qslot);
      q[qslot] = sencode2(p, 2 * pslot);
    }
    chains.push_back(chain);
  }

  // The subsegment between points I and J, or the subface with corners I, J, K.
  face segment(int i, int j) { return segat(i, j); }
  face subface(int i, int j, int k) {
    std::set<point> want = {pts[i], pts[j], pts[k]};
    for (const face &s : subs) {
      if (std::set<point>{orvanemesh::sorg(s), orvanemesh::sdest(s), orvanemesh::sapex(s)} == want) return s;
    }
    ADD_FAILURE() << "no subface " << i << " " << j << " " << k;
    return subs[0];
  }

  // Both checks, quietly; the number of problems.
  int checkall() {
    int n = 0;
    captured([&] { n = m.checkmesh(0) + m.checkshells(); });
    return n;
  }
};

// A parent vertex of a new boundary Steiner point: a made point of kind TYPE
// on HOST, or for PT_FACET the given input vertex, with insertion radius
// RADIUS; WANT is the new point's radius when its own distance is 1.
struct parentcase {
  const char *name;
  enum verttype type;
  face host;
  double radius;
  double want;

  point make(shellmesh &h, point inputvertex) const {
    if (type != PT_FACET) {
      point p;
      h.m.makepoint(&p, type);
      if (host.shell != nullptr) h.m.setpointtoshellface(p, sencode(host));
      h.m.setpointinsradius(p, radius);
      return p;
    }
    h.m.setpointinsradius(inputvertex, radius);
    return inputvertex;
  }
};

// The point of the box at (x, y, z).
inline int boxpoint(int x, int y, int z) { return x + 4 * y + 8 * z; }

inline std::vector<std::array<double, 3>> boxcoords() {
  std::vector<std::array<double, 3>> c;
  for (int z = 0; z < 2; z++)
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 4; x++) c.push_back({double(x), double(y), double(z)});
  return c;
}

// Six tetrahedra per unit cube, around its diagonal from (x, 0, 0).
inline std::vector<std::array<int, 4>> boxtets() {
  std::vector<std::array<int, 4>> t;
  const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (int x = 0; x < 3; x++) {
    for (const auto &p : perms) {
      int c[3] = {x, 0, 0};
      std::array<int, 4> tet;
      tet[0] = boxpoint(c[0], c[1], c[2]);
      for (int k = 0; k < 3; k++) {
        c[p[k]]++;
        tet[k + 1] = boxpoint(c[0], c[1], c[2]);
      }
      t.push_back(tet);
    }
  }
  return t;
}

struct splitbox : shellmesh {
  // REVERSED[i]: the pieces of the i-th long segment from x = 1 to x = 3
  // (y, z = 0 0, 1 0, 0 1, 1 1) that run backwards, as a bit mask.
  // CUTS: the planes x = c that carry inner subfaces (for the region tests).
  explicit splitbox(const std::string &switches, std::array<unsigned, 4> reversed = {0, 0, 0, 0},
                    std::vector<int> cuts = {1})
      : shellmesh(switches, boxcoords(), boxtets()) {
    for (point p : pts) m.setpointtype(p, PT_FACET);
    for (const triface &h : hulls) {
      triface t;
      orvanemesh::fsym(triface(h.tet, 3), t);
      addsubface(index(m.org(t)), index(m.dest(t)), index(m.apex(t)));
    }
    for (const triface &t0 : tets) {
      for (int f = 0; f < 4; f++) {
        triface t(t0.tet, f);
        const double x = m.org(t)[0];
        if (std::count(cuts.begin(), cuts.end(), int(x)) && m.dest(t)[0] == x && m.apex(t)[0] == x) {
          addsubface(index(m.org(t)), index(m.dest(t)), index(m.apex(t)));
        }
      }
    }
    linkrings();
    for (int x : {0, 1, 3}) {
      addsegment({boxpoint(x, 0, 0), boxpoint(x, 1, 0)});
      addsegment({boxpoint(x, 1, 0), boxpoint(x, 1, 1)});
      addsegment({boxpoint(x, 1, 1), boxpoint(x, 0, 1)});
      addsegment({boxpoint(x, 0, 1), boxpoint(x, 0, 0)});
    }
    for (int i = 0; i < 4; i++) {
      const int y = i & 1, z = i >> 1;
      addsegment({boxpoint(0, y, z), boxpoint(1, y, z)});
      addsegment({boxpoint(1, y, z), boxpoint(2, y, z), boxpoint(3, y, z)}, reversed[i]);
      point steiner = pts[boxpoint(2, y, z)];
      m.setpointtype(steiner, PT_SEGSTEINER);
      m.setpointtoshellface(steiner, sencode(chains.back()[0]));
    }
    m.subfacesbonded = m.segmentsbonded = 1;
  }

  // Both maps, as the boundary recovery builds them.
  void makemaps() {
    m.makesegmentendpointsmap();
    m.makefacetverticesmap();
  }

  // The facet of the box a subface lies on, told from its corners: the
  // plane ("x0", "y1" ...) and, on the long sides, "left" or "right" of x = 1.
  static std::string boxfacet(const face &s) {
    point c[3] = {orvanemesh::sorg(s), orvanemesh::sdest(s), orvanemesh::sapex(s)};
    for (int axis = 0; axis < 3; axis++) {
      if (c[0][axis] == c[1][axis] && c[1][axis] == c[2][axis]) {
        std::string key = std::string(1, "xyz"[axis]) + std::to_string(int(c[0][axis]));
        if (axis > 0) key += (c[0][0] + c[1][0] + c[2][0]) / 3 < 1 ? "left" : "right";
        return key;
      }
    }
    return "?";
  }
  // The N-th subface of the box facet KEY.
  face onfacet(const std::string &key, int n = 0) {
    for (const face &s : subs)
      if (boxfacet(s) == key && n-- == 0) return s;
    ADD_FAILURE() << "no subface " << n << " on " << key;
    return subs[0];
  }
  // The subsegment from the box point (x1, y1, z1) to (x2, y2, z2).
  face boxsegment(int x1, int y1, int z1, int x2, int y2, int z2) {
    return segat(boxpoint(x1, y1, z1), boxpoint(x2, y2, z2));
  }

  int index(point p) const {
    for (size_t i = 0; i < pts.size(); i++)
      if (pts[i] == p) return static_cast<int>(i);
    return -1;
  }
};
