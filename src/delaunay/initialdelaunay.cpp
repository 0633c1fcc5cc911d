// initialdelaunay.cpp: orvanemesh::initialdelaunay(), the first tetrahedron and
// the four hull tetrahedra that close it on the infinite vertex.
// Touches the tetrahedron pool, four point links and starttet.

#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

// Turns T so that its origin, destination and apex are A, B, C; false when
// T has no such version (the face has the other orientation in T).
static bool turnto(const orvanemesh &m, triface &t, point a, point b, point c) {
  for (t.ver = 0; t.ver < 12; t.ver++) {
    if (m.org(t) == a && m.dest(t) == b && m.apex(t) == c) return true;
  }
  t.ver = 11;
  return false;
}

void orvanemesh::initialdelaunay(point pa, point pb, point pc, point pd) {
  if (behavior->verbose > 2) {
    printf("      Create init tet (%d, %d, %d, %d)\n", pointindex(pa), pointindex(pb),
           pointindex(pc), pointindex(pd));
  }
  triface tet, hull[4];
  maketetrahedron(&tet);
  setvertices(tet, pa, pb, pc, pd);
  const point corners[4][3] = {{pb, pc, pd}, {pc, pa, pd}, {pa, pb, pd}, {pb, pa, pc}};
  for (int i = 0; i < 4; i++) {
    maketetrahedron(&hull[i]);
    setvertices(hull[i], corners[i][0], corners[i][1], corners[i][2], infinitevertex);
  }

  // Each face of the real tetrahedron meets the hull tetrahedron of its three
  // corners; seen from the hull side the face is (b, a, c) for (a, b, c).
  for (int i = 0; i < 4; i++) {
    triface inner = tet, outer = hull[i];
    turnto(*this, outer, corners[i][0], corners[i][1], corners[i][2]);
    turnto(*this, inner, corners[i][1], corners[i][0], corners[i][2]);
    bond(inner, outer);
  }
  // Two hull tetrahedra share the face through their two common real
  // corners and the infinite vertex.
  for (int i = 0; i < 4; i++) {
    for (int j = i + 1; j < 4; j++) {
      point common[2];
      int n = 0;
      for (int k = 0; k < 3; k++) {
        for (int l = 0; l < 3; l++) {
          if (corners[i][k] == corners[j][l]) common[n++] = corners[i][k];
        }
      }
      triface a = hull[i], b = hull[j];
      if (!turnto(*this, a, common[0], common[1], infinitevertex)) {
        turnto(*this, a, common[1], common[0], infinitevertex);
      }
      turnto(*this, b, dest(a), org(a), infinitevertex);
      bond(a, b);
    }
  }
  hullfacecount += 4;

  const point pts[4] = {pa, pb, pc, pd};
  for (point p : pts) {
    if (pointtype(p) == PT_UNUSED) setpointtype(p, PT_VOLUME);
    setpointtotet(p, encode(tet));
  }
  starttet = tet;
}
