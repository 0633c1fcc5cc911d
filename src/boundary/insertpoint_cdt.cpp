// insertpoint_cdt.cpp: orvanemesh::insertpoint_cdt(), one constrained
// insertion during facet recovery: the ordinary insertion forms the point's
// cavity only (bounded by the attached subfaces and subsegments), the cavity
// is retriangulated from its vertices and the point, the facet
// triangulation takes the point, and whatever the insertion detached or
// split goes back on the recovery stacks. Touches the whole mesh.

#include <cassert>
#include <cstdio>

#include "boundary/cdtint.h"
#include "frame/behavior.h"

// Returns 0 when insertpoint() does not insert the point, before any of the caller's lists is
// touched, and 1 otherwise. The caller's lists are appended to and not emptied here, so entries
// left from an earlier call would mix with this cavity. The tetrahedra are replaced first, then
// the facet's subfaces, and the lost pieces are requeued last, when the pieces that died are
// known.
int orvanemesh::insertpoint_cdt(point newpoint, triface *searchhandle, face *hostsubface,
                                face *hostsegment, insertvertexflags *insertflags,
                                arraypool *cavityvertexlist, arraypool *cavityfacelist,
                                arraypool *cavitytempsubfaces, arraypool *filltets,
                                arraypool *regiontets, arraypool *unmatchedfaces) {
  assert(insertflags->cavityonly);
  if (behavior->verbose > 2) std::printf("      Insert point %d into CDT\n", pointindex(newpoint));
  if (!insertpoint(newpoint, searchhandle, nullptr, nullptr, insertflags)) return 0;

  // The cavity moves from the shared member lists to the caller's, and the shared ones are emptied
  // before the retriangulation starts.
  for (int64_t i = 0; i < cavityvertices->objectcount; i++) {
    cdt::push(cavityvertexlist, cdt::at<point>(cavityvertices, i));
  }
  cdt::push(cavityvertexlist, newpoint);
  for (int64_t i = 0; i < cavityboundary->objectcount; i++) {
    cdt::push(cavityfacelist, cdt::at<triface>(cavityboundary, i));
  }
  for (int64_t i = 0; i < cavityoldtets->objectcount; i++) {
    cdt::push(regiontets, cdt::at<triface>(cavityoldtets, i));
  }
  cavityvertices->restart();
  cavityboundary->restart();
  cavityoldtets->restart();

  delaunizecavity(cavityvertexlist, cavityfacelist, cavitytempsubfaces, filltets, regiontets,
                  unmatchedfaces);
  fillcavity(cavitytempsubfaces, nullptr, unmatchedfaces, nullptr, filltets, nullptr, nullptr);
  carvecavity(regiontets, filltets, nullptr);

  // Either handle may be a null pointer or hold a null shell; with neither set, the facet
  // triangulation is left alone.
  const bool onsub = hostsubface != nullptr && hostsubface->shell != nullptr;
  const bool onseg = hostsegment != nullptr && hostsegment->shell != nullptr;
  if (onsub || onseg) {
    sinsertvertex(newpoint, hostsubface, hostsegment, insertflags->surfacelocation,
                  insertflags->surfacecavitybyincircle, 0);
    // Each entry is an old subface at an edge of the surface cavity; the neighbor across that edge
    // is the piece to recover, passed over when absent or dead.
    for (int64_t i = 0; i < surfacecavityboundary->objectcount; i++) {
      face old = cdt::at<face>(surfacecavityboundary, i), made;
      spivot(old, made);
      if (made.shell != nullptr && !isdeadshell(made.shell)) cdt::push(pendingsubfaces, made);
    }
    if (onseg) {
      for (int64_t i = 0; i < surfacecavitysegments->objectcount; i++) {
        cdt::push(pendingsegments, cdt::at<face>(surfacecavitysegments, i));
      }
    }
    // The tetrahedra on both sides must drop their links before the old subface is freed, or they
    // would keep pointing at it. The slot tested follows the side of the handle: shellver 3 reads
    // slot 10. A dead tetrahedron is left alone.
    for (int64_t i = 0; i < surfacecavity->objectcount; i++) {
      face old = cdt::at<face>(surfacecavity, i);
      if (subfacesbonded && old.shell[9 + (old.shellver & 1)] != nullptr) {
        triface t, n;
        stpivot(old, t);
        if (!isdeadtet(t.tet)) {
          tsdissolve(t);
          fsym(t, n);
          tsdissolve(n);
        }
      }
      shellfacedealloc(subfacepool, old.shell);
    }
    if (onseg) shellfacedealloc(subsegmentpool, hostsegment->shell);
    surfacecavity->restart();
    surfacecavityboundary->restart();
    surfacecavitysegments->restart();
  }

  // This must follow the deallocations above: a lost piece may be one just freed, and the dead
  // test keeps it off the stacks.
  for (int64_t i = 0; i < lostsubfaces->objectcount; i++) {
    face s = cdt::at<face>(lostsubfaces, i);
    if (!isdeadshell(s.shell)) cdt::push(pendingsubfaces, s);
  }
  for (int64_t i = 0; i < lostsegments->objectcount; i++) {
    face g = cdt::at<face>(lostsegments, i);
    if (!isdeadshell(g.shell)) cdt::push(pendingsegments, g);
  }
  lostsubfaces->restart();
  lostsegments->restart();
  return 1;
}
