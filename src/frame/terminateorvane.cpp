// terminateorvane.cpp: terminateorvane(), the single fatal exit. Prints the
// message of an exit code and ends the process with that code; frees nothing.

#include <cstdio>
#include <cstdlib>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "mesh/orvanemesh.h"

void terminateorvane(orvanemesh *mesh, int code) {
  switch (code) {
    case ORVANE_OUTOFMEMORY:
      std::printf("Error:  Out of memory.\n");
      break;
    case ORVANE_INTERNAL:
      std::printf("Internal error. Please report this problem to the orvane maintainers with\n");
      std::printf("  the message above, your input data set, and the exact\n");
      std::printf("  command line you used to run this program, thank you.\n");
      break;
    case ORVANE_SELFINTERSECT:
      std::printf("A self-intersection was detected. Program stopped.\n");
      std::printf("Hint: use -d option to detect all self-intersections.\n");
      break;
    case ORVANE_SMALLFEATURE:
      std::printf("A very small input feature size was detected. Program stopped.\n");
      if (mesh != nullptr && mesh->behavior != nullptr) {
        std::printf("Hint: use -T option to set a smaller tolerance. Current is %g\n", mesh->behavior->tolerance);
      }
      break;
    case ORVANE_INPUTERROR:
      std::printf("An input error was detected. Program stopped.\n");
      break;
    default:
      break;
  }
  std::exit(code);
}
