// incrementaldelaunay.cpp: orvanemesh::incrementaldelaunay(), the Delaunay (or,
// with -w, regular) tetrahedralization of the input points: insertion order,
// the first tetrahedron, then one insertion per point.
// Touches every pool record it makes, point kinds and the mesh counters.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

static void swappoints(point *a, int i, int j) {
  point swap = a[i];
  a[i] = a[j];
  a[j] = swap;
}

// Finds four points in general position among the first ones and puts them
// into a[0..3] with negative orientation. The thresholds are distances
// relative to the box diagonal, measured in plain arithmetic: of a[1] from
// a[0], of a[2] from the line a[0]a[1], of a[3] from the plane a[0]a[1]a[2].
// Distances keep the measures free of the scale of the points already
// chosen (an area or a volume shrinks with a short first edge, and would
// call a set flat whose points lie well off every plane). Each measure must
// also be nonzero, and the last point must be off the plane by the exact
// test, so that the first tetrahedron is never flat whatever -T says.
static void firsttetrahedron(orvanemesh &m, point *a, int n) {
  const double t = m.behavior->tolerance;
  double dx = m.bboxxmax - m.bboxxmin, dy = m.bboxymax - m.bboxymin;
  double dz = m.bboxzmax - m.bboxzmin;
  const double len = std::sqrt(dx * dx + dy * dy + dz * dz);

  int i = 1;
  for (; i < n; i++) {
    double v[3] = {a[i][0] - a[0][0], a[i][1] - a[0][1], a[i][2] - a[0][2]};
    double d = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (d / len >= t && d > 0.0) break;
  }
  if (i >= n) {
    printf("Exception:  All vertices are (nearly) identical (Tol = %g).\n", t);
    terminateorvane(&m, ORVANE_INPUTERROR);
  }
  swappoints(a, 1, i);

  double e[3] = {a[1][0] - a[0][0], a[1][1] - a[0][1], a[1][2] - a[0][2]};
  const double elen = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
  int j = 2;
  double area = 0.0;
  for (; j < n; j++) {
    double v[3] = {a[j][0] - a[0][0], a[j][1] - a[0][1], a[j][2] - a[0][2]};
    double cx = e[1] * v[2] - e[2] * v[1];
    double cy = e[2] * v[0] - e[0] * v[2];
    double cz = e[0] * v[1] - e[1] * v[0];
    area = std::sqrt(cx * cx + cy * cy + cz * cz);
    if (area / elen / len >= t && area > 0.0) break;
  }
  if (j >= n) {
    printf("Exception:  All vertices are (nearly) collinear (Tol = %g).\n", t);
    terminateorvane(&m, ORVANE_INPUTERROR);
  }
  swappoints(a, 2, j);

  int k = 3;
  double exact = 0.0;
  for (; k < n; k++) {
    double d = orient3dfast(a[0], a[1], a[2], a[k]);
    if (std::fabs(d) / area / len >= t && d != 0.0) {
      exact = orient3d(a[0], a[1], a[2], a[k]);
      if (exact != 0.0) break;
    }
  }
  if (k >= n) {
    printf("Exception:  All vertices are coplanar (Tol = %g).\n", t);
    terminateorvane(&m, ORVANE_INPUTERROR);
  }
  swappoints(a, 3, k);
  if (exact > 0.0) swappoints(a, 0, 1);
}

void orvanemesh::incrementaldelaunay(long &sortingtime) {
  if (!behavior->quiet) printf("Delaunizing vertices...\n");

  const int n = input->numberofpoints;
  point *order = new point[n];
  pointpool->traversalinit();
  if (behavior->useinputorder) {
    if (behavior->verbose) printf("  Using the input order.\n");
    for (int i = 0; i < n; i++) order[i] = pointtraverse();
  } else {
    if (behavior->verbose) printf("  Permuting vertices.\n");
    srand(static_cast<unsigned>(n));
    for (int i = 1; i <= n; i++) {
      int j = rand() % i;
      order[i - 1] = order[j];
      order[j] = pointtraverse();
    }
    if (behavior->briosort) {
      if (behavior->verbose) printf("  Sorting vertices.\n");
      // A planar input is ordered by the spatial curve as well; it ends with
      // the coplanar exception below.
      hilbert_init(3);
      int levels = 0;
      brio_multiscale_sort(order, n, behavior->briothreshold, behavior->brioratio, levels);
    }
  }
  sortingtime = static_cast<long>(clock());

  firsttetrahedron(*this, order, n);
  initialdelaunay(order[0], order[1], order[2], order[3]);

  if (behavior->verbose) printf("  Incrementally inserting vertices.\n");
  insertvertexflags flags;
  flipconstraints fc;
  if (behavior->insertbyflips) {
    // Insertion by a plain split followed by Lawson flips.
    flags.queueforflips = 1;
    fc.queuelevel = 1;
  } else {
    flags.cavitybyinsphere = 1;
  }
  const bool fromlast = behavior->briosort || behavior->useinputorder;

  for (int k = 4; k < n; k++) {
    point p = order[k];
    // The next point's record is far from this one's in memory until it is
    // inserted; fetching it early hides most of that miss.
    if (k + 1 < n) __builtin_prefetch(order[k + 1]);
    if (pointtype(p) == PT_UNUSED) setpointtype(p, PT_VOLUME);
    triface searchtet;
    if (fromlast) searchtet.tet = starttet.tet;
    flags.location = OUTSIDEHULL;
    if (insertpoint(p, &searchtet, nullptr, nullptr, &flags)) {
      if (lawsonstacktop != nullptr) incrementalflip(p, flags.location == OUTSIDEHULL ? 1 : 0, &fc);
      continue;
    }
    if (flags.location == ONEXISTINGVERTEX) {
      point v = org(searchtet);
      if (behavior->inputkind != STLFILE && !behavior->quiet) {
        printf("Warning:  Point #%d is coincident with #%d. Ignored!\n", pointindex(p),
               pointindex(v));
      }
      setpointtopoint(p, v);
      setpointtype(p, PT_DUPLICATE);
      duplicatepointcount++;
    } else if (flags.location == TOOCLOSETOVERTEX) {
      point v = org(searchtet);
      if (!behavior->quiet) {
        double dx = p[0] - v[0], dy = p[1] - v[1], dz = p[2] - v[2];
        printf("Warning:  Point %d is replaced by point %d.\n", pointindex(p), pointindex(v));
        printf("  Avoid creating a very short edge (len = %g) (< %g).\n",
               std::sqrt(dx * dx + dy * dy + dz * dz), tooclosedistance);
        printf("  You may try a smaller tolerance (-T) (current is %g)\n", behavior->tolerance);
        printf("  or use the option -M0/1 to avoid such replacement.\n");
      }
      setpointtopoint(p, v);
      setpointtype(p, PT_DUPLICATE);
      duplicatepointcount++;
    } else if (flags.location == NOTREGULAR) {
      if (behavior->verbose) printf("  Point #%d is non-regular, skipped.\n", pointindex(p));
      setpointtype(p, PT_NONREGULAR);
      nonregularpoints++;
    }
  }
  delete[] order;
}
