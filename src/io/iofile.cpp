// iofile.cpp: number conversion, item index checks, list sizing, file
// opening and shared writer columns of the container's readers and writers
// (declared in iofile.h).
#include "io/iofile.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "frame/orvane.h"
#include "io/orvaneio.h"

static bool isdigitchar(char c) { return c >= '0' && c <= '9'; }

static int saturatedint(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return (int)value;
}

// Every form strtol() takes with base detection: octal, hexadecimal, leading
// blanks, and decimals too long for the fast path.
__attribute__((noinline)) static int scanintslow(char *string, char **end) {
  char *stop;
  long value = strtol(string, &stop, 0);
  if (end != nullptr) *end = stop;
  return saturatedint(value);
}

// Digits of a decimal that cannot overflow a long long.
static const int FASTINTDIGITS = 18;

// Fast path: a decimal without leading zeros, or a lone 0, which is nearly
// every index and count of a real file; it converts exactly as strtol()
// does. Anything else goes to scanintslow().
int scanint(char *string, char **end) {
  char *p = string;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') p++;
  if (*p >= '1' && *p <= '9') {
    long long value = 0;
    char *q = p;
    while (isdigitchar(*q) && q - p < FASTINTDIGITS) value = 10 * value + (*q++ - '0');
    if (!isdigitchar(*q)) {
      if (end != nullptr) *end = q;
      return saturatedint(negative ? -value : value);
    }
  } else if (*p == '0' && !isdigitchar(p[1]) && p[1] != 'x' && p[1] != 'X') {
    if (end != nullptr) *end = p + 1;
    return 0;
  }
  return scanintslow(string, end);
}

bool finitepoints(const orvaneio &io, const char *filename) {
  for (long long i = 0; i < (long long)io.numberofpoints; i++) {
    for (int k = 0; k < 3; k++) {
      double v = io.pointlist[3 * i + k];
      if (!std::isfinite(v)) {
        printf("Error:  Point %lld in %s has the coordinate %g, which is not a finite number.\n",
               i + io.firstnumber, filename, v);
        return false;
      }
    }
  }
  return true;
}

// The span [STRING, STOP) by strtod(), which gives the results beyond the
// double range that from_chars() refuses: an infinity, or a subnormal or zero
// on underflow.
__attribute__((noinline)) static double scanrealslow(char *string, char *stop) {
  char saved = *stop;
  *stop = '\0';
  double value = strtod(string, nullptr);
  *stop = saved;
  return value;
}

// The decimal syntax is scanned here, so that "0x1p3", "inf" and "nan" stop
// after their leading "0" or sign, and only that span is converted: by
// from_chars(), correctly rounded like strtod() but several times faster,
// or by strtod() where from_chars() gives no value.
double scanreal(char *string, char **end) {
  char *p = string;
  if (*p == '+' || *p == '-') p++;
  int ndigits = 0;
  while (isdigitchar(*p)) p++, ndigits++;
  if (*p == '.') {
    p++;
    while (isdigitchar(*p)) p++, ndigits++;
  }
  if (ndigits == 0) {
    if (end != nullptr) *end = string;
    return 0.0;
  }
  if (*p == 'e' || *p == 'E') {
    char *q = p + 1;
    if (*q == '+' || *q == '-') q++;
    if (isdigitchar(*q)) {
      while (isdigitchar(*q)) q++;
      p = q;
    }
  }
  // from_chars() takes a minus sign but no plus sign.
  const char *first = *string == '+' ? string + 1 : string;
  double value;
  std::from_chars_result r = std::from_chars(first, p, value);
  if (r.ec != std::errc() || r.ptr != p) value = scanrealslow(string, p);
  if (end != nullptr) *end = p;
  return value;
}

int realtoint(double value) {
  if (!(value > (double)INT_MIN - 1.0)) return value != value ? 0 : INT_MIN;
  if (!(value < (double)INT_MAX + 1.0)) return INT_MAX;
  return (int)value;
}

void scanindices(char **pos, int count, int *indices, const char *what, int number,
                 const char *filename, long long low, long long high) {
  char *p = *pos;
  for (int k = 0; k < count; k++) {
    if (*p == '\0') {
      printf("Error:  %s %d is missing vertex %d in %s.\n", what, number, k + 1, filename);
      terminateorvane(nullptr, ORVANE_INPUTERROR);
    }
    char *stop;
    int index = scanint(p, &stop);
    if (index < low || index > high) {
      printf("Error:  %s %d has an invalid vertex index.\n", what, number);
      terminateorvane(nullptr, ORVANE_INPUTERROR);
    }
    indices[k] = index;
    p = orvaneio::findnextnumber(stop);
  }
  *pos = p;
}

// Lists up to this long are taken at their word: their memory is small, and
// sparing them the seeks keeps files of many small polygons fast.
static const int SMALLLIST = 1 << 16;

int filecapacity(FILE *infile, int count, const char *rest) {
  if (count <= SMALLLIST) return count;
  long here = ftell(infile);
  if (here < 0 || fseek(infile, 0, SEEK_END) != 0) return count;
  long end = ftell(infile);
  if (fseek(infile, here, SEEK_SET) != 0 || end < here) return count;
  long long bytes = (long long)(end - here) + (rest != nullptr ? (long long)strlen(rest) : 0);
  long long room = bytes / 2 + 2;
  return room < count ? (int)room : count;
}

bool fileholds(FILE *infile, int count) { return filecapacity(infile, count, nullptr) >= count; }

// A line of a few bytes may stand for a few dozen values left out, as in
// node files that declare attributes and give none (some 8 bytes a line).
static const long long MAXVALUESPERBYTE = 64;
// Lists of up to half a megabyte are always allowed, whatever the file.
static const long long LISTVALUEALLOWANCE = 1 << 16;

void checklistsize(FILE *infile, long long items, long long width) {
  if (items <= 0 || width <= 0) return;
  long here = ftell(infile);
  if (here < 0 || fseek(infile, 0, SEEK_END) != 0) return;
  long end = ftell(infile);
  if (fseek(infile, here, SEEK_SET) != 0 || end < here) return;
  long long allowed = MAXVALUESPERBYTE * (long long)(end - here) + LISTVALUEALLOWANCE;
  if (width > allowed || items > allowed / width) orvaneio::outofmemory();
}

FILE *openloadfile(const std::string &name) {
  FILE *infile = fopen(name.c_str(), "r");
  if (infile != nullptr) printf("Opening %s.\n", name.c_str());
  return infile;
}

void unexpectedend(const std::string &name) {
  printf("Error:  Unexpected end of file %s.\n", name.c_str());
}

char *readitemline(orvaneio &io, FILE *infile, const std::string &name) {
  char *p = io.readnumberline(infile, name.c_str());
  if (p == nullptr) unexpectedend(name);
  return p;
}

char *readheaderline(orvaneio &io, FILE *infile, const std::string &name) {
  char *p = readitemline(io, infile, name);
  if (p == nullptr) fclose(infile);
  return p;
}

FILE *opensavefile(const char *what, const std::string &name) {
  printf("Saving %s to %s\n", what, name.c_str());
  FILE *outfile = fopen(name.c_str(), "w");
  if (outfile == nullptr) printf("File I/O Error:  Cannot create file %s.\n", name.c_str());
  return outfile;
}

bool secondorderfiles(const orvaneio &io) { return io.numberofcorners == 10; }

int writenodeheader(FILE *outfile, const orvaneio &io, int npoints) {
  int nattributes = io.pointattributelist != nullptr && io.numberofpointattributes > 0
                        ? io.numberofpointattributes : 0;
  fprintf(outfile, "%d  %d  %d  %d\n", npoints, io.meshdimension, nattributes,
          io.pointmarkerlist != nullptr ? 1 : 0);
  return nattributes;
}

void writeedgelines(FILE *outfile, const orvaneio &io, bool secondorder) {
  if (io.edgelist == nullptr) return;
  for (int i = 0; i < io.numberofedges; i++) {
    const int *end = &io.edgelist[2 * (size_t)i];
    fprintf(outfile, "%d  %4d  %4d", i + io.firstnumber, end[0], end[1]);
    if (secondorder) {
      fprintf(outfile, "  %4d", io.edgemidpointlist != nullptr ? io.edgemidpointlist[i] : end[0]);
    }
    if (io.edgemarkerlist != nullptr) fprintf(outfile, "  %d", io.edgemarkerlist[i]);
    fprintf(outfile, "\n");
  }
}
