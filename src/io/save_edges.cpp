// save_edges.cpp: orvaneio::save_edges(), which writes the container's
// edges to an edge file. An absent list is written as empty; with
// 10-corner elements each line carries the edge's second-order node.
#include <string>

#include "io/iofile.h"
#include "io/orvaneio.h"

void orvaneio::save_edges(const char *filebasename) {
  std::string name = std::string(filebasename) + ".edge";
  FILE *outfile = opensavefile("edges", name);
  if (outfile == nullptr) return;
  fprintf(outfile, "%d  %d\n", edgelist != nullptr ? numberofedges : 0,
          edgemarkerlist != nullptr ? 1 : 0);
  writeedgelines(outfile, *this, secondorderfiles(*this));
  fclose(outfile);
}
