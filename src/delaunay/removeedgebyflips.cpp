// removeedgebyflips.cpp: orvanemesh::removeedgebyflips(), the entry to edge
// removal by n-to-m flips: refuses a segment (listing it when asked) and an
// edge whose star is over the limit, builds the star array, runs flipnm()
// and keeps the flips it made. Touches tetrahedra through the flips, the
// flip counters of the star, cavitytets and lostsegments.
#include <new>

#include "delaunay/flipint.h"

int orvanemesh::removeedgebyflips(triface *flipedge, flipconstraints *fc) {
  if (segmentsbonded) {
    face seg;
    tsspivot1(*flipedge, seg);
    if (seg.shell != nullptr) {
      if (fc->collectsegments) flipint::collectsegment(*this, seg);
      return 0;
    }
  }

  const int n = flipint::edgestarsize(*this, *flipedge, nullptr, "edge removal");
  if (n <= 2) terminateorvane(this, ORVANE_INTERNAL);
  if (behavior->flipstarlimit >= 1 && n > behavior->flipstarlimit) return 0;
  if (n > flipint::MAXSTARSIZE) return 0;

  triface *star = new (std::nothrow) triface[n];
  if (star == nullptr) terminateorvane(this, ORVANE_OUTOFMEMORY);
  star[0] = *flipedge;
  for (int k = 1; k < n; k++) facepivot(star[k - 1], star[k]);
  for (int k = 0; k < n; k++) setflipcounter(star[k], 1);

  const int r = flipnm(star, n, 0, 0, fc);
  if (r > 2) {
    for (int k = 0; k < r; k++) setflipcounter(star[k], 0);
    *flipedge = star[0];
  }
  // The flips made stay; only the nested arrays are released.
  const int undo = fc->undoflips;
  fc->undoflips = 0;
  flipnm_post(star, n, r, 0, fc);
  fc->undoflips = undo;
  delete[] star;
  return r;
}
