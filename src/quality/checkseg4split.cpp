// checkseg4split.cpp: orvanemesh::checkseg4split(), whether a queued
// subsegment must be split: longer than its length bound, the cube root of
// the -a volume bound or twice a corner's size, or encroached by an apex of
// a tetrahedron around it. Reads the mesh only; plain floating point.

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "quality/refineint.h"

int orvanemesh::checkseg4split(face *seg, point &encroacher, int &sizeflag) {
  encroacher = nullptr;
  sizeflag = 0;
  point a = sorg(*seg), b = sdest(*seg);
  const double len = refinedistance(a, b);
  const double r = len / 2.0;
  double mid[3];
  for (int i = 0; i < 3; i++) mid[i] = 0.5 * (a[i] + b[i]);

  if (shellhasbound) {
    const double bound = shellbound(seg->shell);
    if (bound > 0.0 && len > bound) {
      sizeflag = 1;
      return 1;
    }
  }
  if (behavior->fixedvolume && len * len * len > behavior->maxvolume) {
    sizeflag = 1;
    return 1;
  }
  if (behavior->metric) {
    const double sa = pointmetric(a)[0], sb = pointmetric(b)[0];
    if ((sa > 0.0 && r > sa) || (sb > 0.0 && r > sb)) {
      sizeflag = 1;
      return 1;
    }
  }

  // The apexes of the tetrahedra around the subsegment. With insertion
  // radii the nearest encroacher is wanted: the segment point is then placed
  // from it, and the nearest one gives the shortest new edge.
  triface start;
  sstpivot1(*seg, start);
  if (start.tet == nullptr) return 0;
  const double tol = behavior->tolerance;
  double best = 0.0;
  triface spin = start;
  int64_t turns = 0;
  do {
    point q = apex(spin);
    if (q != infinitevertex && !keptexterior(*this, spin.tet)) {
      const double d = refinedistance(q, mid);
      if (strictlyinside(d, r, tol)) {
        if (!trackinsertradius) {
          encroacher = q;
          return 1;
        }
        if (encroacher == nullptr || d < best) {
          encroacher = q;
          best = d;
        }
      }
    }
    facepivotself(spin);
    if (spin.tet == nullptr || ++turns > tetpool->liveitems) brokenturn(*this, "checkseg4split");
  } while (spin.tet != start.tet);
  return encroacher != nullptr ? 1 : 0;
}
