// tetallnormal.cpp: shape measures of one tetrahedron: orvanemesh::
// tetallnormal() (inward face normals scaled by 1 / height, and the volume),
// tetalldihedral() (the six dihedral cosines) and tetaspectratio() (longest
// edge over smallest height). Plain floating point; touches only arguments.

#include <cmath>

#include "mesh/orvanemesh.h"

// The aspect ratio given to a tetrahedron of zero volume.
static const double FLATASPECTRATIO = 1e200;

// Factors the rows PA - PD, PB - PD, PC - PD; false when singular.
static bool factoredges(orvanemesh *m, point pa, point pb, point pc, point pd,
                        double lu[4][4], int perm[4]) {
  double parity;
  for (int i = 0; i < 3; i++) {
    lu[0][i] = pa[i] - pd[i];
    lu[1][i] = pb[i] - pd[i];
    lu[2][i] = pc[i] - pd[i];
  }
  return m->lu_decmp(lu, 3, perm, &parity, 0);
}

// N[0..2] are the columns of the inverse of the factored matrix, the
// gradients of the barycentric coordinates of the first three corners;
// N[3] closes the sum to 0.
static void inversecolumns(orvanemesh *m, double lu[4][4], int perm[4], double N[4][3]) {
  for (int k = 0; k < 3; k++) {
    double rhs[4] = {0.0, 0.0, 0.0, 0.0};
    rhs[k] = 1.0;
    m->lu_solve(lu, 3, perm, rhs, 0);
    for (int i = 0; i < 3; i++) N[k][i] = rhs[i];
  }
  for (int i = 0; i < 3; i++) N[3][i] = -(N[0][i] + N[1][i] + N[2][i]);
}

// N[i] is perpendicular to the face opposite corner i (corners PA, PB, PC,
// PD), points into the tetrahedron and has length 1 / height over that face,
// whatever the orientation. Singular: *VOLUME = 0 and N untouched.
void orvanemesh::tetallnormal(point pa, point pb, point pc, point pd, double N[4][3],
                              double *volume) {
  double lu[4][4];
  int perm[4];
  if (!factoredges(this, pa, pb, pc, pd, lu, perm)) {
    if (volume != nullptr) *volume = 0.0;
    return;
  }
  if (volume != nullptr) {
    *volume = std::fabs(lu[perm[0]][0] * lu[perm[1]][1] * lu[perm[2]][2]) / 6.0;
  }
  inversecolumns(this, lu, perm, N);
}

// Cosines of the six dihedral angles, in the edge order (pc,pd), (pa,pd),
// (pa,pb), (pb,pc), (pb,pd), (pa,pc); MINCOSINE belongs to the largest angle.
// A flat tetrahedron is measured by its face normals; a face of zero area
// gives false with every requested output -1.
bool orvanemesh::tetalldihedral(point pa, point pb, point pc, point pd, double *cosines,
                                double *mincosine, double *maxcosine) {
  double N[4][3], volume;
  tetallnormal(pa, pb, pc, pd, N, &volume);
  if (volume > 0.0) {
    for (int i = 0; i < 4 && volume > 0.0; i++) {
      const double l = std::sqrt(N[i][0] * N[i][0] + N[i][1] * N[i][1] + N[i][2] * N[i][2]);
      if (l == 0.0) {
        volume = 0.0;
      } else {
        for (int j = 0; j < 3; j++) N[i][j] /= l;
      }
    }
  }
  if (!(volume > 0.0)) {
    facenormal(pc, pb, pd, N[0], 1, nullptr);
    facenormal(pa, pc, pd, N[1], 1, nullptr);
    facenormal(pb, pa, pd, N[2], 1, nullptr);
    facenormal(pa, pb, pc, N[3], 1, nullptr);
    for (int i = 0; i < 4; i++) {
      const double l = std::sqrt(N[i][0] * N[i][0] + N[i][1] * N[i][1] + N[i][2] * N[i][2]);
      if (l == 0.0) {
        if (cosines != nullptr) {
          for (int j = 0; j < 6; j++) cosines[j] = -1.0;
        }
        if (mincosine != nullptr) *mincosine = -1.0;
        if (maxcosine != nullptr) *maxcosine = -1.0;
        return false;
      }
      for (int j = 0; j < 3; j++) N[i][j] /= l;
    }
  }
  static const int pairs[6][2] = {{0, 1}, {1, 2}, {2, 3}, {0, 3}, {0, 2}, {1, 3}};
  double lo = 0.0, hi = 0.0;
  for (int k = 0; k < 6; k++) {
    const double *u = N[pairs[k][0]], *v = N[pairs[k][1]];
    const double dot = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
    double c = -dot;
    if (dot > 1.0) c = -1.0;
    if (dot < -1.0) c = 1.0;
    if (cosines != nullptr) cosines[k] = c;
    if (k == 0 || c < lo) lo = c;
    if (k == 0 || c > hi) hi = c;
  }
  if (mincosine != nullptr) *mincosine = lo;
  if (maxcosine != nullptr) *maxcosine = hi;
  return true;
}

// Longest edge over smallest height; FLATASPECTRATIO when the volume is 0.
double orvanemesh::tetaspectratio(point pa, point pb, point pc, point pd) {
  const point p[4] = {pa, pb, pc, pd};
  double longest = 0.0;
  for (int i = 0; i < 3; i++) {
    for (int j = i + 1; j < 4; j++) {
      const double dx = p[i][0] - p[j][0], dy = p[i][1] - p[j][1], dz = p[i][2] - p[j][2];
      const double l = dx * dx + dy * dy + dz * dz;
      if (l > longest) longest = l;
    }
  }
  double lu[4][4], N[4][3];
  int perm[4];
  if (!factoredges(this, pa, pb, pc, pd, lu, perm)) return FLATASPECTRATIO;
  if (lu[perm[0]][0] * lu[perm[1]][1] * lu[perm[2]][2] == 0.0) return FLATASPECTRATIO;
  inversecolumns(this, lu, perm, N);
  double hmax = 0.0;
  for (int i = 0; i < 4; i++) {
    const double l = std::sqrt(N[i][0] * N[i][0] + N[i][1] * N[i][1] + N[i][2] * N[i][2]);
    if (l > hmax) hmax = l;
  }
  return std::sqrt(longest) * hmax;
}
