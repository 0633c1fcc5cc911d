// outsubsegments.cpp: the boundary subsegments in pool order. The marker
// column is always written; the second-order node and the element number
// come from a non-hull tetrahedron at the subsegment.

#include "mesh/meshoutput.h"

void orvanemesh::outsubsegments(orvaneio *out) {
  orvanebehavior *b = behavior;
  int64_t count = subsegmentpool->liveitems;
  bool maps = b->neighborsout > 1;
  bool midcolumns = midcolumnsout(this);
  int first = firstindex(this);

  FILE *f = openlist(this, out, ".edge", "Writing edges.");
  if (f != nullptr) std::fprintf(f, "%ld  1\n", static_cast<long>(count));
  edgerows rows{f, midcolumns, true, maps, "  %4d", {}, {}, {}, {}};
  int edgenumber = first;
  subsegmentpool->traversalinit();
  for (shellface sh = shellfacetraverse(subsegmentpool); sh != nullptr; sh = shellfacetraverse(subsegmentpool)) {
    int v[2] = {pointref(this, static_cast<point>(sh[3])), pointref(this, static_cast<point>(sh[4]))};
    triface t;
    sstpivot1(face(sh, 0), t);
    if (t.tet != nullptr && ishulltet(t)) {
      // Turn about the edge to the first non-hull tetrahedron.
      triface u = t;
      do {
        facepivotself(u);
      } while (u.tet != nullptr && u.tet != t.tet && ishulltet(u));
      t = (u.tet != nullptr && !ishulltet(u)) ? u : triface();
    }
    int mid = v[0], element = -1;
    if (t.tet != nullptr) {
      element = tetindex(t.tet);
      point *nodes = midedgerow(t.tet);
      if (nodes != nullptr) mid = pointref(this, nodes[ver2edge[t.ver]]);
    }
    int marker = shellmark(sh);
    if (marker == 0) marker = 1;
    rows.add(edgenumber, v, mid, marker, element);
    edgenumber++;
  }
  rows.finish(this, out, edgenumber - first);
}
