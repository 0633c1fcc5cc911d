// interpolatemeshsize.cpp: orvanemesh::interpolatemeshsize(), the size of
// every point of the mesh read off the background mesh at its position.
// Writes the first size value and the background-tetrahedron link of the
// points; changes only the search counters of the background mesh, and
// gives them back.

#include <cstdio>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"
#include "predicates/predicates.h"
#include "mesh/orvanemesh.h"

// A flat background tetrahedron has no linear interpolation and misleads
// the point location: it is an input error, named by its number.
static void checkbackgroundtets(orvanemesh *m, const orvaneio *bgin) {
  const int ncorners = bgin->numberofcorners;
  for (int i = 0; i < bgin->numberoftetrahedra; i++) {
    const int *idx = &bgin->tetrahedronlist[static_cast<size_t>(i) * ncorners];
    double *p[4];
    for (int k = 0; k < 4; k++) p[k] = &bgin->pointlist[3 * static_cast<size_t>(idx[k] - bgin->firstnumber)];
    if (orient3d(p[0], p[1], p[2], p[3]) == 0.0) {
      std::printf("Error:  Tetrahedron %d of the background mesh %s (-m) is degenerate: its corners\n"
                  "  are coplanar.\n",
                  bgin->firstnumber + i, m->behavior->backgroundmeshfilename);
      terminateorvane(m, ORVANE_INPUTERROR);
    }
  }
}

void orvanemesh::interpolatemeshsize() {
  if (!behavior->quiet) std::printf("Interpolating mesh size ...\n");
  orvanemesh *bg = backgroundmesh;
  checkbackgroundtets(this, bg->input);
  const int64_t savedsamples = bg->samplecount;
  const int64_t savedsearches = bg->nonregularpoints;
  bg->samplecount = 3;
  bg->nonregularpoints = 0;

  int count = 0;
  double smallest = 0.0, largest = 0.0;
  pointpool->traversalinit();
  for (point p = pointtraverse(); p != nullptr; p = pointtraverse()) {
    triface t;
    int loc = bg->scoutpoint(p, &t, 1);
    if (loc == OUTSIDEHULL) {
      if (!behavior->quiet) std::printf("Warnning:  Failed to locate point %d in source mesh.\n", pointindex(p));
      continue;
    }
    double size = bg->getpointmeshsize(p, &t, loc);
    pointmetric(p)[0] = size;
    setpointtobackgroundtet(p, encode(t));
    if (count == 0) {
      smallest = largest = size;
    } else {
      if (size < smallest) smallest = size;
      if (size > largest) largest = size;
    }
    count++;
  }

  if (behavior->verbose) {
    std::printf("  Interoplated %d points.\n", count);
    if (bg->nonregularpoints > 0) {
      std::printf("  Performed %ld brute-force searches.\n", static_cast<long>(bg->nonregularpoints));
    }
    std::printf("  Size rangle [%.17g, %.17g].\n", smallest, largest);
  }
  bg->samplecount = savedsamples;
  bg->nonregularpoints = savedsearches;
}
