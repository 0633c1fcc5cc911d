// load_stl.cpp: orvaneio::load_stl(), the reader of ASCII and binary STL
// files. Every triangle becomes a facet of its own three points (corners
// shared by neighbouring triangles are not merged here), numbered from 1.
// Binary values are assembled byte by byte, so the host's byte order never
// matters. Touches the container's points, facets and firstnumber only.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "io/iofile.h"
#include "io/orvaneio.h"
#include "io/surfacefile.h"
#include "mesh/pools.h"

// Bytes of a binary block header (80 ignored, then the triangle count) and of
// one triangle record (normal, three corners, attribute).
const int STLHEADERSIZE = 80;
const int STLRECORDSIZE = 50;
// A count above this is taken as written on a big-endian machine: no real
// file holds that many triangles in one block.
const uint32_t STLMAXCOUNT = 100000000;
// The UTF-8 byte-order mark, EF BB BF.
const char UTF8BOM[] = "\xEF\xBB\xBF";
// Corners gathered per arraypool block: 2^10 triples.
const int STLPOOLLOG2 = 10;

static uint32_t littleendian32(const unsigned char *b) {
  return (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
}

static uint32_t bigendian32(const unsigned char *b) {
  return (uint32_t)b[3] | (uint32_t)b[2] << 8 | (uint32_t)b[1] << 16 | (uint32_t)b[0] << 24;
}

static double floatat(const unsigned char *b, bool bigendian) {
  uint32_t bits = bigendian ? bigendian32(b) : littleendian32(b);
  float f;
  memcpy(&f, &bits, sizeof f);
  return f;
}

// The triangle count of a block header, and whether the block is big-endian.
static uint32_t blockcount(const unsigned char *countbytes, bool *bigendian) {
  uint32_t n = littleendian32(countbytes);
  *bigendian = n > STLMAXCOUNT;
  return *bigendian ? bigendian32(countbytes) : n;
}

static long long filesize(FILE *fp) {
  long here = ftell(fp);
  fseek(fp, 0, SEEK_END);
  long size = ftell(fp);
  fseek(fp, here, SEEK_SET);
  return size;
}

// True when a file that begins with "solid" is a binary file of one block
// whose size matches its count exactly (many exporters start the header so).
static bool binarydespitesolid(FILE *fp, long long size) {
  unsigned char head[STLHEADERSIZE + 4];
  fseek(fp, 0, SEEK_SET);
  bool whole = fread(head, 1, sizeof head, fp) == sizeof head;
  bool bigendian;
  return whole && size == (long long)sizeof head +
                              (long long)STLRECORDSIZE * blockcount(head + STLHEADERSIZE, &bigendian);
}

static void addcorner(arraypool &corners, double x, double y, double z) {
  void *slot;
  corners.newindex(&slot);
  double *xyz = (double *)slot;
  xyz[0] = x;
  xyz[1] = y;
  xyz[2] = z;
}

// ASCII: "vertex" lines inside solids; the first line is already consumed.
static bool readasciistl(orvaneio &io, FILE *fp, arraypool &corners) {
  int linecount = 1;
  bool insolid = true;
  char *p;
  while ((p = io.readline(fp, &linecount)) != nullptr) {
    if (!insolid) {
      if (strstr(p, "solid") != nullptr) insolid = true;
      continue;
    }
    if (strstr(p, "endsolid") != nullptr) {
      insolid = false;
      continue;
    }
    char *q = strstr(p, "vertex");
    if (q == nullptr) continue;
    double xyz[3];
    for (int k = 0; k < 3; k++) {
      q = orvaneio::findnextnumber(q);
      if (*q == '\0') {
        printf("Syntax error reading vertex coords on line %d\n", linecount);
        return false;
      }
      xyz[k] = scanreal(q, &q);
    }
    addcorner(corners, xyz[0], xyz[1], xyz[2]);
  }
  return true;
}

// Binary: blocks of a header, a count and that many records, until the file
// ends. Sizes are 64-bit and a block is checked against the bytes the file
// really has before anything is allocated for it; a short block is dropped.
static bool readbinarystl(FILE *fp, long long size, const char *name, arraypool &corners) {
  fseek(fp, 0, SEEK_SET);
  unsigned char head[STLHEADERSIZE + 4];
  while (fread(head, 1, sizeof head, fp) == sizeof head) {
    bool bigendian;
    uint32_t n = blockcount(head + STLHEADERSIZE, &bigendian);
    if (n == 0) continue;
    long long bytes = (long long)STLRECORDSIZE * n;
    if (bytes > size - (long long)ftell(fp)) break;
    if (corners.objectcount + 3LL * n > INT_MAX) {
      printf("Error:  Wrong number of vertices in file %s.\n", name);
      return false;
    }
    unsigned char *records = orvaneio::newlist<unsigned char>(bytes);
    bool whole = fread(records, 1, (size_t)bytes, fp) == (size_t)bytes;
    if (whole) {
      for (uint32_t t = 0; t < n; t++) {
        const unsigned char *r = records + (size_t)STLRECORDSIZE * t;
        for (int c = 1; c <= 3; c++) {
          const unsigned char *v = r + 12 * c;
          addcorner(corners, floatat(v, bigendian), floatat(v + 4, bigendian),
                    floatat(v + 8, bigendian));
        }
      }
    }
    delete[] records;
    if (!whole) break;
  }
  return true;
}

bool orvaneio::load_stl(const char *filename) {
  char name[FILENAMESIZE];
  FILE *fp = opensurfacefile(filename, ".stl", "rb", name, "Error:  Unable to open file %s\n");
  if (fp == nullptr) return false;

  char first[2048];
  if (fgets(first, sizeof first, fp) == nullptr) {
    fclose(fp);
    return false;
  }
  long afterfirst = ftell(fp);
  long long size = filesize(fp);
  // Text editors may put a UTF-8 byte-order mark before the "solid" of an
  // ASCII file; it is no part of the keyword.
  const char *keyword = strncmp(first, UTF8BOM, 3) == 0 ? first + 3 : first;
  bool ascii = strncmp(keyword, "solid", 5) == 0 || strncmp(keyword, "SOLID", 5) == 0;
  if (ascii && binarydespitesolid(fp, size)) {
    ascii = false;
  } else if (ascii) {
    fseek(fp, afterfirst, SEEK_SET);
  }

  arraypool corners(3 * sizeof(double), STLPOOLLOG2);
  bool ok = ascii ? readasciistl(*this, fp, corners) : readbinarystl(fp, size, name, corners);
  fclose(fp);
  if (!ok) return false;

  int64_t ncorners = corners.objectcount;
  if (ncorners == 0 || ncorners % 3 != 0) {
    printf("Error:  Wrong number of vertices in file %s.\n", name);
    return false;
  }
  pointlist = newlist<double>(ncorners, 3);
  numberofpoints = (int)ncorners;
  for (int64_t i = 0; i < ncorners; i++) {
    memcpy(&pointlist[3 * i], corners.fastlookup(i), 3 * sizeof(double));
  }
  int ntriangles = (int)(ncorners / 3);
  facetlist = newlist<facet>(ntriangles);
  numberoffacets = ntriangles;
  for (int k = 0; k < ntriangles; k++) {
    int *vertices = makepolygonfacet(&facetlist[k], 3);
    vertices[0] = 3 * k + 1;
    vertices[1] = 3 * k + 2;
    vertices[2] = 3 * k + 3;
  }
  firstnumber = 1;
  return finitepoints(*this, name);
}
