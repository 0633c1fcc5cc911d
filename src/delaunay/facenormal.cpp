// facenormal.cpp: orvanemesh::facenormal(), the normal of a triangle from
// its two shortest edges, and orient3dfast(), the plain floating-point
// orientation determinant. Touches only their arguments.

#include <cmath>

#include "mesh/orvanemesh.h"

// N = (pb - pa) x (pc - pa) in exact arithmetic, |N| twice the area. With
// SHORTEDGES > 0 the longest edge is left out, which keeps the rounding of a
// long thin triangle small.
void orvanemesh::facenormal(point pa, point pb, point pc, double *n, int shortedges,
                            double *meanlength) {
  double e1[3], e2[3], e3[3];
  for (int i = 0; i < 3; i++) {
    e1[i] = pa[i] - pc[i];
    e2[i] = pb[i] - pa[i];
    e3[i] = pc[i] - pb[i];
  }
  if (shortedges <= 0) {
    // (pb - pa) x (pa - pc), negated.
    n[0] = -(e2[1] * e1[2] - e2[2] * e1[1]);
    n[1] = -(e2[2] * e1[0] - e2[0] * e1[2]);
    n[2] = -(e2[0] * e1[1] - e2[1] * e1[0]);
    return;
  }
  const double l1 = e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2];
  const double l2 = e2[0] * e2[0] + e2[1] * e2[1] + e2[2] * e2[2];
  const double l3 = e3[0] * e3[0] + e3[1] * e3[1] + e3[2] * e3[2];
  const double *u, *v;  // n = u x v, the pair in cyclic order
  if (l1 > l2) {
    if (l1 < l3) {
      u = e1, v = e2;  // e3 left out
    } else {
      u = e2, v = e3;  // e1 left out
    }
  } else {
    if (l2 < l3) {
      u = e1, v = e2;  // e3 left out
    } else {
      u = e3, v = e1;  // e2 left out
    }
  }
  n[0] = u[1] * v[2] - u[2] * v[1];
  n[1] = u[2] * v[0] - u[0] * v[2];
  n[2] = u[0] * v[1] - u[1] * v[0];
  if (meanlength != nullptr) {
    *meanlength = (std::sqrt(l1) + std::sqrt(l2) + std::sqrt(l3)) / 3.0;
  }
}

double orvanemesh::orient3dfast(point pa, point pb, point pc, point pd) {
  const double adx = pa[0] - pd[0], ady = pa[1] - pd[1], adz = pa[2] - pd[2];
  const double bdx = pb[0] - pd[0], bdy = pb[1] - pd[1], bdz = pb[2] - pd[2];
  const double cdx = pc[0] - pd[0], cdy = pc[1] - pd[1], cdz = pc[2] - pd[2];
  return adx * (bdy * cdz - bdz * cdy) + bdx * (cdy * adz - cdz * ady) +
         cdx * (ady * bdz - adz * bdy);
}
