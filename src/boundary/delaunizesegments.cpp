// delaunizesegments.cpp: orvanemesh::delaunizesegments(), segment recovery.
// Every pending subsegment that is not an edge of the tetrahedralization is
// split by a Steiner point inserted with the Delaunay insertion, and its
// halves go back on the stack, until each piece is an edge; then it is
// attached to every tetrahedron around that edge. Touches tetrahedra,
// subsegments, points and the pending list.

#include <cstdio>

#include "boundary/cdtint.h"
#include "frame/behavior.h"

void orvanemesh::delaunizesegments() {
  insertvertexflags ivf;
  ivf.cavitybyinsphere = 1;
  ivf.surfacelocation = ONTETEDGE;  // the point lies on the segment
  ivf.surfacecavitybyincircle = 1;
  ivf.assignsize = behavior->metric;
  ivf.findnearest = trackinsertradius;

  long splits = 0;
  while (pendingsegments->objectcount > 0) {
    face seg = cdt::pop<face>(pendingsegments);
    if (seg.shell == nullptr || isdeadshell(seg.shell) || seg.shell[9] != nullptr) continue;

    triface searchtet;
    point refpt = nullptr;
    enum interresult dir = scoutsegment(sorg(seg), sdest(seg), &seg, &searchtet, &refpt, nullptr);
    if (dir == COMMONEDGE) {
      cdt::bondsegmentaround(this, seg, searchtet);
      continue;
    }
    if (dir != THROUGHEDGE && dir != THROUGHFACE) terminateorvane(this, ORVANE_INTERNAL);

    if (++splits > cdt::cascadelimit) cdt::runaway(this, "Segment recovery's split cascade");
    point newpt;
    makepoint(&newpt, PT_SEGSTEINER);
    getsteinerptonsegment(&seg, refpt, newpt);
    ivf.location = OUTSIDEHULL;  // locate from searchtet
    face nosub;
    if (insertpoint(newpt, &searchtet, &nosub, &seg, &ivf)) {
      steinersonsegments++;
      if (steinerbudget > 0) steinerbudget--;
      if (trackinsertradius) save_segmentpoint_insradius(newpt, ivf.nearestvertex, ivf.nearestdistance);
      continue;
    }
    if (ivf.location == TOOCLOSETOVERTEX) cdt::reporttooclose(this, seg, org(searchtet));
    if (ivf.location == ONEXISTINGVERTEX) {
      eprevself(searchtet);
      report_selfint_edge(sorg(seg), sdest(seg), &seg, &searchtet, THROUGHVERTEX);
    }
    std::printf("Error:  a Steiner point of segment (%d, %d) could not be inserted.\n",
                pointindex(sorg(seg)), pointindex(sdest(seg)));
    terminateorvane(this, ORVANE_INTERNAL);
  }
}
