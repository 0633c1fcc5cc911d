// refineint.h: what the files of the Delaunay refinement share (the split
// tests, the split operations and the queue walks): plain floating-point
// distances, the tolerance-aware ball test, and the bound on turns around
// an edge. Pure functions over coordinates and the mesh's counts.
#pragma once

#include <cmath>
#include <cstdio>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "mesh/orvanemesh.h"

inline double refinedistance(const double *a, const double *b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// True when a point at distance D from the centre lies strictly inside the
// ball of radius R: a point within the relative tolerance TOL of the sphere
// does not count, so round-off never decides an encroachment.
inline bool strictlyinside(double d, double r, double tol) {
  return d < r && std::fabs(d - r) / r >= tol;
}

// True for a tetrahedron that -c keeps outside the domain (region attribute
// -1). It is not refined, and its vertices do not encroach the boundary:
// the domain is refined as if the exterior had been removed, or the thin
// gaps between the domain and the hull would draw splits without end.
inline bool keptexterior(const orvanemesh &m, tetrahedron tet) {
  return m.behavior->keepconvexhull && m.tetattribcount > 0 && m.tetattribute(tet, m.tetattribcount - 1) == -1.0;
}

// True when P lies more than the box diagonal outside the bounding box of
// the input points. Every facet lies inside that box, so no facet holds P;
// and a walk towards P in a facet triangulation goes astray, since over
// such distances the planes of its subfaces (Steiner points are rounded
// off the facet) disagree by more than the lift point's height. Flat
// tetrahedra kept on the hull by -c have circumcentres that far out.
inline bool farbeyondmesh(const orvanemesh &m, const double *p) {
  const double d = m.bboxdiagonal;
  return p[0] < m.bboxxmin - d || p[0] > m.bboxxmax + d || p[1] < m.bboxymin - d || p[1] > m.bboxymax + d ||
         p[2] < m.bboxzmin - d || p[2] > m.bboxzmax + d;
}

// A turn around an edge meets each tetrahedron once; one that has not come
// back after every live tetrahedron is walking a broken mesh.
[[noreturn]] inline void brokenturn(orvanemesh &m, const char *walk) {
  std::printf("Error:  The turn around an edge in %s does not close.\n", walk);
  terminateorvane(&m, ORVANE_INTERNAL);
}

// Lawson flips after a successful split: every new face was pushed on the
// stack, and new elements go back to the refinement queues of CHECKFLAGS.
inline void refinelawson(orvanemesh &m, int checkflags) {
  if (m.lawsonstacktop == nullptr) return;
  flipconstraints fc;
  fc.queuelevel = 2;
  fc.queuemask = checkflags;
  m.lawsonflip3d(&fc);
  m.unflippablefaces->restart();
}

// A split point nearer than the -T tolerance to a vertex: two input
// features (a vertex and a segment or facet, or two of these) lie closer
// than the tolerance, which no split can resolve. SEARCHTET has the vertex
// too close as its origin, as the insertion left it.
[[noreturn]] inline void toosmallfeature(orvanemesh &m, const triface &searchtet) {
  std::printf("Error:  A Steiner point falls within %g of point %d.\n", m.tooclosedistance,
              m.pointindex(m.org(searchtet)));
  terminateorvane(&m, ORVANE_SMALLFEATURE);
}
