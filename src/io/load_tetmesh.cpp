// load_tetmesh.cpp: orvaneio::load_tetmesh(), the reader of a tetrahedral
// mesh chosen by input kind, with its side files.

#include "frame/behavior.h"
#include "io/orvaneio.h"

bool orvaneio::load_tetmesh(const char *filebasename, int kind) {
  bool ok = false;
  if (kind == MEDITFILE) {
    ok = load_medit(filebasename, 1);
  } else if (kind != NEUFILE) {
    if (load_node(filebasename)) {
      ok = load_tet(filebasename);
      if (ok) {
        load_face(filebasename);
        load_edge(filebasename);
        load_vol(filebasename);
      }
    }
  }
  load_var(filebasename);
  load_mtr(filebasename);
  return ok;
}
