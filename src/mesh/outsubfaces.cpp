// outsubfaces.cpp: the boundary subfaces in pool order, each as seen from a
// non-hull tetrahedron beside it, or in its own corner order when no
// tetrahedron is attached (the output of -d).

#include "mesh/meshoutput.h"

void orvanemesh::outsubfaces(orvaneio *out) {
  orvanebehavior *b = behavior;
  int64_t count = subfacepool->liveitems;
  bool markers = !b->noboundary;
  bool maps = b->neighborsout > 1;
  bool midcolumns = midcolumnsout(this);
  int first = firstindex(this);

  FILE *f = openlist(this, out, ".face", "Writing faces.");
  if (f != nullptr) std::fprintf(f, "%ld  %d\n", static_cast<long>(count), markers ? 1 : 0);
  facerows rows{f, midcolumns, markers, maps, "    %d", {}, {}, {}, {}};
  int facenumber = first;
  subfacepool->traversalinit();
  for (shellface sh = shellfacetraverse(subfacepool); sh != nullptr; sh = shellfacetraverse(subfacepool)) {
    face s(sh, 0);
    triface side, t;
    stpivot(s, side);
    // Both element numbers stay -1 for a subface with no tetrahedron attached.
    int v[3], m[3], tets[2] = {-1, -1};
    if (side.tet != nullptr) {
      triface across;
      fsym(side, across);
      t = side;
      // Corners and second-order nodes are read from t, so a hull side is swapped for the
      // tetrahedron across the face. The element numbers below keep the order side, then across,
      // even after this swap.
      if (ishulltet(side) && across.tet != nullptr) t = across;
      tets[0] = elementnumber(this, side);
      tets[1] = across.tet == nullptr ? -1 : elementnumber(this, across);
      v[0] = pointref(this, org(t));
      v[1] = pointref(this, dest(t));
      v[2] = pointref(this, apex(t));
    } else {
      for (int c = 0; c < 3; c++) v[c] = pointref(this, static_cast<point>(sh[3 + c]));
    }
    // The null test must come first, because t is set only when a tetrahedron is attached.
    point *nodes = (side.tet != nullptr && !ishulltet(t)) ? midedgerow(t.tet) : nullptr;
    // Without second-order nodes each middle entry repeats a corner, so the row never carries
    // unset values.
    for (int c = 0; c < 3; c++) m[c] = v[c];
    if (nodes != nullptr) {
      // Edges origin-destination, destination-apex, apex-origin.
      m[0] = pointref(this, nodes[ver2edge[t.ver]]);
      m[1] = pointref(this, nodes[ver2edge[enexttbl[t.ver]]]);
      m[2] = pointref(this, nodes[ver2edge[eprevtbl[t.ver]]]);
    }
    rows.add(facenumber, v, m, shellmark(sh), tets);
    facenumber++;
  }
  // The difference is the number of rows whatever the numbering base: 12 subfaces counted from 1
  // leave facenumber at 13, and 13 - 1 = 12.
  rows.finish(this, out, facenumber - first);
}
