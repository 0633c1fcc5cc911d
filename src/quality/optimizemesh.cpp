// optimizemesh.cpp: orvanemesh::optimizemesh(), the last meshing stage:
// collects the tetrahedra whose largest dihedral angle exceeds the bound,
// repairs them by edge flips, then, as the scheme allows, alternates vertex
// smoothing and sliver splitting, each followed by another flip pass.
// Touches tetrahedra through its sub-stages, unflippablefaces and, during
// the iterations, badtetpool (created and released here).
#include <cmath>
#include <cstdio>
#include <new>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "quality/optimizeint.h"

void orvanemesh::optimizemesh() {
  const orvanebehavior *b = behavior;
  const int iterations = (1 << b->optimizationlevel) - 1;
  if (!b->quiet) std::printf("Optimizing mesh...\n");
  if (b->verbose) {
    std::printf("  Optimization level  = %d.\n", b->optimizationlevel);
    std::printf("  Optimization scheme = %d.\n", b->optimizationscheme);
    std::printf("  Number of iteration = %d.\n", iterations);
    std::printf("  Min_Max dihed angle = %g.\n", b->optimizationmaxdihedral);
  }
  cosoptmaxdihedral = std::cos(b->optimizationmaxdihedral / 180.0 * PI);
  cossmoothdihedral = std::cos(b->smoothmaxdihedral / 180.0 * PI);
  cossliverdihedral = std::cos(b->slivermaxdihedral / 180.0 * PI);

  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    // Exterior tetrahedra kept by -c are not part of the domain.
    if (b->keepconvexhull && tetattribcount > 0 && tetattribute(tet, tetattribcount - 1) == -1.0)
      continue;
    badface bf = optint::entryfor(*this, tet, true);
    if (bf.priority < cosoptmaxdihedral) optint::append(unflippablefaces, bf);
  }

  long edges = improvequalitybyflips(), points = 0, slivers = 0;

  if (unflippablefaces->objectcount > 0 && (b->optimizationscheme & (2 | 4))) {
    badtetpool = new (std::nothrow) refinequeue(sizeof(triface), b->tetsperblock);
    if (badtetpool == nullptr) terminateorvane(this, ORVANE_OUTOFMEMORY);
    optparameters opm;
    opm.objdihedral = 1;
    opm.numdirections = 10;
    opm.maxpasses = 30;
    for (int iter = 1; iter <= iterations; iter++) {
      long flipped = 0;
      if (b->optimizationscheme & 2) {
        long s = improvequalitybysmoothing(&opm);
        points += s;
        if (s >= 1) {
          flipped = improvequalitybyflips();
          edges += flipped;
        }
        if (unflippablefaces->objectcount == 0) break;
      }
      if (b->optimizationscheme & 4) {
        long s = removeslivers(4);
        slivers += s;
        if (s > 0) {
          flipped = improvequalitybyflips();
          edges += flipped;
        }
      }
      if (unflippablefaces->objectcount == 0 || flipped < 1) break;
    }
    delete badtetpool;
    badtetpool = nullptr;
  }

  if (unflippablefaces->objectcount > 0) {
    if (b->verbose > 1)
      std::printf("    %ld bad tets remained.\n", static_cast<long>(unflippablefaces->objectcount));
    unflippablefaces->restart();
  }
  if (b->verbose) {
    if (edges > 0) std::printf("  Removed %ld edges.\n", edges);
    if (points > 0) std::printf("  Smoothed %ld points.\n", points);
    if (slivers > 0) std::printf("  Split %ld slivers.\n", slivers);
  }
}
