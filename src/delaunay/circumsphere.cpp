// circumsphere.cpp: spheres through points: orvanemesh::circumsphere()
// (tetrahedron or triangle), orthosphere() (four weighted points),
// tetcircumcenter() (closed form) and incircle3d() (four coplanar points).
// Plain floating point; touches only the arguments.

#include <cmath>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

// Centre and radius of the sphere through PA, PB, PC, PD, or with PD null of
// the circle through PA, PB, PC in their plane. On a singular system CENTRE
// is left alone, *RADIUS is 0 and the result is false.
bool orvanemesh::circumsphere(point pa, point pb, point pc, point pd, double *centre,
                              double *radius) {
  double a[4][4], rhs[4], parity;
  int perm[4];
  for (int i = 0; i < 3; i++) {
    a[0][i] = pb[i] - pa[i];
    a[1][i] = pc[i] - pa[i];
  }
  if (pd != nullptr) {
    for (int i = 0; i < 3; i++) a[2][i] = pd[i] - pa[i];
  } else {
    a[2][0] = a[0][1] * a[1][2] - a[0][2] * a[1][1];
    a[2][1] = a[0][2] * a[1][0] - a[0][0] * a[1][2];
    a[2][2] = a[0][0] * a[1][1] - a[0][1] * a[1][0];
  }
  for (int r = 0; r < 3; r++) {
    rhs[r] = 0.5 * (a[r][0] * a[r][0] + a[r][1] * a[r][1] + a[r][2] * a[r][2]);
  }
  if (pd == nullptr) rhs[2] = 0.0;
  if (!lu_decmp(a, 3, perm, &parity, 0)) {
    if (radius != nullptr) *radius = 0.0;
    return false;
  }
  lu_solve(a, 3, perm, rhs, 0);
  if (centre != nullptr) {
    for (int i = 0; i < 3; i++) centre[i] = pa[i] + rhs[i];
  }
  if (radius != nullptr) {
    *radius = std::sqrt(rhs[0] * rhs[0] + rhs[1] * rhs[1] + rhs[2] * rhs[2]);
  }
  return true;
}

// The sphere orthogonal to four weighted points given by their lifted
// heights: |p - c|^2 - r^2 = |p|^2 - h(p) for each point p. Unknowns
// (x0, c), rows (1, p) and right-hand sides h(p) / 2, so r^2 = |c|^2 + 2 x0.
bool orvanemesh::orthosphere(point pa, point pb, point pc, point pd, double aheight,
                             double bheight, double cheight, double dheight, double *centre,
                             double *radius) {
  double a[4][4], rhs[4], parity;
  int perm[4];
  const point p[4] = {pa, pb, pc, pd};
  const double h[4] = {aheight, bheight, cheight, dheight};
  for (int r = 0; r < 4; r++) {
    a[r][0] = 1.0;
    a[r][1] = p[r][0];
    a[r][2] = p[r][1];
    a[r][3] = p[r][2];
    rhs[r] = 0.5 * h[r];
  }
  if (!lu_decmp(a, 4, perm, &parity, 0)) {
    if (radius != nullptr) *radius = 0.0;
    return false;
  }
  lu_solve(a, 4, perm, rhs, 0);
  if (centre != nullptr) {
    centre[0] = rhs[1];
    centre[1] = rhs[2];
    centre[2] = rhs[3];
  }
  if (radius != nullptr) {
    *radius = std::sqrt(rhs[1] * rhs[1] + rhs[2] * rhs[2] + rhs[3] * rhs[3] + 2.0 * rhs[0]);
  }
  return true;
}

// Closed-form circumcentre; divides by the orientation without a test, so
// callers must pass a tetrahedron of nonzero volume.
void orvanemesh::tetcircumcenter(point pa, point pb, point pc, point pd, double *centre,
                                 double *radius) {
  double a[3], b[3], c[3];
  for (int i = 0; i < 3; i++) {
    a[i] = pa[i] - pd[i];
    b[i] = pb[i] - pd[i];
    c[i] = pc[i] - pd[i];
  }
  const double la = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
  const double lb = b[0] * b[0] + b[1] * b[1] + b[2] * b[2];
  const double lc = c[0] * c[0] + c[1] * c[1] + c[2] * c[2];
  const double bxc[3] = {b[1] * c[2] - b[2] * c[1], b[2] * c[0] - b[0] * c[2],
                         b[0] * c[1] - b[1] * c[0]};
  const double cxa[3] = {c[1] * a[2] - c[2] * a[1], c[2] * a[0] - c[0] * a[2],
                         c[0] * a[1] - c[1] * a[0]};
  const double axb[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                         a[0] * b[1] - a[1] * b[0]};
  const double twod = 2.0 * orient3d(pa, pb, pc, pd);
  double offset[3];
  for (int i = 0; i < 3; i++) {
    offset[i] = (la * bxc[i] + lb * cxa[i] + lc * axb[i]) / twod;
    if (centre != nullptr) centre[i] = pd[i] + offset[i];
  }
  if (radius != nullptr) {
    *radius = std::sqrt(offset[0] * offset[0] + offset[1] * offset[1] + offset[2] * offset[2]);
  }
}

// For four coplanar points: negative when PD is inside the circle through PA,
// PB, PC, positive outside, 0 on it within the tolerance. The circle is taken
// through the larger of the triangles (PA, PB, PC) and (PA, PB, PD); for PC
// and PD on opposite sides of PA-PB both choices agree.
double orvanemesh::incircle3d(point pa, point pb, point pc, point pd) {
  double nc[3], nd[3];
  facenormal(pa, pb, pc, nc, 1, nullptr);
  facenormal(pa, pb, pd, nd, 1, nullptr);
  const double areac = nc[0] * nc[0] + nc[1] * nc[1] + nc[2] * nc[2];
  const double aread = nd[0] * nd[0] + nd[1] * nd[1] + nd[2] * nd[2];
  double centre[3], r;
  point tested;
  bool found;
  if (areac > aread) {
    found = circumsphere(pa, pb, pc, nullptr, centre, &r);
    tested = pd;
  } else {
    if (aread == 0.0) return 0.0;  // both triangles degenerate
    found = circumsphere(pb, pa, pd, nullptr, centre, &r);
    tested = pc;
  }
  // A circle that cannot be computed (or of zero radius) gives no side.
  if (!found || r == 0.0) return 0.0;
  const double dx = tested[0] - centre[0], dy = tested[1] - centre[1],
               dz = tested[2] - centre[2];
  const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (std::fabs(d - r) / r < behavior->tolerance) return 0.0;
  return d - r;
}
