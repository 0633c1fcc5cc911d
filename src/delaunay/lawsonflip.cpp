// lawsonflip.cpp: orvanemesh::lawsonflip(), Lawson flipping in a facet
// triangulation: queued subface edges are flipped until each is locally
// Delaunay in the facet's plane. Touches subfaces and the Lawson stack.
//
// Segment scouting flips every edge the segment crosses and leaves the
// subfaces that turned flat or inverted for these flips to mend. The in-
// circle test is plain floating point with a tolerance relative to the
// circle's radius; on a long thin facet the circles are huge and it calls a
// vertex on the chord of a nearly flat subface cocircular, which leaves the
// flat or folded subfaces in place (a vertex lying on an edge of the facet
// triangulation). Its ties are therefore settled exactly: a vertex strictly
// inside still flips, a true cocircular tie still does not.
#include <cmath>
#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

namespace {

// The in-circle test of incircle3d(A, B, C, D) in exact arithmetic for
// coplanar points: negative when the tested vertex lies strictly inside the
// circle. Like incircle3d it takes the circle of the larger of the subfaces
// (a, b, c) and (b, a, d) and tests the other apex. The sphere through that
// circle and a point off the plane meets the plane in the circle, so the
// exact insphere sign, turned by the exact orientation, is the answer.
double exactincircle(point a, point b, point c, point d) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  double n[2][3], l[2];
  for (int k = 0; k < 2; k++) {
    const point p = k == 0 ? c : d;
    const double v[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
    n[k][0] = u[1] * v[2] - u[2] * v[1];
    n[k][1] = u[2] * v[0] - u[0] * v[2];
    n[k][2] = u[0] * v[1] - u[1] * v[0];
    l[k] = n[k][0] * n[k][0] + n[k][1] * n[k][1] + n[k][2] * n[k][2];
  }
  const int big = l[0] >= l[1] ? 0 : 1;
  const double len = std::sqrt(l[big]), scale = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  if (!(len > 0.0) || !(scale > 0.0)) return 0.0;
  double above[3];
  for (int k = 0; k < 3; k++) above[k] = a[k] + n[big][k] / len * scale;
  point p = a, q = b, r = c, t = d;
  if (big == 1) p = b, q = a, r = d, t = c;
  const double o = orient3d(p, q, r, above);
  if (o == 0.0) return 0.0;
  const double inside = inspheresign(p, q, r, above, t) * (o > 0.0 ? 1.0 : -1.0);
  return inside > 0.0 ? -1.0 : (inside < 0.0 ? 1.0 : 0.0);
}

}  // namespace

long orvanemesh::lawsonflip() {
  if (behavior->verbose > 2) {
    std::printf("      Lawson flip %ld edges.\n", static_cast<long>(fliprecordpool->liveitems));
  }
  long flipcount = 0;
  while (lawsonstacktop != nullptr) {
    badface *rec = lawsonstacktop;
    face sh = rec->subface;
    point forg = rec->faceorg, fdest = rec->facedest;
    lawsonstacktop = rec->next;
    fliprecordpool->dealloc(rec);

    // Stale records (dead subface, edge flipped away) and edges that may
    // not flip (a segment, the facet's boundary) are dropped untested.
    if (isdeadshell(sh.shell) || sorg(sh) != forg || sdest(sh) != fdest) continue;
    face seg, across;
    sspivot(sh, seg);
    if (seg.shell != nullptr) continue;
    spivot(sh, across);
    if (across.shell == nullptr) continue;

    double side = incircle3d(forg, fdest, sapex(sh), sapex(across));
    if (side == 0.0) side = exactincircle(forg, fdest, sapex(sh), sapex(across));
    if (side < 0) {
      face pair[2] = {sh, across};
      flip22(pair, 1, 0);
      flipcount++;
    }
  }
  if (behavior->verbose > 2) std::printf("      Performed %ld flips.\n", flipcount);
  return flipcount;
}
