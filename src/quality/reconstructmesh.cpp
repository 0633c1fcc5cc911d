// reconstructmesh.cpp: orvanemesh::reconstructmesh(), a mesh rebuilt from the
// tetrahedra of the input container: neighbour bonds, hull tetrahedra, the
// subfaces of the given faces, of the hull and of region interfaces, the
// subsegments of the given edges and of bent surface edges, and the vertex
// types. Nothing is inserted or flipped. Touches every pool of the mesh.
//
// Gluing: while the tetrahedra are made, slots 8 to 11 of a tetrahedron are
// the links of four lists, one per corner (slot 8 + k for corner k). Each
// vertex lists the tetrahedra that still have an open face through it, so a
// new tetrahedron is compared only with those. The links are cleared before
// the hull is closed; from then on the slots have their usual meaning.

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

namespace {

// The list link of the handle T, whose opposite corner is the listed vertex.
inline tetrahedron &listlink(const triface &t) {
  return reinterpret_cast<tetrahedron &>(t.tet[8 + (t.ver & 3)]);
}

inline double distance(const double *a, const double *b) {
  double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Input indices come from readers that check them, or from a library caller
// who may not have: an index outside the points ends the run.
void checkindices(orvanemesh *m, const int *list, int count, const char *what, int number) {
  const orvaneio *in = m->input;
  for (int k = 0; k < count; k++) {
    if (list[k] < in->firstnumber || list[k] >= in->firstnumber + in->numberofpoints) {
      std::printf("Error:  %s %d has an invalid vertex index.\n", what, number);
      terminateorvane(m, ORVANE_INPUTERROR);
    }
  }
}

}  // namespace

// Bonds the open faces of L through its opposite vertex to the faces of T
// with the same three corners, where the two run through them in opposite
// directions. Returns true when every face of L through that vertex is bonded.
static bool gluefaces(orvanemesh &m, const triface &l, const triface &t) {
  // Most listed tetrahedra share only the vertex with T: count the shared
  // corners first (a corner repeated in one tetrahedron never glues to itself).
  int shared = 0;
  if (l.tet != t.tet) {
    for (int i = 4; i < 8; i++) {
      for (int j = 4; j < 8; j++) shared += l.tet[i] == t.tet[j];
    }
  }
  bool closed = true;
  for (int f = 0; f < 4; f++) {
    if (f == (l.ver & 3) || l.tet[f] != nullptr) continue;
    bool bonded = false;
    if (shared >= 3) {
      triface lf(l.tet, f);
      point a = m.org(lf), b = m.dest(lf), c = m.apex(lf);
      for (int g = 0; g < 4 && !bonded; g++) {
        if (g == (t.ver & 3) || t.tet[g] != nullptr) continue;
        for (int v = g; v < 12; v += 4) {
          triface tf(t.tet, v);
          if (m.org(tf) == b && m.dest(tf) == a && m.apex(tf) == c) {
            orvanemesh::bond(lf, tf);
            bonded = true;
            break;
          }
        }
      }
    }
    if (!bonded) closed = false;
  }
  return closed;
}

// Makes the tetrahedra, oriented, with attributes, glued to their
// neighbours through the per-vertex lists in HEADS. Returns the last one.
static triface maketetrahedra(orvanemesh &m, point *idx2ver, tetrahedron *heads) {
  triface last;
  orvaneio *in = m.input;
  orvanebehavior *b = m.behavior;
  const int first = in->firstnumber;
  for (int i = 0; i < in->numberoftetrahedra; i++) {
    const int *idx = &in->tetrahedronlist[static_cast<size_t>(i) * in->numberofcorners];
    checkindices(&m, idx, 4, "Tetrahedron", first + i);
    point p[4];
    for (int k = 0; k < 4; k++) {
      p[k] = idx2ver[idx[k]];
      if (m.pointtype(p[k]) == PT_UNUSED) {
        m.setpointtype(p[k], PT_VOLUME);
        m.unusedpointcount--;
      }
    }
    double ori = orient3d(p[0], p[1], p[2], p[3]);
    if (ori > 0.0) std::swap(p[0], p[1]);
    if (ori == 0.0 && !b->quiet) std::printf("Warning:  Tet #%d is degenerate.\n", first + i);
    triface t;
    m.maketetrahedron(&t);
    m.setvertices(t, p[0], p[1], p[2], p[3]);
    last = t;
    for (int k = 0; k < in->numberoftetrahedronattributes; k++) {
      m.settetattribute(t.tet, k, in->tetrahedronattributelist[static_cast<size_t>(i) *
                                                                 in->numberoftetrahedronattributes + k]);
    }
    if (b->variablevolume) {
      m.setvolumebound(t.tet, in->tetrahedronvolumelist != nullptr ? in->tetrahedronvolumelist[i] : -1.0);
    }

    for (int k = 0; k < 4; k++) {
      tetrahedron &head = heads[m.pointindex(p[k])];
      triface tk(t.tet, k);  // the version whose opposite vertex is p[k]
      listlink(tk) = head;
      head = encode(tk);
      // Walk the rest of the list; a tetrahedron without an open face
      // through p[k] leaves it.
      tetrahedron *prev = &listlink(tk);
      while (*prev != nullptr) {
        triface l;
        decode(*prev, l);
        if (gluefaces(m, l, tk)) {
          *prev = listlink(l);
        } else {
          prev = &listlink(l);
        }
      }
    }
  }
  return last;
}

// The three corner numbers of face F of TET, in increasing order: the same
// for every tetrahedron that has that face, whichever side it lies on.
static std::array<int, 3> facekey(const orvanemesh &m, tetrahedron tet, int f) {
  triface t(tet, f);
  std::array<int, 3> k = {m.pointindex(m.org(t)), m.pointindex(m.dest(t)), m.pointindex(m.apex(t))};
  std::sort(k.begin(), k.end());
  return k;
}

struct facekeyhash {
  size_t operator()(const std::array<int, 3> &k) const {
    uint64_t h = static_cast<uint32_t>(k[0]);
    h = h * 0x9e3779b97f4a7c15ull + static_cast<uint32_t>(k[1]);
    h = h * 0x9e3779b97f4a7c15ull + static_cast<uint32_t>(k[2]);
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

// Ends the run on the face KEY that more than two tetrahedra, or two on the
// same side, claim: names every tetrahedron with that face by its input
// number (the tetrahedra are in the pool in input order).
[[noreturn]] static void reportclaimedface(orvanemesh &m, const std::array<int, 3> &key) {
  std::vector<int> claimants;
  int number = m.input->firstnumber;
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.tetrahedrontraverse(); tet != nullptr; tet = m.tetrahedrontraverse(), number++) {
    for (int f = 0; f < 4; f++) {
      if (facekey(m, tet, f) == key) {
        claimants.push_back(number);
        break;
      }
    }
  }
  std::printf("Error:  The face (%d, %d, %d) is claimed by tetrahedra", key[0], key[1], key[2]);
  for (size_t i = 0; i < claimants.size(); i++) {
    std::printf("%s %d", i == 0 ? "" : i + 1 == claimants.size() ? " and" : ",", claimants[i]);
  }
  std::printf(".\n  A face belongs to at most two tetrahedra, one on each side: the elements\n"
              "  overlap and do not form a mesh.\n");
  terminateorvane(&m, ORVANE_INPUTERROR);
}

// Before the hull is closed: the glued tetrahedra form a mesh only if no face has a third
// tetrahedron and no two lie on the same side of a face. Either leaves a
// face open (gluing bonds only opposite sides, one pair per face) whose
// corners are those of another face: an open face's twin, or a bonded face.
// Only faces whose corners all lie on open faces (marked 'tested') are
// looked up. Clears the marks it sets.
static void checkoverlaps(orvanemesh &m) {
  std::unordered_map<std::array<int, 3>, tetrahedron, facekeyhash> openfaces;
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.tetrahedrontraverse(); tet != nullptr; tet = m.tetrahedrontraverse()) {
    for (int f = 0; f < 4; f++) {
      if (tet[f] != nullptr) continue;
      std::array<int, 3> key = facekey(m, tet, f);
      auto ins = openfaces.emplace(key, tet);
      if (!ins.second && ins.first->second != tet) reportclaimedface(m, key);
      triface t(tet, f);
      m.pmarktest(m.org(t));
      m.pmarktest(m.dest(t));
      m.pmarktest(m.apex(t));
    }
  }
  if (!openfaces.empty()) {
    m.tetpool->traversalinit();
    for (tetrahedron tet = m.tetrahedrontraverse(); tet != nullptr; tet = m.tetrahedrontraverse()) {
      for (int f = 0; f < 4; f++) {
        if (tet[f] == nullptr) continue;
        triface t(tet, f);
        if (!m.pmarktested(m.org(t)) || !m.pmarktested(m.dest(t)) || !m.pmarktested(m.apex(t))) continue;
        std::array<int, 3> key = facekey(m, tet, f);
        if (openfaces.count(key) > 0) reportclaimedface(m, key);
      }
    }
  }
  m.pointpool->traversalinit();
  for (point p = m.pointtraverse(); p != nullptr; p = m.pointtraverse()) m.punmarktest(p);
}

// Closes one open face: the hull tetrahedron across the face of T,
// bonded to the hull tetrahedra already made around its three edges. The
// turn stays within one fan of real tetrahedra: where the exterior meets
// itself at an edge, gluehulledges pairs the hull tetrahedra again.
static void makehulltet(orvanemesh &m, const triface &t) {
  triface h;
  m.maketetrahedron(&h);
  m.setvertices(h, m.dest(t), m.org(t), m.apex(t), m.infinitevertex);
  orvanemesh::bond(t, h);
  m.hullfacecount++;
  for (int e = 0; e < 3; e++) {
    triface hf, spin, n;
    orvanemesh::esym(h, hf);  // [dest, org, inf, apex] of this edge of h
    if (hf.tet[hf.ver & 3] == nullptr) {
      // Turn around the edge from the real side until a hull tetrahedron
      // (bond its face) or an open face (it bonds when its hull is made).
      orvanemesh::fsym(h, spin);
      while (true) {
        orvanemesh::esymself(spin);
        orvanemesh::fsym(spin, n);
        if (n.tet == nullptr) break;
        if (m.oppo(n) == m.infinitevertex) {
          orvanemesh::esymself(n);
          orvanemesh::bond(hf, n);
          break;
        }
        spin = n;
      }
    }
    orvanemesh::enextself(h);
  }
}

// The version of the hull tetrahedron H whose edge runs from A to B; that
// version is (a, b, c, inf) or (a, b, inf, c), c the third hull corner.
static triface hulledge(const orvanemesh &m, tetrahedron h, point a, point b) {
  triface u(h, 11);
  [[maybe_unused]] const bool found = m.turntoedge(u, a, b);
  assert(found);
  return u;
}

// Pairs again the N hull tetrahedra HULLS at an edge [A,B] that the
// exterior reaches from k > 1 sides (domains touching along the edge), so
// that one ring of tetrahedra goes around it. makehulltet turned through
// one fan of real tetrahedra only and bonded its two ends, which leaves k
// rings and would give the edge k subsegments. Here the hull faces are
// sorted by the angle they turn from the first one around the edge, turning
// in the direction in which orient3d(a, b, c, x) < 0 (c the face's third
// corner). A face with its real side where that is positive opens on the
// exterior in the turning direction, and is bonded to the next face, whose
// exterior lies behind it. When the faces do not alternate so (elements
// that overlap without sharing a face) the bonds are left as they are.
[[gnu::noinline]] static void gluetangledhull(orvanemesh &m, point a, point b, const tetrahedron *hulls,
                                              int n) {
  struct hullside {
    triface t;       // (a, b, c, inf) or (a, b, inf, c)
    point c;         // the third corner of the hull face
    bool outbelow;   // the exterior lies where orient3d(a, b, c, x) < 0
    int half;        // the turn from the first face: 0 none, 1 below pi, 2 pi, 3 above pi
  };
  std::vector<hullside> sides(static_cast<size_t>(n));
  for (int i = 0; i < n; i++) {
    hullside &s = sides[static_cast<size_t>(i)];
    s.t = hulledge(m, hulls[i], a, b);
    s.outbelow = m.oppo(s.t) == m.infinitevertex;
    s.c = s.outbelow ? m.apex(s.t) : m.oppo(s.t);
  }
  const point c0 = sides[0].c;
  sides[0].half = 0;
  for (int i = 1; i < n; i++) {
    const double o = orient3d(a, b, c0, sides[static_cast<size_t>(i)].c);
    sides[static_cast<size_t>(i)].half = o < 0.0 ? 1 : o == 0.0 ? 2 : 3;
  }
  // Insertion sort: a handful of faces, and no strict order to rely on if
  // the elements overlap.
  auto before = [&](const hullside &x, const hullside &y) {
    if (x.half != y.half) return x.half < y.half;
    return (x.half == 1 || x.half == 3) && orient3d(a, b, x.c, y.c) < 0.0;
  };
  for (int i = 1; i < n; i++) {
    for (int j = i; j > 0 && before(sides[static_cast<size_t>(j)], sides[static_cast<size_t>(j - 1)]); j--) {
      std::swap(sides[static_cast<size_t>(j)], sides[static_cast<size_t>(j - 1)]);
    }
  }
  for (int i = 0; i < n; i++) {
    if (sides[static_cast<size_t>(i)].outbelow == sides[static_cast<size_t>((i + 1) % n)].outbelow) return;
  }
  for (int i = 0; i < n; i++) {
    const hullside &s = sides[static_cast<size_t>(i)];
    if (!s.outbelow) continue;
    // (a, b, c, inf) meets (a, b, inf, c') across their faces (b, a, inf)
    // and (a, b, inf).
    triface x;
    orvanemesh::esym(s.t, x);
    orvanemesh::bond(x, sides[static_cast<size_t>((i + 1) % n)].t);
  }
}

// Finds the hull edges with more than two hull faces and pairs their hull
// tetrahedra across the exterior (gluetangledhull). Each hull face lists its
// three edges under their sorted corner numbers; a sort brings the faces of
// an edge together.
static void gluehulledges(orvanemesh &m) {
  std::vector<std::pair<uint64_t, tetrahedron>> edges;
  edges.reserve(static_cast<size_t>(3 * m.hullfacecount));
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.alltetrahedrontraverse(); tet != nullptr; tet = m.alltetrahedrontraverse()) {
    if (tet[7] != m.infinitevertex) continue;
    for (int i = 4; i < 7; i++) {
      const point p = static_cast<point>(tet[i]), q = static_cast<point>(tet[i == 6 ? 4 : i + 1]);
      uint64_t ip = static_cast<uint32_t>(m.pointindex(p)), iq = static_cast<uint32_t>(m.pointindex(q));
      if (ip > iq) std::swap(ip, iq);
      edges.emplace_back(ip << 32 | iq, tet);
    }
  }
  std::sort(edges.begin(), edges.end(),
            [](const std::pair<uint64_t, tetrahedron> &x, const std::pair<uint64_t, tetrahedron> &y) {
              return x.first < y.first;
            });
  std::vector<tetrahedron> hulls;
  for (size_t i = 0, j; i < edges.size(); i = j) {
    for (j = i + 1; j < edges.size() && edges[j].first == edges[i].first;) j++;
    if (j - i <= 2) continue;
    hulls.clear();
    for (size_t k = i; k < j; k++) hulls.push_back(edges[k].second);
    // The two corners of the edge, from the first face's corners.
    const tetrahedron h = edges[i].second;
    point a = nullptr, b = nullptr;
    for (int k = 4; k < 7; k++) {
      const uint64_t ik = static_cast<uint32_t>(m.pointindex(static_cast<point>(h[k])));
      if (ik == edges[i].first >> 32) a = static_cast<point>(h[k]);
      if (ik == (edges[i].first & 0xffffffffu)) b = static_cast<point>(h[k]);
    }
    gluetangledhull(m, a, b, hulls.data(), static_cast<int>(hulls.size()));
  }
}

// Clears the list links, links the corners and closes every open
// face by a hull tetrahedron.
static void closehull(orvanemesh &m) {
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.tetrahedrontraverse(); tet != nullptr; tet = m.tetrahedrontraverse()) {
    for (int s = 8; s < 12; s++) tet[s] = nullptr;
    triface t(tet, 11);
    for (int k = 4; k < 8; k++) m.setpointtotet(static_cast<point>(tet[k]), encode(t));
    for (int f = 0; f < 4; f++) {
      if (tet[f] == nullptr) makehulltet(m, triface(tet, f));
    }
  }
  gluehulledges(m);
}

// A subface on the face of T (corners org, dest, apex), bonded to both
// tetrahedra of the face; its corners become facet vertices.
static void makesubface(orvanemesh &m, const triface &t, int marker) {
  face s;
  m.makeshellface(m.subfacepool, &s);
  orvanemesh::setshvertices(s, m.org(t), m.dest(t), m.apex(t));
  m.setshellmark(s.shell, marker);
  for (int k = 3; k < 6; k++) {
    point p = static_cast<point>(s.shell[k]);
    m.setpointtype(p, PT_FACET);
    m.setpointtoshellface(p, sencode(s));
  }
  m.tsbond(t, s);
  triface n;
  orvanemesh::fsym(t, n);
  face r;
  orvanemesh::sesym(s, r);
  m.tsbond(n, r);
}

// Turns around the edge [p0,p1] of T looking for the face with
// apex P2. True with T on that face.
static bool faceatedge(orvanemesh &m, triface &t, point p2) {
  triface start = t;
  do {
    if (m.apex(t) == p2) return true;
    orvanemesh::facepivotself(t);
  } while (t.tet != nullptr && t.tet != start.tet);
  return false;
}

// Makes the subfaces of the input faces.
static void inputsubfaces(orvanemesh &m, point *idx2ver) {
  orvaneio *in = m.input;
  orvanebehavior *b = m.behavior;
  for (int i = 0; i < in->numberoftrianglefaces; i++) {
    int marker = in->trianglefacemarkerlist != nullptr ? in->trianglefacemarkerlist[i] : -1;
    if (marker == 0) continue;
    const int *idx = &in->trianglefacelist[3 * static_cast<size_t>(i)];
    checkindices(&m, idx, 3, "Face", in->firstnumber + i);
    point p0 = idx2ver[idx[0]], p1 = idx2ver[idx[1]], p2 = idx2ver[idx[2]];
    triface t;
    bool found = false;
    if (m.pointtotet(p0) != nullptr && m.pointtotet(p1) != nullptr && m.pointtotet(p2) != nullptr &&
        m.getedge(p0, p1, &t)) {
      found = faceatedge(m, t, p2);
    }
    if (found) {
      face s;
      orvanemesh::tspivot(t, s);
      if (s.shell != nullptr) {
        m.setshellmark(s.shell, marker);
        continue;
      }
    } else {
      if (b->verbose > 1) {
        std::printf("Warning:  Searching subface #%d [%d,%d,%d] mark=%d.\n", in->firstnumber + i,
                    m.pointindex(p0), m.pointindex(p1), m.pointindex(p2), marker);
      }
      if (!m.search_face(p0, p1, p2, t)) {
        if (!b->quiet) {
          std::printf("Warning:  Subface #%d [%d,%d,%d] mark=%d is not found.\n", in->firstnumber + i,
                      m.pointindex(p0), m.pointindex(p1), m.pointindex(p2), marker);
        }
        continue;
      }
    }
    makesubface(m, t, marker);
  }
}

// Makes the subfaces on the hull (not with -c) and between tetrahedra whose
// last input attribute differs.
static void boundarysubfaces(orvanemesh &m) {
  const int nattr = m.input->numberoftetrahedronattributes;
  const bool hull = !m.behavior->keepconvexhull;
  m.tetpool->traversalinit();
  for (tetrahedron tet = m.tetrahedrontraverse(); tet != nullptr; tet = m.tetrahedrontraverse()) {
    for (int f = 0; f < 4; f++) {
      triface t(tet, f), n;
      face s;
      orvanemesh::tspivot(t, s);
      if (s.shell != nullptr) continue;
      orvanemesh::fsym(t, n);
      bool make;
      if (m.ishulltet(n)) {
        make = hull;
      } else {
        make = nattr > 0 && m.tetattribute(n.tet, nattr - 1) != m.tetattribute(tet, nattr - 1);
      }
      if (make) makesubface(m, t, -1);
    }
  }
}

// Links the subfaces around every edge into rings in turning order.
static void linkrings(orvanemesh &m) {
  arraypool *ring = m.cavitysubfaces;
  m.subfacepool->traversalinit();
  for (shellface sh = m.shellfacetraverse(m.subfacepool); sh != nullptr;
       sh = m.shellfacetraverse(m.subfacepool)) {
    for (int v = 0; v < 6; v += 2) {
      face s(sh, v);
      if (sh[v >> 1] != nullptr) continue;
      triface start, t;
      orvanemesh::stpivot(s, start);
      t = start;
      ring->restart();
      do {
        face r;
        orvanemesh::tspivot(t, r);
        if (r.shell != nullptr) {
          void *slot;
          ring->newindex(&slot);
          *static_cast<face *>(slot) = r;
        }
        orvanemesh::facepivotself(t);
      } while (t.tet != nullptr && t.tet != start.tet);
      int64_t n = ring->objectcount;
      if (n < 2) continue;
      for (int64_t k = 0; k < n; k++) {
        face *a = static_cast<face *>(ring->fastlookup(k));
        face *c = static_cast<face *>(ring->fastlookup((k + 1) % n));
        orvanemesh::sbond1(*a, *c);
      }
    }
  }
  ring->restart();
}

// A subsegment on the edge [org, dest] of T with MARKER, attached to every
// tetrahedron and subface around the edge; its ends become corners.
static face makesubsegment(orvanemesh &m, triface t, int marker) {
  face seg;
  m.makeshellface(m.subsegmentpool, &seg);
  orvanemesh::setshvertices(seg, m.org(t), m.dest(t), nullptr);
  m.setshellmark(seg.shell, marker);
  for (int k = 3; k < 5; k++) {
    point p = static_cast<point>(seg.shell[k]);
    m.setpointtype(p, PT_CORNER);
    m.setpointtoshellface(p, sencode(seg));
  }
  tetrahedron start = t.tet;
  triface last = t;
  do {
    m.tssbond1(t, seg);
    face s;
    orvanemesh::tspivot(t, s);
    if (s.shell != nullptr) orvanemesh::ssbond(s, seg);
    last = t;
    orvanemesh::facepivotself(t);
  } while (t.tet != nullptr && t.tet != start);
  orvanemesh::sstbond1(seg, last);
  return seg;
}

// Makes the subsegments of the input edges.
static void inputsubsegments(orvanemesh &m, point *idx2ver) {
  orvaneio *in = m.input;
  orvanebehavior *b = m.behavior;
  for (int i = 0; i < in->numberofedges; i++) {
    int marker = in->edgemarkerlist != nullptr ? in->edgemarkerlist[i] : -1;
    if (marker == 0) continue;
    const int *idx = &in->edgelist[2 * static_cast<size_t>(i)];
    checkindices(&m, idx, 2, "Edge", in->firstnumber + i);
    point p0 = idx2ver[idx[0]], p1 = idx2ver[idx[1]];
    triface t;
    bool found = false;
    if (m.pointtotet(p0) != nullptr && m.pointtotet(p1) != nullptr) {
      found = m.getedge(p0, p1, &t) != 0;
      if (!found) {
        if (b->verbose > 1) {
          std::printf("Warning:  Searching segment #%d [%d,%d] mark=%d.\n", in->firstnumber + i,
                      m.pointindex(p0), m.pointindex(p1), marker);
        }
        found = m.search_edge(p0, p1, t) != 0;
      }
    }
    if (!found) {
      if (!b->quiet) {
        std::printf("Warning:  Segment #%d [%d,%d] is missing.\n", in->firstnumber + i, m.pointindex(p0),
                    m.pointindex(p1));
      }
      continue;
    }
    // An edge listed twice keeps one subsegment, with the later marker.
    face old;
    orvanemesh::tsspivot1(t, old);
    if (old.shell != nullptr) {
      m.setshellmark(old.shell, marker);
      continue;
    }
    if (m.org(t) != p0) orvanemesh::esymself(t);
    makesubsegment(m, t, marker);
  }
}

// Makes subsegments at subface edges that are no flat seam between two
// subfaces of one marker.
static void bentsubsegments(orvanemesh &m) {
  const double c = std::cos(m.behavior->facetmergeangle / 180.0 * orvanemesh::PI);
  const bool keephull = m.behavior->keepconvexhull != 0;
  m.subfacepool->traversalinit();
  for (shellface sh = m.shellfacetraverse(m.subfacepool); sh != nullptr;
       sh = m.shellfacetraverse(m.subfacepool)) {
    for (int v = 0; v < 6; v += 2) {
      face s(sh, v), seg;
      orvanemesh::sspivot(s, seg);
      if (seg.shell != nullptr) continue;
      // An edge no other subface shares has no closed ring: it counts as a
      // ring of one.
      int count = 1;
      face r;
      orvanemesh::spivot(s, r);
      face other = r;
      while (r.shell != nullptr && r.shell != sh) {
        count++;
        orvanemesh::spivotself(r);
      }
      bool make = true;
      if (count == 2 && m.shellmark(other.shell) == m.shellmark(sh)) {
        if (keephull) {
          make = false;
        } else {
          point o = orvanemesh::sorg(s), d = orvanemesh::sdest(s);
          point a = orvanemesh::sapex(s), bpt = orvanemesh::sapex(other);
          double n1[3], n2[3];
          m.facenormal(o, d, a, n1, 1, nullptr);
          m.facenormal(o, d, bpt, n2, 1, nullptr);
          double dot = n1[0] * n2[0] + n1[1] * n2[1] + n1[2] * n2[2];
          double len = std::sqrt(n1[0] * n1[0] + n1[1] * n1[1] + n1[2] * n1[2]) *
                       std::sqrt(n2[0] * n2[0] + n2[1] * n2[1] + n2[2] * n2[2]);
          double cosang = dot / len;
          if (cosang > 1.0) cosang = 1.0;
          if (cosang < -1.0) cosang = -1.0;
          make = cosang > c;
        }
      }
      if (!make) continue;
      triface t;
      orvanemesh::stpivot(s, t);
      face newseg = makesubsegment(m, t, -1);
      newseg.shell[0] = sencode(s);
    }
  }
}

// Sets the vertex types from the subsegments at each point; a corner in a
// straight run of two subsegments joins them into one segment.
static void classifypoints(orvanemesh &m, const int *idx2seg, const face *segs) {
  const double tol = m.behavior->tolerance;
  const int first = m.input->firstnumber;
  m.pointpool->traversalinit();
  for (point p = m.pointtraverse(); p != nullptr; p = m.pointtraverse()) {
    switch (m.pointtype(p)) {
      case PT_VOLUME:
        m.setpointtype(p, PT_VOLSTEINER);
        m.steinersinside++;
        break;
      case PT_FACET:
        m.setpointtype(p, PT_FACETSTEINER);
        m.steinersonfacets++;
        break;
      case PT_CORNER: {
        int k = m.pointindex(p) - first;
        if (idx2seg[k + 1] - idx2seg[k] != 2) break;
        face s1 = segs[idx2seg[k]], s2 = segs[idx2seg[k] + 1];  // both start at p
        point a = orvanemesh::sdest(s1), bpt = orvanemesh::sdest(s2);
        double ab = distance(a, bpt);
        if ((distance(p, a) + distance(bpt, p) - ab) / ab < tol) {
          m.setpointtype(p, PT_SEGSTEINER);
          // The chain link at the origin end: slot 2 of version 0, slot 1 of version 1.
          s1.shell[s1.shellver == 0 ? 2 : 1] = sencode(s2);
          s2.shell[s2.shellver == 0 ? 2 : 1] = sencode(s1);
          m.steinersonsegments++;
        }
        break;
      }
      default:
        break;
    }
  }
}

// Gives the subfaces and subsegments the area and length bounds of the constraint lists.
static void setshellbounds(orvanemesh &m, const int *idx2seg, const face *segs) {
  orvaneio *in = m.input;
  if (!m.shellhasbound) return;
  for (int i = 0; i < in->numberoffacetconstraints; i++) {
    int marker = static_cast<int>(in->facetconstraintlist[2 * i]);
    double area = in->facetconstraintlist[2 * i + 1];
    m.subfacepool->traversalinit();
    for (shellface sh = m.shellfacetraverse(m.subfacepool); sh != nullptr;
         sh = m.shellfacetraverse(m.subfacepool)) {
      if (m.shellmark(sh) == marker) m.setshellbound(sh, area);
    }
  }
  for (int i = 0; i < in->numberofsegmentconstraints; i++) {
    int e1 = static_cast<int>(in->segmentconstraintlist[3 * i]) - in->firstnumber;
    int e2 = static_cast<int>(in->segmentconstraintlist[3 * i + 1]);
    double length = in->segmentconstraintlist[3 * i + 2];
    if (e1 < 0 || e1 >= in->numberofpoints) continue;
    for (int k = idx2seg[e1]; k < idx2seg[e1 + 1]; k++) {
      if (m.pointindex(orvanemesh::sdest(segs[k])) == e2) {
        m.setshellbound(segs[k].shell, length);
        break;
      }
    }
  }
}

void orvanemesh::reconstructmesh() {
  if (!behavior->quiet) std::printf("Reconstructing mesh ...\n");
  if (behavior->keepconvexhull) {
    // -c keeps the exterior, which only a region attribute tells apart.
    if (input->numberoftetrahedronattributes == 0) {
      std::printf("Error:  -c with -r needs a tetrahedron attribute (the region attribute) in the\n"
                  "  element file, and the elements have none.\n");
      terminateorvane(this, ORVANE_INPUTERROR);
    }
  } else {
    carvedmesh = 1;
  }

  point *idx2ver = nullptr;
  makeindex2pointmap(idx2ver);
  const int npoints = input->numberofpoints;
  tetrahedron *heads = new tetrahedron[npoints + 1]();
  unusedpointcount = npoints;

  starttet = maketetrahedra(*this, idx2ver, heads);
  delete[] heads;
  checkoverlaps(*this);

  closehull(*this);
  inputsubfaces(*this, idx2ver);
  boundarysubfaces(*this);
  linkrings(*this);
  inputsubsegments(*this, idx2ver);
  bentsubsegments(*this);
  inputsegmentcount = subsegmentpool->liveitems;

  if (!(behavior->preservesurface && !shellhasbound)) {
    int *idx2seg = nullptr;
    face *segs = nullptr;
    makepoint2submap(subsegmentpool, idx2seg, segs);
    classifypoints(*this, idx2seg, segs);
    if (behavior->quality) setshellbounds(*this, idx2seg, segs);
    delete[] idx2seg;
    delete[] segs;
  }

  // The vertices just classified as Steiner points were given with the
  // mesh; the refinement's -S budget leaves them out.
  reconstructedsteiners = steinersonsegments + steinersonfacets + steinersinside;
  segmentsbonded = 1;
  subfacesbonded = 1;
  delete[] idx2ver;
}
