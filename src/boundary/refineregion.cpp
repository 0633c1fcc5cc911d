// refineregion.cpp: orvanemesh::refineregion(), one Steiner point for a
// missing region that neither flips nor a cavity recovered: the midpoint of
// an edge of a region subface, or, when that point encroaches a segment, the
// midpoint of an encroached subsegment. The subsegments the insertion split
// or detached are recovered at once; the subfaces go back on the pending
// list. Touches the whole mesh through the constrained insertion.

#include <cstdio>

#include "boundary/cdtint.h"
#include "boundary/plcreport.h"
#include "frame/behavior.h"

namespace {

void midpoint(point a, point b, point p) {
  for (int i = 0; i < 3; i++) p[i] = (b[i] + a[i]) * 0.5;
}

// A rejected point P: too close to the vertex at the origin of SEARCHTET is
// an input feature below the tolerance (code 4), anything else internal.
[[noreturn]] void rejected(orvanemesh *m, point p, const char *what, const insertvertexflags &ivf,
                           const triface &searchtet, const face *seg, const face &sub) {
  if (ivf.location == TOOCLOSETOVERTEX) {
    if (seg != nullptr) cdt::reporttooclose(m, *seg, m->org(searchtet));
    cdt::reportfacettooclose(m, sub, m->org(searchtet));
  }
  std::printf("Error:  the Steiner point %d on a %s could not be inserted.\n", m->pointindex(p), what);
  terminateorvane(m, ORVANE_INTERNAL);
}

}  // namespace

void orvanemesh::refineregion(face &hostsubface, arraypool *cavityvertexlist,
                              arraypool *cavityfacelist, arraypool *cavitytempsubfaces,
                              arraypool *filltets, arraypool *regiontets,
                              arraypool *unmatchedfaces) {
  const int64_t livebefore = pointpool->liveitems;
  face seg;
  for (int k = 0; k < 3; k++) {
    sspivot(hostsubface, seg);
    if (seg.shell == nullptr) break;
    snextself(hostsubface);
  }
  if (behavior->verbose > 2) {
    std::printf("      Refining region at edge (%d, %d, %d).\n", pointindex(sorg(hostsubface)),
                pointindex(sdest(hostsubface)), pointindex(sapex(hostsubface)));
  }

  point newpt;
  makepoint(&newpt, PT_FACETSTEINER);
  midpoint(sorg(hostsubface), sdest(hostsubface), newpt);
  insertvertexflags ivf;
  ivf.location = OUTSIDEHULL;
  ivf.cavitybyinsphere = 1;
  ivf.rejectmask = 1;
  ivf.cavityonly = 1;
  ivf.assignsize = behavior->metric;
  ivf.surfacelocation = ONTETEDGE;
  ivf.surfacecavitybyincircle = 1;
  ivf.findnearest = trackinsertradius;
  triface searchtet;
  startatvertex(*this, sorg(hostsubface), searchtet);

  if (insertpoint_cdt(newpt, &searchtet, &hostsubface, nullptr, &ivf, cavityvertexlist,
                      cavityfacelist, cavitytempsubfaces, filltets, regiontets, unmatchedfaces)) {
    if (trackinsertradius) save_facetpoint_insradius(newpt, ivf.nearestvertex, ivf.nearestdistance);
    steinersonfacets++;
  } else if (ivf.location == ENCROACHESSEGMENT) {
    pointdealloc(newpt);
    face encseg = cdt::at<face>(encroachedsegs, randomnation(static_cast<int>(encroachedsegs->objectcount)));
    encroachedsegs->restart();
    makepoint(&newpt, PT_SEGSTEINER);
    midpoint(sorg(encseg), sdest(encseg), newpt);
    startatvertex(*this, sorg(encseg), searchtet);
    ivf.location = OUTSIDEHULL;
    ivf.rejectmask = 0;
    if (!insertpoint_cdt(newpt, &searchtet, &hostsubface, &encseg, &ivf, cavityvertexlist,
                         cavityfacelist, cavitytempsubfaces, filltets, regiontets, unmatchedfaces)) {
      rejected(this, newpt, "segment", ivf, searchtet, &encseg, hostsubface);
    }
    if (trackinsertradius) save_segmentpoint_insradius(newpt, ivf.nearestvertex, ivf.nearestdistance);
    steinersonsegments++;
  } else {
    rejected(this, newpt, "facet", ivf, searchtet, nullptr, hostsubface);
  }
  if (steinerbudget > 0) steinerbudget--;

  long splits = 0;
  while (pendingsegments->objectcount > 0) {
    face g = cdt::pop<face>(pendingsegments);
    if (g.shell == nullptr || isdeadshell(g.shell) || g.shell[9] != nullptr) continue;
    point refpt = nullptr;
    enum interresult dir = scoutsegment(sorg(g), sdest(g), &g, &searchtet, &refpt, nullptr);
    if (dir == COMMONEDGE) {
      cdt::bondsegmentaround(this, g, searchtet);
      continue;
    }
    if (dir != THROUGHEDGE && dir != THROUGHFACE) terminateorvane(this, ORVANE_INTERNAL);
    if (++splits > cdt::cascadelimit) cdt::runaway(this, "Region refinement's split cascade");
    makepoint(&newpt, PT_SEGSTEINER);
    getsteinerptonsegment(&g, refpt, newpt);
    ivf.location = OUTSIDEHULL;
    ivf.rejectmask = 0;
    if (!insertpoint_cdt(newpt, &searchtet, &hostsubface, &g, &ivf, cavityvertexlist,
                         cavityfacelist, cavitytempsubfaces, filltets, regiontets, unmatchedfaces)) {
      rejected(this, newpt, "segment", ivf, searchtet, &g, hostsubface);
    }
    if (trackinsertradius) save_segmentpoint_insradius(newpt, ivf.nearestvertex, ivf.nearestdistance);
    steinersonsegments++;
    if (steinerbudget > 0) steinerbudget--;
  }
  if (behavior->verbose > 2) {
    std::printf("      Added %ld Steiner points.\n", static_cast<long>(pointpool->liveitems - livebefore));
  }
}
