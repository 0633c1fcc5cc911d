// viewerfile.h: opening of the files that the smesh, Medit and VTK writers
// make for other programs. Unlike the native writers these do not end the
// run when a file cannot be created. Private to src/mesh/.
#pragma once

#include <cstdio>
#include <string>

#include "frame/behavior.h"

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
