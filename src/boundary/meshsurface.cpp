// meshsurface.cpp: orvanemesh::meshsurface(), the surface mesh of a
// piecewise linear complex: each input facet's polygons are read into its
// vertex and side lists (invalid and repeated vertices warned about and
// skipped) and triangulated in its plane; then the facets are joined,
// the input edges added and flat neighbours merged. Rewrites duplicate
// vertex numbers in the input's polygons; makes subfaces and subsegments.

#include <algorithm>
#include <cmath>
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

// Warns when the vertices of facet I (from 1) lie off one plane: such a
// facet is triangulated all the same, so the mesh's faces then leave the
// polygon's surface, and where it twists through the domain the recovery
// reports a self-intersection. The plane is the one through the first
// vertex, the vertex farthest from it and the vertex farthest from the line
// of these two. A facet counts as planar while no vertex lies farther from
// that plane than the -T tolerance times the facet's size (the diagonal
// of its bounding box): rounding the coordinates of a planar polygon,
// decimal ones far from the origin too, moves them by a few units in the
// last place, orders of magnitude below that default 1e-8, while a bend
// that could matter to the mesh is far above it.
static void warnnonplanar(orvanemesh &m, arraypool *facetpoints, int i) {
  const int64_t n = facetpoints->objectcount;
  if (n < 4) return;
  auto at = [&](int64_t k) { return *static_cast<point *>(facetpoints->fastlookup(k)); };
  point p0 = at(0), p1 = p0;
  double lo[3] = {p0[0], p0[1], p0[2]}, hi[3] = {p0[0], p0[1], p0[2]}, far = 0.0;
  for (int64_t k = 1; k < n; k++) {
    point p = at(k);
    const double d[3] = {p[0] - p0[0], p[1] - p0[1], p[2] - p0[2]};
    if (dot3(d, d) > far) far = dot3(d, d), p1 = p;
    for (int c = 0; c < 3; c++) lo[c] = std::min(lo[c], p[c]), hi[c] = std::max(hi[c], p[c]);
  }
  const double u[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
  double normal[3] = {0.0, 0.0, 0.0}, area = 0.0;
  for (int64_t k = 1; k < n; k++) {
    point p = at(k);
    const double v[3] = {p[0] - p0[0], p[1] - p0[1], p[2] - p0[2]};
    const double c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    if (dot3(c, c) > area) area = dot3(c, c), normal[0] = c[0], normal[1] = c[1], normal[2] = c[2];
  }
  if (!(area > 0.0)) return;  // collinear: triangulate() says so
  const double len = std::sqrt(area);
  double off = 0.0;
  for (int64_t k = 1; k < n; k++) {
    point p = at(k);
    const double v[3] = {p[0] - p0[0], p[1] - p0[1], p[2] - p0[2]};
    off = std::max(off, std::fabs(dot3(v, normal)) / len);
  }
  const double size[3] = {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
  if (off > m.behavior->tolerance * std::sqrt(dot3(size, size))) {
    std::printf("Warning:  Facet %d is not planar: a vertex lies %g off its plane.\n", i, off);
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
    if (!behavior->quiet) warnnonplanar(*this, &facetpoints, i + 1);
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
