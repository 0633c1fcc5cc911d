// locate.cpp: orvanemesh::locate(), the exact visibility walk that finds the
// tetrahedron, face, edge or vertex at a point, or the hull face it lies beyond.
// Reads the mesh and draws from randomnation; marks and changes nothing.

#include <cstdio>

#include "frame/orvane.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"

// One draw of randomnation(choices) for choices < 714025, written in place
// because the walk draws at every step with more than one exit.
static inline int walkchoice(uint64_t &state, int choices) {
  state = (state * 1366 + 150889) % 714025;
  return static_cast<int>(state % static_cast<uint64_t>(choices));
}

int orvanemesh::locate(point searchpt, triface *searchtet, int subfacestop) {
  if (searchtet->tet == nullptr) *searchtet = starttet;
  if (ishulltet(*searchtet)) {
    searchtet->ver = 11;  // face 3, opposite the infinite vertex
    fsymself(*searchtet);
  }

  // Start with a face that does not have the point behind it.
  for (searchtet->ver = 0; searchtet->ver < 4; searchtet->ver++) {
    if (orient3d(org(*searchtet), dest(*searchtet), apex(*searchtet), searchpt) < 0.0) break;
  }
  if (searchtet->ver == 4) terminateorvane(this, ORVANE_INTERNAL);

  // The handle is [o,d,a,t]; the point is never behind its face [o,d,a].
  // The predicates' switches and the search point are read once: stores
  // through the handle could otherwise alias them.
  const int inexact = predicates::_use_inexact_arith, usestatic = predicates::_use_static_filter;
  const double staticfilter = predicates::o3dstaticfilter;
  const double px = searchpt[0], py = searchpt[1], pz = searchpt[2];
  // On a valid mesh the walk never revisits more than a few tetrahedra; a
  // walk longer than this bound circles in a broken mesh.
  const int64_t maxsteps = 4 * tetpool->liveitems + 10000;
  int64_t steps = 0;
  while (true) {
    if (++steps > maxsteps) {
      std::printf("Error:  The point location walk does not end.\n");
      terminateorvane(this, ORVANE_INTERNAL);
    }
    point torg = org(*searchtet), tdest = dest(*searchtet);
    point tapex = apex(*searchtet), toppo = oppo(*searchtet);
    if (toppo == searchpt) {
      esymself(*searchtet);  // [t,d,o,a]
      eprevself(*searchtet);
      return ONEXISTINGVERTEX;
    }
    // orient3d(d, a, t, p), orient3d(a, o, t, p) and orient3d(o, d, t, p),
    // each from the corners' differences against p formed once here; the
    // three share half of their products.
    double ox = torg[0] - px, oy = torg[1] - py, oz = torg[2] - pz;
    double dx = tdest[0] - px, dy = tdest[1] - py, dz = tdest[2] - pz;
    double ax = tapex[0] - px, ay = tapex[1] - py, az = tapex[2] - pz;
    double tx = toppo[0] - px, ty = toppo[1] - py, tz = toppo[2] - pz;
    double oriorg = orient3dfromdiffs(tdest, tapex, toppo, searchpt, dx, dy, dz, ax, ay, az, tx, ty, tz,
                                      inexact, usestatic, staticfilter);
    double oridest = orient3dfromdiffs(tapex, torg, toppo, searchpt, ax, ay, az, ox, oy, oz, tx, ty, tz,
                                       inexact, usestatic, staticfilter);
    double oriapex = orient3dfromdiffs(torg, tdest, toppo, searchpt, ox, oy, oz, dx, dy, dz, tx, ty, tz,
                                       inexact, usestatic, staticfilter);

    // 0: exit opposite o, 1: opposite d, 2: opposite a, -1: inside.
    int exitface;
    if (oriorg < 0.0) {
      if (oridest < 0.0) {
        if (oriapex < 0.0) {
          exitface = walkchoice(randomstate, 3);
        } else {
          exitface = walkchoice(randomstate, 2) ? 0 : 1;
        }
      } else {
        exitface = (oriapex < 0.0) ? (walkchoice(randomstate, 2) ? 0 : 2) : 0;
      }
    } else if (oridest < 0.0) {
      exitface = (oriapex < 0.0) ? (walkchoice(randomstate, 2) ? 1 : 2) : 1;
    } else {
      exitface = (oriapex < 0.0) ? 2 : -1;
    }

    if (exitface < 0) {
      // The point lies in the closed tetrahedron; the zero pattern tells where.
      if (oriorg > 0.0) {
        if (oridest > 0.0) {
          if (oriapex > 0.0) return INSIDETET;
          esymself(*searchtet);  // [d,o,t,a]
          return ONTETFACE;
        }
        eprevesymself(*searchtet);  // [o,a,t,d]
        if (oriapex > 0.0) return ONTETFACE;
        eprevself(*searchtet);  // [t,o,a,d]
        return ONTETEDGE;
      }
      enextesymself(*searchtet);  // [a,d,t,o]
      if (oridest > 0.0) {
        if (oriapex > 0.0) return ONTETFACE;
        enextself(*searchtet);  // [d,t,a,o]
        return ONTETEDGE;
      }
      eprevself(*searchtet);  // [t,a,d,o]
      return (oriapex > 0.0) ? ONTETEDGE : ONEXISTINGVERTEX;
    }

    if (exitface == 0) {
      enextesymself(*searchtet);  // [a,d,t,o]
    } else if (exitface == 1) {
      eprevesymself(*searchtet);  // [o,a,t,d]
    } else {
      esymself(*searchtet);  // [d,o,t,a]
    }
    if (subfacestop) {
      face sub;
      tspivot(*searchtet, sub);
      if (sub.shell != nullptr) return ENCROACHESSUBFACE;
    }
    fsymself(*searchtet);
    if (oppo(*searchtet) == infinitevertex) return OUTSIDEHULL;
  }
}
