// randomsample.cpp: orvanemesh::randomsample(), a start for point location
// drawn from the tetrahedron pool, about the fourth root of its size in samples.
// Reads the pool's blocks; changes only the handle, samplecount and the state.

#include <cstdio>
#include <cstring>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

static double distance2(const double *a, const double *b) {
  double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return dx * dx + dy * dy + dz * dz;
}

void orvanemesh::randomsample(point searchpt, triface *searchtet) {
  if (behavior->verbose > 2) {
    printf("      Random sampling tetrahedra for searching point %d.\n", pointindex(searchpt));
  }
  double searchdist;
  if (!carvedmesh) {
    if (searchtet->tet == nullptr) searchtet->tet = starttet.tet;
    searchtet->ver = 3;
    searchdist = distance2(searchpt, org(*searchtet));
    if (starttet.tet != searchtet->tet) {
      starttet.ver = 3;
      double d = distance2(searchpt, org(starttet));
      if (d < searchdist) {
        *searchtet = starttet;
        searchdist = d;
      }
    }
  } else {
    searchdist = bboxdiagonal * bboxdiagonal;
  }

  while (samplecount * samplecount * samplecount * samplecount < tetpool->liveitems) {
    samplecount++;
  }
  const int64_t blockitems = tetpool->blockitems;
  const int64_t blocks = (tetpool->issueditems + blockitems - 1) / blockitems;
  const int64_t samplesperblock = samplecount / blocks + 1;

  void *block = tetpool->headblock;
  for (int64_t b = 0; b < blocks; b++) {
    char *first = static_cast<char *>(tetpool->firstitem(block));
    const bool lastblock = (b == blocks - 1);
    const int64_t choices = lastblock ? tetpool->issueditems - (blocks - 1) * blockitems : blockitems;
    int64_t drawn = 0, deaddraws = 0;
    while (drawn < samplesperblock) {
      int64_t r = randomnation(static_cast<int>(choices));
      tetrahedron tet = reinterpret_cast<tetrahedron>(first + r * tetpool->itemsize);
      if (isdeadtet(tet)) {
        // Outside the last block a dead draw is repeated, but a block of
        // (nearly) only dead records would never let the loop end.
        if (lastblock || ++deaddraws > blockitems) drawn++;
        continue;
      }
      drawn++;
      double d = distance2(searchpt, static_cast<point>(tet[4]));
      if (d < searchdist) {
        searchtet->tet = tet;
        searchtet->ver = 11;
        searchdist = d;
      }
    }
    std::memcpy(&block, block, sizeof(void *));
  }
}
