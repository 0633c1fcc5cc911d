// load_edge.cpp: orvaneio::load_edge(), the edge file reader (edges with
// optional markers; second-order nodes skipped). Writes the edge lists.
#include <string>

#include "io/iofile.h"
#include "io/orvaneio.h"

// Reads the .edge header for the edge count and marker flag, then checks both endpoints of each
// edge against the point numbering, so firstnumber and numberofpoints must already be set.
bool orvaneio::load_edge(const char *filebasename) {
  std::string name = std::string(filebasename) + ".edge";
  FILE *infile = openloadfile(name);
  if (infile == nullptr) return false;
  char *p = readheaderline(*this, infile, name), *stop;
  if (p == nullptr) return false;
  int nedges = scanint(p, &stop);
  p = findnextnumber(stop);
  int markers = *p != '\0' ? scanint(p, nullptr) : 0;
  if (nedges < 1) {
    numberofedges = 0;
    fclose(infile);
    return true;
  }

  int room = filecapacity(infile, nedges, nullptr);  // a short file ends the run within it
  numberofedges = room;
  edgelist = newlist<int>(room, 2);
  if (markers > 0) edgemarkerlist = newlist<int>(room);
  // Widened so the sum cannot overflow an int; with firstnumber 1 and 8 points the range is 1 to
  // 8.
  long long low = firstnumber, high = (long long)firstnumber + numberofpoints - 1;
  for (int i = 0; i < nedges; i++) {
    p = readnumberline(infile, name.c_str());
    char empty = '\0';
    // Steps over the line's own edge number.
    p = p != nullptr ? findnextnumber(p) : &empty;
    scanindices(&p, 2, &edgelist[2 * (size_t)i], "Edge", i + firstnumber, name.c_str(), low, high);
    // Without this skip the middle node would be taken for the marker.
    if (numberofcorners == 10 && *p != '\0') p = findnextnumber(p);
    if (markers > 0) edgemarkerlist[i] = *p != '\0' ? scanint(p, nullptr) : 0;
  }
  fclose(infile);
  return true;
}
