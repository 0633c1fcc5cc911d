// load_off.cpp: orvaneio::load_off(), the reader of OFF surface files. Each
// face becomes a facet of one polygon; the indices keep the file's numbering.
// Touches the container's points, facets and firstnumber only.
#include <cstdio>
#include <cstring>

#include "io/iofile.h"
#include "io/orvaneio.h"
#include "io/surfacefile.h"

bool orvaneio::load_off(const char *filename) {
  char name[FILENAMESIZE];
  FILE *fp = opensurfacefile(filename, ".off", "r", name, "  Unable to open file %s\n");
  if (fp == nullptr) return false;

  // The header word holds "OFF" (NOFF, COFF ... serve too); the three counts
  // follow on its line or on the next non-blank one.
  int linecount = 0;
  char *p;
  while ((p = readline(fp, &linecount)) != nullptr) {
    char *word = strstr(p, "OFF");
    if (word != nullptr) {
      p = findnextnumber(word);
      if (*p == '\0') p = readline(fp, &linecount);
      break;
    }
  }
  int nvertices = 0, nfaces = 0, nedges = 0;
  if (p == nullptr || sscanf(p, "%d%d%d", &nvertices, &nfaces, &nedges) != 3 || nvertices == 0) {
    printf("Syntax error reading header on line %d in file %s\n", linecount, name);
    fclose(fp);
    return false;
  }
  if (!fileholds(fp, nvertices) || !fileholds(fp, nfaces)) {
    unexpectedend(name);
    fclose(fp);
    return false;
  }
  if (nvertices > 0) {
    pointlist = newlist<double>(nvertices, 3);
    numberofpoints = nvertices;
  }
  if (nfaces > 0) {
    facetlist = newlist<facet>(nfaces);
    numberoffacets = nfaces;
  }
  return readsurfacedata(*this, fp, name, &linecount, nvertices, nfaces);
}
