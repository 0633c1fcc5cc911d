// lawsonflip.cpp: orvanemesh::lawsonflip(), Lawson flipping in a facet
// triangulation: queued subface edges are flipped until each is locally
// Delaunay in the facet's plane. Touches subfaces and the Lawson stack.
//
// Segment scouting flips every edge the segment crosses and leaves any
// subface that turned flat for these flips to mend. The in-circle test is
// plain floating point with a relative tolerance, and on a long thin facet
// it calls the vertex on such a flat subface's edge cocircular, which would
// leave the flat subface in place (a vertex lying on an edge of the facet
// triangulation); so a subface whose apex lies exactly on its queued edge
// is flipped without asking the in-circle test.
#include <cmath>
#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

namespace {

// True when the apex C of the subface (a, b, c) lies on its edge strictly
// between A and B while D, the apex across, lies off that line: the flip of
// a-b then gives two proper subfaces. The sides are exact orient3d signs
// against one point off the plane, made from the larger of the two
// subfaces.
bool flatapex(point a, point b, point c, point d) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  // Fast refusal, before any exact test: the angle at A is far from flat.
  const double cx = u[1] * w[2] - u[2] * w[1], cy = u[2] * w[0] - u[0] * w[2], cz = u[0] * w[1] - u[1] * w[0];
  const double uu = u[0] * u[0] + u[1] * u[1] + u[2] * u[2], ww = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
  if (cx * cx + cy * cy + cz * cz > 1e-20 * uu * ww) return false;
  double n[2][3];
  for (int k = 0; k < 2; k++) {
    const point p = k == 0 ? c : d;
    const double v[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]};
    n[k][0] = u[1] * v[2] - u[2] * v[1];
    n[k][1] = u[2] * v[0] - u[0] * v[2];
    n[k][2] = u[0] * v[1] - u[1] * v[0];
  }
  const double l0 = n[0][0] * n[0][0] + n[0][1] * n[0][1] + n[0][2] * n[0][2];
  const double l1 = n[1][0] * n[1][0] + n[1][1] * n[1][1] + n[1][2] * n[1][2];
  const double *normal = l0 >= l1 ? n[0] : n[1];
  const double len = std::sqrt(l0 >= l1 ? l0 : l1);
  const double scale = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  if (!(len > 0.0) || !(scale > 0.0)) return false;
  double above[3];
  for (int k = 0; k < 3; k++) above[k] = a[k] + normal[k] / len * scale;
  if (orient3d(a, b, c, above) != 0.0 || orient3d(a, b, d, above) == 0.0) return false;
  const double ta = (c[0] - a[0]) * u[0] + (c[1] - a[1]) * u[1] + (c[2] - a[2]) * u[2];
  const double tb = (b[0] - c[0]) * u[0] + (b[1] - c[1]) * u[1] + (b[2] - c[2]) * u[2];
  return ta > 0.0 && tb > 0.0;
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

    if (incircle3d(forg, fdest, sapex(sh), sapex(across)) < 0 || flatapex(forg, fdest, sapex(sh), sapex(across))) {
      face pair[2] = {sh, across};
      flip22(pair, 1, 0);
      flipcount++;
    }
  }
  if (behavior->verbose > 2) std::printf("      Performed %ld flips.\n", flipcount);
  return flipcount;
}
