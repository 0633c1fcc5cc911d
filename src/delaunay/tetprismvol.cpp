// tetprismvol.cpp: orvanemesh::tetprismvol(), the volume of the prism
// between a tetrahedron and its lift onto the paraboloid, as the sum of
// four lifted orientations. Reads coordinates only.
#include <cmath>

#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

double orvanemesh::tetprismvol(point pa, point pb, point pc, point pd) {
  double ha = pa[0] * pa[0] + pa[1] * pa[1] + pa[2] * pa[2];
  double hb = pb[0] * pb[0] + pb[1] * pb[1] + pb[2] * pb[2];
  double hc = pc[0] * pc[0] + pc[1] * pc[1] + pc[2] * pc[2];
  double hd = pd[0] * pd[0] + pd[1] * pd[1] + pd[2] * pd[2];
  double s1 = orient4d(pb, pc, pa, pd, pd, hb, hc, ha, 0.0, hd);
  double s2 = orient4d(pd, pc, pc, pa, pb, 0.0, hc, 0.0, 0.0, 0.0);
  double s3 = orient4d(pa, pc, pd, pa, pb, ha, hc, 0.0, 0.0, 0.0);
  double s4 = orient4d(pc, pb, pa, pd, pb, hc, hb, ha, 0.0, 0.0);
  return std::fabs(s1) + std::fabs(s2) + std::fabs(s3) + std::fabs(s4);
}
