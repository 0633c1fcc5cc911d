// jettisonnodes.cpp: removal of unused and duplicate points and the
// renumbering of the others, and the tests of "is this an input point" that
// must hold before and after it. The caller's input container is not
// touched: the compacted markers live in a copy the mesh owns.

#include <cstdio>

#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

// Input points are made first and keep the lowest numbers, before and after
// renumbering; Steiner points are numbered after them.
// The infinite vertex (number -1) is none of them.
bool orvanemesh::isinputpoint(point p) const {
  int64_t position = static_cast<int64_t>(pointindex(p)) - input->firstnumber;
  return position >= 0 && position < inputpointsleft;
}

const int *orvanemesh::inputpointmarkers() const {
  return keptpointmarkers != nullptr ? keptpointmarkers : input->pointmarkerlist;
}

void orvanemesh::jettisonnodes() {
  if (!behavior->quiet) std::printf("Jettisoning redundant points.\n");
  const int *markers = inputpointmarkers();
  if (markers != nullptr && keptpointmarkers == nullptr) {
    keptpointmarkers = new int[inputpointsleft > 0 ? inputpointsleft : 1];
    for (int64_t k = 0; k < inputpointsleft; k++) keptpointmarkers[k] = markers[k];
  }
  int64_t position = 0, kept = 0, inputkept = 0;
  pointpool->traversalinit();
  for (point p = pointtraverse(); p != nullptr; p = pointtraverse(), position++) {
    enum verttype type = pointtype(p);
    if (type == PT_UNUSED || type == PT_DUPLICATE) {
      pointdealloc(p);
      continue;
    }
    setpointindex(p, input->firstnumber + static_cast<int>(kept));
    if (position < inputpointsleft) {
      // The points before position are input points too, so kept <= position.
      if (keptpointmarkers != nullptr) keptpointmarkers[kept] = keptpointmarkers[position];
      inputkept++;
    }
    kept++;
  }
  inputpointsleft = inputkept;
  if (behavior->verbose > 0) {
    std::printf("  %ld duplicated vertices are removed.\n", static_cast<long>(duplicatepointcount));
    std::printf("  %ld unused vertices are removed.\n", static_cast<long>(unusedpointcount));
  }
  duplicatepointcount = 0;
  unusedpointcount = 0;
  // The removed records are never handed out again: new points come after
  // every kept point and take the next numbers.
  pointpool->freestack = nullptr;
}
