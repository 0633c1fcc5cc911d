// flipinsertfacet.cpp: orvanemesh::flipinsertfacet() and flipcertify(), the
// recovery of a missing facet region by flips instead of retriangulating its
// cavity. Every vertex above the region's plane is lifted by its distance
// from the plane; faces crossing the plane are flipped in the order of a
// priority read from the lifted points, other faces when they are not
// locally Delaunay. Touches tetrahedra (through 2-3 and 3-2 flips), the
// point marks 4 and 8, cavitytets and fliprecordpool; every mark it sets
// and every record it takes it gives back.

#include <cassert>
#include <cmath>
#include <cstdio>

#include "boundary/cdtint.h"
#include "frame/behavior.h"
#include "predicates/predicates.h"

namespace {

// The side of the region's plane a point was put on by the cavity: mark 4
// above, mark 8 below; region vertices (mark 2) carry neither.
inline bool above(const orvanemesh &m, point p) { return m.pmarktest2ed(p); }
inline bool below(const orvanemesh &m, point p) { return m.pmarktest3ed(p); }
inline bool onsomeside(const orvanemesh &m, point p) {
  return m.pmarktested(p) || above(m, p) || below(m, p);
}

// The lifted height of P over the plane of PA, PB, PC: six times the volume
// of the tetrahedron they form, for points above the plane only. Plain
// floating point serves: only the signs of the lifted tests must be exact.
inline double height(orvanemesh &m, point p, point pa, point pb, point pc) {
  return above(m, p) ? std::fabs(m.orient3dfast(pa, pb, pc, p)) : 0.0;
}

}  // namespace

void orvanemesh::flipcertify(triface *testface, badface **queue, point pa, point pb, point pc) {
  triface n;
  fsym(*testface, n);
  point p[5] = {org(*testface), dest(*testface), apex(*testface), oppo(*testface), oppo(n)};
  // Faces to certify come from finite tetrahedra (the crossed ones and what
  // their flips made), so the face itself never holds the infinite vertex.
  assert(p[0] != infinitevertex && p[1] != infinitevertex && p[2] != infinitevertex);
  int up = 0, down = 0;
  for (int i = 0; i < 3; i++) {
    up += above(*this, p[i]);
    down += below(*this, p[i]);
  }
  // Beyond the hull the infinite vertex holds the lift point, not a
  // position: no test with it means anything, and no flip may reach there.
  const bool hullside = p[3] == infinitevertex || p[4] == infinitevertex;

  if (up > 0 && down > 0) {
    if (hullside) return;
    double h[5];
    for (int i = 0; i < 5; i++) h[i] = height(*this, p[i], pa, pb, pc);
    const double ns = insphere(p[1], p[0], p[2], p[3], p[4]);
    const double hs = orient4d(p[1], p[0], p[2], p[3], p[4], h[1], h[0], h[2], h[3], h[4]);
    if (hs <= 0.0) return;
    if (behavior->verbose > 2) {
      std::printf("      Insert face (%d, %d, %d) - %d, %d\n", pointindex(p[0]), pointindex(p[1]),
                  pointindex(p[2]), pointindex(p[3]), pointindex(p[4]));
    }
    badface *rec = static_cast<badface *>(fliprecordpool->alloc());
    rec->tetface = *testface;
    rec->priority = -ns / hs;
    rec->faceorg = p[0];
    rec->facedest = p[1];
    rec->faceapex = p[2];
    rec->faceoppo = p[3];
    rec->neighboroppo = p[4];
    // Before the first record whose priority is not smaller: a new record
    // goes ahead of older ones of equal priority.
    badface **slot = queue;
    while (*slot != nullptr && (*slot)->priority < rec->priority) slot = &(*slot)->next;
    rec->next = *slot;
    *slot = rec;
    return;
  }

  for (int i = 3; i < 5; i++) {
    up += above(*this, p[i]);
    down += below(*this, p[i]);
  }
  if (up > 0 && down > 0) return;
  if (hullside) return;
  face sub;
  tspivot(*testface, sub);
  if (sub.shell != nullptr) return;
  double s = insphere(p[1], p[0], p[2], p[3], p[4]);
  if (s == 0.0) s = symbolicperturbation(p[1], p[0], p[2], p[3], p[4]);
  if (s <= 0.0) return;
  if (behavior->verbose > 2) {
    std::printf("      A locally non-Delanay face (%d, %d, %d)-%d,%d\n", pointindex(p[0]),
                pointindex(p[1]), pointindex(p[2]), pointindex(p[3]), pointindex(p[4]));
  }
  badface *rec = static_cast<badface *>(fliprecordpool->alloc());
  rec->tetface = *testface;
  rec->priority = 0.0;
  rec->faceorg = p[0];
  rec->facedest = p[1];
  rec->faceapex = p[2];
  rec->faceoppo = p[3];
  rec->neighboroppo = p[4];
  rec->next = *queue;
  *queue = rec;
}

namespace {

// The state of one call of flipinsertfacet.
struct flipinsertion {
  orvanemesh &m;
  point pa, pb, pc;               // the region's plane
  badface *queue = nullptr;       // sorted by priority, records of fliprecordpool
  arraypool postponed{sizeof(triface), 4};
  long flips = 0;

  explicit flipinsertion(orvanemesh &mesh) : m(mesh) {}

  void certifyall(arraypool *list) {
    for (int64_t i = 0; i < list->objectcount; i++) {
      triface t = cdt::at<triface>(list, i);
      m.flipcertify(&t, &queue, pa, pb, pc);
    }
    list->restart();
  }

  // After a flip: the faces it made, then every postponed face still there.
  void aftereachflip() {
    certifyall(m.cavitytets);
    for (int64_t i = 0; i < postponed.objectcount; i++) {
      triface t = cdt::at<triface>(&postponed, i);
      if (!orvanemesh::isdeadtet(t.tet)) m.flipcertify(&t, &queue, pa, pb, pc);
    }
    postponed.restart();
    flips++;
  }

  // A queued face is stale when its tetrahedron died or no longer has the
  // corners it was certified with.
  bool stale(const badface &r) const {
    if (orvanemesh::isdeadtet(r.tetface.tet)) return true;
    if (m.org(r.tetface) != r.faceorg || m.dest(r.tetface) != r.facedest ||
        m.apex(r.tetface) != r.faceapex || m.oppo(r.tetface) != r.faceoppo) {
      return true;
    }
    triface n;
    orvanemesh::fsym(r.tetface, n);
    return m.oppo(n) != r.neighboroppo;
  }

  static bool hassubface(const triface &t) {
    face s;
    orvanemesh::tspivot(t, s);
    return s.shell != nullptr;
  }

  // Flips would lose a subsegment on the edge of T or a subface on one of
  // the faces around it; such an edge stays.
  bool edgeblocked(const triface &t) const {
    face seg;
    orvanemesh::tsspivot1(t, seg);
    if (seg.shell != nullptr) return true;
    triface u = t;
    int64_t steps = 0;
    do {
      if (hassubface(u)) return true;
      cdt::turnstep(&m, u, steps, "The turn around a flip edge");
    } while (u.tet != t.tet);
    return false;
  }

  // The 2-3 flip of the face of T; its six new outer faces go to cavitytets.
  void flip23(const triface &t) {
    triface ft[3];
    ft[0] = t;
    orvanemesh::fsym(t, ft[1]);
    flipconstraints fc;
    m.flip23(ft, 1, &fc);
    for (int i = 0; i < 3; i++) {
      triface f;
      orvanemesh::eprevesym(ft[i], f);
      cdt::push(m.cavitytets, f);
      orvanemesh::enextesym(ft[i], f);
      cdt::push(m.cavitytets, f);
    }
  }

  // The 3-2 flip of the edge of T (degree three); six outer faces.
  void flip32(const triface &t) {
    triface ft[3];
    ft[0] = t;
    orvanemesh::facepivot(ft[0], ft[1]);
    orvanemesh::facepivot(ft[1], ft[2]);
    flipconstraints fc;
    m.flip32(ft, 1, &fc);
    for (int i = 0; i < 2; i++) {
      triface e = ft[i], f;
      for (int k = 0; k < 3; k++, orvanemesh::enextself(e)) {
        orvanemesh::esym(e, f);
        cdt::push(m.cavitytets, f);
      }
    }
  }

  // Pushes the faces of T opposite D and opposite E: the two that do not
  // hold the new edge [d,e], the outer faces of the 4-4 result.
  void pushawayfrom(const triface &t, point d, point e) {
    for (int f = 0; f < 4; f++) {
      triface u(t.tet, f);
      if (m.oppo(u) == d || m.oppo(u) == e) cdt::push(m.cavitytets, u);
    }
  }

  // The 4-4 flip of the edge [p,q] of T = [p,q,r,d], whose four tetrahedra
  // have d, e (across the face) and p, q in one plane: the 2-3 flip of the
  // face makes the flat [e,d,p,q], and the 3-2 flip of [p,q] removes it.
  // Counted as one 4-4 flip; the eight outer faces go to cavitytets.
  void flip44(const triface &t) {
    point d = m.oppo(t);
    triface n, h1;
    orvanemesh::fsym(t, n);
    point e = m.oppo(n);
    orvanemesh::facepivot(t, h1);  // [p,q,d,x]: not touched by the 2-3 flip
    triface ft[3];
    ft[0] = t;
    ft[1] = n;
    flipconstraints fc;
    m.flip23(ft, 1, &fc);
    const triface kept[2] = {ft[1], ft[2]};  // [e,d,q,r], [e,d,r,p]
    triface gt[3];
    gt[0] = h1;
    orvanemesh::facepivot(gt[0], gt[1]);
    orvanemesh::facepivot(gt[1], gt[2]);  // the flat [p,q,e,d]
    m.flip32(gt, 1, &fc);
    m.flip44total++;
    m.flip23total--;
    m.flip32total--;
    for (const triface &k : kept) pushawayfrom(k, d, e);
    pushawayfrom(gt[0], d, e);
    pushawayfrom(gt[1], d, e);
  }

  // The edge [p,q] of T, walked around with the face pivot: its degree when
  // every apex on the way lies on a side of the plane or in the region, 0
  // when one does not or the degree is above four.
  int flipdegree(const triface &t) const {
    triface u = t;
    int n = 0;
    do {
      if (!onsomeside(m, m.apex(u)) || ++n > 4) return 0;
      orvanemesh::facepivotself(u);
    } while (u.tet != t.tet);
    return n;
  }

  // Takes the head record off the queue and flips at its face when it can.
  void take() {
    // The pool writes its free-list link into a released record's first
    // word: copy the record before it goes back.
    badface *head = queue;
    const badface r = *head;
    queue = head->next;
    m.fliprecordpool->dealloc(head);
    if (stale(r)) return;

    const int verbose = m.behavior->verbose;
    point d = r.faceoppo, e = r.neighboroppo;
    if (verbose > 2) {
      std::printf("      Get face (%d, %d, %d) - %d, %d, tau = %.17g\n", m.pointindex(r.faceorg),
                  m.pointindex(r.facedest), m.pointindex(r.faceapex), m.pointindex(d),
                  m.pointindex(e), r.priority);
    }
    triface edge[3];
    double ori[3];
    int positive = 0, zero = 0;
    edge[0] = r.tetface;
    for (int i = 0; i < 3; i++) {
      if (i > 0) orvanemesh::enext(edge[i - 1], edge[i]);
      ori[i] = orient3d(m.org(edge[i]), m.dest(edge[i]), d, e);
      positive += ori[i] > 0.0;
      zero += ori[i] == 0.0;
    }

    if (positive == 3) {  // [d,e] crosses the face inside
      if (hassubface(r.tetface)) {
        cdt::push(&postponed, r.tetface);
        return;
      }
      flip23(r.tetface);
      aftereachflip();
      return;
    }
    if (positive == 2) {
      int k = 0;
      while (ori[k] > 0.0) k++;
      const triface &t = edge[k];
      const int degree = flipdegree(t);
      if (degree == 3 && !edgeblocked(t)) {
        flip32(t);
        aftereachflip();
      } else if (degree == 4 && zero == 1 && !edgeblocked(t)) {
        flip44(t);
        aftereachflip();
      } else {
        cdt::push(&postponed, r.tetface);
      }
      return;
    }
    if (verbose > 2) {
      std::printf("        Ignore face (%d, %d, %d) - %d, %d, tau = %.17g\n", m.pointindex(r.faceorg),
                  m.pointindex(r.facedest), m.pointindex(r.faceapex), m.pointindex(d),
                  m.pointindex(e), r.priority);
    }
  }
};

void setmarks(orvanemesh &m, arraypool *list, bool upper) {
  for (int64_t i = 0; i < list->objectcount; i++) {
    point p = cdt::at<point>(list, i);
    if (m.pmarktested(p)) continue;
    if (upper) {
      m.pmarktest2(p);
    } else {
      m.pmarktest3(p);
    }
  }
}

void clearmarks(orvanemesh &m, arraypool *list, bool upper) {
  for (int64_t i = 0; i < list->objectcount; i++) {
    point p = cdt::at<point>(list, i);
    if (upper) {
      m.punmarktest2(p);
    } else {
      m.punmarktest3(p);
    }
  }
}

}  // namespace

long orvanemesh::flipinsertfacet(arraypool *regiontets, arraypool *uppervertices,
                                 arraypool *lowervertices, arraypool *regionvertices) {
  assert(cavitytets->objectcount == 0);
  const int verbose = behavior->verbose;
  const int64_t f23 = flip23total, f32 = flip32total, f44 = flip44total;
  flipinsertion w(*this);
  if (!calculateabovepoint(regionvertices, &w.pa, &w.pb, &w.pc)) {
    // A region always spans a plane; without one nothing is flipped.
    for (int64_t i = 0; i < regiontets->objectcount; i++) uninfect(cdt::at<triface>(regiontets, i));
    return 0;
  }
  setmarks(*this, uppervertices, true);
  setmarks(*this, lowervertices, false);

  // The faces shared by two crossed tetrahedra, each listed once: a face is
  // taken from the first of its two tetrahedra, before that one is tested.
  for (int64_t i = 0; i < regiontets->objectcount; i++) {
    const triface t = cdt::at<triface>(regiontets, i);
    for (int f = 0; f < 4; f++) {
      triface u(t.tet, f), n;
      fsym(u, n);
      if (infected(n) && !marktested(n)) cdt::push(cavitytets, u);
    }
    marktest(t);
  }
  if (verbose > 1) {
    std::printf("    Found %ld crossing faces.\n", static_cast<long>(cavitytets->objectcount));
  }
  for (int64_t i = 0; i < regiontets->objectcount; i++) {
    const triface t = cdt::at<triface>(regiontets, i);
    unmarktest(t);
    uninfect(t);
  }

  w.certifyall(cavitytets);
  // Each flip replaces crossed tetrahedra by ones that cross the plane less,
  // and only its own faces and postponed ones are queued again; the bound
  // only catches a broken mesh.
  int64_t takes = 0;
  while (w.queue != nullptr) {
    if (++takes > cdt::cascadelimit) cdt::runaway(this, "Flip insertion of a facet region");
    w.take();
  }

  if (w.flips == 0 && verbose > 0) {
    std::printf("!! No flip is found in %ld faces.\n", static_cast<long>(w.postponed.objectcount));
  }
  clearmarks(*this, uppervertices, true);
  clearmarks(*this, lowervertices, false);
  if (verbose > 2) {
    const long d23 = static_cast<long>(flip23total - f23), d32 = static_cast<long>(flip32total - f32);
    const long d44 = static_cast<long>(flip44total - f44);
    std::printf("      Total %ld flips. f23(%ld), f32(%ld), f44(%ld).\n", d23 + d32 + d44, d23, d32, d44);
  }
  return w.flips;
}
