// formregion.cpp: orvanemesh::formregion(), a missing region of a facet:
// the missing subfaces connected to a seed across edges that are missing
// from the tetrahedralization, all turned the seed's way, with the region's
// boundary edges and vertices. A boundary edge without a segment gets a
// temporary subsegment (infected) so that the region's treatment keeps it;
// whoever ends the region's treatment removes those again. Region vertices
// stay marked (point flag value 2) for the caller.

#include <cstdio>

#include "boundary/cdtint.h"

void orvanemesh::formregion(face *seedsubface, arraypool *regionsubfaces,
                            arraypool *regionboundaryedges, arraypool *regionvertices) {
  smarktest(*seedsubface);
  cdt::push(regionsubfaces, *seedsubface);

  for (int64_t i = 0; i < regionsubfaces->objectcount; i++) {
    face t = cdt::at<face>(regionsubfaces, i);
    for (int e = 0; e < 3; e++, snextself(t)) {
      point a = sorg(t), b = sdest(t);
      triface handle;
      enum interresult dir = cdt::walkfrom(this, a, b, handle);
      if (dir != THROUGHVERTEX) {
        // A missing edge is never a segment: those are all edges by now.
        face n;
        spivot(t, n);
        if (n.shell != nullptr && !smarktested(n)) {
          if (sorg(n) != b) sesymself(n);
          smarktest(n);
          cdt::push(regionsubfaces, n);
        }
      } else if (dest(handle) != b) {
        report_selfint_edge(a, b, &t, &handle, THROUGHVERTEX);
        std::printf("Error:  a vertex lies on the edge (%d, %d) of a missing subface.\n",
                    pointindex(a), pointindex(b));
        terminateorvane(this, ORVANE_INTERNAL);
      }
      if (!pmarktested(a)) {
        pmarktest(a);
        cdt::push(regionvertices, a);
      }
    }
  }

  for (int64_t i = 0; i < regionsubfaces->objectcount; i++) {
    face t = cdt::at<face>(regionsubfaces, i);
    for (int e = 0; e < 3; e++, snextself(t)) {
      // A segment bounds the region even where the ring around it holds
      // no other subface than this one, which then names itself.
      face n, onedge;
      spivot(t, n);
      sspivot(t, onedge);
      if (onedge.shell == nullptr && n.shell != nullptr && smarktested(n)) continue;
      point a = sorg(t), b = sdest(t);
      triface edge;
      enum interresult dir = cdt::walkfrom(this, a, b, edge);
      if (dir != THROUGHVERTEX || dest(edge) != b) {
        std::printf("Error:  the boundary edge (%d, %d) of a missing region is no edge.\n",
                    pointindex(a), pointindex(b));
        terminateorvane(this, ORVANE_INTERNAL);
      }
      cdt::push(regionboundaryedges, t);
      face seg = onedge;
      if (seg.shell == nullptr) {
        makeshellface(subsegmentpool, &seg);
        seg.shell[3] = a;
        seg.shell[4] = b;
        sinfect(seg);  // temporary
        cdt::bondsegmentaround(this, seg, edge);
        ssbond1(t, seg);
      }
      seg.shell[0] = sencode(t);
      sstbond1(seg, edge);
    }
  }

  for (int64_t i = 0; i < regionsubfaces->objectcount; i++) sunmarktest(cdt::at<face>(regionsubfaces, i));
}
