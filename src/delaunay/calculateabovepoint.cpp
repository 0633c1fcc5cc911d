// calculateabovepoint.cpp: orvanemesh::calculateabovepoint() and
// calculateabovepoint4(), which put a point L off a facet's plane into the
// coordinates of infinitevertex, so that in-plane orientation questions can
// be asked with orient3d. Writes only infinitevertex and the out-arguments.

#include <cmath>
#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

// Picks three well-spread points of the facet (the first listed, the one
// farthest from it, and the one farthest from their line) and sets L at half
// the first distance above them. False, after a warning, when the points are
// coincident or collinear.
bool orvanemesh::calculateabovepoint(arraypool *facetpoints, point *first, point *second,
                                     point *third) {
  const long count = facetpoints->objectcount;
  if (count == 0) return false;
  point pa = *static_cast<point *>(facetpoints->fastlookup(0));
  point pb = nullptr;
  double longest = 0.0;
  for (long i = 1; i < count; i++) {
    point p = *static_cast<point *>(facetpoints->fastlookup(i));
    const double dx = p[0] - pa[0], dy = p[1] - pa[1], dz = p[2] - pa[2];
    const double l = dx * dx + dy * dy + dz * dz;
    if (l > longest) {
      longest = l;
      pb = p;
    }
  }
  if (pb == nullptr) {
    if (!behavior->quiet) {
      printf("Warning:  All points of a facet are coincident with %d.\n", pointindex(pa));
    }
    return false;
  }
  const double ab[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
  point pc = nullptr;
  double largest = 0.0;
  for (long i = 1; i < count; i++) {
    point p = *static_cast<point *>(facetpoints->fastlookup(i));
    if (p == pb) continue;
    const double ap[3] = {p[0] - pa[0], p[1] - pa[1], p[2] - pa[2]};
    const double cx = ab[1] * ap[2] - ab[2] * ap[1];
    const double cy = ab[2] * ap[0] - ab[0] * ap[2];
    const double cz = ab[0] * ap[1] - ab[1] * ap[0];
    const double a = cx * cx + cy * cy + cz * cz;
    if (a > largest) {
      largest = a;
      pc = p;
    }
  }
  if (pc == nullptr) {
    if (!behavior->quiet) {
      printf("Warning:  All points of a facet are collinaer with [%d, %d].\n", pointindex(pa),
             pointindex(pb));
    }
    return false;
  }
  double n[3];
  facenormal(pa, pb, pc, n, 1, nullptr);
  const double nlen = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  const double lift = 0.5 * std::sqrt(longest) / nlen;
  for (int i = 0; i < 3; i++) infinitevertex[i] = pa[i] + lift * n[i];
  if (first != nullptr) {
    *first = pa;
    *second = pb;
    *third = pc;
  }
  return true;
}

// Sets L above the plane of PA, PB and whichever of PC, PD spans the larger
// triangle with them (PD on a tie), at the distance |PB - PA| from PA. The
// side of L follows the triangle chosen; callers orient against L afterwards.
void orvanemesh::calculateabovepoint4(point pa, point pb, point pc, point pd) {
  double nc[3], nd[3];
  facenormal(pa, pb, pc, nc, 1, nullptr);
  facenormal(pa, pb, pd, nd, 1, nullptr);
  const double lc = std::sqrt(nc[0] * nc[0] + nc[1] * nc[1] + nc[2] * nc[2]);
  const double ld = std::sqrt(nd[0] * nd[0] + nd[1] * nd[1] + nd[2] * nd[2]);
  const double *n = ld < lc ? nc : nd;
  const double nlen = ld < lc ? lc : ld;
  const double dx = pb[0] - pa[0], dy = pb[1] - pa[1], dz = pb[2] - pa[2];
  const double lift = std::sqrt(dx * dx + dy * dy + dz * dz) / nlen;
  for (int i = 0; i < 3; i++) infinitevertex[i] = pa[i] + lift * n[i];
}
