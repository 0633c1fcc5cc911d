// iofile.h: helpers shared by the readers and writers of the container:
// number conversion in the conventions of the text formats, the index
// checks of the item lists, the sizing of lists by what a file can hold,
// opening of input and output files, and the node header, edge lines and
// second-order columns shared by the writers.
// Private to src/io/.
#pragma once

#include <cstdio>
#include <string>

// The characters that can begin a number: digits, signs and the point.
inline bool isnumberstart(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Integer field with base detection (0x.. hexadecimal, 0.. octal, decimal
// otherwise), saturated to the int range. *END (may be null) gets the first
// character not converted; a lone sign converts to 0 and does not move.
int scanint(char *string, char **end);

// Real field as decimal floating-point text with optional exponent; no
// hexadecimal, infinity or NaN forms. *END as for scanint().
double scanreal(char *string, char **end);

// A real truncated toward zero, saturated to the int range.
int realtoint(double value);

// Reads COUNT point indices of one item, starting at *POS (just past the
// item's index), into INDICES and leaves *POS at the next number. A missing
// index prints "Error:  WHAT NUMBER is missing vertex K in FILENAME.", one
// outside [LOW, HIGH] prints "Error:  WHAT NUMBER has an invalid vertex
// index."; both end the run with the input-error code.
void scanindices(char **pos, int count, int *indices, const char *what, int number,
                 const char *filename, long long low, long long high);

class orvaneio;

// True when every coordinate of IO's points is a finite number. Else prints
// "Error:  Point N in FILENAME has the coordinate V, which is not a finite
// number." for the first such point (numbered from IO's firstnumber) and
// returns false: binary files can carry NaN, and a text literal beyond the
// double range reads as infinite.
bool finitepoints(const orvaneio &io, const char *filename);

// How many items of a list that claims COUNT the rest of INFILE can hold at
// most, REST (may be null) being the unread rest of the current line: every
// item takes at least one number, and every number a byte and a separator or
// line end after it. COUNT when that is no more, when COUNT is small, or when
// the stream cannot tell its size. Lists are sized by this, so a count that the file cannot
// hold fails at the file's end like any short file, without first taking
// memory for the count.
int filecapacity(FILE *infile, int count, const char *rest);

// True when the rest of INFILE can hold COUNT items (filecapacity()): a
// larger count is a file that ends early, refused before its lists are made.
bool fileholds(FILE *infile, int count);

// Ends the run with "Error:  Out of memory." when ITEMS items of WIDTH
// values each would take far more memory than the rest of INFILE can fill.
// Values a line leaves out read as 0, so a list may outgrow its file, but
// not without bound: a header of a few bytes may not claim gigabytes.
// MAXVALUESPERBYTE values per file byte, beyond a floor of
// LISTVALUEALLOWANCE values, are allowed.
void checklistsize(FILE *infile, long long items, long long width);

// Opens NAME for reading and prints "Opening NAME."; null, silently, when it
// cannot be opened.
FILE *openloadfile(const std::string &name);

// Prints "Error:  Unexpected end of file NAME."
void unexpectedend(const std::string &name);

// The next number line of an open file. At end of file prints
// unexpectedend() and returns null; the file stays open.
char *readitemline(orvaneio &io, FILE *infile, const std::string &name);

// The first number line of an open file. At end of file prints
// unexpectedend(), closes the file and returns null.
char *readheaderline(orvaneio &io, FILE *infile, const std::string &name);

// Opens NAME for writing after printing "Saving WHAT to NAME"; when it cannot
// be created prints "File I/O Error:  Cannot create file NAME." and returns
// null.
FILE *opensavefile(const char *what, const std::string &name);

// Writes the header of a node list of NPOINTS points (0 where a poly or smesh
// file leaves its points to the node file): count, dimension, attribute
// count and marker flag of IO's points. Returns the attribute count written.
int writenodeheader(FILE *outfile, const orvaneio &io, int npoints);

// The item lines of an edge file for IO's edges: "%d  %4d  %4d", with
// "  %d" for the marker when IO has edge markers. With SECONDORDER each line
// carries the edge's second-order node before the marker (see
// secondorderfiles()). Used by the edge and poly writers.
void writeedgelines(FILE *outfile, const orvaneio &io, bool secondorder);

// True when IO's face and edge files are read with second-order columns:
// its elements have 10 corners, so the readers skip the numbers after the
// corners. The writers then fill those columns from the midpoint lists, or
// repeat the item's own corners where a list is absent, so that a marker
// never lands in a skipped column.
bool secondorderfiles(const orvaneio &io);
