// load_node.cpp: orvaneio::load_node(), the node file reader (standard and
// point-list headers), and orvaneio::load_node_call(), which reads the point
// lines of an open node, poly or smesh file. Writes the point lists.
#include <cstring>
#include <string>

#include "io/iofile.h"
#include "io/orvaneio.h"

// Reads the .node header into the container's counts and flags, then hands the open file to
// load_node_call(), which allocates the lists and fills them line by line. The two share state
// through members: numberofpoints, numberofpointattributes, meshdimension and useindex must be set
// before that call. The first point's index may in turn settle firstnumber, which the edge and
// face readers use for their index range. A failed point line drops all points, so no partial set
// is left behind.
bool orvaneio::load_node(const char *filebasename) {
  std::string name = std::string(filebasename) + ".node";
  FILE *infile = fopen(name.c_str(), "r");
  if (infile == nullptr) {
    printf("  Cannot access file %s.\n", name.c_str());
    return false;
  }
  printf("Opening %s.\n", name.c_str());
  meshdimension = 3;
  numberofpointattributes = 0;

  char *p = readheaderline(*this, infile, name);
  if (p == nullptr) return false;
  int markers = 0, uvflag = 0;
  // In this form the first number is the dimension, not the count, and point lines carry no index,
  // hence useindex 0.
  if (strstr(linebuffer, "rbox") != nullptr) {
    // Point-list form: dimension here, the point count on the next number line.
    meshdimension = scanint(p, nullptr);
    p = readheaderline(*this, infile, name);
    if (p == nullptr) return false;
    numberofpoints = scanint(p, nullptr);
    useindex = 0;
  } else {
    char *stop;
    numberofpoints = scanint(p, &stop);
    p = findnextnumber(stop);
    // Header fields are positional and optional from here on: "8 3 0 1" gives 8 points, dimension
    // 3, no attributes and markers, while uvflag stays 0.
    if (*p != '\0') {
      meshdimension = scanint(p, &stop);
      p = findnextnumber(stop);
    }
    if (*p != '\0') {
      numberofpointattributes = scanint(p, &stop);
      p = findnextnumber(stop);
    }
    if (*p != '\0') {
      markers = scanint(p, &stop);
      p = findnextnumber(stop);
    }
    if (*p != '\0') uvflag = scanint(p, nullptr);
  }
  bool done = load_node_call(infile, markers, uvflag, name.c_str());
  fclose(infile);
  return done;
}

// Releases the point lists after a failed read and empties the point count.
static void droppoints(orvaneio &io) {
  // Lists not yet allocated are null, which delete[] accepts; resetting the pointers afterwards
  // keeps a later release from freeing them twice.
  delete[] io.pointlist;
  delete[] io.pointattributelist;
  delete[] io.pointmarkerlist;
  delete[] io.pointparamlist;
  io.pointlist = nullptr;
  io.pointattributelist = nullptr;
  io.pointmarkerlist = nullptr;
  io.pointparamlist = nullptr;
  io.numberofpoints = 0;
}

bool orvaneio::load_node_call(FILE *infile, int markers, int uvflag, const char *infilename) {
  if (numberofpoints < 0) {
    printf("Error:  Invalid number of points %d in %s.\n", numberofpoints, infilename);
    numberofpoints = 0;
    return false;
  }
  if (numberofpointattributes < 0) {
    printf("Error:  Invalid number of point attributes %d in %s.\n", numberofpointattributes,
           infilename);
    numberofpointattributes = 0;
    numberofpoints = 0;
    return false;
  }
  if (numberofpoints == 0) return true;

  // A file too short for the count fails at its end, within ROOM points.
  int room = filecapacity(infile, numberofpoints, nullptr);
  // 3LL makes the sum of values per point a long long, so a huge attribute count cannot overflow
  // it.
  checklistsize(infile, room, 3LL + numberofpointattributes);
  pointlist = newlist<double>(room, 3);
  if (numberofpointattributes > 0) {
    pointattributelist = newlist<double>(room, numberofpointattributes);
  }
  if (markers != 0) pointmarkerlist = newlist<int>(room);
  if (uvflag != 0) pointparamlist = newlist<pointparam>(room);

  const char *missing = nullptr;  // the message of a failed point line
  // Declared outside the loop because the failure message needs the number of the point that
  // stopped it.
  int i;
  for (i = 0; i < numberofpoints; i++) {
    char *p = readnumberline(infile, infilename), *stop;
    if (p == nullptr) {
      missing = "Error:  Point %d has no x coordinate.\n";
      break;
    }
    if (useindex != 0) {
      if (i == 0) {
        int index = scanint(p, nullptr);
        // Only the first line's index counts, and only 0 or 1 changes firstnumber; later indices
        // are skipped unchecked, so points are numbered by their order in the file.
        if (index == 0 || index == 1) firstnumber = index;
      }
      p = findnextnumber(p);
    }
    double *coord = &pointlist[3 * (size_t)i];
    static const char *const nocoordinate[3] = {"Error:  Point %d has no x coordinate.\n",
                                                "Error:  Point %d has no y coordinate.\n",
                                                "Error:  Point %d has no z coordinate.\n"};
    // Planar points keep this z, since only x and y are read and the next number is already an
    // attribute.
    coord[2] = 0.0;
    for (int k = 0; k < (meshdimension == 3 ? 3 : 2); k++) {
      if (*p == '\0') {
        missing = nocoordinate[k];
        break;
      }
      coord[k] = scanreal(p, &stop);
      p = findnextnumber(stop);
    }
    // The break above left only the coordinate loop; this one leaves the point loop before the
    // other fields are parsed.
    if (missing != nullptr) break;
    for (int k = 0; k < numberofpointattributes; k++) {
      double value = 0.0;
      // Missing attributes become 0 instead of failing: with two attributes, a line ending after
      // 2.5 stores 2.5 and 0.
      if (*p != '\0') {
        value = scanreal(p, &stop);
        p = findnextnumber(stop);
      }
      pointattributelist[(size_t)i * numberofpointattributes + k] = value;
    }
    if (markers != 0) {
      int marker = 0;
      if (*p != '\0') {
        marker = scanint(p, &stop);
        p = findnextnumber(stop);
      }
      pointmarkerlist[i] = marker;
    }
    if (uvflag != 0) {
      pointparam &param = pointparamlist[i];
      // Unlike attributes and markers, all four parameter values are required once uvflag is set.
      if (*p == '\0') { missing = "Error:  Point %d has no uv[0].\n"; break; }
      param.uv[0] = scanreal(p, &stop);
      p = findnextnumber(stop);
      if (*p == '\0') { missing = "Error:  Point %d has no uv[1].\n"; break; }
      param.uv[1] = scanreal(p, &stop);
      p = findnextnumber(stop);
      if (*p == '\0') { missing = "Error:  Point %d has no tag.\n"; break; }
      param.tag = scanint(p, &stop);
      p = findnextnumber(stop);
      if (*p == '\0') { missing = "Error:  Point %d has no type.\n"; break; }
      param.type = scanint(p, &stop);
      if (param.type < 0 || param.type > 2) {
        missing = "Error:  Point %d has an invalid type.\n";
        break;
      }
    }
  }
  if (missing != nullptr) {
    // The stored text is the format string, and its %d takes the point number in the file's own
    // numbering.
    printf(missing, i + firstnumber);
    droppoints(*this);
    return false;
  }
  if (!finitepoints(*this, infilename)) {
    droppoints(*this);
    return false;
  }
  return true;
}
