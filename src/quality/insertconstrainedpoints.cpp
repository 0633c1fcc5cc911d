// insertconstrainedpoints.cpp: orvanemesh::insertconstrainedpoints(), the
// additional points of -i made into point records and inserted one by one
// (Bowyer-Watson, or with -l a split followed by Lawson flips) in a seeded
// random order refined by Hilbert sorting. Rejected points stay in the pool
// as unused points; a point on a subface or a subsegment splits it. Touches
// the point, tetrahedron and shellface pools and the Steiner and unused-point
// counters.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

void orvanemesh::insertconstrainedpoints(orvaneio *addio) {
  if (!behavior->quiet) std::printf("Inserting constrained points ...\n");
  const int nattribs = addio->numberofpointattributes;
  const int nmtrs = addio->numberofpointmtrs;
  // Never more values than the layout has slots for (as for the input points).
  const int attribcopy = nattribs < pointattribcount ? nattribs : pointattribcount;
  const int metricroom = metricsize - (trackinsertradius ? 1 : 0);
  const int mtrcopy = nmtrs < metricroom ? nmtrs : metricroom;

  point *points = new point[addio->numberofpoints > 0 ? addio->numberofpoints : 1];
  int count = 0;
  for (int i = 0; i < addio->numberofpoints; i++) {
    const double *xyz = &addio->pointlist[3 * static_cast<size_t>(i)];
    if (xyz[0] < bboxxmin || xyz[0] > bboxxmax || xyz[1] < bboxymin || xyz[1] > bboxymax ||
        xyz[2] < bboxzmin || xyz[2] > bboxzmax) {
      if (behavior->verbose) {
        std::printf("Warning:  Point #%d lies outside the bounding box. Ignored\n", i + input->firstnumber);
      }
      continue;
    }
    point p;
    makepoint(&p, PT_UNUSED);
    p[0] = xyz[0];
    p[1] = xyz[1];
    p[2] = xyz[2];
    for (int j = 0; j < attribcopy; j++) {
      pointattributes(p)[j] = addio->pointattributelist[static_cast<size_t>(nattribs) * i + j];
    }
    for (int j = 0; j < mtrcopy; j++) {
      pointmetric(p)[j] = addio->pointmtrlist[static_cast<size_t>(nmtrs) * i + j];
    }
    if (behavior->weighted && pointattribcount > 0) {
      double w;
      if (nattribs > 0) {
        w = addio->pointattributelist[static_cast<size_t>(nattribs) * i];
      } else {
        w = std::fmax(std::fabs(p[0]), std::fmax(std::fabs(p[1]), std::fabs(p[2])));
      }
      p[3] = behavior->weightisheight ? w : p[0] * p[0] + p[1] * p[1] + p[2] * p[2] - w;
    }
    points[count++] = p;
  }
  insertconstrainedpoints(points, count, behavior->metric ? 4 : 0);
  delete[] points;
}

// The subsegment or subface that a point on an edge or a face of
// T splits, and the point's kind from it.
static enum verttype boundarytosplit(triface &t, int loc, face &splitsub, face &splitseg) {
  if (loc == ONTETEDGE) {
    orvanemesh::tsspivot1(t, splitseg);
    if (splitseg.shell != nullptr) return PT_SEGSTEINER;
    triface spin = t;
    do {
      face s;
      orvanemesh::tspivot(spin, s);
      if (s.shell != nullptr) {
        splitsub = s;
        return PT_FACETSTEINER;
      }
      orvanemesh::facepivotself(spin);
    } while (spin.tet != nullptr && spin.tet != t.tet);
  } else if (loc == ONTETFACE) {
    orvanemesh::tspivot(t, splitsub);
    if (splitsub.shell != nullptr) return PT_FACETSTEINER;
  }
  return PT_VOLSTEINER;
}

void orvanemesh::insertconstrainedpoints(point *points, int count, int rejectflag) {
  const bool verbose = behavior->verbose > 0;
  if (verbose) std::printf("  Inserting %d constrained points\n", count);

  int randomflag = 0;
  if (behavior->useinputorder) {
    if (verbose) std::printf("  Using the input order.\n");
  } else {
    if (verbose) std::printf("  Permuting vertices.\n");
    srand(static_cast<unsigned>(count));
    for (int i = 0; i < count; i++) {
      int j = rand() % (i + 1);
      point swap = points[i];
      points[i] = points[j];
      points[j] = swap;
    }
    if (behavior->briosort) {
      if (verbose) std::printf("  Sorting vertices.\n");
      hilbert_init(input->meshdimension);
      int first = 0;
      if (count >= behavior->briothreshold) {
        first = static_cast<int>(count * behavior->brioratio);
        if (first > count) first = count;
        int levels = 1;
        brio_multiscale_sort(points, first, behavior->briothreshold, behavior->brioratio, levels);
      }
      hilbert_sort3(points + first, count - first, 0, 0, 0, bboxxmin, bboxxmax, bboxymin, bboxymax,
                    bboxzmin, bboxzmax);
    } else {
      randomflag = 1;
    }
  }

  const int64_t savedsearches = nonregularpoints;
  const int64_t savedsamples = samplecount;
  nonregularpoints = 0;
  samplecount = 3;
  const int64_t onsegments = steinersonsegments, onfacets = steinersonfacets, inside = steinersinside;

  insertvertexflags flags;
  if (behavior->insertbyflips) {
    flags.queueforflips = 1;
  } else {
    flags.cavitybyinsphere = 1;
    flags.validatecavity = 1;
  }
  flags.splitboundary = 1;
  flags.respectboundary = 1;
  flags.rejectmask = rejectflag;
  flags.assignsize = behavior->metric ? 1 : 0;
  flags.surfacelocation = GIVENSTAR;
  flags.surfacecavitybyincircle = 3;
  flipconstraints fc;
  if (behavior->insertbyflips) fc.queuelevel = 2;

  encroachedsegs = new arraypool(sizeof(face), 8);
  encroachedsubfaces = new arraypool(sizeof(badface), 8);

  for (int i = 0; i < count; i++) {
    point p = points[i];
    triface t;
    flags.location = scoutpoint(p, &t, randomflag);
    face splitsub, splitseg;
    setpointtype(p, boundarytosplit(t, flags.location, splitsub, splitseg));
    // After its search of every tetrahedron, OUTSIDEHULL in a carved mesh
    // means outside the domain: a split without a cavity check (-l) would
    // hang tetrahedra on the hull there.
    const bool outside = carvedmesh && flags.location == OUTSIDEHULL;
    if (!outside && insertpoint(p, &t, &splitsub, &splitseg, &flags)) {
      if (lawsonstacktop != nullptr) {
        lawsonflip3d(&fc);
        unflippablefaces->restart();
      }
      switch (pointtype(p)) {
        case PT_SEGSTEINER: steinersonsegments++; break;
        case PT_FACETSTEINER: steinersonfacets++; break;
        default: steinersinside++; break;
      }
    } else {
      setpointtype(p, PT_UNUSED);
      unusedpointcount++;
      encroachedsegs->restart();
      encroachedsubfaces->restart();
    }
  }

  delete encroachedsegs;
  delete encroachedsubfaces;
  encroachedsegs = nullptr;
  encroachedsubfaces = nullptr;

  if (verbose) {
    int64_t segs = steinersonsegments - onsegments, facets = steinersonfacets - onfacets;
    int64_t vol = steinersinside - inside;
    std::printf("  Inserted %ld (%ld, %ld, %ld) vertices.\n", static_cast<long>(segs + facets + vol),
                static_cast<long>(segs), static_cast<long>(facets), static_cast<long>(vol));
    if (nonregularpoints > 0) {
      std::printf("  Performed %ld brute-force searches.\n", static_cast<long>(nonregularpoints));
    }
  }
  nonregularpoints = savedsearches;
  samplecount = savedsamples;
}
