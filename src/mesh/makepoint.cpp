// makepoint.cpp: making and releasing point records. A point is numbered by
// the point pool's live count, so a released point's number goes to the next
// point made.

#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

// Coordinates, surface parameters and the geometry tag are the caller's.
void orvanemesh::makepoint(point *p, enum verttype type) {
  point pt = static_cast<point>(pointpool->alloc());
  for (int i = 0; i < pointattribcount; i++) pt[3 + i] = 0.0;
  for (int i = 0; i < metricsize; i++) pt[metricslot + i] = 0.0;
  int links = pointlinkslots();
  for (int i = 0; i < links; i++) setrecptr(pt, pointsimplexindex + i, nullptr);
  int number = static_cast<int>(pointpool->liveitems);
  if (input->firstnumber == 0) number--;
  setpointindex(pt, number);
  setpointtypeflags(pt, static_cast<int>(type) << 8);
  *p = pt;
}

void orvanemesh::pointdealloc(point p) {
  setpointtype(p, PT_DEAD);
  pointpool->dealloc(p);
}
