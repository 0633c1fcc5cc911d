// viewerfile.h: opening of the files that the smesh, Medit and VTK writers
// make for other programs. Unlike the native writers these do not end the
// run when a file cannot be created. Private to src/mesh/.
#pragma once

#include <cstdio>
#include <string>

#include "frame/behavior.h"
#include "frame/orvane.h"

// The file BASE + SUFFIX, where an empty or null BASE falls back to the
// switch record's output base name and then to "unnamed". Prints
// "Writing %s." unless -Q. When the file cannot be created prints
// "File I/O Error:  Cannot create file %s." and returns null.
inline FILE *openviewerfile(const orvanebehavior *b, const char *base, const char *suffix,
                            std::string *name) {
  if (base == nullptr || base[0] == '\0') base = b->outfilename;
  if (base[0] == '\0') base = "unnamed";
  *name = std::string(base) + suffix;
  if (!b->quiet) printf("Writing %s.\n", name->c_str());
  FILE *fp = fopen(name->c_str(), "w");
  if (fp == nullptr) printf("File I/O Error:  Cannot create file %s.\n", name->c_str());
  return fp;
}

// openviewerfile(), the file then registered as under way
// (registeroutputfile()) until closeviewerfile(), so that a fatal exit
// meanwhile removes it.
inline FILE *startviewerfile(const orvanebehavior *b, const char *base, const char *suffix,
                             std::string *name) {
  FILE *fp = openviewerfile(b, base, suffix, name);
  registeroutputfile(fp, name->c_str());
  return fp;
}

// Closes a file of startviewerfile(). A write that failed is reported and the
// file removed (closeoutputfile()); the run goes on, as when the file cannot
// be created.
inline void closeviewerfile(FILE *fp) { closeoutputfile(fp); }
