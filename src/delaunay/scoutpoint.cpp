// scoutpoint.cpp: orvanemesh::scoutpoint(), point location with the -T
// tolerance for points that may lie slightly off the mesh or on its elements.
// Reads the mesh; counts full searches in nonregularpoints.

#include <cmath>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

// Classifies a point against the tetrahedron [o,d,a,t] of the handle from the
// four relative determinants I (p for t), F (p for a), G (p for o), H (p for
// d), each already set to 0 when below the tolerance; turns the handle.
static int classifyscout(triface &t, double ri, double rf, double rg, double rh) {
  const bool i0 = (ri == 0.0), f0 = (rf == 0.0), g0 = (rg == 0.0), h0 = (rh == 0.0);
  const int zeros = i0 + f0 + g0 + h0;
  if (zeros == 0) return INSIDETET;
  if (zeros == 1) {
    if (h0) {
      orvanemesh::eprevesymself(t);  // [o,a,t,d]
    } else if (g0) {
      orvanemesh::enextesymself(t);  // [a,d,t,o]
    } else if (f0) {
      orvanemesh::esymself(t);  // [d,o,t,a]
    }
    return ONTETFACE;  // i0: the face [o,d,a] itself
  }
  if (zeros == 2) {
    if (g0 && h0) {
      orvanemesh::enextesymself(t);  // [t,a,d,o]
      orvanemesh::eprevself(t);
    } else if (f0 && h0) {
      orvanemesh::esymself(t);  // [o,t,d,a]
      orvanemesh::enextself(t);
    } else if (f0 && g0) {
      orvanemesh::esymself(t);  // [t,d,o,a]
      orvanemesh::eprevself(t);
    } else if (i0 && h0) {
      orvanemesh::eprevself(t);  // [a,o,d,t]
    } else if (i0 && g0) {
      orvanemesh::enextself(t);  // [d,a,o,t]
    }
    return ONTETEDGE;  // i0 && f0: the edge [o,d] itself
  }
  if (i0 && f0 && g0) {
    orvanemesh::enextself(t);  // [d,a,o,t]
  } else if (!i0) {
    orvanemesh::esymself(t);  // [t,d,o,a]
    orvanemesh::eprevself(t);
  } else if (!f0) {
    orvanemesh::eprevself(t);  // [a,o,d,t]
  }
  return ONEXISTINGVERTEX;  // !g0: [o,d,a,t] itself
}

// The four determinants of P against the tetrahedron [o,d,a,t] of T, in
// plain arithmetic, each set to 0 when its size relative to |E| is below
// TOL: R = {I, F, G, H} as classifyscout() takes them. Returns E.
static double scoutdeterminants(const orvanemesh &m, const triface &t, point p, double tol, double *r) {
  point o = m.org(t), d = m.dest(t), a = m.apex(t), s = m.oppo(t);
  const double e = orient3dfast(o, d, a, s);
  r[0] = orient3dfast(o, d, a, p);
  r[1] = orient3dfast(o, d, p, s);
  r[2] = orient3dfast(p, d, a, s);
  r[3] = orient3dfast(o, p, a, s);
  for (int k = 0; k < 4; k++) {
    if (std::fabs(r[k] / e) < tol) r[k] = 0.0;
  }
  return e;
}

int orvanemesh::scoutpoint(point searchpt, triface *searchtet, int randomstart) {
  const double tol = behavior->tolerance;
  if (randomstart) {
    randomsample(searchpt, searchtet);
  } else if (searchtet->tet == nullptr) {
    *searchtet = starttet;
  }
  double r[4];
  if (locate(searchpt, searchtet) != OUTSIDEHULL) {
    scoutdeterminants(*this, *searchtet, searchpt, tol, r);
    return classifyscout(*searchtet, r[0], r[1], r[2], r[3]);
  }
  if (behavior->keepconvexhull) return OUTSIDEHULL;

  point o = org(*searchtet), d = dest(*searchtet), a = apex(*searchtet);
  double n1[3] = {d[0] - o[0], d[1] - o[1], d[2] - o[2]};
  double n2[3] = {a[0] - o[0], a[1] - o[1], a[2] - o[2]};
  double cx = n1[1] * n2[2] - n1[2] * n2[1];
  double cy = n1[2] * n2[0] - n1[0] * n2[2];
  double cz = n1[0] * n2[1] - n1[1] * n2[0];
  double n = std::sqrt(cx * cx + cy * cy + cz * cz);
  double v = orient3dfast(o, d, a, searchpt);
  if (std::fabs(v) / (0.5 * n) < tol) {
    // On the plane of the hull face: the real tetrahedron behind it holds
    // the point only when the point lies within the face, on no far side
    // of its three other faces. A point beside the face (a vertex of a
    // neighbouring hull face, where the walk left a non-convex hull) is
    // found by the search below, which sees it as that vertex.
    triface behind;
    fsym(*searchtet, behind);
    scoutdeterminants(*this, behind, searchpt, tol, r);
    if (!(r[1] > 0.0 || r[2] > 0.0 || r[3] > 0.0)) {
      *searchtet = behind;
      return classifyscout(*searchtet, r[0], r[1], r[2], r[3]);
    }
  }

  // Search every tetrahedron: the hull of a carved mesh need not be convex.
  nonregularpoints++;
  const int ver = searchtet->ver;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    triface t(tet, ver);
    if (!(scoutdeterminants(*this, t, searchpt, tol, r) < 0.0)) continue;
    if (r[0] > 0.0 || r[1] > 0.0 || r[2] > 0.0 || r[3] > 0.0) continue;
    *searchtet = t;
    return classifyscout(*searchtet, r[0], r[1], r[2], r[3]);
  }
  searchtet->tet = nullptr;
  searchtet->ver = 0;
  return OUTSIDEHULL;
}
