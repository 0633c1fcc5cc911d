// surfacefile.cpp: the helpers of surfacefile.h shared by the foreign-format
// readers, and the vertex-and-face data reader of OFF and PLY files.
// Touches only the container given and the open file.
#include "io/iofile.h"
#include "io/surfacefile.h"

#include <cstdlib>
#include <cstring>

bool formreadername(const char *filename, const char *extension, char *name) {
  if (filename == nullptr || filename[0] == '\0') {
    printf("Error:  No filename.\n");
    return false;
  }
  size_t len = strlen(filename), extlen = strlen(extension);
  bool hasext = len >= extlen && strcmp(filename + len - extlen, extension) == 0;
  size_t total = hasext ? len : len + extlen;
  if (total >= (size_t)FILENAMESIZE) {
    printf("Error:  The file name is too long.\n");
    return false;
  }
  memcpy(name, filename, len);
  name[len] = '\0';
  if (!hasext) strcat(name, extension);
  return true;
}

FILE *opensurfacefile(const char *filename, const char *extension, const char *mode, char *name,
                      const char *unable) {
  if (!formreadername(filename, extension, name)) return nullptr;
  FILE *fp = fopen(name, mode);
  if (fp == nullptr) {
    printf(unable, name);
    return nullptr;
  }
  printf("Opening %s.\n", name);
  return fp;
}

bool resolvefirstnumber(const indexrange &r, int count, int formatfirst, const char *filename,
                        int *firstnumber) {
  // The smallest index starts at COUNT + 1, so indices that all lie beyond
  // it are reported by that value.
  long long smallest = (long long)count + 1;
  if (r.seen && r.smallest < smallest) smallest = r.smallest;
  if (!r.seen || (smallest != 0 && smallest != 1)) {
    printf("A wrong smallest index (%lld) was detected in file %s\n", smallest, filename);
    // That index is then the vertex count + 1, which no line of the file holds.
    if (!r.seen) printf("  File %s lists no faces or elements.\n", filename);
    return false;
  }
  // A largest index beyond COUNT is out of range under either numbering;
  // counting from 1 then keeps the item numbers of the messages the file's.
  if (smallest == 0) *firstnumber = 0;
  else *firstnumber = r.largest >= count ? 1 : formatfirst;
  return true;
}

int *makepolygonfacet(orvaneio::facet *f, int nvertices) {
  f->polygonlist = orvaneio::newlist<orvaneio::polygon>(1);
  f->numberofpolygons = 1;
  f->facetholelist = nullptr;
  f->numberoffacetholes = 0;
  f->polygonlist[0].vertexlist = orvaneio::newlist<int>(nvertices);
  f->polygonlist[0].numberofvertices = nvertices;
  return f->polygonlist[0].vertexlist;
}

// One vertex line: x at the start, then y and z after findnextnumber, each
// sought from where the number before it ended.
static bool readvertexline(char *p, double *xyz) {
  xyz[0] = scanreal(p, &p);
  for (int k = 1; k < 3; k++) {
    p = orvaneio::findnextnumber(p);
    if (*p == '\0') return false;
    xyz[k] = scanreal(p, &p);
  }
  return true;
}

// One face line: the polygon's vertex count, then that many indices. The
// indices are counted on the line before the polygon is made, so a count
// the line cannot hold is a syntax error, not a huge allocation.
static bool readfaceline(char *p, orvaneio::facet *f, indexrange &range) {
  int n = scanint(p, &p);
  if (n <= 0) return false;
  char *q = p;
  for (int k = 0; k < n; k++) {
    q = orvaneio::findnextnumber(q);
    if (*q == '\0') return false;
  }
  int *vertices = makepolygonfacet(f, n);
  for (int k = 0; k < n; k++) {
    p = orvaneio::findnextnumber(p);
    vertices[k] = scanint(p, &p);
    noteindex(range, vertices[k]);
  }
  return true;
}

char *readuncommentedline(orvaneio &io, FILE *infile, int *linecount) {
  char *p;
  while ((p = io.readline(infile, linecount)) != nullptr && *p == '#') {
  }
  return p;
}

bool readsurfacedata(orvaneio &io, FILE *infile, const char *filename, int *linecount,
                     int nvertices, int nfaces, bool commentlines) {
  int vertexcount = 0, facecount = 0;
  indexrange range;
  startindexrange(range);
  char *p;
  while ((p = commentlines ? readuncommentedline(io, infile, linecount)
                           : io.readline(infile, linecount)) != nullptr) {
    if (vertexcount < nvertices) {
      if (!readvertexline(p, &io.pointlist[3 * vertexcount])) {
        printf("Syntax error reading vertex coords on line %d in file %s\n", *linecount, filename);
        fclose(infile);
        return false;
      }
      vertexcount++;
    } else if (facecount < nfaces) {
      if (!readfaceline(p, &io.facetlist[facecount], range)) {
        printf("Syntax error reading polygon on line %d in file %s\n", *linecount, filename);
        fclose(infile);
        return false;
      }
      facecount++;
    } else {
      printf("Found extra text starting at line %d in file %s\n", *linecount, filename);
      break;
    }
  }
  fclose(infile);
  if (!resolvefirstnumber(range, nvertices, 0, filename, &io.firstnumber)) return false;
  if (vertexcount != nvertices) {
    printf("Expected %d vertices, but read only %d vertices in file %s\n", nvertices, vertexcount,
           filename);
    return false;
  }
  if (facecount != nfaces) {
    printf("Expected %d faces, but read only %d faces in file %s\n", nfaces, facecount, filename);
    return false;
  }
  return finitepoints(io, filename);
}
