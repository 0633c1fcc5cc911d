// getedge.cpp: orvanemesh::getedge(), the edge between two vertices: the
// candidate handle, the walks from either end, then a search of the link of
// the first end. Marks tetrahedra (infected) and lists them in
// cavityboundary during the link search only; both are cleared on return.

#include <cstdio>

#include "delaunay/localsearch.h"
#include "frame/behavior.h"

int orvanemesh::getedge(point e1, point e2, triface *tedge) {
  if (behavior->verbose > 2) {
    std::printf("      Get edge from %d to %d.\n", pointindex(e1), pointindex(e2));
  }
  if (tedge->tet != nullptr && !isdeadtet(tedge->tet)) {
    if (org(*tedge) == e1 && dest(*tedge) == e2) return 1;
    if (org(*tedge) == e2 && dest(*tedge) == e1) {
      esymself(*tedge);
      return 1;
    }
  }
  startatvertex(*this, e1, *tedge);
  finddirection(tedge, e2);
  if (dest(*tedge) == e2) return 1;
  startatvertex(*this, e2, *tedge);
  finddirection(tedge, e1);
  if (dest(*tedge) == e1) {
    esymself(*tedge);
    return 1;
  }

  // Both walks missed (degenerate configurations): search the link of e1.
  triface searchtet, neightet;
  startatvertex(*this, e1, searchtet);
  enextesymself(searchtet);  // the link face, e1 opposite
  for (int i = 0; i < 3; i++) {
    if (apex(searchtet) == e2) {
      eorgoppo(searchtet, *tedge);  // [e1,e2,#,#]
      return 1;
    }
    enextself(searchtet);
  }
  facepivot(searchtet, neightet);
  esymself(neightet);
  if (apex(neightet) == e2) {
    eorgoppo(neightet, *tedge);
    return 1;
  }
  void *slot;
  infect(searchtet);
  cavityboundary->newindex(&slot);
  *static_cast<triface *>(slot) = searchtet;
  infect(neightet);
  cavityboundary->newindex(&slot);
  *static_cast<triface *>(slot) = neightet;
  int found = 0;
  for (int64_t i = 0; i < cavityboundary->objectcount && !found; i++) {
    searchtet = *static_cast<triface *>(cavityboundary->fastlookup(i));
    for (int j = 0; j < 2; j++) {
      enextself(searchtet);
      facepivot(searchtet, neightet);
      esymself(neightet);
      if (infected(neightet)) continue;
      if (apex(neightet) == e2) {
        eorgoppo(neightet, *tedge);
        found = 1;
        break;
      }
      infect(neightet);
      cavityboundary->newindex(&slot);
      *static_cast<triface *>(slot) = neightet;
    }
  }
  for (int64_t i = 0; i < cavityboundary->objectcount; i++) {
    uninfect(*static_cast<triface *>(cavityboundary->fastlookup(i)));
  }
  cavityboundary->restart();
  return found;
}
