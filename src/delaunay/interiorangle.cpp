// interiorangle.cpp: orvanemesh::interiorangle(), the angle at a corner, and
// triarea(), the area of a triangle. Plain floating point; touches only the
// arguments.

#include <cmath>

#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

// The angle at O between P1 - O and P2 - O in radians. With a normal N the
// angle is measured around N and may exceed PI: it becomes 2 PI - angle when
// P2 lies on the positive side of the plane through P1, O and O + N.
double orvanemesh::interiorangle(point o, point p1, point p2, double *n) {
  double v1[3], v2[3];
  for (int i = 0; i < 3; i++) {
    v1[i] = p1[i] - o[i];
    v2[i] = p2[i] - o[i];
  }
  const double l1 = std::sqrt(v1[0] * v1[0] + v1[1] * v1[1] + v1[2] * v1[2]);
  const double l2 = std::sqrt(v2[0] * v2[0] + v2[1] * v2[1] + v2[2] * v2[2]);
  double c = (v1[0] * v2[0] + v1[1] * v2[1] + v1[2] * v2[2]) / (l1 * l2);
  if (c > 1.0) c = 1.0;
  if (c < -1.0) c = -1.0;
  double angle = std::acos(c);
  if (n != nullptr) {
    double above[3] = {o[0] + n[0], o[1] + n[1], o[2] + n[2]};
    if (orient3d(p1, o, above, p2) > 0.0) angle = 2.0 * PI - angle;
  }
  return angle;
}

double orvanemesh::triarea(point pa, point pb, point pc) {
  double a[3], b[3];
  for (int i = 0; i < 3; i++) {
    a[i] = pb[i] - pa[i];
    b[i] = pc[i] - pa[i];
  }
  const double x = a[1] * b[2] - a[2] * b[1];
  const double y = a[2] * b[0] - a[0] * b[2];
  const double z = a[0] * b[1] - a[1] * b[0];
  return 0.5 * std::sqrt(x * x + y * y + z * z);
}
