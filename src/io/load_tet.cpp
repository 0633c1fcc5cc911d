// load_tet.cpp: orvaneio::load_tet(), the element file reader (4 or 10
// corners per tetrahedron, with attributes). Writes the tetrahedron lists;
// reads firstnumber and numberofpoints for the index range.
#include <string>

#include "io/iofile.h"
#include "io/orvaneio.h"

bool orvaneio::load_tet(const char *filebasename) {
  std::string name = std::string(filebasename) + ".ele";
  FILE *infile = openloadfile(name);
  if (infile == nullptr) return false;
  char *p = readheaderline(*this, infile, name), *stop;
  if (p == nullptr) return false;
  int ntets = scanint(p, &stop);
  p = findnextnumber(stop);
  int ncorners = 4, nattributes = 0;
  if (*p != '\0') {
    ncorners = scanint(p, &stop);
    p = findnextnumber(stop);
  }
  if (*p != '\0') nattributes = scanint(p, nullptr);
  bool valid = false;
  if (ntets < 1) {
    printf("Error:  Invalid number of tetrahedra.\n");
  } else if (ncorners != 4 && ncorners != 10) {
    printf("Error:  Wrong number of corners %d (should be 4 or 10).\n", ncorners);
  } else if (nattributes < 0) {
    printf("Error:  Invalid number of tetrahedron attributes %d.\n", nattributes);
  } else {
    valid = true;
  }
  if (!valid) {
    fclose(infile);
    return false;
  }

  // A file too short for the count ends the run at its end, within ROOM items.
  int room = filecapacity(infile, ntets, nullptr);
  checklistsize(infile, room, (long long)ncorners + nattributes);
  numberoftetrahedra = room;
  numberofcorners = ncorners;
  numberoftetrahedronattributes = nattributes;
  tetrahedronlist = newlist<int>(room, ncorners);
  if (nattributes > 0) tetrahedronattributelist = newlist<double>(room, nattributes);
  long long low = firstnumber, high = (long long)firstnumber + numberofpoints - 1;
  for (int i = 0; i < ntets; i++) {
    p = readnumberline(infile, name.c_str());
    // A file that ends early reads as a line without corners.
    char empty = '\0';
    p = p != nullptr ? findnextnumber(p) : &empty;
    scanindices(&p, ncorners, &tetrahedronlist[(size_t)i * ncorners], "Tetrahedron",
                i + firstnumber, name.c_str(), low, high);
    for (int k = 0; k < nattributes; k++) {
      double value = 0.0;
      if (*p != '\0') {
        value = scanreal(p, &stop);
        p = findnextnumber(stop);
      }
      tetrahedronattributelist[(size_t)i * nattributes + k] = value;
    }
  }
  fclose(infile);
  return true;
}
