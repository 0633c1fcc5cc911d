// smoothpoint.cpp: orvanemesh::smoothpoint(), vertex smoothing by a
// randomised line search: each pass steps toward the centroids of a few link
// faces and keeps the best trial whose star stays valid and whose worst
// objective value rises. Touches the point's coordinates, the order of the
// link-face list and the random state; never a tetrahedron record.

#include <algorithm>

#include "frame/orvane.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

namespace {

enum objective { NOOBJECTIVE, VOLUME, ASPECT, DIHEDRAL };

// The first flag set decides.
objective chosen(const optparameters *opm) {
  if (opm->objvolume) return VOLUME;
  if (opm->objaspect) return ASPECT;
  if (opm->objdihedral) return DIHEDRAL;
  return NOOBJECTIVE;
}

// A pass of the aspect objective that gains less than this fraction of the
// value it started from is not taken: the measure is too flat to be worth
// the move.
const double MINASPECTGAIN = 0.001;

}  // namespace

// The corners of link face T as the smoothing uses them: with CCW clear the
// origin and destination are exchanged.
static inline void linkcorners(const orvanemesh &m, const triface &t, int ccw, point *pa,
                               point *pb, point *pc) {
  *pa = ccw ? m.org(t) : m.dest(t);
  *pb = ccw ? m.dest(t) : m.org(t);
  *pc = m.apex(t);
}

// Evaluates the star of Q: every tetrahedron (link face, Q) in list order
// must score above BAR. True with the smallest score in *WORST; false at the
// first tetrahedron that fails.
static bool evaluatestar(orvanemesh &m, arraypool *list, int n, int ccw, objective obj,
                         double *q, double bar, double *worst) {
  double lowest = 0.0;
  for (int i = 0; i < n; i++) {
    point pa, pb, pc;
    linkcorners(m, *static_cast<triface *>(list->fastlookup(i)), ccw, &pa, &pb, &pc);
    const double s = orient3d(pa, pb, pc, q);
    double value = 0.0;
    if (s < 0.0) {
      if (obj == VOLUME) {
        value = -m.orient3dfast(pa, pb, pc, q);
      } else if (obj == ASPECT) {
        value = 1.0 / m.tetaspectratio(pa, pb, pc, q);
      } else if (obj == DIHEDRAL) {
        double c;  // cosine of the largest dihedral angle
        m.tetalldihedral(pa, pb, pc, q, nullptr, &c, nullptr);
        value = c < -1.0 ? 0.0 : c + 1.0;
      }
    } else if (obj == VOLUME) {
      // Flat or inverted: scored all the same, so a tangled star can be
      // untangled step by step.
      value = -m.orient3dfast(pa, pb, pc, q);
    } else {
      return false;
    }
    if (value <= bar) return false;
    if (i == 0 || value < lowest) lowest = value;
  }
  *worst = lowest;
  return true;
}

int orvanemesh::smoothpoint(point smtpt, arraypool *linkfacelist, int ccw, optparameters *opm) {
  const int n = static_cast<int>(linkfacelist->objectcount);
  const int k = std::min(opm->numdirections, n);
  const objective obj = chosen(opm);
  opm->bestvalue = opm->startvalue;
  double oldvalue = opm->startvalue;
  double current[3] = {smtpt[0], smtpt[1], smtpt[2]};
  int passes = 0;

  while (k >= 1) {
    double best[3] = {current[0], current[1], current[2]};
    for (int j = 0; j < k; j++) {
      const int r = randomnation(n - j);
      triface *drawn = static_cast<triface *>(linkfacelist->fastlookup(r));
      point pa, pb, pc;
      linkcorners(*this, *drawn, ccw, &pa, &pb, &pc);
      double q[3];
      for (int i = 0; i < 3; i++) {
        const double centroid = (pa[i] + pb[i] + pc[i]) / 3.0;
        q[i] = current[i] + opm->stepfraction * (centroid - current[i]);
      }
      double worst;
      if (evaluatestar(*this, linkfacelist, n, ccw, obj, q, opm->bestvalue, &worst)) {
        opm->bestvalue = worst;
        for (int i = 0; i < 3; i++) best[i] = q[i];
      }
      // The drawn face goes behind the ones still to draw in this pass.
      std::swap(*drawn, *static_cast<triface *>(linkfacelist->fastlookup(n - 1 - j)));
    }
    const double gain = opm->bestvalue - oldvalue;
    if (gain <= 0.0) break;
    if (obj == ASPECT && gain / oldvalue < MINASPECTGAIN) break;  // bestvalue stays
    if (obj == NOOBJECTIVE) terminateorvane(this, ORVANE_INTERNAL);
    passes++;
    for (int i = 0; i < 3; i++) current[i] = best[i];
    if (opm->maxpasses > 0 && passes >= opm->maxpasses) break;
    oldvalue = opm->bestvalue;
  }

  if (passes > 0) {
    for (int i = 0; i < 3; i++) smtpt[i] = current[i];
    opm->passesdone = passes;
  }
  return passes;
}
