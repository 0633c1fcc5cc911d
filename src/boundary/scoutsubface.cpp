// scoutsubface.cpp: orvanemesh::scoutsubface(), is a subface a face of the
// tetrahedralization? If so it is attached to the tetrahedra on both sides.
// Touches the subface and the subface links of those two tetrahedra.

#include <cstdio>

#include "boundary/cdtint.h"

int orvanemesh::scoutsubface(face *wantedsubface, triface *searchhandle, int plcerrorflag) {
  point a = sorg(*wantedsubface), b = sdest(*wantedsubface), c = sapex(*wantedsubface);
  // The walk leaves a hull start through its face opposite the infinite
  // vertex and ends at the hull only in a carved mesh.
  enum interresult dir = cdt::walkfrom(this, a, b, *searchhandle);
  if (dir != THROUGHVERTEX) return 0;
  if (dest(*searchhandle) != b) {
    if (plcerrorflag) report_selfint_edge(a, b, wantedsubface, searchhandle, THROUGHVERTEX);
    std::printf("Error:  a vertex lies on the edge (%d, %d) of a subface.\n", pointindex(a),
                pointindex(b));
    terminateorvane(this, ORVANE_INTERNAL);
  }

  const tetrahedron start = searchhandle->tet;
  int64_t steps = 0;
  while (apex(*searchhandle) != c) {
    cdt::turnstep(this, *searchhandle, steps, "The turn around a subface edge");
    if (searchhandle->tet == start) return 0;
  }

  face existing;
  tspivot(*searchhandle, existing);
  if (existing.shell != nullptr) {
    std::printf("Error:  the face (%d, %d, %d) carries a subface already.\n", pointindex(a),
                pointindex(b), pointindex(c));
    terminateorvane(this, ORVANE_INTERNAL);
  }
  tsbond(*searchhandle, *wantedsubface);
  sesymself(*wantedsubface);
  fsymself(*searchhandle);
  tsbond(*searchhandle, *wantedsubface);
  return 1;
}
