// statistics.cpp: orvanemesh::statistics(), the closing count report of a
// run, memorystatistics(), its memory report at -V, and printfcomma().
// Reads the mesh; the only write is the Euler edge count kept in
// totaledgecount for later readers.

#include <cstdio>
#include <cstring>

#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

// N with its digits grouped in threes by commas: 1000 prints as 1,000 and
// one million and five as 1,000,005.
void orvanemesh::printfcomma(unsigned long n) {
  // Ends the recursion: the leading group prints without padding, so 0 comes out as 0 and 45 as
  // 45.
  if (n < 1000) {
    printf("%ld", static_cast<long>(n));
    return;
  }
  // The higher groups must print first, since output runs left to right. For 1000005 the calls go
  // down to 1000 and then 1, which prints 1, and the returns add ,000 and ,005; without the %03
  // padding those groups would shrink to ,0 and ,5.
  printfcomma(n / 1000);
  printf(",%03ld", static_cast<long>(n % 1000));
}

// Sizes a pool from issueditems, not from the liveitems that statistics() uses for its mesh
// counts. Both factors are widened first so that the product is formed in 64 bits, and a null pool
// counts as zero.
static uint64_t poolbytes(const memorypool *pool) {
  if (pool == nullptr) return 0;
  return static_cast<uint64_t>(pool->itemsize) * static_cast<uint64_t>(pool->issueditems);
}

// Relies on the list's own memoryused tally; a null list adds nothing, so callers need not test
// for one.
static uint64_t listbytes(const arraypool *list) { return list == nullptr ? 0 : list->memoryused; }

// Counts blocks by following their chain: the first bytes of each block hold the address of the
// next, and null ends it. Unlike poolbytes(), it needs a pool that is not null.
static int blockcount(const memorypool *pool) {
  int n = 0;
  for (void *block = pool->headblock; block != nullptr; n++) {
    void *next;
    std::memcpy(&next, block, sizeof next);
    block = next;
  }
  return n;
}

void orvanemesh::memorystatistics() {
  const bool boundary = behavior->plc || behavior->refine;
  printf("Memory usage statistics:\n\n");
  uint64_t meshbytes = poolbytes(pointpool) + poolbytes(tetpool);
  uint64_t extrabytes = 0;
  if (boundary) {
    meshbytes += poolbytes(subfacepool) + poolbytes(subsegmentpool);
    // Kept out of meshbytes because it is reported on a line of its own; the total adds it back.
    extrabytes = poolbytes(tetsubfacepool) + poolbytes(tetsegmentpool);
  }
  uint64_t algobytes = listbytes(cavitytets) + listbytes(cavityboundary) +
                       listbytes(cavityoldtets) + poolbytes(fliprecordpool);
  if (boundary) {
    const arraypool *lists[] = {pendingsubfaces, pendingsegments, pendingsteinerpoints,
                                surfacecavity, surfacecavityboundary, surfacecavitysegments,
                                cavitysubfaces, cavitysegments, lostsubfaces,
                                lostsegments, cavityvertices, unflippablefaces};
    for (const arraypool *list : lists) algobytes += listbytes(list);
  }
  // Issued records, so the number can differ from the mesh tetrahedra of statistics(), which start
  // from liveitems and leave out the hull's.
  printf("  Maximum number of tetrahedra:  %ld\n", static_cast<long>(tetpool->issueditems));
  printf("  Maximum number of tet blocks (blocksize = %d):  %d\n", behavior->tetsperblock,
         blockcount(tetpool));
  if (boundary) {
    printf("  Approximate memory for tetrahedral mesh (bytes):  ");
    printfcomma(meshbytes);
    printf("\n");
    printf("  Approximate memory for extra pointers (bytes):  ");
    printfcomma(extrabytes);
    printf("\n");
  } else {
    printf("  Approximate memory for tetrahedralization (bytes):  ");
    printfcomma(meshbytes);
    printf("\n");
  }
  printf("  Approximate memory for algorithms (bytes):  ");
  printfcomma(algobytes);
  printf("\n");
  printf("  Approximate memory for working arrays (bytes):  ");
  printfcomma(workmemorybytes);
  printf("\n");
  printf("  Approximate total used memory (bytes):  ");
  // The four sums are disjoint here: workmemorybytes is not part of algobytes and has to be added
  // separately.
  printfcomma(meshbytes + extrabytes + algobytes + workmemorybytes);
  printf("\n\n");
}

void orvanemesh::statistics() {
  const bool plc = behavior->plc, refine = behavior->refine, weighted = behavior->weighted;
  printf("\nStatistics:\n\n");
  printf("  Input points: %d\n", input->numberofpoints);
  // Refinement is tested first, so a run with both switches set reports tetrahedra and triangles,
  // not facets, holes and regions.
  if (refine) {
    printf("  Input tetrahedra: %d\n", input->numberoftetrahedra);
    if (input->numberoftrianglefaces > 0) {
      printf("  Input triangles: %d\n", input->numberoftrianglefaces);
    }
    if (input->numberofedges > 0) printf("  Input edges: %d\n", input->numberofedges);
  } else if (plc) {
    printf("  Input facets: %d\n", input->numberoffacets);
    printf("  Input segments: %ld\n", static_cast<long>(inputsegmentcount));
    if (input->numberofedges > 0) printf("  Input edges: %d\n", input->numberofedges);
    printf("  Input holes: %d\n", input->numberofholes);
    printf("  Input regions: %d\n", input->numberofregions);
  }

  const int64_t nonregular = weighted ? nonregularpoints : 0;
  // The pool also holds one hull tetrahedron per hull face; taking those off leaves the tetrahedra
  // of the mesh proper.
  const int64_t tets = tetpool->liveitems - hullfacecount;
  // Four faces per tetrahedron count an interior face twice and a hull face once; adding the hull
  // faces makes every face count twice, hence the halving. Two tetrahedra sharing a face have 6
  // hull faces: (8 + 6) / 2 = 7.
  const int64_t faces = (4 * tets + hullfacecount) / 2;
  printf("\n  Mesh points: %ld\n", static_cast<long>(pointpool->liveitems - nonregular));
  printf("  Mesh tetrahedra: %ld\n", static_cast<long>(tets));
  printf("  Mesh faces: %ld\n", static_cast<long>(faces));
  // A positive count from earlier is reused. With none, a carved mesh gets no edge line, because
  // the formula below holds only for a convex one.
  if (totaledgecount > 0) {
    printf("  Mesh edges: %ld\n", static_cast<long>(totaledgecount));
  } else if (!carvedmesh) {
    // Euler's formula V - E + F - T = 1 of a convex tetrahedralization. The
    // second-order nodes of -o2 sit on edges and are no vertices of it.
    const int64_t vertices = pointpool->liveitems - duplicatepointcount - unusedpointcount -
                             nonregular - highordernodecount;
    // The formula solved for E. Two tetrahedra sharing a face have 5 vertices and 7 faces: 7 + 5 -
    // 2 - 1 = 9 edges. Storing the result makes a later call take the branch above.
    totaledgecount = faces + vertices - tets - 1;
    printf("  Mesh edges: %ld\n", static_cast<long>(totaledgecount));
  }

  // The subface and subsegment pools are read only under these switches, the same condition
  // memorystatistics() sets for them.
  if (plc || refine) {
    printf("  Mesh faces on exterior boundary: %ld\n", static_cast<long>(hullfacecount));
    if (hulledgecount > 0) {
      printf("  Mesh edges on exterior boundary: %ld\n", static_cast<long>(hulledgecount));
    }
    printf("  Mesh faces on input facets: %ld\n", static_cast<long>(subfacepool->liveitems));
    printf("  Mesh edges on input segments: %ld\n", static_cast<long>(subsegmentpool->liveitems));
    if (steinersonfacets > 0) {
      printf("  Steiner points on input facets:  %ld\n", static_cast<long>(steinersonfacets));
    }
    if (steinersonsegments > 0) {
      printf("  Steiner points on input segments:  %ld\n", static_cast<long>(steinersonsegments));
    }
    if (steinersinside > 0) {
      printf("  Steiner points inside domain: %ld\n", static_cast<long>(steinersinside));
    }
  } else {
    printf("  Convex hull faces: %ld\n", static_cast<long>(hullfacecount));
    if (hulledgecount > 0) printf("  Convex hull edges: %ld\n", static_cast<long>(hulledgecount));
  }
  if (weighted) printf("  Skipped non-regular points: %ld\n", static_cast<long>(nonregularpoints));
  printf("\n");

  if (behavior->verbose) {
    // The quality report needs a boundary or refinement run, while the memory report below needs
    // only a tetrahedron pool that is not empty.
    if ((plc || refine) && tetpool->liveitems > 0) qualitystatistics();
    if (tetpool->liveitems > 0) memorystatistics();
  }
}
