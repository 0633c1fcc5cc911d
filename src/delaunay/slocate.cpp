// slocate.cpp: orvanemesh::slocate(), the visibility walk in a facet
// triangulation to the subface, edge or vertex at a point of the facet's
// plane, with optional snapping to a near edge or vertex. Planar sides are
// orient3d signs against the lift point L in infinitevertex. Reads the
// subfaces, draws from randomnation and may set L; changes nothing else.

#include <cmath>

#include "delaunay/facetint.h"
#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

// Twice the area of the triangle (pa, pb, pc).
static double doublearea(orvanemesh &m, point pa, point pb, point pc) {
  double n[3];
  m.facenormal(pa, pb, pc, n, 1, nullptr);
  return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// The location LOC found in the closed subface of WALKFACE (turned so that
// the edge or vertex found is at its origin) moved to an edge or vertex
// that TARGET lies within the -T tolerance of, relative to the subface.
static int snaplocation(orvanemesh &m, point target, face *walkface, int loc) {
  const double tol = m.behavior->tolerance;
  point pa = orvanemesh::sorg(*walkface), pb = orvanemesh::sdest(*walkface);
  point pc = orvanemesh::sapex(*walkface);
  const double area = doublearea(m, pa, pb, pc);
  double u = doublearea(m, pb, pc, target), w = doublearea(m, pc, pa, target);
  if (u / area < tol) u = 0.0;
  if (w / area < tol) w = 0.0;
  if (loc == ONTETFACE) {
    const double e = doublearea(m, pa, pb, target);
    if (e / area >= tol && e != 0.0) {
      if (u != 0.0 && w != 0.0) return ONTETFACE;
      if (u != 0.0) {  // only w is 0: on the edge (pc, pa)
        orvanemesh::snextself(*walkface);
        orvanemesh::snextself(*walkface);
        return ONTETEDGE;
      }
      orvanemesh::snextself(*walkface);
      if (w != 0.0) return ONTETEDGE;  // only u is 0: on the edge (pb, pc)
      orvanemesh::snextself(*walkface);
      return ONEXISTINGVERTEX;  // at pc
    }
  }
  // On the edge (pa, pb), or at one of its ends.
  if (u != 0.0 && w != 0.0) return ONTETEDGE;
  if (u != 0.0) return ONEXISTINGVERTEX;  // at pa
  orvanemesh::snextself(*walkface);
  return ONEXISTINGVERTEX;  // at pb
}

int orvanemesh::slocate(point target, face *walkface, int liftgiven, int crosssegments, int snap) {
  point pa = sorg(*walkface), pb = sdest(*walkface), pc = sapex(*walkface);
  if (!liftgiven) calculateabovepoint4(pa, pb, pc, target);
  const double ori = orient3d(pa, pb, pc, infinitevertex);
  if (ori == 0.0) return NOTLOCATED;  // the start subface is flat against L
  if (ori > 0.0) sesymself(*walkface);  // now counter-clockwise seen from L

  // A start edge that has the point on its inner side.
  int i = 0;
  for (; i < 3; i++, snextself(*walkface)) {
    if (orient3d(sorg(*walkface), sdest(*walkface), infinitevertex, target) > 0.0) break;
  }
  if (i == 3) return NOTLOCATED;

  // The point lies strictly inside the current edge's half-plane.
  const int64_t limit = facetint::walklimit(*this);
  for (int64_t steps = 0;; steps++) {
    if (steps > limit) facetint::walkoverrun(*this, "slocate()", limit);
    point a = sorg(*walkface), b = sdest(*walkface), c = sapex(*walkface);
    if (c == target) {
      snextself(*walkface);
      snextself(*walkface);
      return ONEXISTINGVERTEX;
    }
    const double o1 = orient3d(b, c, infinitevertex, target);
    const double o2 = orient3d(c, a, infinitevertex, target);
    bool crossca;
    if (o1 < 0.0) {
      crossca = o2 < 0.0 && randomnation(2) == 1;
    } else if (o2 < 0.0) {
      crossca = true;
    } else {
      // In the closed subface.
      int loc;
      if (o1 > 0.0) {
        if (o2 > 0.0) {
          loc = ONTETFACE;
        } else {
          snextself(*walkface);
          snextself(*walkface);
          loc = ONTETEDGE;  // on (c, a)
        }
      } else if (o2 > 0.0) {
        snextself(*walkface);
        loc = ONTETEDGE;  // on (b, c)
      } else {
        snextself(*walkface);
        snextself(*walkface);
        return ONEXISTINGVERTEX;  // at c, beyond any snapping
      }
      return snap ? snaplocation(*this, target, walkface, loc) : loc;
    }

    // Cross (c, a) or (b, c).
    snextself(*walkface);
    if (crossca) snextself(*walkface);
    if (!crosssegments) {
      face seg;
      sspivot(*walkface, seg);
      if (seg.shell != nullptr) return ENCROACHESSEGMENT;
    }
    face next;
    facetint::across(*walkface, next);
    if (next.shell == nullptr) return OUTSIDEHULL;  // the point lies beyond this edge
    point exitdest = sdest(*walkface);
    if (sorg(next) != exitdest) sesymself(next);
    *walkface = next;
  }
}
