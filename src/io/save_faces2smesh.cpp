// save_faces2smesh.cpp: orvaneio::save_faces2smesh(), which writes the
// container's triangular faces as the facets of an smesh file whose points
// are those of the node file of the same base.
#include <string>

#include "io/iofile.h"
#include "io/orvaneio.h"

void orvaneio::save_faces2smesh(const char *filebasename) {
  std::string name = std::string(filebasename) + ".smesh";
  FILE *outfile = opensavefile("faces", name);
  if (outfile == nullptr) return;
  writenodeheader(outfile, *this, 0);
  int nfaces = trianglefacelist != nullptr ? numberoftrianglefaces : 0;
  fprintf(outfile, "%d  %d\n", nfaces, trianglefacemarkerlist != nullptr ? 1 : 0);
  for (int i = 0; i < nfaces; i++) {
    const int *corner = &trianglefacelist[3 * (size_t)i];
    fprintf(outfile, "3  %d %d %d", corner[0], corner[1], corner[2]);
    if (trianglefacemarkerlist != nullptr) fprintf(outfile, "  %d", trianglefacemarkerlist[i]);
    fprintf(outfile, "\n");
  }
  fprintf(outfile, "0\n0\n");
  fclose(outfile);
}
