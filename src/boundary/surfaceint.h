// surfaceint.h: what the surface meshing stages share: the range check of
// the constraint numbers the input holds as doubles, the turn of a subface
// handle to one of its edges at its origin, and the angle between two
// triangles on a common edge. Reads the mesh only.
#pragma once

#include <climits>
#include <cmath>

#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

// The int that the constraint field V names (truncated), or false when V
// is NaN or beyond the range of an int: such a field matches nothing.
inline bool constraintint(double v, int *n) {
  if (!(v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0)) return false;
  *n = static_cast<int>(v);
  return true;
}

// Segment constraints give subsegments their length bounds only with -q.
inline bool usesegmentconstraints(const orvanemesh &m) {
  return m.behavior->quality && m.shellhasbound && m.input->segmentconstraintlist != nullptr &&
         m.input->numberofsegmentconstraints > 0;
}

// The maximum length that the first segment constraint on the points
// numbered NA and NB (either order) gives, into *LENGTH; false when none
// does.
inline bool segmentconstraint(const orvaneio *in, int na, int nb, double *length) {
  for (int c = 0; c < in->numberofsegmentconstraints; c++) {
    const double *row = &in->segmentconstraintlist[3 * c];
    int e1, e2;
    if (!constraintint(row[0], &e1) || !constraintint(row[1], &e2)) continue;
    if ((e1 == na && e2 == nb) || (e1 == nb && e2 == na)) {
      *length = row[2];
      return true;
    }
  }
  return false;
}

// S has origin f. Turns it to the edge from f to its apex.
inline void toapexedge(face &s) {
  orvanemesh::snextself(s);
  orvanemesh::snextself(s);
  orvanemesh::sesymself(s);
}

// The normal of the triangle (PA, PB, PC).
inline void trianglenormal(orvanemesh &m, point pa, point pb, point pc, double n[3]) {
  m.facenormal(pa, pb, pc, n, 1, nullptr);
}

inline double dot3(const double *u, const double *v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }

// The cosine of the angle between the normals of (PA, PB, PC) and
// (PA, PB, PD), clamped into [-1, 1]; 1 when a triangle is degenerate.
inline double normalcosine(orvanemesh &m, point pa, point pb, point pc, point pd) {
  double n1[3], n2[3];
  trianglenormal(m, pa, pb, pc, n1);
  trianglenormal(m, pa, pb, pd, n2);
  const double l = std::sqrt(dot3(n1, n1) * dot3(n2, n2));
  if (l == 0.0) return 1.0;
  double c = dot3(n1, n2) / l;
  return c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c);
}
