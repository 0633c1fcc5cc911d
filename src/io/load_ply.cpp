// load_ply.cpp: orvaneio::load_ply(), the reader of ASCII PLY surface files.
// The header gives the vertex and face counts; the data part is read as in an
// OFF file. Binary PLY is refused with a hint. Touches the container's points,
// facets and firstnumber only.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "io/iofile.h"
#include "io/orvaneio.h"
#include "io/surfacefile.h"

// The first of the spellings in WORDS found in LINE, or null.
static char *findword(char *line, const char *const *words, int nwords) {
  for (int i = 0; i < nwords; i++) {
    char *found = strstr(line, words[i]);
    if (found != nullptr) return found;
  }
  return nullptr;
}

// The element count after the element name at WORD into *COUNT, *REST then
// just past it; false after the syntax error naming WHAT when none follows.
static bool readcount(char *word, const char *what, int linecount, const char *name, int *count,
                      char **rest) {
  char *number = orvaneio::findnextnumber(word);
  if (*number == '\0') {
    printf("Syntax error reading %s number on line %d in file %s\n", what, linecount, name);
    return false;
  }
  *count = scanint(number, rest);
  return true;
}

static const char *const endheaderwords[] = {"end_header", "End_header", "End_Header"};
static const char *const elementwords[] = {"element", "Element"};
static const char *const vertexwords[] = {"vertex", "Vertex"};
static const char *const facewords[] = {"face", "Face"};
static const char *const formatwords[] = {"format", "Format"};
static const char *const asciiwords[] = {"ascii", "ASCII"};

bool orvaneio::load_ply(const char *filename) {
  char name[FILENAMESIZE];
  FILE *fp = opensurfacefile(filename, ".ply", "r", name, "Error:  Unable to open file %s\n");
  if (fp == nullptr) return false;

  int linecount = 0, nvertices = 0, nfaces = 0;
  bool formatknown = false;
  char *p;
  while ((p = readline(fp, &linecount)) != nullptr) {
    if (findword(p, endheaderwords, 3) != nullptr) break;
    if (nvertices == 0 || nfaces == 0) {
      char *word = findword(p, elementwords, 2);
      if (word != nullptr) {
        p = findnextfield(word);
        if (*p == '\0') {
          printf("Syntax error reading element type on line%d in file %s\n", linecount, name);
          fclose(fp);
          return false;
        }
        if (nvertices == 0 && (word = findword(p, vertexwords, 2)) != nullptr) {
          if (!readcount(word, "vertex", linecount, name, &nvertices, &p)) {
            fclose(fp);
            return false;
          }
          if (!fileholds(fp, nvertices)) {
            unexpectedend(name);
            fclose(fp);
            return false;
          }
          if (nvertices > 0) {
            pointlist = newlist<double>(nvertices, 3);
            numberofpoints = nvertices;
          }
        }
        if (nfaces == 0 && (word = findword(p, facewords, 2)) != nullptr) {
          if (!readcount(word, "face", linecount, name, &nfaces, &p)) {
            fclose(fp);
            return false;
          }
          if (!fileholds(fp, nfaces)) {
            unexpectedend(name);
            fclose(fp);
            return false;
          }
          if (nfaces > 0) {
            facetlist = newlist<facet>(nfaces);
            numberoffacets = nfaces;
          }
        }
      }
    }
    if (!formatknown) {
      char *word = findword(p, formatwords, 2);
      if (word != nullptr) {
        p = findnextfield(word);
        if (findword(p, asciiwords, 2) == nullptr) {
          printf("This routine only reads ascii format of ply files.\n");
          printf("Hint: You can convert the binary to ascii format by\n");
          printf("  using the provided ply tools:\n");
          printf("  ply2ascii < %s > ascii_%s\n", name, name);
          fclose(fp);
          return false;
        }
        formatknown = true;
      }
    }
  }
  return readsurfacedata(*this, fp, name, &linecount, nvertices, nfaces, false);
}
