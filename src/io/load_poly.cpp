// load_poly.cpp: orvaneio::load_poly(), the reader of poly and smesh files:
// points (inline, or from the node file of the same base), facets (polygons
// with facet holes; one polygon per facet in the smesh form), volume holes
// and regions. Writes the point, facet, hole and region lists.
#include <cmath>
#include <string>

#include "io/iofile.h"
#include "io/orvaneio.h"

// Reads N vertex indices into LIST from *POS on, going on over following
// number lines. At end of file stores in *LEFT how many were not read and
// returns false.
static bool readvertices(orvaneio &io, FILE *infile, const char *name, char **pos, int n,
                         int *list, int *left) {
  char *p = *pos, *stop;
  for (int k = 0; k < n; k++) {
    while (*p == '\0') {
      p = io.readnumberline(infile, name);
      if (p == nullptr) {
        *left = n - k;
        return false;
      }
    }
    list[k] = scanint(p, &stop);
    p = orvaneio::findnextnumber(stop);
  }
  *pos = p;
  return true;
}

// Reads N lines of point records into LIST (WIDTH reals each), each line an
// index (skipped), NREQUIRED required reals and optional ones; a missing
// optional real repeats the one before it. A missing required real k prints
// MISSING[k] with the record's number (from FIRST) and EXTRA; a coordinate
// that is not finite is named by KIND and the number.
static bool readrecords(orvaneio &io, FILE *infile, const std::string &name, int n, int width,
                        int nrequired, const char *const *missing, int first, int extra,
                        double *list, const char *kind) {
  for (int i = 0; i < n; i++) {
    char *p = readitemline(io, infile, name), *stop;
    if (p == nullptr) return false;
    p = orvaneio::findnextnumber(p);
    double *values = &list[(size_t)width * i];
    for (int k = 0; k < width; k++) {
      if (*p == '\0') {
        if (k < nrequired) {
          printf(missing[k], i + first, extra);
          return false;
        }
        values[k] = values[k - 1];
        continue;
      }
      values[k] = scanreal(p, &stop);
      p = orvaneio::findnextnumber(stop);
    }
    // The first three values are the coordinates of a hole or region point.
    for (int k = 0; k < 3; k++) {
      if (!std::isfinite(values[k])) {
        printf("Error:  %s %d in %s has the coordinate %g, which is not a finite number.\n", kind,
               i + first, name.c_str(), values[k]);
        return false;
      }
    }
  }
  return true;
}

// One facet of the poly form (number F from 1) into FC.
static bool readpolyfacet(orvaneio &io, FILE *infile, const std::string &name, int f,
                          orvaneio::facet &fc, int *marker, bool withmarker) {
  char *p = readitemline(io, infile, name), *stop;
  if (p == nullptr) return false;
  int npolygons = scanint(p, &stop);
  p = orvaneio::findnextnumber(stop);
  int nholes = 0;
  if (*p != '\0') {
    nholes = scanint(p, &stop);
    p = orvaneio::findnextnumber(stop);
  }
  if (withmarker) *marker = *p != '\0' ? scanint(p, nullptr) : 0;
  if (npolygons < 1) {
    printf("Error:  Wrong number of polygon in %d facet.\n", f);
    return false;
  }
  // Lists are sized by filecapacity(): a count that the file cannot hold
  // fails at its end within them.
  fc.numberofpolygons = filecapacity(infile, npolygons, nullptr);
  fc.polygonlist = orvaneio::newlist<orvaneio::polygon>(fc.numberofpolygons);
  for (int k = 1; k <= npolygons; k++) {
    p = readitemline(io, infile, name);
    if (p == nullptr) return false;
    int nvertices = scanint(p, &stop);
    if (nvertices < 1) {
      printf("Error:  Wrong polygon %d in facet %d\n", k, f);
      return false;
    }
    orvaneio::polygon &pg = fc.polygonlist[k - 1];
    p = orvaneio::findnextnumber(stop);
    pg.numberofvertices = filecapacity(infile, nvertices, p);
    pg.vertexlist = orvaneio::newlist<int>(pg.numberofvertices);
    int left;
    if (!readvertices(io, infile, name.c_str(), &p, nvertices, pg.vertexlist, &left)) {
      printf("Error: Missing %d endpoints of polygon %d in facet %d\n", left, k, f);
      return false;
    }
  }
  if (nholes > 0) {
    fc.numberoffacetholes = filecapacity(infile, nholes, nullptr);
    fc.facetholelist = orvaneio::newlist<double>(fc.numberoffacetholes, 3);
    static const char *const nocoord = "Error:  Hole %d in facet %d has no coordinates\n";
    static const char *const missing[3] = {nocoord, nocoord, nocoord};
    return readrecords(io, infile, name, nholes, 3, 3, missing, 1, f, fc.facetholelist, "Facet hole");
  }
  return true;
}

// One facet of the smesh form (number F from 1) into FC: a single polygon.
static bool readsmeshfacet(orvaneio &io, FILE *infile, const std::string &name, int f,
                           orvaneio::facet &fc, int *marker, bool withmarker) {
  char *p = readitemline(io, infile, name), *stop;
  if (p == nullptr) return false;
  int nvertices = scanint(p, &stop);
  if (nvertices < 1) {
    printf("Error:  Wrong number of vertex in facet %d\n", f);
    return false;
  }
  fc.polygonlist = orvaneio::newlist<orvaneio::polygon>(1);
  fc.numberofpolygons = 1;
  orvaneio::polygon &pg = fc.polygonlist[0];
  p = orvaneio::findnextnumber(stop);
  pg.numberofvertices = filecapacity(infile, nvertices, p);  // as in readpolyfacet()
  pg.vertexlist = orvaneio::newlist<int>(pg.numberofvertices);
  int left;
  if (!readvertices(io, infile, name.c_str(), &p, nvertices, pg.vertexlist, &left)) {
    printf("Error:  Missing %d endpoints in facet %d\n", left, f);
    return false;
  }
  if (withmarker) *marker = *p != '\0' ? scanint(p, nullptr) : 0;
  return true;
}

// Releases the lists of a facet whose read failed and empties it.
static void dropfacet(orvaneio::facet &fc) {
  if (fc.polygonlist != nullptr) {
    for (int k = 0; k < fc.numberofpolygons; k++) delete[] fc.polygonlist[k].vertexlist;
  }
  delete[] fc.polygonlist;
  delete[] fc.facetholelist;
  fc.polygonlist = nullptr;
  fc.facetholelist = nullptr;
  fc.numberofpolygons = 0;
  fc.numberoffacetholes = 0;
}

// Everything after the opening: points, dimension checks, facets, holes,
// regions. The caller closes the file.
static bool readpolyfile(orvaneio &io, FILE *infile, const std::string &name,
                         const char *filebasename, bool smesh) {
  io.meshdimension = 3;
  io.numberofpointattributes = 0;
  char *p = readitemline(io, infile, name), *stop;
  if (p == nullptr) return false;
  int header[5] = {0, 3, 0, 0, 0};  // points, dimension, attributes, markers, uv
  for (int k = 0; k < 5 && *p != '\0'; k++) {
    header[k] = scanint(p, &stop);
    p = orvaneio::findnextnumber(stop);
  }
  bool done;
  if (header[0] >= 1) {
    io.numberofpoints = header[0];
    io.meshdimension = header[1];
    io.numberofpointattributes = header[2];
    done = io.load_node_call(infile, header[3], header[4], name.c_str());
  } else {
    done = io.load_node(filebasename);
  }
  if (!done) return false;
  if (io.meshdimension != 2 && io.meshdimension != 3) {
    printf("Input error:  Orvane only works for 2D & 3D point sets.\n");
    return false;
  }
  if (io.numberofpoints <= io.meshdimension) {
    printf("Input error:  Orvane needs at least %d points.\n", io.meshdimension + 1);
    return false;
  }
  if (io.meshdimension == 2) return true;

  // Facets.
  p = io.readnumberline(infile, name.c_str());
  if (p == nullptr) return true;
  int nfacets = scanint(p, &stop);
  p = orvaneio::findnextnumber(stop);
  bool withmarker = *p != '\0' && scanint(p, nullptr) == 1;
  if (nfacets <= 0) return true;
  // Lists are sized by filecapacity(): a count that the file cannot hold
  // fails at its end within them, and the stored count never exceeds them.
  io.numberoffacets = filecapacity(infile, nfacets, nullptr);
  io.facetlist = orvaneio::newlist<orvaneio::facet>(io.numberoffacets);
  if (withmarker) io.facetmarkerlist = orvaneio::newlist<int>(io.numberoffacets);
  for (int f = 1; f <= nfacets; f++) {
    orvaneio::facet &fc = io.facetlist[f - 1];
    int *marker = withmarker ? &io.facetmarkerlist[f - 1] : nullptr;
    bool read = smesh ? readsmeshfacet(io, infile, name, f, fc, marker, withmarker)
                      : readpolyfacet(io, infile, name, f, fc, marker, withmarker);
    if (!read) {
      dropfacet(fc);
      io.numberoffacets = f - 1;
      return false;
    }
  }

  // Volume holes.
  p = io.readnumberline(infile, name.c_str());
  if (p == nullptr) return true;
  int nholes = scanint(p, nullptr);
  if (nholes > 0) {
    io.numberofholes = filecapacity(infile, nholes, nullptr);
    io.holelist = orvaneio::newlist<double>(io.numberofholes, 3);
    static const char *const nocoord[3] = {"Error:  Hole %d has no x coord.\n",
                                           "Error:  Hole %d has no y coord.\n",
                                           "Error:  Hole %d has no z coord.\n"};
    if (!readrecords(io, infile, name, nholes, 3, 3, nocoord, io.firstnumber, 0, io.holelist, "Hole")) {
      return false;
    }
  }

  // Regions.
  p = io.readnumberline(infile, name.c_str());
  if (p == nullptr) {
    io.numberofregions = 0;
    return true;
  }
  int nregions = scanint(p, nullptr);
  if (nregions > 0) {
    io.numberofregions = filecapacity(infile, nregions, nullptr);
    io.regionlist = orvaneio::newlist<double>(io.numberofregions, 5);
    static const char *const noitem[4] = {"Error:  Region %d has no x coordinate.\n",
                                          "Error:  Region %d has no y coordinate.\n",
                                          "Error:  Region %d has no z coordinate.\n",
                                          "Error:  Region %d has no region attrib.\n"};
    // Without a volume bound the region's attribute stands in for it.
    return readrecords(io, infile, name, nregions, 5, 4, noitem, io.firstnumber, 0, io.regionlist,
                       "Region");
  }
  return true;
}

bool orvaneio::load_poly(const char *filebasename) {
  std::string polyname = std::string(filebasename) + ".poly";
  std::string smeshname = std::string(filebasename) + ".smesh";
  bool smesh = false;
  FILE *infile = fopen(polyname.c_str(), "r");
  if (infile == nullptr) {
    infile = fopen(smeshname.c_str(), "r");
    smesh = true;
  }
  if (infile == nullptr) {
    printf("  Cannot access file %s and %s.\n", polyname.c_str(), smeshname.c_str());
    return false;
  }
  const std::string &name = smesh ? smeshname : polyname;
  printf("Opening %s.\n", name.c_str());
  bool done = readpolyfile(*this, infile, name, filebasename, smesh);
  fclose(infile);
  return done;
}
