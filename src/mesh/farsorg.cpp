// farsorg.cpp: orvanemesh::farsorg(), the walk along a chain of subsegments
// to the end point of their input segment that lies beyond an origin.

#include "mesh/orvanemesh.h"

point orvanemesh::farsorg(face &seg) {
  face h = seg;
  while (true) {
    void *link = h.shell[snextpivot[snextpivot[h.shellver]] >> 1];  // chain link at the origin end
    face n;
    sdecode(link, n);
    if (n.shell == nullptr) return sorg(h);
    if (sorg(n) != sorg(h)) n.shellver ^= 1;  // now sorg(n) is the shared end
    h.shell = n.shell;
    h.shellver = snextpivot[snextpivot[n.shellver]];
  }
}
