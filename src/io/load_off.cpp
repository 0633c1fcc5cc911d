// load_off.cpp: orvaneio::load_off(), the reader of OFF surface files. Each
// face becomes a facet of one polygon; the indices keep the file's numbering.
// A '#' starts a comment, on a line of its own or after the numbers.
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
  // follow on its line or on the next line. Comment lines (first non-blank
  // character '#') are passed over here as among the data, except one that
  // names "OFF" with the three counts after it or with nothing after it: such
  // a line has always served as the header word, and still does.
  int linecount = 0;
  bool wordincomment = false;  // a comment line held "OFF" and nothing after it
  char *p;
  while ((p = readline(fp, &linecount)) != nullptr) {
    char *word = strstr(p, "OFF");
    if (*p != '#') {
      if (word != nullptr) {
        // The binary form names itself after the header word.
        if (strstr(word, "BINARY") != nullptr) {
          printf("Error:  File %s is a binary OFF file, which is not read; only ASCII OFF files are"
                 " read.\n", name);
          fclose(fp);
          return false;
        }
        p = findnextnumber(word);
        if (*p == '\0') p = readuncommentedline(*this, fp, &linecount);
        break;
      }
      if (wordincomment) break;  // the counts line
      continue;
    }
    if (word == nullptr) continue;
    char *rest = findnextnumber(word);
    int counts[3];
    if (*rest == '\0') {
      wordincomment = true;
    } else if (sscanf(rest, "%d%d%d", &counts[0], &counts[1], &counts[2]) == 3) {
      p = rest;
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
  return readsurfacedata(*this, fp, name, &linecount, nvertices, nfaces, true);
}
