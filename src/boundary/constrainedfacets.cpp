// constrainedfacets.cpp: orvanemesh::constrainedfacets(), facet recovery.
// The pending subfaces are taken a facet at a time; a subface that is a face
// is attached, the others are gathered into missing regions, and each region
// is repaired by flips in the facet, by retriangulating the cavity of the
// tetrahedra that cross it, or by a Steiner point on it. Owns the fifteen
// work lists of the stage; touches tetrahedra, shellfaces and points.

#include <cstdio>

#include "boundary/cdtint.h"
#include "frame/behavior.h"

namespace {

// The work lists of one call, made at its start and released at its end.
struct facetlists {
  arraypool regiontets{sizeof(triface), 10}, upperfilltets{sizeof(triface), 10},
      lowerfilltets{sizeof(triface), 10}, upperboundaryfaces{sizeof(triface), 10},
      lowerboundaryfaces{sizeof(triface), 10}, regionfaces{sizeof(triface), 10},
      uppervertices{sizeof(point), 8}, lowervertices{sizeof(point), 8},
      facetsubfaces{sizeof(face), 10}, uppertempsubfaces{sizeof(face), 10},
      lowertempsubfaces{sizeof(face), 10}, regionsubfaces{sizeof(face), 10},
      regionboundaryedges{sizeof(face), 10}, regionvertices{sizeof(point), 8};

  uint64_t memoryused() const {
    const arraypool *all[] = {&regiontets,         &upperfilltets,       &lowerfilltets,
                              &upperboundaryfaces, &lowerboundaryfaces,  &regionfaces,
                              &uppervertices,      &lowervertices,       &facetsubfaces,
                              &uppertempsubfaces,  &lowertempsubfaces,   &regionsubfaces,
                              &regionboundaryedges, &regionvertices};
    uint64_t n = 0;
    for (const arraypool *a : all) n += a->memoryused;
    return n;
  }
};

}  // namespace

// Clears the region vertices' marks and empties the three region lists.
static void dropregion(orvanemesh *m, facetlists &w) {
  for (int64_t i = 0; i < w.regionvertices.objectcount; i++) {
    m->punmarktest(cdt::at<point>(&w.regionvertices, i));
  }
  w.regionsubfaces.restart();
  w.regionvertices.restart();
  w.regionboundaryedges.restart();
}

static void requeueregion(facetlists &w) {
  for (int64_t i = 0; i < w.regionsubfaces.objectcount; i++) {
    cdt::push(&w.facetsubfaces, cdt::at<face>(&w.regionsubfaces, i));
  }
}

// Puts the missing subfaces of S's facet (reached across edges without a
// subsegment) on the facet list.
static void gatherfacet(orvanemesh *m, const face &s, facetlists &w) {
  m->smarktest(s);
  cdt::push(&w.facetsubfaces, s);
  for (int64_t i = 0; i < w.facetsubfaces.objectcount; i++) {
    face t = cdt::at<face>(&w.facetsubfaces, i);
    for (int e = 0; e < 3; e++, orvanemesh::snextself(t)) {
      face seg, n;
      orvanemesh::sspivot(t, seg);
      if (seg.shell != nullptr) continue;
      orvanemesh::spivot(t, n);
      if (n.shell == nullptr || m->smarktested(n) || cdt::attachedonside(n)) continue;
      m->smarktest(n);
      cdt::push(&w.facetsubfaces, n);
    }
  }
  for (int64_t i = 0; i < w.facetsubfaces.objectcount; i++) {
    m->sunmarktest(cdt::at<face>(&w.facetsubfaces, i));
  }
}

// Attaches a subsegment that a cavity retriangulation detached, from its
// origin's tetrahedra.
static void reattachsegment(orvanemesh *m, face &g) {
  point a = orvanemesh::sorg(g), b = orvanemesh::sdest(g);
  if (m->behavior->verbose > 2) std::printf("      Scout seg (%d, %d).\n", m->pointindex(a), m->pointindex(b));
  triface t;
  enum interresult dir = cdt::walkfrom(m, a, b, t);
  if (dir == THROUGHVERTEX) {
    face other;
    orvanemesh::tsspivot1(t, other);
    if (m->dest(t) == b && other.shell == nullptr) {
      cdt::bondsegmentaround(m, g, t);
      return;
    }
    m->report_selfint_edge(a, b, &g, &t, THROUGHVERTEX);
  } else if (dir == THROUGHEDGE || dir == THROUGHFACE) {
    orvanemesh::enextesymself(t);
    orvanemesh::fsymself(t);
    face blocker;
    if (dir == THROUGHEDGE) {
      orvanemesh::tsspivot1(t, blocker);
    } else if (m->subfacesbonded) {
      orvanemesh::tspivot(t, blocker);
    }
    if (blocker.shell != nullptr) m->report_selfint_edge(a, b, &g, &t, dir);
  }
  std::printf("Error:  a detached segment (%d, %d) could not be attached again.\n",
              m->pointindex(a), m->pointindex(b));
  terminateorvane(m, ORVANE_INTERNAL);
}

// Attaches what the last cavity detached: subfaces by a search (those still
// missing go back on the facet list), subsegments by a walk.
static void reattachlost(orvanemesh *m, facetlists &w) {
  for (int64_t i = 0; i < m->lostsubfaces->objectcount; i++) {
    face u = cdt::at<face>(m->lostsubfaces, i);
    triface h;
    if (!m->scoutsubface(&u, &h, 1)) cdt::push(&w.facetsubfaces, u);
  }
  m->lostsubfaces->restart();
  for (int64_t i = 0; i < m->lostsegments->objectcount; i++) {
    face g = cdt::at<face>(m->lostsegments, i);
    reattachsegment(m, g);
  }
  m->lostsegments->restart();
}

// With -L the cavity of the region is flipped towards the region instead of
// retriangulated; its subfaces are then scouted again from the facet list.
// False when no flip was possible: the mesh is as it was and the cavity,
// infected again, takes the retriangulation road.
static bool insertbyflips(orvanemesh *m, facetlists &w) {
  if (m->flipinsertfacet(&w.regiontets, &w.uppervertices, &w.lowervertices, &w.regionvertices) == 0) {
    for (int64_t i = 0; i < w.regiontets.objectcount; i++) m->infect(cdt::at<triface>(&w.regiontets, i));
    return false;
  }
  requeueregion(w);
  w.regiontets.restart();
  w.upperboundaryfaces.restart();
  w.lowerboundaryfaces.restart();
  w.uppervertices.restart();
  w.lowervertices.restart();
  // The region's temporary subsegments have done their work (the flips kept
  // them on their edges); with the cavity list empty only they are undone.
  m->restorecavity(&w.regiontets, &w.upperfilltets, &w.lowerfilltets, &w.regionboundaryedges);
  reattachlost(m, w);
  dropregion(m, w);
  return true;
}

void orvanemesh::constrainedfacets() {
  facetlists w;
  encroachedsegs = new arraypool(sizeof(face), 4);
  int facetcount = 0;
  long repairs = 0;

  while (pendingsubfaces->objectcount > 0) {
    face s = cdt::pop<face>(pendingsubfaces);
    if (s.shell == nullptr || isdeadshell(s.shell) || cdt::attachedonside(s)) continue;
    gatherfacet(this, s, w);
    facetcount++;
    if (behavior->verbose > 1) {
      std::printf("    Recovering facet #%d: %ld subfaces.\n", facetcount,
                  static_cast<long>(w.facetsubfaces.objectcount));
    }

    while (w.facetsubfaces.objectcount > 0) {
      face t = cdt::pop<face>(&w.facetsubfaces);
      if (isdeadshell(t.shell) || cdt::attachedonside(t)) continue;
      triface handle;
      if (scoutsubface(&t, &handle, 1)) continue;
      if (++repairs > cdt::cascadelimit) cdt::runaway(this, "Facet recovery's region repairs");

      formregion(&t, &w.regionsubfaces, &w.regionboundaryedges, &w.regionvertices);
      const int r = scoutcrossedge(handle, &w.regionboundaryedges, &w.regionsubfaces);
      if (r == REGIONFLIPPED) {
        requeueregion(w);
        dropregion(this, w);
        continue;
      }
      if (r == NOCROSSEDGE) {
        requeueregion(w);
        restorecavity(&w.regiontets, &w.upperfilltets, &w.lowerfilltets, &w.regionboundaryedges);
        recentsubface = t;
        dropregion(this, w);
        refineregion(recentsubface, &w.uppervertices, &w.upperboundaryfaces, &w.uppertempsubfaces,
                     &w.upperfilltets, &w.regiontets, &w.regionfaces);
        continue;
      }

      const triface crossedge = handle;
      if (!formcavity(&handle, &w.regionsubfaces, &w.regiontets, &w.upperboundaryfaces,
                      &w.lowerboundaryfaces, &w.uppervertices, &w.lowervertices)) {
        std::printf("Error:  the cavity of a missing facet region could not be formed.\n");
        terminateorvane(this, ORVANE_INTERNAL);
      }
      if (behavior->insertfacetsbyflips && insertbyflips(this, w)) continue;
      delaunizecavity(&w.uppervertices, &w.upperboundaryfaces, &w.uppertempsubfaces,
                      &w.upperfilltets, &w.regiontets, &w.regionfaces);
      delaunizecavity(&w.lowervertices, &w.lowerboundaryfaces, &w.lowertempsubfaces,
                      &w.lowerfilltets, &w.regiontets, &w.regionfaces);
      triface edgecopy = crossedge;
      if (!fillcavity(&w.uppertempsubfaces, &w.lowertempsubfaces, &w.regionfaces,
                      &w.regionsubfaces, &w.upperfilltets, &w.lowerfilltets, &edgecopy)) {
        restorecavity(&w.regiontets, &w.upperfilltets, &w.lowerfilltets, &w.regionboundaryedges);
        dropregion(this, w);
        refineregion(recentsubface, &w.uppervertices, &w.upperboundaryfaces, &w.uppertempsubfaces,
                     &w.upperfilltets, &w.regiontets, &w.regionfaces);
        continue;
      }
      carvecavity(&w.regiontets, &w.upperfilltets, &w.lowerfilltets);
      reattachlost(this, w);
      dropregion(this, w);
    }
  }

  workmemorybytes += w.memoryused() + encroachedsegs->memoryused;
  delete encroachedsegs;
  encroachedsegs = nullptr;
}
