// splittetrahedron.cpp: orvanemesh::splittetrahedron(), inserts the
// circumcentre of a tetrahedron that must be split, then Lawson flips. A
// circumcentre that encroaches subsegments or subfaces gives way to their
// splits; one beyond a subface splits that subface when it encroaches it.
// The tetrahedron itself is never marked. Touches the mesh through
// insertpoint and the flips, the Steiner counters and the budget.

#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "quality/refineint.h"

// After a boundary split in place of the circumcentre: the subfaces it
// queued are repaired, and the tetrahedron, if it survived, waits for its
// turn again.
static int finishboundarysplit(orvanemesh &m, triface *tet, int checkflags) {
  if (m.badsubfacepool != nullptr && m.badsubfacepool->liveitems > 0) m.repairencfacs(checkflags | 2);
  if (tet->tet[4] != nullptr) m.enqueuetetrahedron(tet);
  return 1;
}

// The insertion was rejected for encroaching subsegments: split the first
// of them that can be split.
static int splitencroachedsegments(orvanemesh &m, triface *tet, point torg, int sizeflag, int checkflags) {
  arraypool *list = m.encroachedsegs;
  if ((m.behavior->preservesurface && !m.shellhasbound) || list->objectcount == 0) {
    list->restart();
    return 0;
  }
  int done = 0;
  for (int64_t i = 0; i < list->objectcount && !done; i++) {
    face seg = *static_cast<face *>(list->fastlookup(i));
    done = m.splitsegment(&seg, nullptr, 0.0, torg, nullptr, sizeflag, checkflags | 3);
  }
  list->restart();
  if (!done) return 0;
  if (m.badsegmentpool != nullptr && m.badsegmentpool->liveitems > 0) m.repairencsegs(checkflags | 3);
  return finishboundarysplit(m, tet, checkflags);
}

// The insertion was rejected for encroaching subfaces: split the first of
// them that may be split.
static int splitencroachedsubfaces(orvanemesh &m, triface *tet, point torg, int sizeflag, int checkflags) {
  arraypool *list = m.encroachedsubfaces;
  if (m.behavior->preservesurface && !m.shellhasbound) {
    list->restart();
    return 0;
  }
  int done = 0;
  for (int64_t i = 0; i < list->objectcount && !done; i++) {
    badface rec = *static_cast<badface *>(list->fastlookup(i));
    if (!sizeflag && m.ssplitfailed(rec.subface)) continue;
    if (m.behavior->preservesurface && m.shellbound(rec.subface.shell) == 0.0) continue;
    done = m.splitsubface(&rec.subface, nullptr, torg, sizeflag, rec.center, checkflags | 2);
  }
  list->restart();
  if (!done) return 0;
  return finishboundarysplit(m, tet, checkflags);
}

// The walk to the circumcentre stopped at the subface of STOP: split that
// subface instead when the circumcentre encroaches the part of its facet
// below it.
static int splitblockingsubface(orvanemesh &m, triface *tet, const triface &stop, point torg, int sizeflag,
                                double *circumcenter, int checkflags) {
  if (m.behavior->preservesurface) return 0;
  face sub;
  orvanemesh::tspivot(stop, sub);
  if (sub.shell == nullptr) return 0;
  double foot[3];
  m.projpt2face(circumcenter, orvanemesh::sorg(sub), orvanemesh::sdest(sub), orvanemesh::sapex(sub), foot);
  if (farbeyondmesh(m, foot)) return 0;  // outside every facet
  const int loc = m.slocate(foot, &sub, 0, 0, 1);
  if (loc != ONTETFACE && loc != ONTETEDGE) return 0;
  double centre[3], radius = 0.0;
  if (!m.checkfac4encroach(orvanemesh::sorg(sub), orvanemesh::sdest(sub), orvanemesh::sapex(sub), circumcenter,
                           centre, &radius)) {
    return 0;
  }
  if (!sizeflag && m.ssplitfailed(sub)) return 0;
  if (!m.splitsubface(&sub, nullptr, torg, sizeflag, centre, checkflags | 2)) return 0;
  if (m.badsubfacepool != nullptr) m.repairencfacs(checkflags | 2);
  if (tet->tet[4] != nullptr) m.enqueuetetrahedron(tet);
  return 1;
}

int orvanemesh::splittetrahedron(triface *tet, int sizeflag, double *circumcenter, int checkflags) {
  orvanebehavior *b = behavior;
  point torg = org(*tet);
  point newpoint;
  makepoint(&newpoint, PT_VOLSTEINER);
  for (int i = 0; i < 3; i++) newpoint[i] = circumcenter[i];

  triface searchtet = *tet;
  const int loc = locate(newpoint, &searchtet, 1);
  if (loc == OUTSIDEHULL || loc == ENCROACHESSUBFACE) {
    if (b->verbose > 2) std::printf("    New point %d is blocked by a polygon.\n", pointindex(newpoint));
    pointdealloc(newpoint);
    return splitblockingsubface(*this, tet, searchtet, torg, sizeflag, circumcenter, checkflags);
  }

  insertvertexflags ivf;
  ivf.location = loc;
  ivf.cavitybyinsphere = 3;
  ivf.queueforflips = 2;
  ivf.validatecavity = 1;
  ivf.respectboundary = 1;
  ivf.rejectmask = b->metric ? 7 : 3;
  ivf.queuemask = checkflags;
  ivf.assignsize = b->metric ? 1 : 0;
  ivf.refinetarget = 1;
  ivf.targettet = *tet;
  ivf.findnearest = trackinsertradius;

  if (insertpoint(newpoint, &searchtet, nullptr, &ivf)) {
    steinersinside++;
    if (steinerbudget > 0) steinerbudget--;
    if (trackinsertradius) {
      setpointinsradius(newpoint, ivf.nearestdistance);
      setpointtopoint(newpoint, ivf.nearestvertex);
    }
    refinelawson(*this, checkflags);
    return 1;
  }
  pointdealloc(newpoint);
  switch (ivf.location) {
    case ENCROACHESSEGMENT:
      return splitencroachedsegments(*this, tet, torg, sizeflag, checkflags);
    case ENCROACHESSUBFACE:
      return splitencroachedsubfaces(*this, tet, torg, sizeflag, checkflags);
    case TOOCLOSETOVERTEX:
      toosmallfeature(*this, searchtet);
    default:
      return 0;
  }
}
