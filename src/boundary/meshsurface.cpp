// meshsurface.cpp: orvanemesh::meshsurface(), the surface mesh of a
// piecewise linear complex: each input facet's polygons are read into its
// vertex and side lists (invalid and repeated vertices warned about and
// skipped) and triangulated in its plane; then the facets are joined,
// the input edges added and flat neighbours merged. Rewrites duplicate
// vertex numbers in the input's polygons; makes subfaces and subsegments.

#include <cstdio>

#include "boundary/surfaceint.h"
#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

// Constraint fields that stand for ints must be numbers within the range of
// an int; anything else is an input error, caught before any facet uses it.
static void checkconstraints(orvanemesh &m) {
  const orvaneio *in = m.input;
  int n;
  for (int i = 0; i < in->numberoffacetconstraints && in->facetconstraintlist != nullptr; i++) {
    const double v = in->facetconstraintlist[2 * i];
    if (!constraintint(v, &n)) {
      std::printf("Error:  Facet constraint %d has an invalid facet marker %g.\n", i + in->firstnumber, v);
      terminateorvane(&m, ORVANE_INPUTERROR);
    }
  }
  for (int i = 0; i < in->numberofsegmentconstraints && in->segmentconstraintlist != nullptr; i++) {
    for (int k = 0; k < 2; k++) {
      const double v = in->segmentconstraintlist[3 * i + k];
      if (!constraintint(v, &n)) {
        std::printf("Error:  Segment constraint %d has an invalid endpoint %g.\n", i + in->firstnumber, v);
        terminateorvane(&m, ORVANE_INPUTERROR);
      }
    }
  }
}

// Appends P to the facet's vertex list unless it stands there already.
static void addvertex(orvanemesh &m, arraypool *facetpoints, point p) {
  if (m.pinfected(p)) return;
  m.pinfect(p);
  point *slot;
  facetpoints->newindex(reinterpret_cast<void **>(&slot));
  *slot = p;
}

static void addside(arraypool *facetedges, point a, point b) {
  point *slot;
  facetedges->newindex(reinterpret_cast<void **>(&slot));
  slot[0] = a;
  slot[1] = b;
}

// Reads polygon J (from 1) of facet I (from 1) into the two lists.
static void readpolygon(orvanemesh &m, point *idx2verlist, const orvaneio::polygon &p, int i, int j,
                        arraypool *facetpoints, arraypool *facetedges) {
  const bool quiet = m.behavior->quiet != 0;
  const int first = m.input->firstnumber, last = first + m.input->numberofpoints - 1;
  const int n = p.numberofvertices;
  if (n <= 0 || p.vertexlist == nullptr) return;
  int prev = p.vertexlist[0];
  if (prev < first || prev > last) {
    if (!quiet) {
      std::printf("Warning:  Invalid the 1st vertex %d of polygon", prev);
      std::printf(" %d in facet %d.\n", j, i);
    }
    return;
  }
  addvertex(m, facetpoints, idx2verlist[prev]);
  for (int k = 1; k <= n; k++) {
    const int w = k < n ? p.vertexlist[k] : p.vertexlist[0];
    if (w < first || w > last) {
      if (!quiet) {
        std::printf("Warning:  Invalid vertex %d in polygon %d", w, j);
        std::printf(" in facet %d.\n", i);
      }
    } else if (w == prev) {
      if (n > 2 && !quiet) {
        std::printf("Warning:  Polygon %d has two identical verts", j);
        std::printf(" in facet %d.\n", i);
      }
    } else {
      addvertex(m, facetpoints, idx2verlist[w]);
      addside(facetedges, idx2verlist[prev], idx2verlist[w]);
      prev = w;
    }
    if (n == 2) break;  // a two-vertex polygon is one side, not a closed chain
  }
}

// The polygons of facet F name the points that the duplicates among their
// vertices coincide with.
static void redirectduplicates(orvanemesh &m, point *idx2verlist, orvaneio::facet &f) {
  const int first = m.input->firstnumber, last = first + m.input->numberofpoints - 1;
  for (int j = 0; j < f.numberofpolygons; j++) {
    orvaneio::polygon &p = f.polygonlist[j];
    for (int k = 0; k < p.numberofvertices; k++) {
      const int v = p.vertexlist[k];
      if (v < first || v > last) continue;
      point q = idx2verlist[v];
      if (m.pointtype(q) == PT_DUPLICATE && m.pointtopoint(q) != nullptr) {
        p.vertexlist[k] = m.pointindex(m.pointtopoint(q));
      }
    }
  }
}

void orvanemesh::meshsurface() {
  if (!behavior->quiet) std::printf("Creating surface mesh ...\n");
  if (behavior->quality) checkconstraints(*this);
  point *idx2verlist;
  makeindex2pointmap(idx2verlist);
  arraypool facetpoints(sizeof(point), 8), facetedges(2 * sizeof(point), 8);

  for (int i = 0; i < input->numberoffacets; i++) {
    orvaneio::facet &f = input->facetlist[i];
    if (duplicatepointcount > 0) redirectduplicates(*this, idx2verlist, f);
    for (int j = 0; j < f.numberofpolygons; j++) {
      readpolygon(*this, idx2verlist, f.polygonlist[j], i + 1, j + 1, &facetpoints, &facetedges);
    }
    for (int64_t k = 0; k < facetpoints.objectcount; k++) {
      puninfect(*static_cast<point *>(facetpoints.fastlookup(k)));
    }
    const int marker = input->facetmarkerlist != nullptr ? input->facetmarkerlist[i] : -1;
    triangulate(marker, &facetpoints, &facetedges, f.numberoffacetholes, f.facetholelist);
    facetpoints.restart();
    facetedges.restart();
  }

  if (!behavior->detectselfint) {
    unifysegments();
    if (input->numberofedges > 0) identifyinputedges(idx2verlist);
    // -M, -s and -Y (unless its first digit is 0) keep the facets apart.
    const bool keepapart = behavior->nomergefacets || behavior->pointparammode ||
                           (behavior->preservesurface && behavior->preservesurfacenomerge);
    if (!keepapart) mergefacets();
  }
  // The STL reader gives every triangle corners of its own; the copies that
  // the Delaunay construction found go now.
  if (behavior->inputkind == STLFILE) jettisonnodes();

  if (behavior->verbose > 0) {
    std::printf("  %ld (%ld) subfaces (segments).\n", static_cast<long>(subfacepool->liveitems),
                static_cast<long>(subsegmentpool->liveitems));
  }
  inputsegmentcount = subsegmentpool->liveitems;
  delete[] idx2verlist;
}
