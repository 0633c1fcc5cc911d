// save_poly.cpp: orvaneio::save_poly(), which writes the container's PLC
// (segments in dimension 2, facets otherwise; holes; regions) to a poly file
// whose points are those of the node file of the same base. Reals are
// written with 17 significant digits. Absent lists are written as empty.
#include <string>

#include "io/iofile.h"
#include "io/orvaneio.h"

// A polygon's vertex count and vertices, the line continued after the ninth
// vertex and after every further ten.
static void writepolygon(FILE *outfile, const orvaneio::polygon &pg) {
  int nvertices = pg.vertexlist != nullptr ? pg.numberofvertices : 0;
  fprintf(outfile, "%d  ", nvertices);
  for (int k = 1; k <= nvertices; k++) {
    fprintf(outfile, "  %d", pg.vertexlist[k - 1]);
    if (k % 10 == 9 && k < nvertices) fprintf(outfile, "\n  ");
  }
  fprintf(outfile, "\n");
}

void orvaneio::save_poly(const char *filebasename) {
  std::string name = std::string(filebasename) + ".poly";
  FILE *outfile = opensavefile("poly", name);
  if (outfile == nullptr) return;
  writenodeheader(outfile, *this, 0);

  if (meshdimension == 2) {
    fprintf(outfile, "%d  %d\n", edgelist != nullptr ? numberofedges : 0,
            edgemarkerlist != nullptr ? 1 : 0);
    writeedgelines(outfile, *this, false);
  } else {
    int nfacets = facetlist != nullptr ? numberoffacets : 0;
    fprintf(outfile, "%d  %d\n", nfacets, facetmarkerlist != nullptr ? 1 : 0);
    for (int i = 0; i < nfacets; i++) {
      const facet &f = facetlist[i];
      int npolygons = f.polygonlist != nullptr ? f.numberofpolygons : 0;
      int nholes = f.facetholelist != nullptr && f.numberoffacetholes > 0 ? f.numberoffacetholes : 0;
      fprintf(outfile, "%d  %d  %d  # %d\n", npolygons, nholes,
              facetmarkerlist != nullptr ? facetmarkerlist[i] : 0, i + firstnumber);
      for (int k = 0; k < npolygons; k++) writepolygon(outfile, f.polygonlist[k]);
      for (int j = 0; j < nholes; j++) {
        const double *h = &f.facetholelist[3 * (size_t)j];
        fprintf(outfile, "%d  %.17g  %.17g  %.17g\n", j + firstnumber, h[0], h[1], h[2]);
      }
    }
  }

  // Hole points have meshdimension coordinates, region records one more and a bound.
  int stride = meshdimension == 2 ? 2 : 3;
  int nholes = holelist != nullptr ? numberofholes : 0;
  fprintf(outfile, "%d\n", nholes);
  for (int i = 0; i < nholes; i++) {
    const double *h = &holelist[(size_t)stride * i];
    fprintf(outfile, "%d  %.17g  %.17g", i + firstnumber, h[0], h[1]);
    if (stride == 3) fprintf(outfile, "  %.17g", h[2]);
    fprintf(outfile, "\n");
  }
  int nregions = regionlist != nullptr ? numberofregions : 0;
  fprintf(outfile, "%d\n", nregions);
  for (int i = 0; i < nregions; i++) {
    const double *r = &regionlist[(size_t)(stride + 2) * i];
    fprintf(outfile, "%d  %.17g  %.17g  %.17g  %.17g", i + firstnumber, r[0], r[1], r[2], r[3]);
    if (stride == 3) fprintf(outfile, "  %.17g", r[4]);
    fprintf(outfile, "\n");
  }
  fclose(outfile);
}
