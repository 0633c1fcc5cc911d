// readline.cpp: the line scanning of every text reader: readline(),
// readnumberline(), findnextnumber(), findnextfield(), and the whole-line
// read beneath them. Touches only the container's line buffer.
//
// A physical line is read whole, however long, so a number never straddles
// a read boundary and line counts are counts of physical lines. The line
// end ('\n', and a '\r' before it) stays in the buffer, as part of the last
// token of the line; a NUL byte ends the line's text early.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "io/iofile.h"
#include "io/orvaneio.h"

// Size of the line buffer when first used; doubled whenever a line is longer.
static const size_t INITIALLINESIZE = 2048;

// fgets() keeps the stream positioned right after the line end, where the
// binary readers go on. A piece that stops short of both a full buffer and a
// line end holds a NUL byte, or meets the end of the file: only fgets()'s
// own bytes can hold a '\n' there, because they reach to the first one.
bool orvaneio::readphysicalline(FILE *infile) {
  if (linebuffer == nullptr) {
    linebuffer = (char *)malloc(INITIALLINESIZE);
    if (linebuffer == nullptr) outofmemory();
    linebuffersize = INITIALLINESIZE;
  }
  size_t length = 0;
  for (;;) {
    size_t room = linebuffersize - length;
    if (room > (size_t)INT_MAX) room = (size_t)INT_MAX;
    char *piece = linebuffer + length;
    if (fgets(piece, (int)room, infile) == nullptr) {
      *piece = '\0';
      return length > 0;
    }
    size_t n = strlen(piece);
    length += n;
    if (n > 0 && piece[n - 1] == '\n') return true;
    if (n + 1 < room) {
      if (feof(infile) || ferror(infile) || memchr(piece + n, '\n', room - 1 - n) != nullptr) {
        return true;
      }
      int c;  // a NUL byte in a piece that filled the buffer: drop the line's rest
      while ((c = getc(infile)) != EOF && c != '\n') {
      }
      return true;
    }
    if (linebuffersize > ((size_t)-1) / 2) outofmemory();
    char *grown = (char *)realloc(linebuffer, linebuffersize * 2);
    if (grown == nullptr) outofmemory();
    linebuffer = grown;
    linebuffersize *= 2;
  }
}

char *orvaneio::readline(FILE *infile, int *linecount) {
  for (;;) {
    bool haveline = readphysicalline(infile);
    if (linecount != nullptr) (*linecount)++;
    if (!haveline) return nullptr;
    char *p = linebuffer;
    while (*p == ' ' || *p == '\t') p++;
    if (*p != '\0' && *p != '\n' && *p != '\r') return p;
  }
}

char *orvaneio::readnumberline(FILE *infile, const char *) {
  for (;;) {
    if (!readphysicalline(infile)) return nullptr;
    for (char *p = linebuffer; *p != '\0' && *p != '#'; p++) {
      if (isnumberstart(*p)) return p;
    }
  }
}

char *orvaneio::findnextnumber(char *string) {
  char *p = string;
  while (*p != '\0' && *p != '\t' && *p != ' ' && *p != '#' && *p != ',') p++;
  if (*p != '\0' && *p != '#') {
    while (*p != '\0' && *p != '#' && !isnumberstart(*p)) p++;
    if (*p != '\0' && *p != '#') return p;
  }
  if (*p == '#') *p = '\0';
  return p;
}

char *orvaneio::findnextfield(char *string) {
  char *p = string;
  while (*p != '\0' && *p != '\t' && *p != ' ' && *p != ',' && *p != ';') p++;
  while (*p == '\t' || *p == ' ' || *p == ',' || *p == ';') p++;
  return p;
}
