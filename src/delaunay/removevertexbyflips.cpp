// removevertexbyflips.cpp: orvanemesh::removevertexbyflips(), which takes
// a volume vertex or a volume, facet or segment Steiner point out of the
// tetrahedralization by flips alone, and reduceedgesatvertex(), which
// first flips away as many edges at the vertex as it can. The star is then
// removed by a 4-1 flip, a 3-2 and a 4-1 flip, or for a segment point by a
// chain of flips along the segment, whose two pieces become one. A refused
// configuration leaves a valid mesh and the point as it was.
// Touches tetrahedra through the flips, subface and segment bonds around a
// removed segment point, point kinds and the Steiner counters.

#include <cstdio>
#include <vector>

#include "delaunay/localsearch.h"
#include "frame/behavior.h"
#include "frame/orvane.h"
#include "predicates/predicates.h"

namespace {

template <typename T>
T &at(arraypool *list, int64_t i) {
  return *static_cast<T *>(list->fastlookup(i));
}

// Removes entry J of LIST; the last entry takes its place.
void removeentry(arraypool *list, int64_t j) {
  at<point>(list, j) = at<point>(list, list->objectcount - 1);
  list->objectcount--;
}

// The version of T whose origin is A and destination B; false if none.
bool turnedge(const orvanemesh &m, triface &t, point a, point b) { return m.turntoedge(t, a, b); }

// Turns T to a version whose origin is P, a corner of T.
void turnorigin(const orvanemesh &m, triface &t, point p) {
  for (t.ver = 0; t.ver < 12 && m.org(t) != p; t.ver++) {
  }
}

// The number of tetrahedra around the edge of T (at most LIMIT + 1).
int edgedegree(const triface &t, int limit) {
  triface u = t;
  int n = 0;
  do {
    orvanemesh::facepivotself(u);
    n++;
  } while (u.tet != t.tet && n <= limit);
  return n;
}

}  // namespace

// The edge (P, E), found the cheap way; 1 when it exists, 0 when it no
// longer does, -1 when the walk toward E stopped on another vertex.
static int findedge(orvanemesh &m, point p, point e, triface &edge) {
  if (m.carvedmesh) {
    edge = triface();
    return m.getedge(p, e, &edge);
  }
  startatvertex(m, p, edge);
  if (m.ishulltet(edge)) {
    triface base(edge.tet, 11);
    orvanemesh::fsym(base, edge);
    turnorigin(m, edge, p);
  }
  if (turnedge(m, edge, p, e)) return 1;
  enum interresult dir = m.finddirection(&edge, e);
  if (dir == THROUGHVERTEX) return m.dest(edge) == e ? 1 : -1;
  return 0;
}

int orvanemesh::reduceedgesatvertex(point p, arraypool *endpoints) {
  flipconstraints fc;
  fc.checkeligibility = 1;
  fc.removevertex = p;
  int64_t reduced;
  do {
    reduced = 0;
    for (int64_t j = 0; j < endpoints->objectcount;) {
      point e = at<point>(endpoints, j);
      if (e == infinitevertex) {
        j++;
        continue;
      }
      triface edge;
      const int found = findedge(*this, p, e, edge);
      if (found < 0) {
        j++;
        continue;
      }
      if (found == 0) {
        removeentry(endpoints, j);
        reduced++;
        continue;
      }
      face seg;
      tsspivot1(edge, seg);
      if (seg.shell == nullptr && removeedgebyflips(&edge, &fc) == 2) {
        removeentry(endpoints, j);
        reduced++;
        continue;
      }
      j++;
    }
  } while (reduced > 0);
  return static_cast<int>(endpoints->objectcount);
}

// A tetrahedron of P with P as origin (a non-hull one when there is one).
static triface tetatvertex(orvanemesh &m, point p) {
  triface t;
  startatvertex(m, p, t);
  return t;
}

// The four tetrahedra of a star of four: [p,d,a,b], [p,d,b,c], [p,d,c,a]
// around [p,d] from T = [p,d,a,b], and [a,b,c,p].
static void fourstar(const triface &t, triface *ft) {
  ft[0] = t;
  orvanemesh::facepivot(ft[0], ft[1]);
  orvanemesh::facepivot(ft[1], ft[2]);
  triface w;
  orvanemesh::eprev(t, w);
  orvanemesh::facepivotself(w);
  orvanemesh::eprevself(w);
  orvanemesh::esym(w, ft[3]);
}

// Accepts a star about to be joined by a 4-1 flip when the subfaces at P
// in T0, T1, T2 form the facet's three triangles at P.
static bool facetsubfacesfit(const triface *ft) {
  for (int i = 0; i < 3; i++) {
    if (ft[i].tet[9] == nullptr) {
      if (i == 2) return false;
      continue;
    }
    triface w;
    face sh;
    int count = 0;
    bool shared = false;  // the subface is on the face shared with t3
    orvanemesh::tspivot(ft[i], sh);  // (p, d, x)
    count += sh.shell != nullptr;
    orvanemesh::esym(ft[i], w);  // (d, p, y)
    orvanemesh::tspivot(w, sh);
    count += sh.shell != nullptr;
    orvanemesh::edestoppo(ft[i], w);  // (p, x, y), opposite d
    orvanemesh::tspivot(w, sh);
    if (sh.shell != nullptr) {
      count++;
      shared = true;
    }
    if (count == 3) return true;
    if (count == 2) return false;
    if (i == 2) return count == 1 && shared;
  }
  return false;
}

// The six tetrahedra at P of a star of five: S0..S2 around an edge of P
// with three tetrahedra, S3..S5 around the edge from P to the other side.
static void sixstar(const triface &s0, triface *s) {
  s[0] = s0;
  orvanemesh::facepivot(s[0], s[1]);
  orvanemesh::facepivot(s[1], s[2]);
  triface w;
  orvanemesh::eprev(s0, w);
  orvanemesh::facepivotself(w);
  orvanemesh::esymself(w);
  orvanemesh::eprev(w, s[3]);
  orvanemesh::facepivot(s[3], s[4]);
  orvanemesh::facepivot(s[4], s[5]);
}

// True when the 3-2 and 4-1 flips of the six tetrahedra S would leave two
// sound tetrahedra: each triple around an edge (p, q) becomes q joined to
// the three apexes, which must be positively oriented. Two such
// tetrahedra on either side of their shared face fill the star exactly, so
// no duplicate of an outer tetrahedron can arise. A nearly flat star (a
// facet point beside its facet's corner) can fail this though every star
// tetrahedron is sound; the flips would then invert or double one. Only
// the result is tested: the tetrahedron at p between the two flips may be
// flat, as it is for a point on a flat hull facet.
static bool sixstarflippable(orvanemesh &m, point p, const triface *s) {
  for (int j = 0; j < 6; j += 3) {
    // The apex of the triple not in S[j]: it takes p's place there.
    point q = nullptr;
    for (int i = j; i < j + 3; i++)
      if (m.apex(s[i]) != m.apex(s[j]) && m.apex(s[i]) != m.oppo(s[j])) q = m.apex(s[i]);
    if (q == nullptr) return false;
    point c[4] = {m.org(s[j]), m.dest(s[j]), m.apex(s[j]), m.oppo(s[j])};
    bool infinite = false;
    for (point &x : c) {
      if (x == p) x = q;
      infinite = infinite || x == m.infinitevertex;
    }
    // A hull tetrahedron's infinite corner has no place to test.
    if (infinite) continue;
    if (!(orient3d(c[0], c[1], c[2], c[3]) < 0.0)) return false;
  }
  return true;
}

// The 3-2 flip of S3..S5, then the 4-1 flip of S0..S2 and the first
// tetrahedron the 3-2 flip made.
static void flip32then41(orvanemesh &m, triface *s, flipconstraints *fc) {
  triface ft[4];
  ft[0] = s[3];
  ft[1] = s[4];
  ft[2] = s[5];
  m.flip32(ft, 1, fc);
  triface last = ft[0];
  ft[0] = s[0];
  ft[1] = s[1];
  ft[2] = s[2];
  ft[3] = last;
  m.flip41(ft, 1, fc);
}

// The six tetrahedra of a facet point whose star has five link vertices;
// false when the configuration is refused.
static bool facetsixstar(orvanemesh &m, point p, triface *s) {
  triface t = tetatvertex(m, p), c[3];
  c[0] = t;
  orvanemesh::esym(t, c[1]);
  orvanemesh::enextself(c[1]);
  orvanemesh::eprev(t, c[2]);
  orvanemesh::esymself(c[2]);
  int k = 0;
  while (k < 3 && edgedegree(c[k], 3) != 3) k++;
  if (k == 3) return false;
  sixstar(c[k], s);
  bool swap = false;
  for (int i = 3; i < 6; i++) {
    face sh;
    orvanemesh::tspivot(s[i], sh);
    swap = swap || sh.shell != nullptr;
  }
  if (swap) {
    triface r[6] = {s[3], s[5], s[4], s[0], s[2], s[1]};
    for (int i = 0; i < 6; i++) orvanemesh::esym(r[i], s[i]);
  }
  return facetsubfacesfit(s) && sixstarflippable(m, p, s);
}

// ---- segment points ---------------------------------------------------------

namespace {

// The two subsegments at a segment point P and their far ends.
struct segmentpoint {
  face left, right;  // (lpt, p) and (p, rpt)
  point lpt = nullptr, rpt = nullptr;
};

}  // namespace

static segmentpoint findsegments(orvanemesh &m, point p) {
  segmentpoint s;
  face seg;
  sdecode(m.pointtoshellface(p), seg);
  seg.shellver = 0;
  if (orvanemesh::sdest(seg) == p) {
    s.left = seg;
    sdecode(seg.shell[1], s.right);
  } else {
    s.right = seg;
    sdecode(seg.shell[2], s.left);
  }
  // Each piece turned to run from lpt through p to rpt.
  s.left.shellver = orvanemesh::sdest(face(s.left.shell, 0)) == p ? 0 : 1;
  s.right.shellver = orvanemesh::sorg(face(s.right.shell, 0)) == p ? 0 : 1;
  s.lpt = orvanemesh::sorg(s.left);
  s.rpt = orvanemesh::sdest(s.right);
  return s;
}

// Calls F on every tetrahedron around the edge of subsegment SEG.
template <typename F>
static void aroundsegment(const face &seg, F f) {
  triface t;
  orvanemesh::sstpivot1(seg, t);
  if (t.tet == nullptr) return;
  triface u = t;
  do {
    f(u);
    orvanemesh::facepivotself(u);
  } while (u.tet != t.tet);
}

// Takes both pieces off the tetrahedra (and, with subfaces bonded, the
// subfaces around them), so that the flips carry none of them.
static void detachsegment(orvanemesh &m, segmentpoint &s) {
  for (face *piece : {&s.left, &s.right}) {
    aroundsegment(*piece, [](const triface &u) { orvanemesh::tssdissolve1(u); });
    orvanemesh::sstdissolve1(*piece);
    if (!m.subfacesbonded) continue;
    face start, sh;
    sdecode(piece->shell[0], start);
    sh = start;
    int64_t steps = 0;
    while (sh.shell != nullptr) {
      orvanemesh::stdissolve(sh);
      orvanemesh::spivotself(sh);
      if (sh.shell == start.shell || ++steps > m.subfacepool->liveitems) break;
    }
  }
}

// Bonds the joined subsegment JOINED from lpt to rpt to every tetrahedron
// around its edge, and with subfaces bonded the subfaces around it.
static void attachsegment(orvanemesh &m, face joined, point lpt, point rpt) {
  triface t;
  if (!m.getedge(lpt, rpt, &t)) {
    std::printf("Error:  The edge of a joined segment is missing after removing its vertex.\n");
    terminateorvane(&m, ORVANE_INTERNAL);
  }
  joined.shellver = orvanemesh::sorg(face(joined.shell, 0)) == lpt ? 0 : 1;
  triface u = t;
  do {
    m.tssbond1(u, joined);
    orvanemesh::facepivotself(u);
  } while (u.tet != t.tet);
  orvanemesh::sstbond1(joined, t);
  if (!m.subfacesbonded) return;
  face start, sh;
  sdecode(joined.shell[0], start);
  sh = start;
  int64_t steps = 0;
  while (sh.shell != nullptr) {
    face o = sh;
    if (orvanemesh::sorg(o) != lpt) orvanemesh::sesymself(o);
    u = t;
    int n = 0;
    while (m.apex(u) != orvanemesh::sapex(o) && n++ < 1000000) orvanemesh::facepivotself(u);
    m.tsbond(u, o);
    triface other;
    orvanemesh::fsym(u, other);
    orvanemesh::sesymself(o);
    m.tsbond(other, o);
    orvanemesh::spivotself(sh);
    if (sh.shell == start.shell || ++steps > m.subfacepool->liveitems) break;
  }
}

// Takes P off its segment and the joined subsegment onto the edge
// (lpt, rpt): the flips have been made, or the edge is there already.
static void rebuildsegment(orvanemesh &m, point p, segmentpoint &s, int lawson) {
  face host = s.right, sh;
  sdecode(s.right.shell[0], sh);
  m.sremovevertex(p, &sh, &host, lawson);
  m.surfacecavityboundary->restart();
  attachsegment(m, host, s.lpt, s.rpt);
}

// The tetrahedra around (p, lpt), each [p, lpt, c_i, c_i+1].
static std::vector<triface> leftring(orvanemesh &m, point p, const segmentpoint &s) {
  std::vector<triface> ring;
  triface t;
  orvanemesh::sstpivot1(s.left, t);
  if (t.tet == nullptr || !turnedge(m, t, p, s.lpt)) terminateorvane(&m, ORVANE_INTERNAL);
  triface u = t;
  do {
    ring.push_back(u);
    orvanemesh::facepivotself(u);
    if (ring.size() > static_cast<size_t>(m.tetpool->liveitems)) {
      std::printf("Error:  The walk around a segment edge does not close.\n");
      terminateorvane(&m, ORVANE_INTERNAL);
    }
  } while (u.tet != t.tet);
  return ring;
}

// Four tetrahedra around (p, lpt), one with apex rpt whose front edge has
// three: the six tetrahedra of a 3-2 and 4-1 flip, in S.
static bool specialsixstar(orvanemesh &m, const std::vector<triface> &ring, point rpt, triface *s) {
  if (ring.size() != 4) return false;
  const triface *last = nullptr;
  for (const triface &t : ring)
    if (m.apex(t) == rpt) last = &t;
  if (last == nullptr) return false;
  triface s0;
  orvanemesh::esym(*last, s0);
  orvanemesh::enextself(s0);
  if (edgedegree(s0, 3) != 3) return false;
  sixstar(s0, s);
  return sixstarflippable(m, m.org(ring[0]), s);
}

// Each tetrahedron around (p, lpt) faces, across its face at p without
// lpt, one around (p, rpt), which the segment then pierces.
static bool pairsfit(orvanemesh &m, const std::vector<triface> &ring, const segmentpoint &s) {
  for (const triface &t : ring) {
    triface w, n;
    orvanemesh::eprev(t, w);
    orvanemesh::esymself(w);
    orvanemesh::fsym(w, n);
    if (m.oppo(n) != s.rpt) return false;
    // A hull tetrahedron's infinite corner has no place to test.
    if (m.org(n) == m.infinitevertex || m.apex(n) == m.infinitevertex) continue;
    if (orient3d(s.rpt, s.lpt, m.org(n), m.apex(n)) >= 0.0) return false;
  }
  return true;
}

// The chain along the segment: a 2-3 flip of the first pair, a 3-2 flip
// for each of the next m - 2, and the 4-1 flip of the last four at P.
static void flipchain(orvanemesh &m, point p, const std::vector<triface> &ring, flipconstraints *fc) {
  std::vector<point> apexes;
  for (const triface &t : ring) apexes.push_back(m.apex(t));
  triface ft[4];
  orvanemesh::eprev(ring[0], ft[0]);
  orvanemesh::esymself(ft[0]);  // [p, c0, c1, lpt]
  orvanemesh::fsym(ft[0], ft[1]);
  m.flip23(ft, 1, fc);
  triface cur = ft[2];  // [rpt, lpt, c1, p]
  for (size_t i = 1; i + 1 < ring.size(); i++) {
    if (!turnedge(m, cur, apexes[i], p)) terminateorvane(&m, ORVANE_INTERNAL);
    ft[0] = cur;
    orvanemesh::facepivot(ft[0], ft[1]);
    orvanemesh::facepivot(ft[1], ft[2]);
    m.flip32(ft, 1, fc);
    cur = ft[0];  // the new tetrahedron at p
  }
  turnorigin(m, cur, p);
  fourstar(cur, ft);
  m.flip41(ft, 1, fc);
}

// The wedges around a segment point P: the tetrahedra around (p, lpt) and
// (p, rpt) between the same two link vertices c_i, c_i+1 lie in one wedge
// of the segment, which the one tetrahedron (lpt, rpt, c_i, c_i+1) fills
// once P is gone. The subfaces around the segment bound the wedges, so each
// wedge lies in one region, but the flips pass the records through flat
// tetrahedra at P and across the detached subfaces, so a final tetrahedron
// may sit in the record of a hull tetrahedron or of another wedge. Each
// wedge's attributes and volume bound are taken before the flips and given
// back to its tetrahedron after them.
namespace {

struct wedges {
  std::vector<point> apexes;  // c_i, c_i+1 of wedge i
  std::vector<double> values;  // its attributes, then its volume bound
};

}  // namespace

static int wedgewidth(const orvanemesh &m) { return m.tetattribcount + (m.behavior->variablevolume ? 1 : 0); }

static wedges takewedges(orvanemesh &m, const std::vector<triface> &ring) {
  wedges w;
  const int width = wedgewidth(m);
  if (width == 0) return w;
  for (const triface &t : ring) {
    w.apexes.push_back(m.apex(t));
    w.apexes.push_back(m.oppo(t));
    for (int i = 0; i < m.tetattribcount; i++) w.values.push_back(m.tetattribute(t.tet, i));
    if (m.behavior->variablevolume) w.values.push_back(m.volumebound(t.tet));
  }
  return w;
}

static void givewedges(orvanemesh &m, const wedges &w, point lpt, point rpt) {
  const int width = wedgewidth(m);
  if (width == 0) return;
  triface t;
  if (!m.getedge(lpt, rpt, &t)) terminateorvane(&m, ORVANE_INTERNAL);
  triface u = t;
  do {
    const point a = m.apex(u), b = m.oppo(u);
    for (size_t i = 0; i < w.apexes.size(); i += 2) {
      if ((w.apexes[i] != a || w.apexes[i + 1] != b) && (w.apexes[i] != b || w.apexes[i + 1] != a)) continue;
      const double *v = &w.values[i / 2 * static_cast<size_t>(width)];
      for (int j = 0; j < m.tetattribcount; j++) m.settetattribute(u.tet, j, v[j]);
      if (m.behavior->variablevolume) m.setvolumebound(u.tet, v[m.tetattribcount]);
      break;
    }
    orvanemesh::facepivotself(u);
  } while (u.tet != t.tet);
}

// Removes segment point P with K link vertices left: 1 removed, 2 moved
// into the volume, 0 refused.
static int removesegmentpoint(orvanemesh &m, point p, segmentpoint &s, int k, flipconstraints *fc) {
  const int lawson = m.subfacesbonded ? 0 : 1;
  triface st[6];
  std::vector<triface> ring = leftring(m, p, s);
  if (k == 4) {
    const wedges w = takewedges(m, ring);
    detachsegment(m, s);
    fourstar(tetatvertex(m, p), st);
    m.flip41(st, 1, fc);
    rebuildsegment(m, p, s, lawson);
    givewedges(m, w, s.lpt, s.rpt);
    return 1;
  }
  if (k == 5 && specialsixstar(m, ring, s.rpt, st)) {
    const wedges w = takewedges(m, ring);
    detachsegment(m, s);
    flip32then41(m, st, fc);
    rebuildsegment(m, p, s, lawson);
    givewedges(m, w, s.lpt, s.rpt);
    return 1;
  }
  if (pairsfit(m, ring, s)) {
    const wedges w = takewedges(m, ring);
    detachsegment(m, s);
    flipchain(m, p, ring, fc);
    rebuildsegment(m, p, s, lawson);
    givewedges(m, w, s.lpt, s.rpt);
    return 1;
  }
  triface e;
  if (m.subfacesbonded || !m.getedge(s.lpt, s.rpt, &e)) return 0;
  detachsegment(m, s);
  rebuildsegment(m, p, s, 1);
  m.setpointtype(p, PT_VOLSTEINER);
  m.setpointtoshellface(p, nullptr);
  m.steinersonsegments--;
  m.steinersinside++;
  return 2;
}

int orvanemesh::removevertexbyflips(point p) {
  const enum verttype type = pointtype(p);
  const bool talk = behavior->verbose > 2;
  segmentpoint s;
  switch (type) {
    case PT_SEGSTEINER:
      s = findsegments(*this, p);
      if (talk)
        std::printf("      Removing Steiner point %d in segment (%d, %d).\n", pointindex(p), pointindex(s.lpt),
                    pointindex(s.rpt));
      break;
    case PT_FACETSTEINER:
      if (talk) std::printf("      Removing Steiner point %d in facet.\n", pointindex(p));
      break;
    case PT_VOLSTEINER:
      if (talk) std::printf("      Removing Steiner point %d in volume.\n", pointindex(p));
      break;
    case PT_VOLUME:
      if (talk) std::printf("      Removing a point %d in volume.\n", pointindex(p));
      break;
    default:
      return 0;
  }

  getvertexstar(1, p, cavitytets, cavityvertices, nullptr);
  cavitytets->restart();
  int k = static_cast<int>(cavityvertices->objectcount);
  if (k > 3) k = reduceedgesatvertex(p, cavityvertices);
  cavityvertices->restart();

  flipconstraints fc;
  triface ft[6];
  if (type == PT_SEGSTEINER) {
    const int r = removesegmentpoint(*this, p, s, k, &fc);
    if (r != 1) return r == 2 ? 1 : 0;
  } else if (k == 4) {
    fourstar(tetatvertex(*this, p), ft);
    if (type == PT_FACETSTEINER && !facetsubfacesfit(ft)) return 0;
    flip41(ft, 1, &fc);
  } else if (k == 5 && type == PT_FACETSTEINER) {
    if (!facetsixstar(*this, p, ft)) return 0;
    flip32then41(*this, ft, &fc);
  } else {
    return 0;
  }

  if (pointtype(p) != PT_UNUSED) {
    setpointtype(p, PT_UNUSED);
    unusedpointcount++;
  }
  if (type == PT_VOLUME) return 1;
  if (type == PT_SEGSTEINER) steinersonsegments--;
  if (type == PT_FACETSTEINER) steinersonfacets--;
  if (type == PT_VOLSTEINER) steinersinside--;
  if (steinerbudget > 0) steinerbudget++;
  return 1;
}
