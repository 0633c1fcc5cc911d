// delaunizesegments.cpp: orvanemesh::delaunizesegments(), segment recovery.
// Every pending subsegment that is not an edge of the tetrahedralization is
// split by a Steiner point inserted with the Delaunay insertion, and its
// halves go back on the stack, until each piece is an edge; then it is
// attached to every tetrahedron around that edge. Touches tetrahedra,
// subsegments, points and the pending list.

#include <cstdio>

#include "boundary/cdtint.h"
#include "boundary/plcreport.h"
#include "frame/behavior.h"

// The split point P of subsegment SEG fell within the tolerance of vertex V:
// two segments nearly meet, or a segment nearly passes through a vertex.
// Either is an input feature below the tolerance (code 4).
static void reporttooclose(orvanemesh *m, const face &seg, point v) {
  const segmentname s1 = chainname(*m, seg);
  if (m->pointtype(v) == PT_SEGSTEINER) {
    face other = steinerhost(*m, v);
    std::printf("Two segments are very close to each other.\n");
    std::printf("  Segment 1: [%d, %d] #%d\n", s1.org, s1.dest, s1.marker);
    if (other.shell != nullptr) {
      const segmentname s2 = chainname(*m, other);
      std::printf("  Segment 2: [%d, %d] #%d\n", s2.org, s2.dest, s2.marker);
    }
  } else {
    std::printf("A segment and a vertex are very close to each other.\n");
    std::printf("  Segment: [%d, %d] #%d\n", s1.org, s1.dest, s1.marker);
    std::printf("  Vertex:  [%d] (%g,%g,%g).\n", m->pointindex(v), v[0], v[1], v[2]);
  }
  terminateorvane(m, ORVANE_SMALLFEATURE);
}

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
    if (ivf.location == TOOCLOSETOVERTEX) reporttooclose(this, seg, org(searchtet));
    if (ivf.location == ONEXISTINGVERTEX) {
      eprevself(searchtet);
      report_selfint_edge(sorg(seg), sdest(seg), &seg, &searchtet, THROUGHVERTEX);
    }
    std::printf("Error:  a Steiner point of segment (%d, %d) could not be inserted.\n",
                pointindex(sorg(seg)), pointindex(sdest(seg)));
    terminateorvane(this, ORVANE_INTERNAL);
  }
}
