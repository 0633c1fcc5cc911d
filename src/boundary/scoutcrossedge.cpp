// scoutcrossedge.cpp: orvanemesh::scoutcrossedge(), what to do with a
// missing region: flip inside the facet so that a boundary edge reaches a
// region vertex through an existing tetrahedron edge (the region is then
// changed and scouted again), or find a tetrahedron edge that crosses the
// region, turned from below the region to above it. Touches the facet
// triangulation (flips), the region's temporary subsegments and the Lawson
// stack; reads the tetrahedralization.

#include <cstdio>
#include <vector>

#include "boundary/cdtint.h"
#include "predicates/predicates.h"

// The tetrahedron edge [c,d] of T = [a,b,c,d] meets subface S as TYPES say:
// a segment on it, or a subface on its face, is a second facet meeting this
// one (code 3).
static void checkcrossedge(orvanemesh *m, const face &s, triface &cross, int *types,
                           int *positions) {
  face blocker;
  orvanemesh::tsspivot1(cross, blocker);
  triface across;
  if (blocker.shell == nullptr) orvanemesh::tspivot(cross, blocker);
  if (blocker.shell == nullptr) {
    orvanemesh::fsym(cross, across);
    orvanemesh::tspivot(across, blocker);
    if (blocker.shell != nullptr) cross = across;
  }
  if (blocker.shell == nullptr) return;
  face sub = s;
  m->report_selfint_face(orvanemesh::sorg(s), orvanemesh::sdest(s), orvanemesh::sapex(s), &sub,
                         &cross, 0, types, positions);
}

// Temporary subsegments of the region's boundary edges: gone after a flip
// repair, from the tetrahedra around each edge and from the subface that now
// holds the edge.
static void droptemps(orvanemesh *m, std::vector<face> &temps) {
  for (const face &seg : temps) {
    cdt::clearsegmentaround(m, seg);
    face holder;
    sdecode(seg.shell[0], holder);
    if (holder.shell != nullptr) {
      for (int e = 0; e < 3; e++, orvanemesh::snextself(holder)) {
        face on;
        orvanemesh::sspivot(holder, on);
        if (on.shell == seg.shell) orvanemesh::ssdissolve(holder);
      }
    }
    m->shellfacedealloc(m->subsegmentpool, seg.shell);
  }
}

// Flip phase: a tetrahedron edge from an end of a boundary edge to a region
// vertex, made an edge of the facet by flips, changes the region.
static bool flipregion(orvanemesh *m, arraypool *regionboundaryedges, arraypool *regionsubfaces) {
  for (int64_t i = 0; i < regionboundaryedges->objectcount; i++) {
    face edge = cdt::at<face>(regionboundaryedges, i), seg;
    orvanemesh::sspivot(edge, seg);
    triface start;
    orvanemesh::sstpivot1(seg, start);
    if (m->org(start) != orvanemesh::sorg(edge)) orvanemesh::esymself(start);
    triface t = start;
    int64_t steps = 0;
    do {
      point c = m->apex(t);
      if (c != m->infinitevertex && m->pmarktested(c)) {
        triface bc, ca;
        face onbc, onca, walk;
        orvanemesh::enext(t, bc);
        orvanemesh::eprev(t, ca);
        orvanemesh::tsspivot1(bc, onbc);
        orvanemesh::tsspivot1(ca, onca);
        bool usable = true;
        if (onbc.shell == nullptr) {
          orvanemesh::snext(edge, walk);  // origin b
        } else if (onca.shell == nullptr) {
          orvanemesh::snext(edge, walk);
          orvanemesh::snextself(walk);
          orvanemesh::sesymself(walk);  // origin a
        } else {
          usable = false;
        }
        if (usable) {
          point pa = orvanemesh::sorg(walk), pb = orvanemesh::sdest(walk), pc = orvanemesh::sapex(walk);
          m->calculateabovepoint4(pa, pb, pc, c);
          const double o = orient3d(pa, pb, pc, m->infinitevertex);
          if (o == 0) {
            std::printf("Error:  the lift point of a missing region is in its plane.\n");
            terminateorvane(m, ORVANE_INTERNAL);
          }
          if (o > 0) {
            orvanemesh::sesymself(walk);
            orvanemesh::snextself(walk);
          }
          // An edge the facet had already changes nothing: only flips count,
          // or the region would be scouted again unchanged without end.
          const int64_t flipsbefore = m->flip22total;
          if (m->sscoutsegment(&walk, c, 0, 0, 1) == COMMONEDGE && m->flip22total > flipsbefore) {
            // Keep the new edge through the Lawson flips with a stand-in
            // subsegment, then drop it and the region's temporary ones.
            face keep, other;
            m->makeshellface(m->subsegmentpool, &keep);
            // With its ends, like any subsegment: a flip that moves the edge
            // turns its new handle to the subsegment's origin, and a record
            // without corners would read as dead.
            m->setshvertices(keep, orvanemesh::sorg(walk), orvanemesh::sdest(walk), nullptr);
            orvanemesh::spivot(walk, other);
            orvanemesh::ssbond(walk, keep);
            if (other.shell != nullptr) orvanemesh::ssbond(other, keep);
            m->lawsonflip();
            sdecode(keep.shell[0], walk);
            for (int side = 0; side < 2 && walk.shell != nullptr; side++) {
              for (int e = 0; e < 3; e++, orvanemesh::snextself(walk)) {
                face on;
                orvanemesh::sspivot(walk, on);
                if (on.shell == keep.shell) {
                  orvanemesh::ssdissolve(walk);
                  break;
                }
              }
              orvanemesh::spivotself(walk);
            }
            m->shellfacedealloc(m->subsegmentpool, keep.shell);
            std::vector<face> temps;
            for (int64_t k = 0; k < regionsubfaces->objectcount; k++) {
              face s = cdt::at<face>(regionsubfaces, k);
              for (int e = 0; e < 3; e++, orvanemesh::snextself(s)) {
                face on;
                orvanemesh::sspivot(s, on);
                if (on.shell != nullptr && m->sinfected(on)) {
                  bool listed = false;
                  for (const face &g : temps) listed = listed || g.shell == on.shell;
                  if (!listed) temps.push_back(on);
                }
              }
            }
            droptemps(m, temps);
            m->flippedregioncount++;
            return true;
          }
          if (m->lawsonstacktop != nullptr) m->lawsonflip();
        }
      }
      cdt::turnstep(m, t, steps, "The turn around a region boundary edge");
    } while (t.tet != start.tet);
  }
  return false;
}

int orvanemesh::scoutcrossedge(triface &crossingedge, arraypool *regionboundaryedges,
                               arraypool *regionsubfaces) {
  if (regionboundaryedges->objectcount == 0) return NOCROSSEDGE;
  if (flipregion(this, regionboundaryedges, regionsubfaces)) return REGIONFLIPPED;

  for (int64_t i = 0; i < regionboundaryedges->objectcount; i++) {
    face edge = cdt::at<face>(regionboundaryedges, i), seg;
    sspivot(edge, seg);
    triface start;
    sstpivot1(seg, start);
    if (org(start) != sorg(edge)) esymself(start);
    triface t = start;
    int64_t steps = 0;
    do {
      point c = apex(t), d = oppo(t);
      if (c != infinitevertex && d != infinitevertex && !pmarktested(c) && !pmarktested(d)) {
        for (int64_t k = 0; k < regionsubfaces->objectcount; k++) {
          face s = cdt::at<face>(regionsubfaces, k);
          point pa = sorg(s), pb = sdest(s), pc = sapex(s);
          const double sc = orient3d(pa, pb, pc, c), sd = orient3d(pa, pb, pc, d);
          int types[2], positions[4];
          const int r = tri_edge_tail(pa, pb, pc, c, d, nullptr, sc, sd, 1, types, positions);
          if (r == 0) continue;
          if (sc == 0 && sd == 0) goto nextboundaryedge;  // in the facet's plane
          triface cross;
          edestoppo(t, cross);  // [c,d,a,b]
          if (types[0] == THROUGHFACE || types[0] == THROUGHEDGE) {
            checkcrossedge(this, s, cross, types, positions);
            if (sc < 0) esymself(cross);  // from below to above
            crossingedge = cross;
            return CROSSEDGEFOUND;
          }
          face sub = s;
          report_selfint_face(pa, pb, pc, &sub, &cross, 0, types, positions);
        }
      }
      cdt::turnstep(this, t, steps, "The turn around a region boundary edge");
    } while (t.tet != start.tet);
  nextboundaryedge:;
  }
  return NOCROSSEDGE;
}
