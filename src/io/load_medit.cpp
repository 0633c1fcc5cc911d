// load_medit.cpp: orvaneio::load_medit(), the reader of Medit mesh files.
// Mode 0 reads a piecewise linear complex (triangles and quadrilaterals become
// facets); mode 1 a volume mesh (tetrahedra, and the triangles as boundary
// faces), whose indices are range-checked. Sections are keywords, each
// followed by its count on the same or on the next non-blank line. A writer
// may split the tetrahedra or triangles into several sections, one per
// reference; they are read one after another into the same list.
// Touches the container's points, tetrahedra, faces, facets, meshdimension
// and firstnumber only.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/orvane.h"
#include "io/iofile.h"
#include "io/orvaneio.h"
#include "io/surfacefile.h"

namespace {

// One reading of a Medit file: the open file, its name, the line count and
// the scan position in the current line.
struct meditreader {
  orvaneio &io;
  FILE *fp;
  const char *name;
  int linecount;
  char *p;
  indexrange range;
  // Items the lists of the tetrahedra, facets (mode 0) and triangles (mode
  // 1) have room for; a later section of the same kind is appended.
  int tetroom = 0, facetroom = 0, triangleroom = 0;

  // Where WORD (as written, all lower case or all upper case) starts in the
  // rest of the current line, or null. With ATSTART only where it is the
  // first word of the line: a further section of a kind already read is
  // taken only so, since longer keywords hold the name of the kind
  // ("RequiredTetrahedra", "TrianglesP2").
  char *findkeyword(const char *word, bool atstart = false) {
    char lower[32], upper[32];
    size_t n = strlen(word);
    for (size_t i = 0; i <= n; i++) {
      lower[i] = (char)tolower((unsigned char)word[i]);
      upper[i] = (char)toupper((unsigned char)word[i]);
    }
    if (atstart) {
      char *q = p;
      while (*q == ' ' || *q == '\t') q++;
      if (strchr(" \t\r\n", q[n]) == nullptr) return nullptr;  // also at the terminator
      for (const char *form : {word, (const char *)lower, (const char *)upper}) {
        if (strncmp(q, form, n) == 0) return q;
      }
      return nullptr;
    }
    char *found = strstr(p, word);
    if (found == nullptr) found = strstr(p, lower);
    if (found == nullptr) found = strstr(p, upper);
    return found;
  }

  void unexpectedend() {
    printf("Unexpected end of file on line %d in file %s\n", linecount, name);
  }

  // The count after the keyword at WORD, or the first number of the next
  // non-blank line; the scan position moves past it. False at end of file.
  bool readcount(char *word, int *count) {
    char *q = orvaneio::findnextnumber(word);
    if (*q == '\0') {
      q = io.readline(fp, &linecount);
      if (q == nullptr) {
        unexpectedend();
        return false;
      }
      if (strchr("+-.0123456789", *q) == nullptr) q = orvaneio::findnextnumber(q);
    }
    *count = scanint(q, &p);
    return true;
  }

  // The next non-blank line of a section, or null after the end-of-file message.
  char *itemline() {
    char *line = io.readline(fp, &linecount);
    if (line == nullptr) unexpectedend();
    return line;
  }

  // NCORNERS vertex numbers from the start of LINE into V; the position after
  // the last one is left in P. False when one is missing.
  bool readcorners(char *line, int ncorners, int *v) {
    char *q = line;
    for (int k = 0; k < ncorners; k++) {
      if (k > 0) q = orvaneio::findnextnumber(q);
      if (*q == '\0') return false;
      v[k] = scanint(q, &p);
      noteindex(range, v[k]);
    }
    return true;
  }

  // The optional reference after the corners, 0 when absent.
  int reference() {
    char *q = orvaneio::findnextnumber(p);
    return *q == '\0' ? 0 : scanint(q, nullptr);
  }

  void faceerror() { printf("Syntax error reading face on line %d in file %s\n", linecount, name); }
};

}  // namespace

// Vertex section: x y [z] ref per line; without a known dimension the file is
// read as planar.
static bool readmeditvertices(meditreader &r, int count, int dimension) {
  orvaneio &io = r.io;
  if (!fileholds(r.fp, count)) {
    unexpectedend(r.name);
    return false;
  }
  io.pointlist = orvaneio::newlist<double>(count, 3);
  io.numberofpoints = count;
  for (int i = 0; i < count; i++) {
    char *q = r.itemline();
    if (q == nullptr) return false;
    double *xyz = &io.pointlist[3 * i];
    xyz[0] = scanreal(q, &q);
    xyz[2] = 0.0;
    // In the planar form the reference must still follow y.
    int nmore = 2;
    for (int k = 1; k <= nmore; k++) {
      q = orvaneio::findnextnumber(q);
      if (*q == '\0') {
        printf("Syntax error reading vertex coords on line %d in file %s\n", r.linecount, r.name);
        return false;
      }
      if (k == 1 || dimension == 3) xyz[k] = scanreal(q, &q);
    }
  }
  return true;
}

// Lists of OLD items with room for *ROOM take ADD more: true when they must
// be reallocated, *ROOM then the new room, at least twice the old, so that a
// file of many small sections is read in linear time.
static bool growroom(int *room, int old, int add) {
  long long need = (long long)old + add;
  if (need <= *room) return false;
  if (need > INT_MAX) orvaneio::outofmemory();
  *room = (int)std::min<long long>(INT_MAX, std::max(need, 2LL * *room));
  return true;
}

// LIST of OLD items of WIDTH values moved into a new list of ROOM items.
template <typename T>
static void relist(T *&list, int old, int room, int width) {
  T *grown = orvaneio::newlist<T>(room, width);
  if (list != nullptr) std::copy(list, list + (size_t)old * width, grown);
  delete[] list;
  list = grown;
}

// Appends COUNT tetrahedra to those of earlier sections.
static bool readmedittetrahedra(meditreader &r, int count) {
  orvaneio &io = r.io;
  if (!fileholds(r.fp, count)) {
    unexpectedend(r.name);
    return false;
  }
  int old = io.numberoftetrahedra;
  if (growroom(&r.tetroom, old, count)) {
    relist(io.tetrahedronlist, old, r.tetroom, 4);
    relist(io.tetrahedronattributelist, old, r.tetroom, 1);
  }
  io.numberoftetrahedra = old + count;
  io.numberofcorners = 4;
  io.numberoftetrahedronattributes = 1;
  for (int i = old; i < old + count; i++) {
    char *q = r.itemline();
    if (q == nullptr) return false;
    if (!r.readcorners(q, 4, &io.tetrahedronlist[4 * i])) {
      r.faceerror();
      return false;
    }
    io.tetrahedronattributelist[i] = r.reference();
  }
  return true;
}

// Mode 0: appends COUNT facets of NCORNERS vertices, references as markers.
static bool readmeditfacets(meditreader &r, int count, int ncorners) {
  orvaneio &io = r.io;
  if (!fileholds(r.fp, count)) {
    unexpectedend(r.name);
    return false;
  }
  int old = io.numberoffacets;
  if (growroom(&r.facetroom, old, count)) {
    relist(io.facetlist, old, r.facetroom, 1);
    relist(io.facetmarkerlist, old, r.facetroom, 1);
  }
  orvaneio::facet *facets = io.facetlist;
  int *markers = io.facetmarkerlist;
  io.numberoffacets = old + count;
  for (int i = old; i < old + count; i++) {
    char *q = r.itemline();
    if (q == nullptr) return false;
    int *v = makepolygonfacet(&facets[i], ncorners);
    if (!r.readcorners(q, ncorners, v)) {
      r.faceerror();
      return false;
    }
    markers[i] = r.reference();
  }
  return true;
}

// Mode 1: the boundary triangles with their references as markers, appended
// to those of earlier sections.
static bool readmedittriangles(meditreader &r, int count) {
  orvaneio &io = r.io;
  if (!fileholds(r.fp, count)) {
    unexpectedend(r.name);
    return false;
  }
  int old = io.numberoftrianglefaces;
  if (growroom(&r.triangleroom, old, count)) {
    relist(io.trianglefacelist, old, r.triangleroom, 3);
    relist(io.trianglefacemarkerlist, old, r.triangleroom, 1);
  }
  io.numberoftrianglefaces = old + count;
  for (int i = old; i < old + count; i++) {
    char *q = r.itemline();
    if (q == nullptr) return false;
    if (!r.readcorners(q, 3, &io.trianglefacelist[3 * i])) {
      r.faceerror();
      return false;
    }
    io.trianglefacemarkerlist[i] = r.reference();
  }
  return true;
}

// Mode 1 hands the lists to the reconstruction, which uses the indices
// unchecked: an index outside the vertex range ends the run as in the
// native element and face files.
static void checkmeditindices(const orvaneio &io) {
  int lo = io.firstnumber, hi = io.firstnumber + io.numberofpoints - 1;
  for (int i = 0; i < io.numberoftetrahedra; i++) {
    for (int k = 0; k < 4; k++) {
      int v = io.tetrahedronlist[4 * i + k];
      if (v < lo || v > hi) {
        printf("Error:  Tetrahedron %d has an invalid vertex index.\n", i + io.firstnumber);
        terminateorvane(nullptr, ORVANE_INPUTERROR);
      }
    }
  }
  for (int i = 0; i < io.numberoftrianglefaces; i++) {
    for (int k = 0; k < 3; k++) {
      int v = io.trianglefacelist[3 * i + k];
      if (v < lo || v > hi) {
        printf("Error:  Face %d has an invalid vertex index.\n", i + io.firstnumber);
        terminateorvane(nullptr, ORVANE_INPUTERROR);
      }
    }
  }
}

// What the sections read so far have settled.
struct meditstate {
  int dimension;  // 0 until a Dimension line
  int nvertices;
  bool verticesknown, tetsknown;
  bool facesdone;  // mode 1: the first face section has been met
};

// Examines the keywords of the current line in order; false after an error.
// After a section's item lines the next line is read afresh.
static bool readmeditline(meditreader &r, int mode, meditstate &s) {
  char *word;
  int count;
  if (s.dimension == 0 && (word = r.findkeyword("Dimension")) != nullptr) {
    if (!r.readcount(word, &count)) return false;
    if (count != 2 && count != 3) {
      printf("Unknown dimension in file on line %d in file %s\n", r.linecount, r.name);
      return false;
    }
    s.dimension = count;
    r.io.meshdimension = count;
  }
  if (!s.verticesknown && (word = r.findkeyword("Vertices")) != nullptr) {
    if (!r.readcount(word, &count)) return false;
    s.verticesknown = true;
    s.nvertices = count;
    if (count > 0) return readmeditvertices(r, count, s.dimension == 3 ? 3 : 2);
  }
  if ((word = r.findkeyword("Tetrahedra", s.tetsknown)) != nullptr) {
    if (!r.readcount(word, &count)) return false;
    s.tetsknown = true;
    if (count > 0) return readmedittetrahedra(r, count);
  }
  if (s.facesdone) {
    // Mode 1, after the first face section: further triangle sections.
    if ((word = r.findkeyword("Triangles", true)) == nullptr) return true;
    if (!r.readcount(word, &count)) return false;
    return count <= 0 || readmedittriangles(r, count);
  }
  int ncorners = 3;
  word = r.findkeyword("Triangles");
  if (word == nullptr) {
    word = r.findkeyword("Quadrilaterals");
    ncorners = 4;
  }
  if (word == nullptr) return true;
  if (!r.readcount(word, &count)) return false;
  if (count <= 0) return true;
  if (mode == 0) return readmeditfacets(r, count, ncorners);
  s.facesdone = true;
  if (ncorners == 4) return true;  // the quadrilateral lines pass unread
  return readmedittriangles(r, count);
}

bool orvaneio::load_medit(const char *filename, int mode) {
  char name[FILENAMESIZE];
  FILE *fp = opensurfacefile(filename, ".mesh", "r", name, "Error:  Unable to open file %s\n");
  if (fp == nullptr) return false;

  meditreader r{*this, fp, name, 0, nullptr, indexrange(), 0, 0, 0};
  startindexrange(r.range);
  meditstate s = {0, 0, false, false, false};
  while ((r.p = readline(fp, &r.linecount)) != nullptr) {
    if (*r.p == '#') continue;
    if (!readmeditline(r, mode, s)) {
      fclose(fp);
      return false;
    }
  }
  fclose(fp);
  if (!resolvefirstnumber(r.range, s.nvertices, 1, name, &firstnumber)) return false;
  // A surface alone is no volume mesh: reconstructing it would end in an
  // empty mesh reported as a success.
  if (mode == 1 && numberoftetrahedra == 0) {
    printf("Error:  No tetrahedra were read from file %s.\n", name);
    return false;
  }
  if (mode == 1) checkmeditindices(*this);
  return finitepoints(*this, name);
}
