// orvane.h: the program-wide entry points that every subsystem may call:
// the fatal exit and the pipeline driver. Declarations only.
#pragma once

class orvanebehavior;
class orvaneio;
class orvanemesh;

// Exit codes of terminateorvane().
enum {
  ORVANE_OUTOFMEMORY = 1,  // also: a mesh writer cannot create its file
  ORVANE_INTERNAL = 2,     // an internal inconsistency
  ORVANE_SELFINTERSECT = 3,
  ORVANE_SMALLFEATURE = 4,  // an input feature below the tolerance
  ORVANE_INPUTERROR = 10
};

// Prints the message of CODE and ends the process with exit status CODE.
// MESH may be null; only code 4 reads it, for the current tolerance.
[[noreturn]] void terminateorvane(orvanemesh *mesh, int code);

// Runs the whole pipeline. OUT, ADDIN (points of -i) and BGMIN (background
// mesh of -m) may be null; without OUT every result goes to files.
void tetrahedralize(orvanebehavior *b, orvaneio *in, orvaneio *out, orvaneio *addin, orvaneio *bgmin);
