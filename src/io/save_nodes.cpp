// save_nodes.cpp: orvaneio::save_nodes(), which writes the container's
// points to a node file and, when it holds a metric, a metric file. Reals
// are written with 17 significant digits, so a reload gives the same doubles.
// A list that is absent is written as empty.
#include <string>

#include "io/iofile.h"
#include "io/orvaneio.h"

void orvaneio::save_nodes(const char *filebasename) {
  std::string name = std::string(filebasename) + ".node";
  FILE *outfile = opensavefile("nodes", name);
  if (outfile == nullptr) return;
  int npoints = pointlist != nullptr ? numberofpoints : 0;
  int nattributes = writenodeheader(outfile, *this, npoints);
  for (int i = 0; i < npoints; i++) {
    const double *coord = &pointlist[3 * (size_t)i];
    if (meshdimension == 2) {
      fprintf(outfile, "%d  %.17g  %.17g", i + firstnumber, coord[0], coord[1]);
    } else {
      fprintf(outfile, "%d  %.17g  %.17g  %.17g", i + firstnumber, coord[0], coord[1], coord[2]);
    }
    for (int k = 0; k < nattributes; k++) {
      fprintf(outfile, "  %.17g", pointattributelist[(size_t)i * nattributes + k]);
    }
    if (pointmarkerlist != nullptr) fprintf(outfile, "  %d", pointmarkerlist[i]);
    fprintf(outfile, "\n");
  }
  fclose(outfile);

  if (numberofpointmtrs <= 0 || pointmtrlist == nullptr) return;
  name = std::string(filebasename) + ".mtr";
  outfile = opensavefile("metrics", name);
  if (outfile == nullptr) return;
  fprintf(outfile, "%d  %d\n", numberofpoints, numberofpointmtrs);
  for (int i = 0; i < numberofpoints; i++) {
    for (int k = 0; k < numberofpointmtrs; k++) {
      fprintf(outfile, "%.17g ", pointmtrlist[(size_t)i * numberofpointmtrs + k]);
    }
    fprintf(outfile, "\n");
  }
  fclose(outfile);
}
