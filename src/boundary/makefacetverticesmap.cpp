// makefacetverticesmap.cpp: orvanemesh::makefacetverticesmap(), the numbering
// of the facets (subfaces connected across edges without a subsegment) and
// the map from each facet number to its vertices other than boundary Steiner
// points. Writes shelltag of every subface; the subface infection marks and
// the point marks it sets are clear again when it returns (keeps M7).

#include <cassert>
#include <cstdio>
#include <vector>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"

static bool boundarysteiner(const orvanemesh *m, point p) {
  const verttype t = m->pointtype(p);
  return t == PT_SEGSTEINER || t == PT_FACETSTEINER;
}

// Appends P to LIST unless it is marked or a boundary Steiner point.
static void addvertex(orvanemesh *m, arraypool *list, point p) {
  if (m->pinfected(p) || boundarysteiner(m, p)) return;
  m->pinfect(p);
  point *slot;
  list->newindex(reinterpret_cast<void **>(&slot));
  *slot = p;
}

void orvanemesh::makefacetverticesmap() {
  assert(trackinsertradius && "shelltag is reserved only with trackinsertradius");
  assert(surfacecavity->objectcount == 0);
  if (behavior->verbose > 0) printf("  Creating the facet vertices map.\n");

  std::vector<arraypool *> facets;  // the vertex list of each facet
  int64_t total = 0;
  subfacepool->traversalinit();
  for (shellface sh = shellfacetraverse(subfacepool); sh != nullptr;
       sh = shellfacetraverse(subfacepool)) {
    face start(sh, 0);
    if (sinfected(start)) continue;
    const int k = static_cast<int>(facets.size());
    arraypool *vertices = new arraypool(sizeof(point), 8);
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
    for (int64_t i = 0; i < vertices->objectcount; i++) {
      puninfect(*static_cast<point *>(vertices->fastlookup(i)));
    }
    surfacecavity->restart();
    total += vertices->objectcount;
    facets.push_back(vertices);
  }

  subfacepool->traversalinit();
  for (shellface sh = shellfacetraverse(subfacepool); sh != nullptr;
       sh = shellfacetraverse(subfacepool)) {
    suninfect(face(sh, 0));
  }

  mapfacetcount = static_cast<int64_t>(facets.size());
  if (behavior->verbose > 0) printf("  Found %ld facets.\n", static_cast<long>(mapfacetcount));
  delete[] verticesbyfacetstart;
  delete[] verticesbyfacet;
  verticesbyfacetstart = new int[mapfacetcount + 1];
  verticesbyfacet = new point[total];
  verticesbyfacetstart[0] = 0;
  for (int64_t k = 0; k < mapfacetcount; k++) {
    const int first = verticesbyfacetstart[k];
    const int64_t n = facets[k]->objectcount;
    for (int64_t i = 0; i < n; i++) verticesbyfacet[first + i] = *static_cast<point *>(facets[k]->fastlookup(i));
    verticesbyfacetstart[k + 1] = first + static_cast<int>(n);
    delete facets[k];
  }
  workmemorybytes += 8 * static_cast<uint64_t>(total) + 4 * static_cast<uint64_t>(mapfacetcount + 1);
}
