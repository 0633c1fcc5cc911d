// terminateorvane.cpp: terminateorvane() and exitorvane(), the fatal exits,
// and the register of output files under way that they clean up. Prints the
// message of an exit code and ends the process with that code; frees nothing
// but the files being written.
//
// The exits run when memory has run out, so nothing on their path allocates:
// the register is a fixed table, the messages are written with fputs, and the
// files are closed and removed by name.

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "mesh/orvanemesh.h"

namespace {

// Writers keep at most two files open at once (an element list and its map);
// four slots leave room. A name is an output base name and a suffix.
constexpr int OUTPUTSLOTS = 4;
constexpr size_t OUTPUTNAMESIZE = 4 * ORVANE_NAMESIZE;

struct outputfile {
  FILE *f;                     // null: the slot is free
  char name[OUTPUTNAMESIZE];   // the name the file was created with
};

outputfile outputfiles[OUTPUTSLOTS];

outputfile *findoutputfile(FILE *f) {
  for (outputfile &o : outputfiles) {
    if (o.f == f) return &o;
  }
  return nullptr;
}

}  // namespace

void registeroutputfile(FILE *f, const char *name) {
  size_t length = std::strlen(name);
  if (f == nullptr || length >= OUTPUTNAMESIZE) return;
  outputfile *o = findoutputfile(nullptr);
  assert(o != nullptr && "more output files open at once than the register holds");
  if (o == nullptr) return;
  std::memcpy(o->name, name, length + 1);
  o->f = f;
}

bool closeoutputfile(FILE *f) {
  outputfile *o = findoutputfile(f);
  bool written = std::fflush(f) == 0 && !std::ferror(f);
  written = std::fclose(f) == 0 && written;
  if (o == nullptr) return written;
  o->f = nullptr;
  if (!written) {
    std::printf("File I/O Error:  Cannot write file %s.\n", o->name);
    std::remove(o->name);
  }
  return written;
}

void exitorvane(int code) {
  for (outputfile &o : outputfiles) {
    if (o.f == nullptr) continue;
    std::fclose(o.f);
    std::remove(o.name);
    o.f = nullptr;
  }
  std::exit(code);
}

void terminateorvane(orvanemesh *mesh, int code) {
  switch (code) {
    case ORVANE_OUTOFMEMORY:
      std::fputs("Error:  Out of memory.\n", stdout);
      break;
    case ORVANE_INTERNAL:
      std::fputs("Internal error. Please report this problem to the orvane maintainers with\n", stdout);
      std::fputs("  the message above, your input data set, and the exact\n", stdout);
      std::fputs("  command line you used to run this program, thank you.\n", stdout);
      break;
    case ORVANE_SELFINTERSECT:
      std::fputs("A self-intersection was detected. Program stopped.\n", stdout);
      std::fputs("Hint: use -d option to detect all self-intersections.\n", stdout);
      break;
    case ORVANE_SMALLFEATURE:
      std::fputs("A very small input feature size was detected. Program stopped.\n", stdout);
      if (mesh != nullptr && mesh->behavior != nullptr) {
        std::printf("Hint: use -T option to set a smaller tolerance. Current is %g\n", mesh->behavior->tolerance);
      }
      break;
    case ORVANE_INPUTERROR:
      std::fputs("An input error was detected. Program stopped.\n", stdout);
      break;
    default:
      break;
  }
  exitorvane(code);
}
