// projpt2face.cpp: orthogonal projections and distances to lines and planes:
// orvanemesh::projpt2face(), projpt2edge() and shortdistance(). Plain
// floating point; touches only the arguments.

#include <cmath>

#include "mesh/orvanemesh.h"

// FOOT = P moved along the unit normal of F1, F2, F3 into their plane.
void orvanemesh::projpt2face(point p, point f1, point f2, point f3, double *foot) {
  double n[3];
  facenormal(f1, f2, f3, n, 1, nullptr);
  const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (int i = 0; i < 3; i++) n[i] /= l;
  const double d = (p[0] - f1[0]) * n[0] + (p[1] - f1[1]) * n[1] + (p[2] - f1[2]) * n[2];
  for (int i = 0; i < 3; i++) foot[i] = p[i] - d * n[i];
}

// Unit vector from E1 to E2 in U and the offset of P along it in *ALONG.
static void alongedge(point p, point e1, point e2, double u[3], double *along) {
  double l = 0.0;
  for (int i = 0; i < 3; i++) {
    u[i] = e2[i] - e1[i];
    l += u[i] * u[i];
  }
  l = std::sqrt(l);
  for (int i = 0; i < 3; i++) u[i] /= l;
  *along = (p[0] - e1[0]) * u[0] + (p[1] - e1[1]) * u[1] + (p[2] - e1[2]) * u[2];
}

void orvanemesh::projpt2edge(point p, point e1, point e2, double *foot) {
  double u[3], along;
  alongedge(p, e1, e2, u, &along);
  for (int i = 0; i < 3; i++) foot[i] = e1[i] + along * u[i];
}

// Distance from P to the line E1-E2.
double orvanemesh::shortdistance(point p, point e1, point e2) {
  double u[3], along;
  alongedge(p, e1, e2, u, &along);
  const double dx = p[0] - e1[0], dy = p[1] - e1[1], dz = p[2] - e1[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz - along * along);
}
