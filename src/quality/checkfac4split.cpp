// checkfac4split.cpp: orvanemesh::checkfac4split(), whether a queued subface
// must be split: larger than its area bound or a volume bound (A sqrt A
// against -a), wider than a corner's size, or encroached by the vertex
// opposite it in one of its two tetrahedra (inside its equatorial ball, or
// with -Dl inside a flatter lens). Writes the circumcentre; reads the mesh
// only; plain floating point.

#include <cmath>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "quality/refineint.h"

// With -Dl the ball is moved this many R / sqrt 3 away from the tested
// vertex, the same lens as the encroachment test of point insertion.
static const double LENSSHIFT = 0.985;

// True when Q lies in the closed lens ball of the face of T (the face that
// holds the subface, seen from T so that its normal points to Q).
static bool inlens(orvanemesh &m, const triface &t, point q, const double *cc) {
  double n[3];
  m.facenormal(m.org(t), m.dest(t), m.apex(t), n, 1, nullptr);
  point e = m.apex(t);
  const double rr = refinedistance(cc, e);
  const double nlen = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  const double shift = LENSSHIFT * rr / (std::sqrt(3.0) * nlen);
  double lhs = 0.0, rhs = 0.0;
  for (int i = 0; i < 3; i++) {
    const double c = cc[i] - shift * n[i];
    lhs += (c - e[i]) * (q[i] - e[i]);
    rhs += (q[i] - e[i]) * (q[i] - e[i]);
  }
  return 2.0 * lhs >= rhs;
}

int orvanemesh::checkfac4split(face *sub, point &encroacher, int &sizeflag, double *circumcenter) {
  encroacher = nullptr;
  sizeflag = 0;
  point pa = sorg(*sub), pb = sdest(*sub), pc = sapex(*sub);
  double u[3], v[3], n[3];
  for (int i = 0; i < 3; i++) {
    u[i] = pb[i] - pa[i];
    v[i] = pc[i] - pa[i];
  }
  n[0] = u[1] * v[2] - u[2] * v[1];
  n[1] = u[2] * v[0] - u[0] * v[2];
  n[2] = u[0] * v[1] - u[1] * v[0];

  // The circumcentre pa + x: x is equidistant from 0, u and v and lies in
  // the plane of the subface.
  double lu[4][4], x[4];
  int perm[4];
  double parity;
  for (int j = 0; j < 3; j++) {
    lu[0][j] = u[j];
    lu[1][j] = v[j];
    lu[2][j] = n[j];
  }
  x[0] = 0.5 * (u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  x[1] = 0.5 * (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  x[2] = 0.0;
  if (!lu_decmp(lu, 3, perm, &parity, 0)) {
    std::printf("Error:  Subface (%d, %d, %d) is degenerate.\n", pointindex(pa), pointindex(pb),
                pointindex(pc));
    terminateorvane(this, ORVANE_INTERNAL);
  }
  lu_solve(lu, 3, perm, x, 0);
  for (int i = 0; i < 3; i++) circumcenter[i] = pa[i] + x[i];
  const double radius = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
  const double area = 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);

  if (shellhasbound) {
    const double bound = shellbound(sub->shell);
    if (bound > 0.0 && area > bound) {
      sizeflag = 1;
      return 1;
    }
  }
  const double volumelike = area * std::sqrt(area);
  if (behavior->fixedvolume && volumelike > behavior->maxvolume) {
    sizeflag = 1;
    return 1;
  }
  if (behavior->variablevolume) {
    triface t[2];
    stpivot(*sub, t[0]);
    if (t[0].tet != nullptr) {
      fsym(t[0], t[1]);
      for (const triface &side : t) {
        if (side.tet == nullptr || ishulltet(side)) continue;
        const double bound = volumebound(side.tet);
        if (bound > 0.0 && volumelike > bound) {
          sizeflag = 1;
          return 1;
        }
      }
    }
  }
  if (behavior->metric) {
    for (point p : {pa, pb, pc}) {
      const double s = pointmetric(p)[0];
      if (s > 0.0 && radius > s) {
        sizeflag = 1;
        return 1;
      }
    }
  }

  // The vertex opposite the subface on each side; the nearer one to the
  // circumcentre wins.
  const double tol = behavior->tolerance;
  double best = 0.0;
  face side = *sub;
  for (int k = 0; k < 2; k++, sesymself(side)) {
    triface t;
    stpivot(side, t);
    if (t.tet == nullptr || ishulltet(t) || keptexterior(*this, t.tet)) continue;
    point q = oppo(t);
    double d = refinedistance(q, circumcenter);
    bool encroaches;
    if (!behavior->encroachlens) {
      encroaches = strictlyinside(d, radius, tol);
    } else {
      if (std::fabs(d - radius) / radius < tol) d = radius;
      encroaches = inlens(*this, t, q, circumcenter);
    }
    if (encroaches && (encroacher == nullptr || d < best)) {
      encroacher = q;
      best = d;
    }
  }
  return encroacher != nullptr ? 1 : 0;
}
