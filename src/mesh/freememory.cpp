// freememory.cpp: orvanemesh::freememory(), the release of everything a mesh
// owns (its background mesh first). Harmless on a mesh that holds nothing.

#include <cstdlib>

#include "mesh/orvanemesh.h"

// Releases by ownership: the background mesh through its own call, then the pools, queues, work
// lists and plain arrays, ending in resetmembers(), whose null pointers let the destructor run
// after an explicit call without deleting anything twice.
void orvanemesh::freememory() {
  if (backgroundmesh != nullptr) {
    backgroundmesh->freememory();
    delete backgroundmesh;
    backgroundmesh = nullptr;
  }
  if (pointpool != nullptr) {
    delete pointpool;
    // Allocated by calloc outside the pool, so deleting the pool does not cover it.
    std::free(infinitevertex);
  }
  memorypool *pools[] = {tetpool, subfacepool, subsegmentpool, tetsegmentpool, tetsubfacepool, fliprecordpool};
  for (memorypool *pool : pools) delete pool;
  refinequeue *queues[] = {badtetpool, badsubfacepool, badsegmentpool};
  for (refinequeue *queue : queues) delete queue;
  arraypool *lists[] = {encroachedsegs,  encroachedsubfaces,   unflippablefaces,      cavitytets,
                        cavityboundary,  cavityoldtets,        cavityvertices,        surfacecavity,
                        surfacecavityboundary, surfacecavitysegments, cavitysubfaces, cavitysegments,
                        lostsubfaces,    lostsegments,         pendingsegments,       pendingsubfaces,
                        pendingsteinerpoints};
  for (arraypool *list : lists) delete list;
  delete[] verticesbyfacetstart;
  delete[] verticesbyfacet;
  delete[] endpointsbysegment;
  delete[] regionseeds;
  delete[] midedgetable;
  delete[] keptpointmarkers;
  // This also forgets behavior and input, so both must be set again before initializepools() can
  // run on the released mesh.
  resetmembers();
}
