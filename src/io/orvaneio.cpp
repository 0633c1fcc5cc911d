// orvaneio.cpp: orvaneio::initialize() and orvaneio::deinitialize(), the
// set-up and the deep release of the input/output container.
// Touches only the container's own fields and lists.
#include "io/orvaneio.h"

#include <cstdlib>

// Deletes a list and nulls its pointer (keeps C3).
template <typename T>
static void releaselist(T *&list) {
  // delete[] on a null pointer does nothing, so callers pass absent lists without a test. The
  // pointer comes by reference, so the next line clears the container's own field or nested
  // record, not a copy.
  delete[] list;
  list = nullptr;
}

// Overwrites every list pointer without releasing what it held, so a filled container must go
// through deinitialize() first or its lists leak. The constructor runs this on a new object.
void orvaneio::initialize() {
  firstnumber = 0;
  meshdimension = 3;
  useindex = 1;

  pointlist = nullptr;
  pointattributelist = nullptr;
  pointmtrlist = nullptr;
  pointmarkerlist = nullptr;
  point2tetlist = nullptr;
  pointparamlist = nullptr;
  numberofpoints = 0;
  numberofpointattributes = 0;
  numberofpointmtrs = 0;

  tetrahedronlist = nullptr;
  tetrahedronattributelist = nullptr;
  tetrahedronvolumelist = nullptr;
  neighborlist = nullptr;
  tet2facelist = nullptr;
  tet2edgelist = nullptr;
  numberoftetrahedra = 0;
  // This is also the stride of tetrahedronlist. deinitialize() keeps it, so a container that held
  // 10-corner elements still says 10 until this runs again or a caller sets it.
  numberofcorners = 4;
  numberoftetrahedronattributes = 0;

  facetlist = nullptr;
  facetmarkerlist = nullptr;
  numberoffacets = 0;

  holelist = nullptr;
  numberofholes = 0;

  regionlist = nullptr;
  numberofregions = 0;

  facetconstraintlist = nullptr;
  numberoffacetconstraints = 0;
  segmentconstraintlist = nullptr;
  numberofsegmentconstraints = 0;

  trianglefacelist = nullptr;
  trianglefacemarkerlist = nullptr;
  facemidpointlist = nullptr;
  face2tetlist = nullptr;
  face2edgelist = nullptr;
  numberoftrianglefaces = 0;

  edgelist = nullptr;
  edgemarkerlist = nullptr;
  edgemidpointlist = nullptr;
  edge2tetlist = nullptr;
  numberofedges = 0;

  voronoipointlist = nullptr;
  voronoiedgelist = nullptr;
  voronoifacetlist = nullptr;
  voronoicelllist = nullptr;
  numberofvoronoipoints = 0;
  numberofvoronoiedges = 0;
  numberofvoronoifacets = 0;
  numberofvoronoicells = 0;

  // A function pointer owns no memory, so deinitialize() leaves it set.
  tetsplittest = nullptr;
}

// Releases in the order points, tetrahedra, faces, edges, facets (deep),
// facet-side lists, Voronoi lists (deep). Scalar settings (firstnumber,
// meshdimension, useindex, numberofcorners, attribute counts) stay as they are.
void orvaneio::deinitialize() {
  releaselist(pointlist);
  releaselist(pointattributelist);
  releaselist(pointmtrlist);
  releaselist(pointmarkerlist);
  releaselist(point2tetlist);
  releaselist(pointparamlist);
  numberofpoints = 0;

  releaselist(tetrahedronlist);
  releaselist(tetrahedronattributelist);
  releaselist(tetrahedronvolumelist);
  releaselist(neighborlist);
  releaselist(tet2facelist);
  releaselist(tet2edgelist);
  numberoftetrahedra = 0;

  releaselist(trianglefacelist);
  releaselist(trianglefacemarkerlist);
  releaselist(facemidpointlist);
  releaselist(face2tetlist);
  releaselist(face2edgelist);
  numberoftrianglefaces = 0;

  releaselist(edgelist);
  releaselist(edgemarkerlist);
  releaselist(edgemidpointlist);
  releaselist(edge2tetlist);
  numberofedges = 0;

  // The records hold raw pointers that delete[] on the array would not follow, so the nested lists
  // go first. A facet with 2 polygons releases 2 vertex lists, then its polygon array, then its
  // hole points.
  if (facetlist != nullptr) {
    for (int i = 0; i < numberoffacets; i++) {
      facet &f = facetlist[i];
      if (f.polygonlist != nullptr) {
        for (int j = 0; j < f.numberofpolygons; j++) releaselist(f.polygonlist[j].vertexlist);
      }
      releaselist(f.polygonlist);
      releaselist(f.facetholelist);
    }
    releaselist(facetlist);
  }
  // Zeroed only after the loop above, which needs it as its bound.
  numberoffacets = 0;

  releaselist(facetmarkerlist);
  releaselist(holelist);
  numberofholes = 0;
  releaselist(regionlist);
  numberofregions = 0;
  releaselist(facetconstraintlist);
  numberoffacetconstraints = 0;
  releaselist(segmentconstraintlist);
  numberofsegmentconstraints = 0;

  releaselist(voronoipointlist);
  numberofvoronoipoints = 0;
  releaselist(voronoiedgelist);
  numberofvoronoiedges = 0;
  if (voronoifacetlist != nullptr) {
    // Each facet's edge list is an allocation of its own, reachable only through its record, so it
    // goes before the array.
    for (int i = 0; i < numberofvoronoifacets; i++) releaselist(voronoifacetlist[i].edgeindexlist);
    releaselist(voronoifacetlist);
  }
  numberofvoronoifacets = 0;
  if (voronoicelllist != nullptr) {
    // Here the array elements are themselves the pointers. A null entry, a cell without a list, is
    // harmless.
    for (int i = 0; i < numberofvoronoicells; i++) releaselist(voronoicelllist[i]);
    releaselist(voronoicelllist);
  }
  numberofvoronoicells = 0;

  // The line buffer comes from malloc() and realloc() in readphysicalline(), so it needs free(),
  // not delete[]. Pointers that readline() returned earlier dangle from here on.
  free(linebuffer);
  // Null makes the next line read allocate a new buffer, so the container can be used again.
  linebuffer = nullptr;
  linebuffersize = 0;
}
