// finddirection.cpp: orvanemesh::finddirection(), the walk around a vertex
// towards a target point. Reads orientations only; changes nothing but the
// handle and the mesh's random state.

#include "delaunay/localsearch.h"
#include "frame/behavior.h"
#include "frame/orvane.h"
#include "predicates/predicates.h"

enum interresult orvanemesh::finddirection(triface *searchtet, point endpt) {
  point pa = org(*searchtet);
  if (ishulltet(*searchtet)) {
    // Go to the real tetrahedron across the face opposite the infinite vertex.
    searchtet->ver = 3;
    fsymself(*searchtet);
    if (searchtet->tet[4] == pa) searchtet->ver = 11;
    else if (searchtet->tet[5] == pa) searchtet->ver = 3;
    else if (searchtet->tet[6] == pa) searchtet->ver = 7;
    else searchtet->ver = 0;
  }
  point pb = dest(*searchtet), pc = apex(*searchtet);
  if (pb == endpt) return THROUGHVERTEX;
  if (pc == endpt) {
    eprevesymself(*searchtet);  // [a,c,d,b]
    return THROUGHVERTEX;
  }

  enum { BELOW, RIGHT, LEFT } move;
  while (true) {
    point pd = oppo(*searchtet);
    if (pd == endpt) {
      esymself(*searchtet);  // [a,d,b,c]
      enextself(*searchtet);
      return THROUGHVERTEX;
    }
    if (pd == infinitevertex) {
      // A carved mesh is not convex. Neither, by round-off, is a mesh kept
      // whole by -c: a Steiner point that boundary recovery puts on a hull
      // segment or facet may land a hair inside the hull plane and dent it.
      if (carvedmesh || behavior->keepconvexhull) return THROUGHFACE;
      terminateorvane(this, ORVANE_INTERNAL);  // the walk left the convex hull
    }
    // A positive value: endpt lies beyond that face of the tetrahedron.
    double hori = orient3d(pa, pb, pc, endpt);
    double rori = orient3d(pb, pa, pd, endpt);
    double lori = orient3d(pa, pc, pd, endpt);
    // Where several faces admit the segment, a random choice keeps the walk
    // from cycling in degenerate configurations.
    if (hori > 0) {
      if (rori > 0) {
        if (lori > 0) {
          int s = randomnation(3);
          move = s == 0 ? BELOW : (s == 1 ? RIGHT : LEFT);
        } else {
          move = randomnation(2) ? BELOW : RIGHT;
        }
      } else if (lori > 0) {
        move = randomnation(2) ? BELOW : LEFT;
      } else {
        move = BELOW;
      }
    } else if (rori > 0) {
      move = lori > 0 ? (randomnation(2) ? RIGHT : LEFT) : RIGHT;
    } else if (lori > 0) {
      move = LEFT;
    } else {
      // The segment leaves the star here.
      if (hori == 0) {
        if (rori == 0) return THROUGHVERTEX;  // through b
        if (lori == 0) {
          eprevesymself(*searchtet);  // through c
          return THROUGHVERTEX;
        }
        return THROUGHEDGE;  // edge [b,c]
      }
      if (rori == 0) {
        esymself(*searchtet);  // [a,d,b,c]
        enextself(*searchtet);
        return lori == 0 ? THROUGHVERTEX : THROUGHEDGE;  // d, or edge [d,b]
      }
      if (lori == 0) {
        eprevesymself(*searchtet);  // edge [c,d]
        return THROUGHEDGE;
      }
      return THROUGHFACE;  // face [b,c,d]
    }
    // Each move keeps a as the origin.
    if (move == BELOW) {
      fsymself(*searchtet);
      enextself(*searchtet);
    } else if (move == RIGHT) {
      facepivotself(*searchtet);
    } else {
      eprevself(*searchtet);
      facepivotself(*searchtet);
      enextself(*searchtet);
    }
    pb = dest(*searchtet);
    pc = apex(*searchtet);
  }
}
