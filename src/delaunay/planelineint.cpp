// planelineint.cpp: orvanemesh::planelineint() (a line and a plane) and
// linelineint() (the closest points of two lines). Plain floating point;
// touches only the arguments.

#include <cmath>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

// HIT = Q1 + T (Q2 - Q1) on the plane of PA, PB, PC. A line parallel to the
// plane gives T = 0 and leaves HIT alone.
void orvanemesh::planelineint(point pa, point pb, point pc, point q1, point q2, double *hit,
                              double *t) {
  double n[3], dir[3];
  facenormal(pa, pb, pc, n, 1, nullptr);
  for (int i = 0; i < 3; i++) dir[i] = q2[i] - q1[i];
  const double den = n[0] * dir[0] + n[1] * dir[1] + n[2] * dir[2];
  if (den == 0.0) {
    *t = 0.0;
    return;
  }
  *t = (n[0] * (pa[0] - q1[0]) + n[1] * (pa[1] - q1[1]) + n[2] * (pa[2] - q1[2])) / den;
  for (int i = 0; i < 3; i++) hit[i] = q1[i] + *t * dir[i];
}

// FOOT1 = P1 + S (P2 - P1) and FOOT2 = P3 + T (P4 - P3), the closest points
// of the two lines; 0 when they are parallel within the tolerance.
int orvanemesh::linelineint(point p1, point p2, point p3, point p4, double *foot1,
                            double *foot2, double *s, double *t) {
  double d1[3], d2[3], w[3];
  for (int i = 0; i < 3; i++) {
    d1[i] = p2[i] - p1[i];
    d2[i] = p4[i] - p3[i];
    w[i] = p1[i] - p3[i];
  }
  const double a = d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2];
  const double b = d1[0] * d2[0] + d1[1] * d2[1] + d1[2] * d2[2];
  const double c = d2[0] * d2[0] + d2[1] * d2[1] + d2[2] * d2[2];
  const double d2w = d2[0] * w[0] + d2[1] * w[1] + d2[2] * w[2];
  const double d1w = d1[0] * w[0] + d1[1] * w[1] + d1[2] * w[2];
  const double g = a * c - b * b;
  // Also catches a zero-length direction, where g / (|ac| + b^2) is 0 / 0.
  if (!(g / (std::fabs(a * c) + b * b) >= behavior->tolerance)) return 0;
  *s = (b * d2w - c * d1w) / g;
  *t = (a * d2w - b * d1w) / g;
  for (int i = 0; i < 3; i++) {
    foot1[i] = p1[i] + *s * d1[i];
    foot2[i] = p3[i] + *t * d2[i];
  }
  return 1;
}
