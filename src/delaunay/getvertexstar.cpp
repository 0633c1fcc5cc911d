// getvertexstar.cpp: orvanemesh::getvertexstar(), the tetrahedra around a
// vertex gathered face by face from its linked tetrahedron, with its link
// vertices and the subfaces met. Marks tetrahedra (infected), points (flag
// bit 0) and nothing else; clears them, and the subfaces' infected marks,
// before returning.

#include "delaunay/localsearch.h"

namespace {

template <typename T>
void append(arraypool *list, const T &item) {
  void *slot;
  list->newindex(&slot);
  *static_cast<T *>(slot) = item;
}

}  // namespace

int orvanemesh::getvertexstar(int fullstar, point searchpt, arraypool *tetlist, arraypool *vertlist,
                              arraypool *shlist) {
  int64_t tetstart = tetlist->objectcount;
  int64_t vertstart = vertlist != nullptr ? vertlist->objectcount : 0;
  int64_t shstart = shlist != nullptr ? shlist->objectcount : 0;

  triface searchtet, neightet;
  startatvertex(*this, searchpt, searchtet);
  int slot = orgpivot[searchtet.ver] - 4;
  enextesymself(searchtet);  // the link face, searchpt opposite
  infect(searchtet);
  append(tetlist, searchtet);
  if (vertlist != nullptr) {
    for (int k = 1; k <= 3; k++) {
      point pt = static_cast<point>(searchtet.tet[4 + (slot + k) % 4]);
      pinfect(pt);
      append(vertlist, pt);
    }
  }

  // Crosses the face of the handle's link edge and searchpt, if allowed, to
  // the neighbour's link face. Returns false when a subface stops the walk.
  auto cross = [&](const triface &linkface, triface &next) {
    esym(linkface, next);
    face checksh;
    tspivot(next, checksh);
    if (checksh.shell != nullptr) {
      if (shlist != nullptr && !sinfected(checksh)) append(shlist, checksh);
      if (!fullstar) return false;
    }
    fsymself(next);
    esymself(next);
    return true;
  };
  auto collect = [&](const triface &t) {
    infect(t);
    append(tetlist, t);
    if (vertlist == nullptr) return;
    point pt = apex(t);
    if (pinfected(pt)) return;
    pinfect(pt);
    append(vertlist, pt);
  };

  if (cross(searchtet, neightet)) collect(neightet);
  for (int64_t i = tetstart; i < tetlist->objectcount; i++) {
    searchtet = *static_cast<triface *>(tetlist->fastlookup(i));
    for (int j = 0; j < 2; j++) {
      enextself(searchtet);
      if (cross(searchtet, neightet) && !infected(neightet)) collect(neightet);
    }
  }

  for (int64_t i = tetstart; i < tetlist->objectcount; i++) {
    uninfect(*static_cast<triface *>(tetlist->fastlookup(i)));
  }
  if (vertlist != nullptr) {
    for (int64_t i = vertstart; i < vertlist->objectcount; i++) {
      puninfect(*static_cast<point *>(vertlist->fastlookup(i)));
    }
  }
  if (shlist != nullptr) {
    for (int64_t i = shstart; i < shlist->objectcount; i++) {
      suninfect(*static_cast<face *>(shlist->fastlookup(i)));
    }
  }
  return static_cast<int>(tetlist->objectcount - tetstart);
}
