// orvane.h: the program-wide entry points that every subsystem may call:
// the fatal exits, the register of output files under way, and the pipeline
// driver. Declarations only.
#pragma once

#include <cstdio>

class orvanebehavior;
class orvaneio;
class orvanemesh;

// Exit codes of terminateorvane().
enum {
  ORVANE_OUTOFMEMORY = 1,
  ORVANE_FILEERROR = 1,  // a mesh writer cannot create or write its file
  ORVANE_INTERNAL = 2,     // an internal inconsistency
  ORVANE_SELFINTERSECT = 3,
  ORVANE_SMALLFEATURE = 4,  // an input feature below the tolerance
  ORVANE_INPUTERROR = 10
};

// Prints the message of CODE and ends the process with exit status CODE.
// MESH may be null; only code 4 reads it, for the current tolerance.
// Output files left behind are removed first, as by exitorvane().
[[noreturn]] void terminateorvane(orvanemesh *mesh, int code);

// Ends the process with exit status CODE without a message of its own (the
// caller has printed its line): removes every output file still registered,
// then exits. Allocates nothing, so it also serves when memory has run out.
[[noreturn]] void exitorvane(int code);

// The output files under way. A writer registers each file it creates, with
// its name, and closes it through closeoutputfile(); a fatal exit removes
// every file still registered, so that a run ending early leaves no
// half-written file that looks complete. A name longer than the register
// holds (far beyond any output name) is not registered.
void registeroutputfile(FILE *f, const char *name);
// Closes F and forgets it. When a write to F failed (a full disk, a device
// refusing data) prints "File I/O Error:  Cannot write file NAME.", removes
// the file and returns false; true otherwise.
bool closeoutputfile(FILE *f);

// Runs the whole pipeline. OUT, ADDIN (points of -i) and BGMIN (background
// mesh of -m) may be null; without OUT every result goes to files.
void tetrahedralize(orvanebehavior *b, orvaneio *in, orvaneio *out, orvaneio *addin, orvaneio *bgmin);
