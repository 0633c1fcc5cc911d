// insphere_s.cpp: orvanemesh::insphere_s(), orient4d_s() and the shared
// symbolic perturbation that turns an exact in-sphere or lifted tie into a sign.
// Reads point numbers and coordinates only; ends the run on an unresolvable tie.

#include "frame/orvane.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

// The perturbed sign depends only on the five points and their numbers: sort them
// by number and take the orientation of the four highest-numbered, or, when those
// are coplanar, the negated orientation of the lowest and the three highest.
double orvanemesh::symbolicperturbation(point pa, point pb, point pc, point pd, point pe) {
  point pt[5] = {pa, pb, pc, pd, pe};
  int swaps = 0;
  int n = 5;
  bool swapped;
  do {
    swapped = false;
    n--;
    for (int i = 0; i < n; i++) {
      if (pointindex(pt[i]) > pointindex(pt[i + 1])) {
        point swap = pt[i];
        pt[i] = pt[i + 1];
        pt[i + 1] = swap;
        swapped = true;
        swaps++;
      }
    }
  } while (swapped && n > 1);

  double ori = orient3d(pt[1], pt[2], pt[3], pt[4]);
  if (ori == 0.0) {
    ori = -orient3d(pt[0], pt[2], pt[3], pt[4]);
    if (ori == 0.0) terminateorvane(this, ORVANE_INTERNAL);  // five coplanar points
  }
  return (swaps & 1) ? -ori : ori;
}

double orvanemesh::insphere_s(point pa, point pb, point pc, point pd, point pe) {
  double sign = inspheresign(pa, pb, pc, pd, pe);
  if (sign != 0.0) return sign;
  return symbolicperturbation(pa, pb, pc, pd, pe);
}

double orvanemesh::orient4d_s(point pa, point pb, point pc, point pd, point pe, double aheight,
                              double bheight, double cheight, double dheight, double eheight) {
  double sign = orient4d(pa, pb, pc, pd, pe, aheight, bheight, cheight, dheight, eheight);
  if (sign != 0.0) return sign;
  return symbolicperturbation(pa, pb, pc, pd, pe);
}
