// load_mtr.cpp: orvaneio::load_mtr(), the reader of the metric file: 1, 3 or
// 6 values per point, lines without index. Writes pointmtrlist and
// numberofpointmtrs; reads numberofpoints.
#include <string>

#include "frame/orvane.h"
#include "io/iofile.h"
#include "io/orvaneio.h"

bool orvaneio::load_mtr(const char *filebasename) {
  std::string name = std::string(filebasename) + ".mtr";
  FILE *infile = openloadfile(name);
  if (infile == nullptr) return false;
  char *p = readheaderline(*this, infile, name), *stop;
  if (p == nullptr) return false;
  int npoints = scanint(p, &stop);
  if (npoints != numberofpoints) {
    printf("  !! Point numbers are not equal. Ignored.\n");
    fclose(infile);
    return false;
  }
  p = findnextnumber(stop);
  if (*p != '\0') numberofpointmtrs = scanint(p, nullptr);
  if (numberofpointmtrs != 1 && numberofpointmtrs != 3 && numberofpointmtrs != 6) {
    numberofpointmtrs = 0;
    printf("  !! Metric size does not match (1, 3, or 6). Ignored.\n");
    fclose(infile);
    return false;
  }
  if (npoints == 0) {
    fclose(infile);
    return true;
  }

  // A short file ends the run within filecapacity() points.
  pointmtrlist = newlist<double>(filecapacity(infile, npoints, nullptr), numberofpointmtrs);
  for (int i = 0; i < npoints; i++) {
    p = readnumberline(infile, name.c_str());
    char empty = '\0';
    if (p == nullptr) p = &empty;  // a file that ends early misses the first value
    for (int k = 0; k < numberofpointmtrs; k++) {
      if (*p == '\0') {
        printf("Error:  Metric %d is missing value #%d in %s.\n", i + firstnumber, k + 1,
               name.c_str());
        terminateorvane(nullptr, ORVANE_INPUTERROR);
      }
      pointmtrlist[(size_t)i * numberofpointmtrs + k] = scanreal(p, &stop);
      p = findnextnumber(stop);
    }
  }
  fclose(infile);
  return true;
}
