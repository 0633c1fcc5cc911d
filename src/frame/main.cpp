// main.cpp: the orvane program entry. Parses the switches, loads the input,
// the additional points (-i) and the background mesh (-m), and runs the
// pipeline; every result goes to files. Memory that cannot be had, from the
// pools or from any plain allocation, ends the run with code 1.

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"

// operator new calls this when memory runs out, before any exception is
// thrown: the run ends like a pool that cannot grow, removing the file being
// written.
static void outofmemoryhandler() { terminateorvane(nullptr, ORVANE_OUTOFMEMORY); }

static int run(int argc, char **argv) {
  orvanebehavior b;
  orvaneio in, addin, bgmin;

  // A process started without even a program name is treated as one given
  // no arguments: it prints the syntax summary.
  char name[] = "orvane";
  char *noargs[] = {name, nullptr};
  if (argc < 1) {
    argc = 1;
    argv = noargs;
  }
  if (!b.parse_commandline(argc, argv)) terminateorvane(nullptr, ORVANE_INPUTERROR);

  bool loaded = b.refine ? in.load_tetmesh(b.infilename, b.inputkind) : in.load_plc(b.infilename, b.inputkind);
  if (!loaded) terminateorvane(nullptr, ORVANE_INPUTERROR);
  if (b.addpoints) addin.load_node(b.addpointsfilename);
  // Without a background mesh the run goes on without sizes; one that is
  // there but cannot be read (elements missing, empty or rejected, a point
  // not a finite number) is the user's error, not a reason to go on.
  if (b.metric && !bgmin.load_tetmesh(b.backgroundmeshfilename, b.inputkind)) {
    std::string name = std::string(b.backgroundmeshfilename) + (b.inputkind == MEDITFILE ? ".mesh" : ".node");
    if (FILE *f = std::fopen(name.c_str(), "r")) {
      std::fclose(f);
      std::printf("Error:  Cannot read the background mesh %s (-m): its points or tetrahedra are missing or\n"
                  "  invalid.\n", b.backgroundmeshfilename);
      terminateorvane(nullptr, ORVANE_INPUTERROR);
    }
    bgmin.deinitialize();
  }

  tetrahedralize(&b, &in, nullptr, &addin, &bgmin);

  bgmin.deinitialize();
  addin.deinitialize();
  in.deinitialize();
  return 0;
}

int main(int argc, char **argv) {
  std::set_new_handler(outofmemoryhandler);
  // What the handler does not see: array sizes that overflow before any
  // allocation is tried, and containers asked to outgrow their largest size.
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc &) {
    terminateorvane(nullptr, ORVANE_OUTOFMEMORY);
  } catch (const std::length_error &) {
    terminateorvane(nullptr, ORVANE_OUTOFMEMORY);
  }
}
