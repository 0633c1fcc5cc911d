// inittables.cpp: inittables(), the set-up step of the version tables. The
// computed tables are constant expressions defined beside the class in
// mesh/orvanemesh.h, derived there from the stored ones, so there is nothing
// left to fill in at run time; the step stays for the callers that set up a
// mesh (initializepools) and for the tests.

#include "mesh/orvanemesh.h"

void orvanemesh::inittables() {}
