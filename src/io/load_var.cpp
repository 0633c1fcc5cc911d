// load_var.cpp: orvaneio::load_var(), the reader of facet constraints
// (marker, maximum area) and segment constraints (two endpoints, maximum
// length). Writes the two constraint lists; a list whose read fails is
// dropped, so no count covers constraints that were not read.
#include <string>

#include "frame/orvane.h"
#include "io/iofile.h"
#include "io/orvaneio.h"

// Reads the count line and COUNT lines of WIDTH required reals after an
// index into *LIST. At end of file before the count line: true, no list.
// MISSING holds the message for each field. Segment endpoints (the first two
// fields when ENDPOINTS is set) must name points of the container.
static bool readconstraints(orvaneio &io, FILE *infile, const std::string &name, int width,
                            const char *const *missing, bool endpoints, double **list,
                            int *count, bool *atend) {
  char *p = io.readnumberline(infile, name.c_str()), *stop;
  *atend = p == nullptr;
  if (p == nullptr) return true;
  int n = scanint(p, nullptr);
  if (n <= 0) return true;
  // A short file drops the list within filecapacity() items.
  double *values = orvaneio::newlist<double>(filecapacity(infile, n, nullptr), width);
  long long low = io.firstnumber, high = (long long)io.firstnumber + io.numberofpoints - 1;
  for (int i = 0; i < n; i++) {
    p = readitemline(io, infile, name);
    if (p == nullptr) {
      delete[] values;
      return false;
    }
    p = orvaneio::findnextnumber(p);
    for (int k = 0; k < width; k++) {
      if (*p == '\0') {
        printf(missing[k], i + io.firstnumber);
        delete[] values;
        return false;
      }
      double v = scanreal(p, &stop);
      p = orvaneio::findnextnumber(stop);
      if (endpoints && k < 2 && (v < low || v > high)) {
        printf("Error:  segment constraint %d has an invalid endpoint in %s.\n",
               i + io.firstnumber, name.c_str());
        terminateorvane(nullptr, ORVANE_INPUTERROR);
      }
      values[(size_t)i * width + k] = v;
    }
  }
  *list = values;
  *count = n;
  return true;
}

bool orvaneio::load_var(const char *filebasename) {
  std::string name = std::string(filebasename) + ".var";
  FILE *infile = openloadfile(name);
  if (infile == nullptr) return false;

  static const char *const facetmissing[2] = {
      "Error:  facet constraint %d has no facet marker.\n",
      "Error:  facet constraint %d has no maximum area bound.\n"};
  static const char *const segmentmissing[3] = {
      "Error:  segment constraint %d has no frist endpoint.\n",
      "Error:  segment constraint %d has no second endpoint.\n",
      "Error:  segment constraint %d has no maximum length bound.\n"};
  bool atend;
  bool done = readconstraints(*this, infile, name, 2, facetmissing, false, &facetconstraintlist,
                              &numberoffacetconstraints, &atend);
  if (done && !atend) {
    done = readconstraints(*this, infile, name, 3, segmentmissing, true, &segmentconstraintlist,
                           &numberofsegmentconstraints, &atend);
  }
  fclose(infile);
  return done;
}
