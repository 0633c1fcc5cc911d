// load_vol.cpp: orvaneio::load_vol(), the reader of the volume bound per
// tetrahedron. Writes tetrahedronvolumelist; reads numberoftetrahedra.
#include <string>

#include "io/iofile.h"
#include "io/orvaneio.h"

bool orvaneio::load_vol(const char *filebasename) {
  std::string name = std::string(filebasename) + ".vol";
  FILE *infile = openloadfile(name);
  if (infile == nullptr) return false;
  char *p = readheaderline(*this, infile, name);
  if (p == nullptr) return false;
  int nvolumes = scanint(p, nullptr);
  if (nvolumes != numberoftetrahedra) {
    printf("Warning:  %s.ele and %s disagree on number of tetrahedra.\n", filebasename,
           name.c_str());
    fclose(infile);
    return false;
  }
  if (nvolumes < 1) {
    fclose(infile);
    return true;
  }

  // A short file drops the list within filecapacity() items.
  tetrahedronvolumelist = newlist<double>(filecapacity(infile, nvolumes, nullptr));
  for (int i = 0; i < nvolumes; i++) {
    p = readitemline(*this, infile, name);
    if (p == nullptr) {
      delete[] tetrahedronvolumelist;
      tetrahedronvolumelist = nullptr;
      fclose(infile);
      return false;
    }
    p = findnextnumber(p);
    tetrahedronvolumelist[i] = *p != '\0' ? scanreal(p, nullptr) : -1.0;
  }
  fclose(infile);
  return true;
}
