// localsearch.h: the start of every search at a vertex, shared by the local
// searches of src/delaunay/. Private to src/delaunay/.
#pragma once

#include "mesh/orvanemesh.h"

// The version of P's linked tetrahedron whose origin is P.
inline void startatvertex(const orvanemesh &m, point p, triface &t) {
  decode(m.pointtotet(p), t);
  if (t.tet[4] == p) t.ver = 11;
  else if (t.tet[5] == p) t.ver = 3;
  else if (t.tet[6] == p) t.ver = 7;
  else t.ver = 0;
}
