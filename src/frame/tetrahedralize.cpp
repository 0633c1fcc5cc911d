// tetrahedralize.cpp: tetrahedralize(), the pipeline driver. Owns the mesh
// object (and through it the background mesh) for one run, calls every stage
// in its fixed order under the gates of the switches, prints the stage times,
// writes the results (or fills an output container) and releases the mesh on
// every return path. The stages themselves live in their subsystems.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "frame/behavior.h"
#include "frame/driverint.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

// Seconds between two processor-clock readings.
static double seconds(long from, long to) {
  return static_cast<double>(to - from) / static_cast<double>(CLOCKS_PER_SEC);
}

static long clockreading() { return static_cast<long>(std::clock()); }

// The line that ends a stage, "WHAT seconds:  %g", flushed at once: in a pipe
// or a log file standard output is block-buffered, and a user watching a long
// run should see each stage as it finishes, not all of them at the end.
static void stageline(const char *what, long from, long to) {
  std::printf("%s seconds:  %g\n", what, seconds(from, to));
  std::fflush(stdout);
}

// Box extents for the static filters of every stage after the Delaunay stage
// of the input points (whose filters come from the input box alone). The
// filters hold only for coordinate differences within these extents, and
// later stages test points outside the input box: the background mesh's
// points and the lift point that facet operations put up to one diagonal off
// a facet plane. So each axis gets the extent of the union of the input box
// and the background points, with every side pushed out by the diagonal of
// that union.
void filterextents(const orvanemesh &m, const orvaneio *bgmin, double extent[3]) {
  double lo[3] = {m.bboxxmin, m.bboxymin, m.bboxzmin};
  double hi[3] = {m.bboxxmax, m.bboxymax, m.bboxzmax};
  if (bgmin != nullptr && bgmin->pointlist != nullptr) {
    for (int i = 0; i < bgmin->numberofpoints; i++) {
      const double *p = &bgmin->pointlist[3 * i];
      for (int k = 0; k < 3; k++) {
        lo[k] = std::min(lo[k], p[k]);
        hi[k] = std::max(hi[k], p[k]);
      }
    }
  }
  double diagonal = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                              (hi[2] - lo[2]) * (hi[2] - lo[2]));
  for (int k = 0; k < 3; k++) extent[k] = hi[k] - lo[k] + 2.0 * diagonal;
}

#ifdef ORVANE_STAGECHECKS
static constexpr bool stagechecks = true;
#else
static constexpr bool stagechecks = false;
#endif

// With ORVANE_STAGECHECKS the driver checks the mesh after every stage: a
// stage that breaks the mesh is named at once instead of by a later stage
// tripping over it.
// A reconstructed mesh keeps the flat tetrahedra of its input (each was
// reported as a warning), so the checks of a -r run, and of the background
// mesh, leave orientation out.
static void checkafterstage(orvanemesh &m, orvanebehavior *b, const char *stage, int topoflag) {
  if (stagechecks) stagecheck(m, b, stage, topoflag);
}

void stagecheck(orvanemesh &m, orvanebehavior *b, const char *stage, int topoflag) {
  int savedquiet = b->quiet;
  b->quiet = 1;
  int problems = m.checkmesh(topoflag);
  if (m.subfacepool != nullptr) problems += m.checkshells();
  // Segments are attached to the tetrahedra only from segment recovery on
  // (a rebuilt mesh has them from the start); before that every one of them
  // would be reported missing.
  if (m.subsegmentpool != nullptr && (m.segmentsbonded || b->refine)) problems += m.checksegments();
  b->quiet = savedquiet;
  if (problems > 0) {
    std::printf("Error:  The mesh checks after %s found %d problem%s.\n", stage, problems,
                problems == 1 ? "" : "s");
    terminateorvane(&m, 2);
  }
}

// The -d exit: writes the points and the intersecting subfaces, if any
// remain. With -I the output base is the input base, so the node file would
// overwrite the input's; it is not written then. An output container
// overwrites no file and always gets the points its subfaces refer to.
void writeintersections(orvanemesh &m, orvanebehavior *b, orvaneio *out) {
  if (m.subfacepool->liveitems == 0) return;
  if (b->noiteration && out == nullptr) {
    if (!b->quiet) std::printf("NOT writing a .node file.\n");
  } else {
    m.outnodes(out);
  }
  m.outsubfaces(out);
}

// The output phase: native files (or the output container), then the files
// written only for a command-line run.
static void writemesh(orvanemesh &m, orvanebehavior *b, orvaneio *in, orvaneio *out) {
  if (out != nullptr) {
    out->firstnumber = in->firstnumber;
    out->meshdimension = in->meshdimension;
  }
  if (b->nonodeout || b->noiteration) {
    if (!b->quiet) std::printf("NOT writing a .node file.\n");
  } else {
    m.outnodes(out);
  }
  if (b->noeleout) {
    if (!b->quiet) std::printf("NOT writing an .ele file.\n");
    m.indexelements();
  } else if (m.tetpool->liveitems > 0) {
    m.outelements(out);
  }
  if (b->nofaceout) {
    if (!b->quiet) std::printf("NOT writing an .face file.\n");
  } else if (b->facesout) {
    if (m.tetpool->liveitems > 0) m.outfaces(out);
  } else if ((b->plc || b->refine) && m.subfacepool->liveitems > 0) {
    m.outsubfaces(out);
  } else if (m.tetpool->liveitems > 0) {
    m.outhullfaces(out);
  }
  if (b->nofaceout) {
    if (!b->quiet) std::printf("NOT writing an .edge file.\n");
  } else if (b->edgesout) {
    m.outedges(out);
  } else if (b->plc || b->refine) {
    m.outsubsegments(out);
  }
  if ((b->plc || b->refine) && b->metric) m.outmetrics(out);
  if (out == nullptr) {
    int kind = b->inputkind;
    if (b->plc && (kind == OFFFILE || kind == PLYFILE || kind == STLFILE)) m.outsmesh(b->outfilename);
    if (b->meditout) m.outmesh2medit(b->outfilename);
    if (b->vtkout) m.outmesh2vtk(b->outfilename);
  }
  if (b->neighborsout) m.outneighbors(out);
  if (b->voronoiout) m.outvoronoi(out);
}

// The background mesh's reconstruction makes subfaces and subsegments
// whatever the main mesh's switches, so it is set up as a mesh read with -r:
// for a point set the record's refine switch is raised while its pools are
// made and its points transferred, then restored.
void setupbackgroundmesh(orvanemesh *bg, orvanebehavior *b) {
  int savedrefine = b->refine;
  if (!b->plc) b->refine = 1;
  bg->initializepools();
  bg->transfernodes();
  b->refine = savedrefine;
}

// The -c rule (keep the exterior, told apart by its region attribute) is the
// mesh being built's: the background mesh has no exterior to keep and is
// reconstructed as without -c.
void reconstructbackgroundmesh(orvanemesh *bg, orvanebehavior *b) {
  int savedhull = b->keepconvexhull;
  b->keepconvexhull = 0;
  bg->reconstructmesh();
  b->keepconvexhull = savedhull;
}

void tetrahedralize(orvanebehavior *b, orvaneio *in, orvaneio *out, orvaneio *addin, orvaneio *bgmin) {
  long t0 = clockreading();
  orvanemesh m(b, in, addin);
  if (b->metric && bgmin != nullptr && bgmin->numberofpoints > 0) {
    // Sizes are read off tetrahedra: a background mesh of points only has
    // none to give.
    if (bgmin->numberoftetrahedra <= 0) {
      std::printf("Error:  The background mesh %s has no tetrahedra.\n", b->backgroundmeshfilename);
      terminateorvane(&m, ORVANE_INPUTERROR);
    }
    m.backgroundmesh = new orvanemesh(b, bgmin, nullptr);
  }

  m.initializepools();
  m.transfernodes();
  exactinit(b->verbose, b->noexact, b->nostaticfilter, m.bboxxmax - m.bboxxmin, m.bboxymax - m.bboxymin,
            m.bboxzmax - m.bboxzmin);
  // The input box's filters serve the Delaunay stage of the input points
  // only; every later stage (and a rebuilt mesh's) gets the widened ones.
  double extent[3];
  filterextents(m, m.backgroundmesh != nullptr ? bgmin : nullptr, extent);

  long t1 = clockreading();
  long tsort = t1;
  if (b->refine) {
    setstaticfilters(extent[0], extent[1], extent[2]);
    m.reconstructmesh();
  } else {
    m.incrementaldelaunay(tsort);
    setstaticfilters(extent[0], extent[1], extent[2]);
  }
  checkafterstage(m, b, b->refine ? "reconstructmesh" : "incrementaldelaunay", b->refine);
  long t2 = clockreading();
  if (!b->quiet) {
    if (b->refine) {
      stageline("Mesh reconstruction", t1, t2);
    } else {
      stageline("Delaunay", t1, t2);
      if (b->verbose) stageline("  Point sorting", t1, tsort);
    }
  }

  long t3 = t2;
  if (b->plc && !b->refine) {
    m.meshsurface();
    checkafterstage(m, b, "meshsurface", 0);
    t3 = clockreading();
    if (!b->quiet) stageline("Surface mesh", t2, t3);
    if (b->detectselfint) {
      m.detectinterfaces();
      long t4 = clockreading();
      if (!b->quiet) stageline("Self-intersection", t3, t4);
      writeintersections(m, b, out);
      m.freememory();
      return;
    }
  }

  long t5 = clockreading();
  if (m.backgroundmesh != nullptr) {
    setupbackgroundmesh(m.backgroundmesh, b);
    reconstructbackgroundmesh(m.backgroundmesh, b);
    checkafterstage(*m.backgroundmesh, b, "reconstructmesh of the background mesh", 1);
    long t6 = clockreading();
    if (!b->quiet) stageline("Background mesh reconstruct", t5, t6);
    m.interpolatemeshsize();
    checkafterstage(m, b, "interpolatemeshsize", b->refine);
    long t7 = clockreading();
    if (!b->quiet) stageline("Size interpolating", t6, t7);
  }

  long t8 = clockreading();
  if (b->plc && !b->refine) {
    long tseg = t8;
    if (b->preservesurface) {
      m.recoverboundary(tseg);
      checkafterstage(m, b, "recoverboundary", b->refine);
    } else {
      m.constraineddelaunay(tseg);
      checkafterstage(m, b, "constraineddelaunay", b->refine);
    }
    long t9 = clockreading();
    if (!b->quiet) {
      stageline(b->preservesurface ? "Boundary recovery" : "Constrained Delaunay", t8, t9);
      if (b->verbose) {
        stageline("  Segment recovery", t8, tseg);
        stageline("  Facet recovery", tseg, t9);
      }
    }
    m.carveholes();
    checkafterstage(m, b, "carveholes", b->refine);
    long t10 = clockreading();
    if (!b->quiet) stageline("Exterior tets removal", t9, t10);
    if (b->preservesurface && m.pendingsteinerpoints->objectcount > 0) {
      m.suppresssteinerpoints();
      checkafterstage(m, b, "suppresssteinerpoints", b->refine);
      long t11 = clockreading();
      if (!b->quiet) stageline("Steiner suppression", t10, t11);
    }
  }

  long t12 = clockreading();
  long t13 = t12;
  if (b->coarsen) {
    m.meshcoarsening();
    checkafterstage(m, b, "meshcoarsening", b->refine);
    t13 = clockreading();
    if (!b->quiet) stageline("Mesh coarsening", t12, t13);
  }

  long t14 = t13;
  if ((b->plc && b->preservesurface) || b->coarsen) {
    m.recoverdelaunay();
    checkafterstage(m, b, "recoverdelaunay", b->refine);
    t14 = clockreading();
    if (!b->quiet) stageline("Delaunay recovery", t13, t14);
  }

  long t15 = t14;
  if ((b->plc || b->refine) && b->addpoints && addin != nullptr && addin->numberofpoints > 0) {
    m.insertconstrainedpoints(addin);
    checkafterstage(m, b, "insertconstrainedpoints", b->refine);
    t15 = clockreading();
    if (!b->quiet) stageline("Constrained points", t14, t15);
  }

  long t16 = t15;
  if (b->quality) {
    m.delaunayrefinement();
    checkafterstage(m, b, "delaunayrefinement", b->refine);
    t16 = clockreading();
    if (!b->quiet) stageline("Refinement", t15, t16);
  }

  long t17 = t16;
  if ((b->plc || b->refine) && b->optimizationlevel > 0) {
    m.optimizemesh();
    checkafterstage(m, b, "optimizemesh", b->refine);
    t17 = clockreading();
    if (!b->quiet) stageline("Optimization", t16, t17);
  }

  if (!b->nojettison) {
    if (m.duplicatepointcount > 0 || m.unusedpointcount > 0 || (b->refine && in->numberofcorners == 10)) {
      m.jettisonnodes();
      checkafterstage(m, b, "jettisonnodes", b->refine);
    }
  }
  if (b->order == 2 && !b->keepconvexhull) {
    m.highorder();
    checkafterstage(m, b, "highorder", b->refine);
  }

  if (!b->quiet) std::printf("\n");
  writemesh(m, b, in, out);

  long t18 = clockreading();
  if (!b->quiet) {
    stageline("\nOutput", t17, t18);
    stageline("Total running", t0, t18);
  }

  if (b->consistencycheck > 0) {
    m.checkmesh(0);
    if (b->plc || b->refine) {
      m.checkshells();
      m.checksegments();
    }
    // A weighted mesh is regular, not Delaunay: test it with the lifted
    // heights it was built with.
    if (b->consistencycheck > 1) {
      if (b->weighted) {
        m.checkregular(3);
      } else {
        m.checkdelaunay(1);
      }
    }
  }
  if (!b->quiet) m.statistics();
  m.freememory();
}
