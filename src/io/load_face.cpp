// load_face.cpp: orvaneio::load_face(), the face file reader (triangles with
// optional markers; second-order nodes skipped). Writes the face lists.
#include <string>

#include "io/iofile.h"
#include "io/orvaneio.h"

// Reads the .face header, then three corner indices and an optional marker per triangle, checking
// the corners against the point numbering that firstnumber and numberofpoints must already
// describe.
bool orvaneio::load_face(const char *filebasename) {
  std::string name = std::string(filebasename) + ".face";
  FILE *infile = openloadfile(name);
  if (infile == nullptr) return false;
  char *p = readheaderline(*this, infile, name), *stop;
  if (p == nullptr) return false;
  int nfaces = scanint(p, &stop);
  p = findnextnumber(stop);
  // With meshdimension 2, a header "12 3 1" means 12 faces, 3 corners, markers on; unskipped, the
  // 3 would be read as the marker flag.
  if (meshdimension == 2 && *p != '\0') p = findnextnumber(p);  // corners per face
  int markers = *p != '\0' ? scanint(p, nullptr) : 0;
  if (nfaces < 1) {
    numberoftrianglefaces = 0;
    fclose(infile);
    return true;
  }

  int room = filecapacity(infile, nfaces, nullptr);  // a short file ends the run within it
  numberoftrianglefaces = room;
  trianglefacelist = newlist<int>(room, 3);
  if (markers != 0) trianglefacemarkerlist = newlist<int>(room);
  long long low = firstnumber, high = (long long)firstnumber + numberofpoints - 1;
  for (int i = 0; i < nfaces; i++) {
    p = readnumberline(infile, name.c_str());
    char empty = '\0';
    p = p != nullptr ? findnextnumber(p) : &empty;
    scanindices(&p, 3, &trianglefacelist[3 * (size_t)i], "Face", i + firstnumber, name.c_str(),
                low, high);
    // Up to three extra nodes stand between corners and marker; a line that ends early stops the
    // skip and gets marker 0.
    if (numberofcorners == 10) {
      for (int k = 0; k < 3 && *p != '\0'; k++) p = findnextnumber(p);
    }
    // Scanned as a real first, so a marker written like 2.0 is accepted.
    if (markers != 0) trianglefacemarkerlist[i] = *p != '\0' ? realtoint(scanreal(p, nullptr)) : 0;
  }
  fclose(infile);
  return true;
}
