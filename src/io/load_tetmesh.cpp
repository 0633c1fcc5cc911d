// load_tetmesh.cpp: orvaneio::load_tetmesh(), the reader of a tetrahedral
// mesh chosen by input kind, with its side files.

#include <cstdio>
#include <string>

#include "frame/behavior.h"
#include "io/orvaneio.h"

bool orvaneio::load_tetmesh(const char *filebasename, int kind) {
  bool ok = false;
  if (kind == MEDITFILE) {
    ok = load_medit(filebasename, 1);
  } else if (kind != NEUFILE) {
    if (load_node(filebasename)) {
      ok = load_tet(filebasename);
      // load_tet() is silent about a missing file; the points alone are no
      // mesh to rebuild, so name what was not found, as load_node() does.
      std::string elefile = std::string(filebasename) + ".ele";
      FILE *ele = ok ? nullptr : fopen(elefile.c_str(), "r");
      if (ele != nullptr) fclose(ele);
      else if (!ok) printf("  Cannot access file %s.\n", elefile.c_str());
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
