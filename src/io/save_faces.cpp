// save_faces.cpp: orvaneio::save_faces(), which writes the container's
// triangular faces to a face file. An absent list is written as empty; with
// 10-corner elements each line carries the face's second-order nodes, and a
// 2D header names the corners per face.
#include <string>

#include "io/iofile.h"
#include "io/orvaneio.h"

void orvaneio::save_faces(const char *filebasename) {
  std::string name = std::string(filebasename) + ".face";
  FILE *outfile = opensavefile("faces", name);
  if (outfile == nullptr) return;
  int nfaces = trianglefacelist != nullptr ? numberoftrianglefaces : 0;
  bool secondorder = secondorderfiles(*this);
  // The face reader takes a 2D header's second number as the corners per
  // face, so there the marker flag comes third.
  if (meshdimension == 2) {
    fprintf(outfile, "%d  3  %d\n", nfaces, trianglefacemarkerlist != nullptr ? 1 : 0);
  } else {
    fprintf(outfile, "%d  %d\n", nfaces, trianglefacemarkerlist != nullptr ? 1 : 0);
  }
  for (int i = 0; i < nfaces; i++) {
    const int *corner = &trianglefacelist[3 * (size_t)i];
    fprintf(outfile, "%d  %5d  %5d  %5d", i + firstnumber, corner[0], corner[1], corner[2]);
    if (secondorder) {
      const int *mid = facemidpointlist != nullptr ? &facemidpointlist[3 * (size_t)i] : corner;
      fprintf(outfile, "  %5d  %5d  %5d", mid[0], mid[1], mid[2]);
    }
    if (trianglefacemarkerlist != nullptr) fprintf(outfile, "  %d", trianglefacemarkerlist[i]);
    fprintf(outfile, "\n");
  }
  fclose(outfile);
}
