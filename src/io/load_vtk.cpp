// load_vtk.cpp: orvaneio::load_vtk(), the reader of legacy VTK polygonal data
// (points and triangles), in ASCII or in big-endian binary form, assembled
// byte by byte. ASCII sections are streams of numbers, whatever their line
// breaks; the cell lists of the 5.1 layout are recognised and refused by
// name. Every scan is bounded by the line or by the bytes the file really
// has. Touches the container's points, facets and firstnumber only.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "io/iofile.h"
#include "io/orvaneio.h"
#include "io/surfacefile.h"

namespace {

// One reading of a VTK file.
struct vtkreader {
  FILE *fp;
  const char *name;
  int linecount;
  long long size;  // bytes of the file
  bool binary;     // until an "ASCII" line

  void unexpectedend() {
    printf("Unexpected end of file on line %d in file %s\n", linecount, name);
  }

  // Reads N big-endian values of WIDTH bytes (4 or 8) into BITS; false when
  // the file ends first.
  bool readbigendian(int n, int width, uint64_t *bits) {
    unsigned char b[8];
    for (int i = 0; i < n; i++) {
      if (fread(b, 1, (size_t)width, fp) != (size_t)width) return false;
      uint64_t v = 0;
      for (int k = 0; k < width; k++) v = v << 8 | b[k];
      bits[i] = v;
    }
    return true;
  }

  // True when at least BYTES bytes remain after the current position.
  bool remains(long long bytes) { return bytes <= size - (long long)ftell(fp); }

  // ASCII data are a stream of numbers, however the writer spread them over
  // lines (VTK's own writer puts several points on one). POS is where the
  // next one starts on the current line, or that line's end; null before a
  // section's first number. STOPLINE: the line that ended a section early.
  char *pos = nullptr;
  char *stopline = nullptr;

  // The next number of an ASCII section: on the current line or at the start
  // of the next non-blank one. Null at the end of the file (*ATEND true) or
  // at a line that begins with no number (*ATEND false), which is then in
  // the line buffer: the next section's keyword line.
  char *nextnumber(orvaneio &io, bool *atend) {
    while (pos == nullptr || *pos == '\0') {
      char *p = io.readline(fp, &linecount);
      *atend = p == nullptr;
      if (p == nullptr || !isnumberstart(*p)) {
        stopline = p;
        return pos = nullptr;
      }
      pos = p;
    }
    return pos;
  }

  // True when the binary data ahead are the text of a 5.1 cell list: the
  // line "OFFSETS <type>". The position is kept.
  bool atlayout51() {
    char text[8] = {0};
    long here = ftell(fp);
    size_t n = fread(text, 1, 7, fp);
    fseek(fp, here, SEEK_SET);
    return n == 7 && strcmp(text, "OFFSETS") == 0;
  }

  // Moves past the number just converted, which ended at END.
  void advance(char *end) { pos = orvaneio::findnextnumber(end); }
};

}  // namespace

static double doublebits(uint64_t bits) {
  double d;
  memcpy(&d, &bits, sizeof d);
  return d;
}

static double floatbits(uint64_t bits) {
  uint32_t b = (uint32_t)bits;
  float f;
  memcpy(&f, &b, sizeof f);
  return f;
}

static bool readvtkpoints(orvaneio &io, vtkreader &r, int count, const char *type) {
  int width = strcmp(type, "double") == 0 ? 8 : strcmp(type, "float") == 0 ? 4 : 0;
  if (r.binary && width == 0) {
    printf("Error: Only float or double formats are supported!\n");
    return false;
  }
  if (r.binary ? !r.remains(3LL * width * count) : !fileholds(r.fp, count)) {
    r.unexpectedend();
    return false;
  }
  r.pos = nullptr;
  // A second POINTS section replaces the first.
  delete[] io.pointlist;
  io.pointlist = orvaneio::newlist<double>(count, 3);
  io.numberofpoints = count;
  for (int i = 0; i < count; i++) {
    double *xyz = &io.pointlist[3 * i];
    if (r.binary) {
      uint64_t bits[3];
      if (!r.readbigendian(3, width, bits)) {
        r.unexpectedend();
        return false;
      }
      for (int k = 0; k < 3; k++) xyz[k] = width == 8 ? doublebits(bits[k]) : floatbits(bits[k]);
      continue;
    }
    for (int k = 0; k < 3; k++) {
      bool atend;
      char *p = r.nextnumber(io, &atend);
      if (p == nullptr) {
        if (atend) r.unexpectedend();
        else printf("Syntax error reading vertex coords on line %d in file %s\n", r.linecount, r.name);
        return false;
      }
      char *end;
      xyz[k] = scanreal(p, &end);
      r.advance(end);
    }
  }
  return true;
}

// True when LINE begins a cell list of the VTK 5.1 layout, in which offsets
// and connectivity replace the counted cells of the legacy layout.
static bool islayout51(const char *line) {
  while (*line == ' ' || *line == '\t') line++;
  return strncmp(line, "OFFSETS", 7) == 0 || strncmp(line, "CONNECTIVITY", 12) == 0;
}

static void layout51(const char *name) {
  printf("Error:  File %s stores its cells in the VTK 5.1 layout (OFFSETS and CONNECTIVITY),"
         " which is not read.\n", name);
  printf("  Only the legacy layout of VTK 4.2 and before is read: POINTS and POLYGONS of"
         " triangles (DATASET POLYDATA).\n");
}

// The next integer of an ASCII polygon list into *VALUE; false after a
// message. FIRST: the list's first number, where a 5.1 layout shows.
static bool nextpolygonint(orvaneio &io, vtkreader &r, bool first, int *value) {
  bool atend;
  char *p = r.nextnumber(io, &atend);
  if (p == nullptr) {
    if (atend) r.unexpectedend();
    else if (first && islayout51(r.stopline)) layout51(r.name);
    else printf("Syntax error reading polygon on line %d in file %s\n", r.linecount, r.name);
    return false;
  }
  char *end;
  *value = scanint(p, &end);
  r.advance(end);
  return true;
}

// One polygon's vertex count and three indices into V; false after a message.
static bool readvtkpolygon(orvaneio &io, vtkreader &r, int index, int *firstsize, int *v) {
  int size;
  if (r.binary) {
    uint64_t bits[4];
    if (!r.readbigendian(1, 4, bits)) {
      r.unexpectedend();
      return false;
    }
    size = (int32_t)(uint32_t)bits[0];
    if (index == 0) *firstsize = size;
    if (size != *firstsize) {
      printf("Error:  No mixed cells are allowed.\n");
      return false;
    }
    if (size != 3) {
      printf("Error: Only triangles are supported\n");
      return false;
    }
    if (!r.readbigendian(3, 4, bits)) {
      r.unexpectedend();
      return false;
    }
    for (int k = 0; k < 3; k++) v[k] = (int32_t)(uint32_t)bits[k];
    return true;
  }
  if (!nextpolygonint(io, r, index == 0, &size)) return false;
  if (index == 0) {
    *firstsize = size;
    if (size != 3) {
      printf("Error:  Only triangles are supported.\n");
      return false;
    }
  } else if (size != *firstsize) {
    printf("Error:  No mixed cells are allowed.\n");
    return false;
  }
  for (int k = 0; k < 3; k++) {
    if (!nextpolygonint(io, r, false, &v[k])) return false;
  }
  return true;
}

static bool readvtkpolygons(orvaneio &io, vtkreader &r, int count, indexrange &range) {
  if (r.binary && r.atlayout51()) {
    layout51(r.name);
    return false;
  }
  if (r.binary ? !r.remains(16LL * count) : !fileholds(r.fp, count)) {
    r.unexpectedend();
    return false;
  }
  r.pos = nullptr;
  io.facetlist = orvaneio::newlist<orvaneio::facet>(count);
  io.numberoffacets = count;
  int firstsize = 0;
  for (int i = 0; i < count; i++) {
    int *v = makepolygonfacet(&io.facetlist[i], 3);
    if (!readvtkpolygon(io, r, i, &firstsize, v)) return false;
    for (int k = 0; k < 3; k++) noteindex(range, v[k]);
  }
  return true;
}

bool orvaneio::load_vtk(const char *filename) {
  char name[FILENAMESIZE];
  FILE *fp = opensurfacefile(filename, ".vtk", "rb", name, "Error:  Unable to open file %s\n");
  if (fp == nullptr) return false;
  firstnumber = 0;

  fseek(fp, 0, SEEK_END);
  vtkreader r = {fp, name, 0, (long long)ftell(fp), true};
  fseek(fp, 0, SEEK_SET);
  indexrange range;
  startindexrange(range);
  // Keywords and types are single words; longer ones match nothing.
  char word[64], type[64];
  bool ok = true, polygons = false;
  while (ok && !polygons && readphysicalline(fp)) {
    r.linecount++;
    const char *line = linebuffer;
    if (strchr("\n\r #", line[0]) != nullptr) continue;  // also the empty line
    if (sscanf(line, "%63s", word) != 1) continue;
    if (strcmp(word, "ASCII") == 0) {
      r.binary = false;
    } else if (strcmp(word, "POINTS") == 0) {
      int count = 0;
      type[0] = '\0';
      if (sscanf(line, "%63s %d %63s", word, &count, type) >= 2 && count >= 1) {
        ok = readvtkpoints(*this, r, count, type);
      }
    } else if (strcmp(word, "POLYGONS") == 0) {
      int count = 0, size = 0;
      sscanf(line, "%63s %d %d", word, &count, &size);
      polygons = true;
      if (count > 0) ok = readvtkpolygons(*this, r, count, range);
    } else if (strcmp(word, "LINES") == 0 || strcmp(word, "CELLS") == 0) {
      printf("Warning:  load_vtk(): cannot read formats LINES, CELLS.\n");
    } else if (islayout51(line)) {
      layout51(name);
      ok = false;
    }
  }
  fclose(fp);
  if (!ok) return false;
  // Points alone make no surface to mesh. An empty POLYGONS section fails
  // below, by the smallest index.
  if (!polygons) {
    printf("Error:  No triangles were read from file %s.\n", name);
    printf("  Only the triangles of a POLYGONS section (DATASET POLYDATA) are read.\n");
    return false;
  }
  return resolvefirstnumber(range, numberofpoints, 0, name, &firstnumber) && finitepoints(*this, name);
}
