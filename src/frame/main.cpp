// main.cpp: the orvane program entry.

#include "frame/behavior.h"
#include "frame/orvane.h"

int main(int argc, char **argv) {
  orvanebehavior b;
  if (!b.parse_commandline(argc, argv)) terminateorvane(nullptr, ORVANE_INPUTERROR);
  return 0;
}
