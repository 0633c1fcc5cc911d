// recoveredgebyflips.cpp: orvanemesh::recoveredgebyflips(), a missing edge
// between two mesh vertices made present by flips alone: the first face or
// edge the segment crosses is flipped away, and the walk starts over after
// every removal. With the full search the walk goes on past crossings that
// cannot be removed and tries each one further along. Touches tetrahedra
// through the flips; ends the run on a PLC error (code 3) or a broken walk
// (code 2).
//
// The infinite vertex never enters an orientation or intersection test:
// faces and tetrahedra that have it are passed without a test.

#include <cstdio>

#include "boundary/cdtint.h"
#include "predicates/predicates.h"

namespace {

// What the walk along the segment knows: its ends, the element under
// recovery for the reports (null: none) and the constraints of its flips.
struct edgewalk {
  orvanemesh *m;
  point s, e;
  face *reported;
  flipconstraints *fc;

  bool hasreport() const { return reported != nullptr && reported->shell != nullptr; }
  bool hasinfinite(const triface &t) const {
    const point inf = m->infinitevertex;
    return m->org(t) == inf || m->dest(t) == inf || m->apex(t) == inf;
  }
  // A face or edge of the input lies across the segment: report it (the
  // report ends the run), or without an element under recovery return false.
  bool blockedat(triface &t, enum interresult kind) {
    face blocker;
    if (kind == THROUGHFACE) {
      if (!m->subfacesbonded) return false;
      orvanemesh::tspivot(t, blocker);
    } else {
      if (!m->segmentsbonded) return false;
      orvanemesh::tsspivot1(t, blocker);
    }
    if (blocker.shell == nullptr) return false;
    if (hasreport()) {
      m->report_selfint_edge(s, e, reported, &t, kind);
      terminateorvane(m, ORVANE_INTERNAL);
    }
    return true;
  }
  // Flips away the face (THROUGHFACE) or edge (THROUGHEDGE) of T.
  bool removes(const triface &t, enum interresult kind) {
    triface u = t;
    if (kind == THROUGHFACE) return m->removefacebyflips(&u, fc) == 1;
    return m->removeedgebyflips(&u, fc) == 2;
  }
};

// The steps of the full search; a walk this long is taken as a broken mesh.
inline int64_t walkbound(const orvanemesh &m) { return 2 * m.tetpool->liveitems + 8; }

}  // namespace

// True when the segment meets face F (its fourth vertex the lift point of
// a coplanar test), with the contact written.
static bool meets(orvanemesh &m, const edgewalk &w, const triface &f, int *types, int *positions) {
  const double s1 = orient3d(m.org(f), m.dest(f), m.apex(f), w.s);
  const double s2 = orient3d(m.org(f), m.dest(f), m.apex(f), w.e);
  return m.tri_edge_tail(m.org(f), m.dest(f), m.apex(f), w.s, w.e, m.oppo(f), s1, s2, 1, types,
                         positions) != 0;
}

// Where the segment leaves tetrahedron T, entered through its face
// (THROUGHFACE) or edge (THROUGHEDGE): T is turned to the exit face with the
// contact at the front; the contact type and positions are written.
static void findexit(edgewalk &w, triface &t, enum interresult entered, int *types,
                     int *positions) {
  orvanemesh &m = *w.m;
  if (entered == THROUGHFACE) {
    const int entry = t.ver & 3;
    for (int k = 1; k <= 3; k++) {
      triface f(t.tet, (entry + k) & 3);
      if (w.hasinfinite(f)) continue;
      if (meets(m, w, f, types, positions)) {
        t = f;
        return;
      }
    }
    std::printf("Error:  the search along edge (%d, %d) found no exit face.\n", m.pointindex(w.s),
                m.pointindex(w.e));
    terminateorvane(&m, ORVANE_INTERNAL);
  }
  if (entered != THROUGHEDGE) terminateorvane(&m, ORVANE_INTERNAL);
  int64_t steps = 0;
  while (true) {
    // A tetrahedron with the infinite vertex or the start point is not the
    // one the segment goes on into.
    const point a = m.apex(t), d = m.oppo(t);
    if (a != m.infinitevertex && d != m.infinitevertex && a != w.s && d != w.s) {
      triface sides[2];
      orvanemesh::enextesym(t, sides[0]);
      orvanemesh::eprevesym(t, sides[1]);
      for (triface &f : sides) {
        if (meets(m, w, f, types, positions)) {
          t = f;
          return;
        }
      }
    }
    cdt::turnstep(&m, t, steps, "The turn around an edge crossed by a missing edge");
  }
}

// After a failed removal at the crossing of handle T, whose corners were
// V[4]: T again at that element, oriented so that its neighbour across face
// (ver & 3) is the next tetrahedron of the walk. False when the element is
// gone.
static bool findagain(edgewalk &w, triface &t, const point *v) {
  orvanemesh &m = *w.m;
  if (!orvanemesh::isdeadtet(t.tet) && m.org(t) == v[0] && m.dest(t) == v[1] &&
      m.apex(t) == v[2] && m.oppo(t) == v[3]) {
    return true;
  }
  if (cdt::walkfrom(&m, v[0], v[1], t) != THROUGHVERTEX || m.dest(t) != v[1]) return false;
  const tetrahedron first = t.tet;
  int64_t steps = 0;
  while (m.apex(t) != v[2]) {
    cdt::turnstep(&m, t, steps, "The turn that finds a crossed face again");
    if (t.tet == first) return false;
  }
  if (m.oppo(t) == v[3]) return true;
  orvanemesh::fsymself(t);
  return m.oppo(t) == v[3];
}

// The full search: 1 after a removal (the caller starts over), 0 when the
// walk reached the end or lost its element, with T the last handle.
static int fullsearch(edgewalk &w, triface &t) {
  orvanemesh &m = *w.m;
  enum interresult dir = cdt::walkfrom(&m, w.s, w.e, t);
  if (dir == THROUGHVERTEX) return 1;  // the edge or a vertex on it: the caller decides
  orvanemesh::enextesymself(t);
  orvanemesh::fsymself(t);
  int types[2], positions[4];
  const int64_t bound = walkbound(m);
  for (int64_t steps = 0;; steps++) {
    if (steps > bound) cdt::runaway(&m, "The full search along a missing edge");
    findexit(w, t, dir, types, positions);
    for (int k = 0; k < positions[0]; k++) orvanemesh::enextself(t);
    const enum interresult contact = static_cast<enum interresult>(types[0]);
    switch (contact) {
      case COMMONVERTEX:
        if (m.org(t) == w.e) return 0;
        terminateorvane(&m, ORVANE_INTERNAL);
      case THROUGHVERTEX:
        // A vertex lies inside the segment under recovery.
        if (!w.hasreport()) return 0;
        orvanemesh::eprevself(t);
        m.report_selfint_edge(w.s, w.e, w.reported, &t, THROUGHVERTEX);
        terminateorvane(&m, ORVANE_INTERNAL);
      case THROUGHFACE:
      case THROUGHEDGE:
        break;
      default:
        terminateorvane(&m, ORVANE_INTERNAL);
    }
    if (w.blockedat(t, contact)) return 0;
    const point v[4] = {m.org(t), m.dest(t), m.apex(t), m.oppo(t)};
    if (w.removes(t, contact)) return 1;
    if (!findagain(w, t, v)) {
      t.tet = nullptr;
      return 0;
    }
    orvanemesh::fsymself(t);
    dir = contact;
  }
}

int orvanemesh::recoveredgebyflips(point startvertex, point endvertex, face *reportedface,
                                   triface *searchhandle, int searchall) {
  flipconstraints fc;
  fc.checkeligibility = 1;
  fc.segendpoints[0] = startvertex;
  fc.segendpoints[1] = endvertex;
  edgewalk w{this, startvertex, endvertex, reportedface, &fc};

  // Every round follows a removal; a valid mesh runs out of crossings long
  // before this bound.
  for (long rounds = 0;; rounds++) {
    if (rounds > cdt::cascadelimit) cdt::runaway(this, "Edge recovery by flips");
    enum interresult dir = cdt::walkfrom(this, startvertex, endvertex, *searchhandle);
    if (dir == THROUGHVERTEX) {
      if (dest(*searchhandle) == endvertex) return 1;
      if (!w.hasreport()) return 0;
      report_selfint_edge(startvertex, endvertex, reportedface, searchhandle, THROUGHVERTEX);
      terminateorvane(this, ORVANE_INTERNAL);
    }
    if (dir != THROUGHFACE && dir != THROUGHEDGE) terminateorvane(this, ORVANE_INTERNAL);
    enextesymself(*searchhandle);
    if (w.blockedat(*searchhandle, dir)) return 0;
    if (w.removes(*searchhandle, dir)) continue;
    if (!searchall) return 0;
    if (fullsearch(w, *searchhandle) == 0) return 0;
  }
}
