// makepoint2submap.cpp: the map from each point to the shellfaces of one pool
// that have it as a corner, in two walks over that pool.

#include <cassert>
#include <cstdio>

#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

// The shellfaces at the point numbered firstnumber + i are
// facperverlist[idx2faclist[i]] up to facperverlist[idx2faclist[i + 1] - 1],
// each turned so that the point is its origin. The caller releases both
// arrays with delete[].
void orvanemesh::makepoint2submap(memorypool *pool, int *&idx2faclist, face *&facperverlist) {
  if (behavior->verbose > 1) std::printf("  Making a map from points to subfaces.\n");
  int n = static_cast<int>(pointpool->liveitems);
  int fn = input->firstnumber;
  idx2faclist = new int[n + 1]();

  pool->traversalinit();
  for (shellface sh = shellfacetraverse(pool); sh != nullptr; sh = shellfacetraverse(pool)) {
    for (int k = 3; k < 6; k++) {
      if (sh[k] == nullptr) continue;
      int i = pointindex(static_cast<point>(sh[k])) - fn;
      assert(i >= 0 && i < n && "points must be numbered consecutively in pool order");
      idx2faclist[i]++;
    }
  }
  int total = 0;
  for (int i = 0; i <= n; i++) {
    int count = i < n ? idx2faclist[i] : 0;
    idx2faclist[i] = total;
    total += count;
  }

  facperverlist = new face[total > 0 ? total : 1];
  pool->traversalinit();
  for (shellface sh = shellfacetraverse(pool); sh != nullptr; sh = shellfacetraverse(pool)) {
    // Versions whose origin is slot 3, 4, 5 (subface) or 3, 4 (subsegment).
    static const int trianglever[3] = {0, 2, 4};
    static const int segmentver[2] = {0, 1};
    bool triangle = sh[5] != nullptr;
    const int *vers = triangle ? trianglever : segmentver;
    for (int k = 0; k < (triangle ? 3 : 2); k++) {
      int i = pointindex(static_cast<point>(sh[3 + k])) - fn;
      facperverlist[idx2faclist[i]++] = face(sh, vers[k]);
    }
  }
  for (int i = n; i > 0; i--) idx2faclist[i] = idx2faclist[i - 1];
  idx2faclist[0] = 0;
}
