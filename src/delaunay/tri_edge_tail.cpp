// tri_edge_tail.cpp: orvanemesh::tri_edge_tail(), how a segment meets a
// triangle when the caller knows the orientations of its ends against the
// triangle's plane; coplanar cases go to tri_edge_2d(). Exact orient3d
// signs only; touches only the contact records it is given.
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

int orvanemesh::tri_edge_tail(point pa, point pb, point pc, point p, point q, point liftpoint,
                              double sp, double sq, int testlevel, int *contacttypes,
                              int *contactpositions) {
  if ((sp < 0 && sq < 0) || (sp > 0 && sq > 0)) return 0;
  if (sp == 0 && sq == 0) {
    return tri_edge_2d(pa, pb, pc, p, q, liftpoint, testlevel, contacttypes, contactpositions);
  }

  // Afterwards x lies on the positive side of (a, b, pc) or in its plane, y
  // on its negative side; the triangle is turned over only when one end lies
  // in the plane and the other on the positive side.
  point a = pa, b = pb, x = p, y = q;
  int xindex = 0;
  bool turned = false;
  if (sp < 0 || (sp > 0 && sq == 0)) {
    x = q, y = p, xindex = 1;
  }
  if ((sp > 0 && sq == 0) || (sp == 0 && sq > 0)) {
    a = pb, b = pa, turned = true;
  }

  const double d = orient3d(a, b, y, x), e = orient3d(b, pc, y, x), f = orient3d(pc, a, y, x);
  if (d < 0 || e < 0 || f < 0) return 0;
  if (testlevel == 0) return 1;

  // Edge indices of a-b, b-pc, pc-a, and the corner two zero edges share.
  const int ia = turned ? 1 : 0, ib = turned ? 0 : 1;
  const bool crossing = (x == p ? sp : sq) != 0;
  const bool dz = d == 0, ez = e == 0, fz = f == 0;
  const int zeros = dz + ez + fz;
  int type, element;
  if (zeros == 0) {
    type = crossing ? THROUGHFACE : ENDONFACE;
    element = 3;
  } else if (zeros == 1) {
    type = crossing ? THROUGHEDGE : ENDONEDGE;
    if (crossing) {
      element = dz ? 0 : ez ? 1 : 2;  // never turned here
    } else {
      element = dz ? ia : ez ? ib : 2;
    }
  } else {
    type = crossing ? THROUGHVERTEX : COMMONVERTEX;
    element = !fz ? ib : !dz ? 2 : ia;  // d, e share b; e, f share pc; f, d share a
  }
  // Three zeros (a degenerate triangle) are not classified; they read as a
  // vertex contact at a.
  contacttypes[0] = type;
  contactpositions[0] = element;
  contactpositions[1] = crossing ? 0 : xindex;
  contacttypes[1] = NOINTERSECTION;
  return 2;
}
