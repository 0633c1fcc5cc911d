// load_vtk.cpp: orvaneio::load_vtk(), the reader of legacy VTK polygonal data
// (points and triangles), in ASCII or in big-endian binary form, assembled
// byte by byte. Every scan is bounded by the line or by the bytes the file
// really has. Touches the container's points, facets and firstnumber only.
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
    char *p = io.readline(r.fp, &r.linecount);
    if (p == nullptr) {
      r.unexpectedend();
      return false;
    }
    for (int k = 0; k < 3; k++) {
      if (k > 0) p = orvaneio::findnextnumber(p);
      if (*p == '\0') {
        printf("Syntax error reading vertex coords on line %d in file %s\n", r.linecount, r.name);
        return false;
      }
      xyz[k] = scanreal(p, nullptr);
    }
  }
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
  char *p = io.readline(r.fp, &r.linecount);
  if (p == nullptr) {
    r.unexpectedend();
    return false;
  }
  size = scanint(p, nullptr);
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
    p = orvaneio::findnextnumber(p);
    if (*p == '\0') {
      printf("Syntax error reading polygon on line %d in file %s\n", r.linecount, r.name);
      return false;
    }
    v[k] = scanint(p, nullptr);
  }
  return true;
}

static bool readvtkpolygons(orvaneio &io, vtkreader &r, int count, indexrange &range) {
  if (r.binary ? !r.remains(16LL * count) : !fileholds(r.fp, count)) {
    r.unexpectedend();
    return false;
  }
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
    }
  }
  fclose(fp);
  if (!ok) return false;
  // Points alone make no surface to mesh. An empty POLYGONS section fails
  // below, by the smallest index.
  if (!polygons) {
    printf("Error:  No triangles were read from file %s.\n", name);
    return false;
  }
  return resolvefirstnumber(range, numberofpoints, name, &firstnumber) && finitepoints(*this, name);
}
