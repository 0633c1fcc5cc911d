// interpolatemeshsize.cpp: orvanemesh::interpolatemeshsize(), the size of
// every point of the mesh read off the background mesh at its position.
// Writes the first size value and the background-tetrahedron link of the
// points; changes only the search counters of the background mesh, and
// gives them back.

#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

void orvanemesh::interpolatemeshsize() {
  if (!behavior->quiet) std::printf("Interpolating mesh size ...\n");
  orvanemesh *bg = backgroundmesh;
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
