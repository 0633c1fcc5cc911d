// checktet4split.cpp: orvanemesh::checktet4split(), whether a queued
// tetrahedron must be split: larger than a volume bound, wider than a
// corner's size, asked for by the caller's tetrahedron test, or of a
// radius-edge ratio or smallest dihedral angle worse than the -q bounds,
// unless insertion radii show its short edge is owed to the boundary.
// Writes the circumcentre when it says split. Reads the mesh only; plain
// floating point on one LU factorisation.

#include <cmath>

#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"
#include "quality/refineint.h"

int orvanemesh::checktet4split(triface *tet, int &sizeflag, double *circumcenter) {
  // With -c the exterior is kept with region attribute -1; it is not meshed.
  if (keptexterior(*this, tet->tet)) return 0;
  sizeflag = 0;
  if (ishulltet(*tet)) return 0;
  point pa = static_cast<point>(tet->tet[4]), pb = static_cast<point>(tet->tet[5]);
  point pc = static_cast<point>(tet->tet[6]), pd = static_cast<point>(tet->tet[7]);

  double lu[4][4], rhs[4];
  int perm[4];
  double parity;
  for (int j = 0; j < 3; j++) {
    lu[0][j] = pa[j] - pd[j];
    lu[1][j] = pb[j] - pd[j];
    lu[2][j] = pc[j] - pd[j];
  }
  for (int i = 0; i < 3; i++) {
    rhs[i] = 0.5 * (lu[i][0] * lu[i][0] + lu[i][1] * lu[i][1] + lu[i][2] * lu[i][2]);
  }
  if (!lu_decmp(lu, 3, perm, &parity, 0)) return 0;  // flat: not split
  const double volume =
      std::fabs(lu[perm[0]][0] * lu[perm[1]][1] * lu[perm[2]][2]) / 6.0;
  double radius = 0.0;
  auto writecentre = [&]() {
    double x[4] = {rhs[0], rhs[1], rhs[2], 0.0};
    lu_solve(lu, 3, perm, x, 0);
    for (int i = 0; i < 3; i++) circumcenter[i] = pd[i] + x[i];
    radius = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
  };

  bool toolarge = behavior->fixedvolume && volume > behavior->maxvolume;
  if (behavior->variablevolume) {
    const double bound = volumebound(tet->tet);
    if (bound > 0.0 && volume > bound) toolarge = true;
  }
  if (toolarge) {
    sizeflag = 1;
    writecentre();
    return 1;
  }
  if (behavior->metric) {
    writecentre();
    for (point p : {pa, pb, pc, pd}) {
      const double s = pointmetric(p)[0];
      if (s > 0.0 && s < radius) {
        sizeflag = 1;
        return 1;
      }
    }
  }
  if (input != nullptr && input->tetsplittest != nullptr &&
      input->tetsplittest(pa, pb, pc, pd, nullptr, 0.0)) {
    writecentre();
    return 1;
  }

  // The shortest edge, in edge order; a later edge wins only when strictly
  // shorter.
  double shortest = 0.0;
  point s0 = nullptr, s1 = nullptr;
  for (int e = 0; e < 6; e++) {
    const int v = edge2ver[e];
    point o = static_cast<point>(tet->tet[orgpivot[v]]), d = static_cast<point>(tet->tet[destpivot[v]]);
    const double len = refinedistance(o, d);
    if (e == 0 || len < shortest) {
      shortest = len;
      s0 = o;
      s1 = d;
    }
  }
  if (trackinsertradius) {
    // A tetrahedron whose shortest edge is clearly shorter than the
    // insertion radii of its ends is as good as the boundary lets it be:
    // splitting it would only make shorter edges.
    const double r0 = pointinsradius(s0), r1 = pointinsradius(s1);
    double r = 0.0;
    if (r0 > 0.0 && r1 > 0.0) {
      r = r0 < r1 ? r0 : r1;
    } else if (r0 > 0.0) {
      r = r0;
    } else if (r1 > 0.0) {
      r = r1;
    }
    if (r > 0.0 && std::fabs(r - shortest) / shortest >= behavior->tolerance && shortest < r) {
      return 0;
    }
  }
  if (behavior->minratio > 0.0) {
    writecentre();
    if (radius / shortest > behavior->minratio) return 1;
  }
  if (!(behavior->mindihedral > 0.0)) return 0;

  // Inward face normals: column k of the inverse is normal to the face
  // opposite corner k (k < 3); the fourth closes the sum.
  double normal[4][3];
  for (int k = 0; k < 3; k++) {
    double x[4] = {0.0, 0.0, 0.0, 0.0};
    x[k] = 1.0;
    lu_solve(lu, 3, perm, x, 0);
    for (int i = 0; i < 3; i++) normal[k][i] = x[i];
  }
  for (int i = 0; i < 3; i++) normal[3][i] = -(normal[0][i] + normal[1][i] + normal[2][i]);
  for (int k = 0; k < 4; k++) {
    const double len = std::sqrt(normal[k][0] * normal[k][0] + normal[k][1] * normal[k][1] +
                                 normal[k][2] * normal[k][2]);
    if (len == 0.0) {
      std::printf("Error:  A face normal of tetrahedron (%d, %d, %d, %d) has length 0.\n",
                  pointindex(pa), pointindex(pb), pointindex(pc), pointindex(pd));
      terminateorvane(this, ORVANE_INTERNAL);
    }
    for (int i = 0; i < 3; i++) normal[k][i] /= len;
  }
  double maxcos = -2.0;
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) {
      const double c = -(normal[i][0] * normal[j][0] + normal[i][1] * normal[j][1] +
                         normal[i][2] * normal[j][2]);
      if (c > maxcos) maxcos = c;
    }
  }
  if (maxcos > cosmindihedral) {
    writecentre();
    return 1;
  }
  return 0;
}
