// makefacetverticesmap.cpp: orvanemesh::makefacetverticesmap(), the numbering
// of the facets (subfaces connected across edges without a subsegment) and
// the map from each facet number to its vertices other than boundary Steiner
// points. Writes shelltag of every subface; the subface infection marks and
// the point marks it sets are clear again when it returns (keeps M7).

#include <cassert>
#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

static bool boundarysteiner(const orvanemesh *m, point p) {
  const verttype t = m->pointtype(p);
  return t == PT_SEGSTEINER || t == PT_FACETSTEINER;
}

// Appends P to LIST unless it is marked or a boundary Steiner point.
static void addvertex(orvanemesh *m, arraypool &list, point p) {
  if (m->pinfected(p) || boundarysteiner(m, p)) return;
  m->pinfect(p);
  point *slot;
  list.newindex(reinterpret_cast<void **>(&slot));
  *slot = p;
}

void orvanemesh::makefacetverticesmap() {
  assert(trackinsertradius && "shelltag is reserved only with trackinsertradius");
  assert(surfacecavity->objectcount == 0);
  if (behavior->verbose > 0) printf("  Creating the facet vertices map.\n");

  // The facets are found one after another and each one's vertices are
  // listed before the next starts, so one list holds them all in facet
  // order, with facet k's from starts[k] to starts[k + 1]. (A list per facet
  // cost kilobytes for a facet of three vertices.) The scratch lists grow
  // in blocks of 1024 entries and are never copied while they grow.
  arraypool vertices(sizeof(point), 10), starts(sizeof(int), 10);
  int *startentry;
  starts.newindex(reinterpret_cast<void **>(&startentry));
  *startentry = 0;
  subfacepool->traversalinit();
  for (shellface sh = shellfacetraverse(subfacepool); sh != nullptr;
       sh = shellfacetraverse(subfacepool)) {
    face start(sh, 0);
    if (sinfected(start)) continue;
    const int k = static_cast<int>(starts.objectcount) - 1;
    const int64_t first = vertices.objectcount;
    addvertex(this, vertices, sorg(start));
    addvertex(this, vertices, sdest(start));
    addvertex(this, vertices, sapex(start));
    // Flood over the facet; the list grows while it is scanned.
    sinfect(start);
    face *entry;
    surfacecavity->newindex(reinterpret_cast<void **>(&entry));
    *entry = start;
    for (int64_t i = 0; i < surfacecavity->objectcount; i++) {
      face s = *static_cast<face *>(surfacecavity->fastlookup(i));
      setshelltag(s.shell, k);
      for (int e = 0; e < 3; e++, snextself(s)) {
        face seg, neighbor;
        sspivot(s, seg);
        if (seg.shell != nullptr) continue;
        spivot(s, neighbor);
        if (neighbor.shell == nullptr || sinfected(neighbor)) continue;
        addvertex(this, vertices, sapex(neighbor));
        sinfect(neighbor);
        surfacecavity->newindex(reinterpret_cast<void **>(&entry));
        *entry = neighbor;
      }
    }
    for (int64_t i = first; i < vertices.objectcount; i++) puninfect(*static_cast<point *>(vertices.fastlookup(i)));
    surfacecavity->restart();
    starts.newindex(reinterpret_cast<void **>(&startentry));
    *startentry = static_cast<int>(vertices.objectcount);
  }

  subfacepool->traversalinit();
  for (shellface sh = shellfacetraverse(subfacepool); sh != nullptr;
       sh = shellfacetraverse(subfacepool)) {
    suninfect(face(sh, 0));
  }

  mapfacetcount = starts.objectcount - 1;
  const int64_t total = vertices.objectcount;
  if (behavior->verbose > 0) printf("  Found %ld facets.\n", static_cast<long>(mapfacetcount));
  delete[] verticesbyfacetstart;
  delete[] verticesbyfacet;
  verticesbyfacetstart = new int[mapfacetcount + 1];
  verticesbyfacet = new point[total];
  for (int64_t k = 0; k <= mapfacetcount; k++) verticesbyfacetstart[k] = *static_cast<int *>(starts.fastlookup(k));
  for (int64_t i = 0; i < total; i++) verticesbyfacet[i] = *static_cast<point *>(vertices.fastlookup(i));
  workmemorybytes += 8 * static_cast<uint64_t>(total) + 4 * static_cast<uint64_t>(mapfacetcount + 1);
}
