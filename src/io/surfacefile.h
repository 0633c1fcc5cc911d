// surfacefile.h: helpers shared by the readers of foreign surface and mesh
// formats (load_off, load_ply, load_stl, load_medit, load_vtk): file-name
// forming and opening, the choice of the first index from the indices a file uses, and
// one-polygon facets. Private to src/io/.
#pragma once

#include <cstdio>

#include "io/orvaneio.h"

// Size of every file-name buffer of the readers, terminator included.
const int FILENAMESIZE = 1024;

// Copies FILENAME into NAME (FILENAMESIZE bytes) and appends EXTENSION unless
// the name already ends in it (compared case-sensitively). Prints
// "Error:  No filename." for an empty name and refuses a name that does not
// fit with its extension; false in both cases.
bool formreadername(const char *filename, const char *extension, char *name);

// Forms NAME as formreadername() does and opens it in MODE ("r" or "rb"),
// printing "Opening NAME." When it cannot be opened prints UNABLE (a format
// naming the file) and returns null; null too when the name is refused.
FILE *opensurfacefile(const char *filename, const char *extension, const char *mode, char *name,
                      const char *unable);

// The smallest and largest vertex index a file's faces or elements name.
struct indexrange {
  int smallest;
  int largest;
  bool seen;  // false until the first index
};

inline void startindexrange(indexrange &r) {
  r.smallest = 0;
  r.largest = 0;
  r.seen = false;
}

inline void noteindex(indexrange &r, int index) {
  if (!r.seen || index < r.smallest) r.smallest = index;
  if (!r.seen || index > r.largest) r.largest = index;
  r.seen = true;
}

// Decides whether the indices of R count from 0 or from 1 for a file of
// COUNT vertices and stores that in FIRSTNUMBER. The smallest index, the least
// of COUNT + 1 and the indices seen, must be 0 or 1, and some index must have
// been seen. A 0 among the indices means counting from 0, and a largest index
// of COUNT (or beyond) counting from 1; indices from 1 to below COUNT fit
// both, and are taken as the format's own numbering FORMATFIRST: 0 for the
// formats that count from 0, so that a file whose vertex 0 is unused is not
// shifted, and 1 for Medit, whose files count from 1 and may leave their last
// vertices unused. Otherwise prints "A wrong smallest index (%d) was detected
// in file %s", followed, when no index was seen, by "  File %s lists no faces
// or elements.", and returns false.
bool resolvefirstnumber(const indexrange &r, int count, int formatfirst, const char *filename,
                        int *firstnumber);

// Makes F a facet of one polygon of NVERTICES vertices, no holes, and returns
// its vertex list for the caller to fill.
int *makepolygonfacet(orvaneio::facet *f, int nvertices);

// The next non-blank line of INFILE that is no comment line (one whose first
// non-blank character is '#'), at its first non-blank character as readline()
// gives it; null at the end of the file. LINECOUNT counts every line read.
char *readuncommentedline(orvaneio &io, FILE *infile, int *linecount);

// Reads the vertex and face lines of an OFF or PLY file into IO, whose
// pointlist and facetlist the header has sized (NVERTICES, NFACES), then
// closes INFILE and runs the closing checks: first number, vertex count,
// face count. LINECOUNT counts every line read, for the messages. With
// COMMENTLINES, comment lines are passed over wherever they stand (OFF);
// without, a line is data whatever it begins with (PLY, whose comments
// belong to the header).
bool readsurfacedata(orvaneio &io, FILE *infile, const char *filename, int *linecount,
                     int nvertices, int nfaces, bool commentlines);
