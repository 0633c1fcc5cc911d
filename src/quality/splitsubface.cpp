// splitsubface.cpp: orvanemesh::splitsubface(), inserts the circumcentre of
// a subface that must be split, located by a walk in its facet and
// inserted with the split of the facet triangulation, then Lawson flips.
// A circumcentre that encroaches subsegments gives way to their splits; one
// that leaves the facet marks the subface split-failed. Touches the mesh
// through insertpoint and the flips, the Steiner counters and the budget.

#include <cmath>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"
#include "quality/refineint.h"

// A subface encroached by a boundary Steiner point of an adjacent segment or
// facet is left alone while the point lies within the distance its
// insertion radius protects: splitting it would cascade into ever smaller
// features where two boundary pieces meet at a sharp angle.
static bool protectedbyradius(orvanemesh &m, face *sub, point encroacher, const double *centre) {
  const double d = refinedistance(centre, encroacher);
  const enum verttype kind = m.pointtype(encroacher);
  if (kind == PT_SEGSTEINER) {
    face seg;
    sdecode(m.pointtoshellface(encroacher), seg);
    return seg.shell != nullptr && m.segfacetadjacent(&seg, sub) &&
           d < std::sqrt(2.0) * m.pointinsradius(encroacher);
  }
  if (kind == PT_FACETSTEINER) {
    face parent;
    sdecode(m.pointtoshellface(encroacher), parent);
    return parent.shell != nullptr && m.facetfacetadjacent(&parent, sub) && d < m.pointinsradius(encroacher);
  }
  return false;
}

// Walks from SUB to the subface of its facet that holds NEWPOINT, deciding
// sides against the lift point. Returns ONTETFACE or ONTETEDGE with SUB at
// the subface (for an edge, turned to it), or NOTLOCATED when the point is
// off the facet, behind a subsegment, or on a vertex.
static int facetwalk(orvanemesh &m, point newpoint, face *sub) {
  point lift = m.infinitevertex;
  const double o = orient3d(orvanemesh::sorg(*sub), orvanemesh::sdest(*sub), orvanemesh::sapex(*sub), lift);
  if (o > 0.0) orvanemesh::sesymself(*sub);
  if (o == 0.0) return NOTLOCATED;
  int k = 0;
  for (; k < 3; k++) {
    if (orient3d(orvanemesh::sorg(*sub), orvanemesh::sdest(*sub), lift, newpoint) > 0.0) break;
    orvanemesh::snextself(*sub);
  }
  if (k == 3) return NOTLOCATED;
  const int64_t limit = m.subfacepool->liveitems;
  for (int64_t steps = 0;; steps++) {
    if (steps > limit) {
      std::printf("Error:  The facet walk of splitsubface does not end.\n");
      terminateorvane(&m, ORVANE_INTERNAL);
    }
    point org = orvanemesh::sorg(*sub), dest = orvanemesh::sdest(*sub), apex = orvanemesh::sapex(*sub);
    const double o1 = orient3d(dest, apex, lift, newpoint);
    const double o2 = orient3d(apex, org, lift, newpoint);
    int cross;  // 1: edge (dest, apex), 2: edge (apex, org)
    if (o1 < 0.0 && o2 < 0.0) {
      cross = m.randomnation(2) ? 2 : 1;
    } else if (o1 < 0.0) {
      cross = 1;
    } else if (o2 < 0.0) {
      cross = 2;
    } else {
      if (o1 > 0.0 && o2 > 0.0) return ONTETFACE;
      if (o1 > 0.0) {  // o2 == 0: on the edge (apex, org)
        orvanemesh::snextself(*sub);
        orvanemesh::snextself(*sub);
        return ONTETEDGE;
      }
      if (o2 > 0.0) {  // o1 == 0: on the edge (dest, apex)
        orvanemesh::snextself(*sub);
        return ONTETEDGE;
      }
      return NOTLOCATED;  // on the apex
    }
    orvanemesh::snextself(*sub);
    if (cross == 2) orvanemesh::snextself(*sub);
    face seg, next;
    orvanemesh::sspivot(*sub, seg);
    if (seg.shell != nullptr) return NOTLOCATED;
    orvanemesh::spivot(*sub, next);
    if (next.shell == nullptr) return NOTLOCATED;
    // Go on with the crossed edge's destination as the origin.
    if (orvanemesh::sorg(next) != orvanemesh::sdest(*sub)) orvanemesh::sesymself(next);
    *sub = next;
  }
}

int orvanemesh::splitsubface(face *sub, point encroacher, point p, int sizeflag, double *circumcenter,
                             int checkflags) {
  orvanebehavior *b = behavior;
  if (!sizeflag && ssplitfailed(*sub)) return 0;
  if (b->preservesurface && (!shellhasbound || shellbound(sub->shell) == 0.0)) return 0;
  if (trackinsertradius && encroacher != nullptr && protectedbyradius(*this, sub, encroacher, circumcenter)) {
    return 0;
  }

  if (farbeyondmesh(*this, circumcenter)) {  // outside every facet
    smarksplitfailed(*sub);
    return 0;
  }
  point newpoint;
  makepoint(&newpoint, PT_FACETSTEINER);
  for (int i = 0; i < 3; i++) newpoint[i] = circumcenter[i];
  calculateabovepoint4(newpoint, sorg(*sub), sdest(*sub), sapex(*sub));

  face located = *sub;
  const int loc = facetwalk(*this, newpoint, &located);
  if (loc == NOTLOCATED) {
    pointdealloc(newpoint);
    smarksplitfailed(*sub);
    return 0;
  }

  triface searchtet;
  stpivot(located, searchtet);
  insertvertexflags ivf;
  ivf.location = loc;
  ivf.cavitybyinsphere = 3;
  ivf.queueforflips = 2;
  ivf.splitboundary = 1;
  ivf.validatecavity = 1;
  ivf.respectboundary = 1;
  ivf.rejectmask = b->metric ? 5 : 1;
  ivf.queuemask = checkflags;
  ivf.assignsize = b->metric ? 1 : 0;
  ivf.surfacelocation = GIVENSTAR;
  ivf.surfacecavitybyincircle = 3;
  ivf.refinetarget = 2;
  ivf.targetsubface = *sub;
  ivf.findnearest = trackinsertradius;

  if (insertpoint(newpoint, &searchtet, &located, &ivf)) {
    steinersonfacets++;
    if (steinerbudget > 0) steinerbudget--;
    if (trackinsertradius) save_facetpoint_insradius(newpoint, ivf.nearestvertex, ivf.nearestdistance);
    refinelawson(*this, checkflags);
    return 1;
  }
  pointdealloc(newpoint);
  if (ivf.location == ENCROACHESSEGMENT) {
    // The subsegments come first; the subface is tested again when an
    // insertion queues it.
    int done = 0;
    for (int64_t i = 0; i < encroachedsegs->objectcount && !done; i++) {
      face seg = *static_cast<face *>(encroachedsegs->fastlookup(i));
      done = splitsegment(&seg, nullptr, 0.0, encroacher, p, sizeflag, checkflags | 1);
    }
    encroachedsegs->restart();
    if (done) {
      if (badsegmentpool != nullptr && badsegmentpool->liveitems > 0) repairencsegs(checkflags | 1);
      return 1;
    }
    smarksplitfailed(*sub);
    return 0;
  }
  if (ivf.location == TOOCLOSETOVERTEX) toosmallfeature(*this, searchtet);
  smarksplitfailed(*sub);
  return 0;
}
