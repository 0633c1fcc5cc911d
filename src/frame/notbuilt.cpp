// notbuilt.cpp: notbuilt(), the exit of a run that reaches a stage which is
// not part of this build yet. Every call site names one stage; the stage's
// own call replaces it when the stage is built.

#include <cstdio>
#include <cstdlib>

#include "frame/orvane.h"

void notbuilt(const char *stage) {
  std::printf("Error:  %s is not built yet.\n", stage);
  std::exit(ORVANE_INTERNAL);
}
