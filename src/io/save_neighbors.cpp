// save_neighbors.cpp: orvaneio::save_neighbors(), which writes the
// container's neighbour list (dimension + 1 entries per element) to a
// neighbour file. An absent list is written as empty.
#include <string>

#include "io/iofile.h"
#include "io/orvaneio.h"

void orvaneio::save_neighbors(const char *filebasename) {
  std::string name = std::string(filebasename) + ".neigh";
  FILE *outfile = opensavefile("neighbors", name);
  if (outfile == nullptr) return;
  int nelements = neighborlist != nullptr ? numberoftetrahedra : 0;
  fprintf(outfile, "%d  %d\n", nelements, meshdimension + 1);
  for (int i = 0; i < nelements; i++) {
    if (meshdimension == 2) {
      const int *n = &neighborlist[3 * (size_t)i];
      fprintf(outfile, "%d  %5d  %5d  %5d\n", i + firstnumber, n[0], n[1], n[2]);
    } else {
      const int *n = &neighborlist[4 * (size_t)i];
      fprintf(outfile, "%d  %5d  %5d  %5d  %5d\n", i + firstnumber, n[0], n[1], n[2], n[3]);
    }
  }
  fclose(outfile);
}
