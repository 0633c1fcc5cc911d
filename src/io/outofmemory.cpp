// outofmemory.cpp: orvaneio::outofmemory(), the single exit of the container's
// readers when a list cannot be allocated. Kept apart from orvaneio.cpp so
// that set-up and release do not pull in the fatal exit.
#include "frame/orvane.h"
#include "io/orvaneio.h"

void orvaneio::outofmemory() { terminateorvane(nullptr, ORVANE_OUTOFMEMORY); }
