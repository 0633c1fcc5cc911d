// outelements.cpp: the element writer. Numbers the live non-hull tetrahedra
// in pool order (their tetindex, which every later writer reads) and writes
// their corners, second-order nodes and attributes.

#include <utility>

#include "mesh/meshoutput.h"

// One pass over the pool fills either the file or the arrays in out, depending on whether openlist
// gave a file. The numbering happens in both cases and as a side effect of this pass, so it must
// run before code that turns tetindex into an array position, as outfaces does.
void orvanemesh::outelements(orvaneio *out) {
  orvanebehavior *b = behavior;
  // The pool's live count includes the hull tetrahedra, which are not elements, so they are
  // subtracted.
  int64_t count = tetpool->liveitems - hullfacecount;
  // Without rows of second-order nodes (-o2 with -c) the elements stay linear.
  int corners = (b->order == 2 && midedgetable != nullptr) ? 10 : 4;
  int nattr = tetattribcount;
  int first = firstindex(this);

  FILE *f = openlist(this, out, ".ele", "Writing elements.");
  if (f != nullptr) {
    std::fprintf(f, "%ld  %d  %d\n", static_cast<long>(count), corners, nattr);
  } else {
    // The arrays are sized from count up front, so the bound i < count in the loop below also
    // keeps the writes inside them.
    out->tetrahedronlist = orvaneio::newlist<int>(count, corners);
    if (nattr > 0) out->tetrahedronattributelist = orvaneio::newlist<double>(count, nattr);
    out->numberoftetrahedra = static_cast<int>(count);
    out->numberofcorners = corners;
    out->numberoftetrahedronattributes = nattr;
  }

  int64_t i = 0;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr && i < count; tet = tetrahedrontraverse(), i++) {
    int k = first + static_cast<int>(i);
    int v[10];
    for (int c = 0; c < 4; c++) v[c] = pointref(this, static_cast<point>(tet[4 + c]));
    // Swapping two corners flips the orientation of the written element only; the tetrahedron in
    // the mesh keeps its corner order.
    if (b->reverseorientation) std::swap(v[0], v[1]);
    if (corners == 10) {
      point *nodes = midedgerow(tet);
      for (int e = 0; e < 6; e++) v[4 + e] = pointref(this, nodes[e]);
    }
    if (f != nullptr) {
      std::fprintf(f, "%5d   %5d %5d %5d %5d", k, v[0], v[1], v[2], v[3]);
      if (corners == 10) std::fprintf(f, "  %5d %5d %5d %5d %5d %5d", v[4], v[5], v[6], v[7], v[8], v[9]);
      for (int a = 0; a < nattr; a++) std::fprintf(f, "    %.17g", tetattribute(tet, a));
      std::fprintf(f, "\n");
    } else {
      // Rows are packed without gaps: with 10 corners, corner 3 of the third element (i = 2) lands
      // in slot 23.
      for (int c = 0; c < corners; c++) out->tetrahedronlist[corners * i + c] = v[c];
      for (int a = 0; a < nattr; a++) out->tetrahedronattributelist[nattr * i + a] = tetattribute(tet, a);
    }
    settetindex(tet, k);
    if (b->metric) {
      // Each corner point is pointed at this tetrahedron. A point shared by several elements is
      // overwritten each time and ends up with the last one written.
      for (int c = 4; c < 8; c++) setpointtotet(static_cast<point>(tet[c]), encode2(tet, 11));
    }
  }
  if (f != nullptr) closemeshfile(this, f);
}
