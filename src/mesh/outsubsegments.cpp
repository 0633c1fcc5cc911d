// outsubsegments.cpp: the boundary subsegments in pool order. The marker
// column is always written; the second-order node and the element number
// come from a non-hull tetrahedron at the subsegment.

#include "mesh/meshoutput.h"

void orvanemesh::outsubsegments(orvaneio *out) {
  orvanebehavior *b = behavior;
  int64_t count = subsegmentpool->liveitems;
  bool maps = b->neighborsout > 1;
  bool midcolumns = b->order == 2;
  int first = firstindex(this);

  FILE *f = nullptr;
  if (out == nullptr) {
    f = openmeshfile(this, ".edge");
    std::fprintf(f, "%ld  1\n", static_cast<long>(count));
  } else {
    writingmessage(this, "Writing edges.");
  }
  std::vector<int> ends, mids, marks, edge2tet;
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
    if (f != nullptr) {
      std::fprintf(f, "%5d   %4d  %4d", edgenumber, v[0], v[1]);
      if (midcolumns) std::fprintf(f, "  %4d", mid);
      std::fprintf(f, "  %d", marker);
      if (maps) std::fprintf(f, "  %4d", element);
      std::fprintf(f, "\n");
    } else {
      ends.insert(ends.end(), v, v + 2);
      if (midcolumns) mids.push_back(mid);
      marks.push_back(marker);
      if (maps) edge2tet.push_back(element);
    }
    edgenumber++;
  }
  if (f != nullptr) {
    closemeshfile(this, f);
  } else {
    out->edgelist = containerlist(ends);
    out->edgemidpointlist = containerlist(mids);
    out->edgemarkerlist = containerlist(marks);
    out->edge2tetlist = containerlist(edge2tet);
    out->numberofedges = edgenumber - first;
  }
}
