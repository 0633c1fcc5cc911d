// recoverboundary.cpp: orvanemesh::recoverboundary(), boundary recovery that
// keeps the surface triangulation, with its two passes recoversegments() and
// recoversubfaces(). Each phase shuffles its elements onto the pending
// stack, runs flip rounds at a rising link level until no round makes
// progress three times, and only then escalates: a full search along the
// missing segments, Steiner points in the volume, and as a last resort
// Steiner points on segments and subfaces, which vertex removal tries to
// take out again afterwards. Touches the whole mesh through its flips and
// insertions, the pending lists and the Steiner counters.
//
// Invariants of this stage:
//  R1. A recovered segment is bonded to every tetrahedron around its edge;
//      a recovered subface to the tetrahedra on both of its sides.
//  R2. A temporary segment (shellflags value 4) guards a subface edge only
//      while that subface is being recovered, and is gone on every exit.
//  R3. pendingsteinerpoints lists only the boundary Steiner points of this
//      stage not yet given to vertex removal.

#include <cstdio>
#include <ctime>

#include "boundary/cdtint.h"
#include "frame/behavior.h"

namespace {

// The link level that ends the stall rule: one last round with all depths.
constexpr int finallinklevel = 100000;

// Block size (log2) of the stage's own lists.
constexpr int listlog2 = 8;

template <class T>
void moveonto(arraypool *from, arraypool *to) {
  for (int64_t i = 0; i < from->objectcount; i++) cdt::push(to, cdt::at<T>(from, i));
  from->restart();
}

// The round line's level: a fixed one, or the automatic current one.
void printlevel(const orvanemesh &m, const char *what, int64_t count) {
  const int fixed = m.behavior->linklevel;
  std::printf("    Recover %s [%s level = %2d] #:  %ld.\n", what, fixed > 0 ? "fixed" : "auto",
              fixed > 0 ? fixed : m.currentlinklevel, static_cast<long>(count));
}

// Subsegment SEG becomes the edge of T (R1), T turned so that it runs from
// SEG's origin.
void attachsegment(orvanemesh *m, const face &seg, triface t) {
  if (m->org(t) != orvanemesh::sorg(seg)) orvanemesh::esymself(t);
  cdt::bondsegmentaround(m, seg, t);
}

// The temporary segments of one subface under recovery: at most one per
// edge, each stored in the subface and in its neighbour across that edge.
struct guards {
  face seg[3];
  face at[3][2];  // the subface edges that hold it
  int count = 0;

  void add(orvanemesh *m, const face &edge, const triface &t) {
    face s;
    m->makeshellface(m->subsegmentpool, &s);
    s.shell[3] = orvanemesh::sorg(edge);
    s.shell[4] = orvanemesh::sdest(edge);
    m->smarkqueued(s);
    orvanemesh::ssbond1(edge, s);
    face across;
    orvanemesh::spivot(edge, across);
    if (across.shell != nullptr) orvanemesh::ssbond1(across, s);
    attachsegment(m, s, t);
    seg[count] = s;
    at[count][0] = edge;
    at[count][1] = across;
    count++;
  }
  bool isguard(shellface sh) const {
    for (int k = 0; k < count; k++)
      if (seg[k].shell == sh) return true;
    return false;
  }
  // Clears the subface slot at EDGE when it holds one of these.
  void clearslot(const face &edge) const {
    if (edge.shell == nullptr || orvanemesh::isdeadshell(edge.shell)) return;
    face s;
    orvanemesh::sspivot(edge, s);
    if (s.shell != nullptr && isguard(s.shell)) orvanemesh::ssdissolve(edge);
  }
  // R2: every one of them leaves the subfaces, the tetrahedra and the pool.
  // NEWFACES, from index FIRST on, are the pieces of a split subface that
  // may have taken over a slot.
  void release(orvanemesh *m, arraypool *newfaces, int64_t first) {
    for (int k = 0; k < count; k++) {
      clearslot(at[k][0]);
      clearslot(at[k][1]);
    }
    for (int64_t i = first; i < newfaces->objectcount; i++) {
      face s = cdt::at<face>(newfaces, i);
      for (int e = 0; e < 3; e++, orvanemesh::snextself(s)) clearslot(s);
    }
    for (int k = 0; k < count; k++) {
      cdt::clearsegmentaround(m, seg[k]);
      m->shellfacedealloc(m->subsegmentpool, seg[k].shell);
    }
    count = 0;
  }
};

// A facet Steiner point at the midpoint of SUB's edge (ONEDGE) or at its
// centroid, inserted with SUB as the subface it splits. A point that cannot
// be inserted ends the run.
void addfacetpoint(orvanemesh *m, face &sub, bool onedge) {
  const orvanebehavior *b = m->behavior;
  point pa = orvanemesh::sorg(sub), pb = orvanemesh::sdest(sub), pc = orvanemesh::sapex(sub);
  point newpt;
  m->makepoint(&newpt, PT_FACETSTEINER);
  if (onedge) {
    if (b->verbose > 2) std::printf("      Add a Steiner point in subedge (%d, %d).\n", m->pointindex(pa), m->pointindex(pb));
    for (int i = 0; i < 3; i++) newpt[i] = 0.5 * (pa[i] + pb[i]);
  } else {
    if (b->verbose > 2) {
      std::printf("      Add a Steiner point in subface (%d, %d, %d).\n", m->pointindex(pa),
                  m->pointindex(pb), m->pointindex(pc));
    }
    for (int i = 0; i < 3; i++) newpt[i] = (pa[i] + pb[i] + pc[i]) / 3.0;
  }
  insertvertexflags ivf;
  ivf.location = OUTSIDEHULL;  // locate from the handle
  ivf.cavitybyinsphere = 1;
  ivf.validatecavity = 1;
  ivf.respectboundary = 1;
  ivf.assignsize = b->metric;
  ivf.surfacelocation = onedge ? ONTETEDGE : ONTETFACE;
  ivf.surfacecavitybyincircle = 1;
  triface searchtet;
  startatvertex(*m, pa, searchtet);
  if (!m->insertpoint(newpt, &searchtet, &sub, nullptr, &ivf)) {
    std::printf("Error:  a Steiner point of subface (%d, %d, %d) could not be inserted.\n",
                m->pointindex(pa), m->pointindex(pb), m->pointindex(pc));
    terminateorvane(m, ORVANE_INTERNAL);
  }
  cdt::push(m->pendingsteinerpoints, newpt);
  m->steinersonfacets++;
  if (m->steinerbudget > 0) m->steinerbudget--;
}

}  // namespace

// One subface off the stack: its edges made present (each guarded by a
// temporary segment), then its face; on failure a Steiner point splits it
// when STEINERMODE allows, else it goes to MISSINGLIST.
static void recoversubface(orvanemesh *m, face sub, arraypool *missinglist, int steinermode) {
  if (orvanemesh::isdeadshell(sub.shell) || cdt::attachedonside(sub)) return;
  point pa = orvanemesh::sorg(sub), pb = orvanemesh::sdest(sub), pc = orvanemesh::sapex(sub);
  if (m->behavior->verbose > 2) {
    std::printf("      Recover subface (%d, %d, %d).\n", m->pointindex(pa), m->pointindex(pb),
                m->pointindex(pc));
  }
  guards g;
  face edge = sub;
  int failededge = -1;
  triface t;
  for (int e = 0; e < 3; e++, orvanemesh::snextself(edge)) {
    face seg;
    orvanemesh::sspivot(edge, seg);
    if (seg.shell != nullptr) {
      if (seg.shell[9] == nullptr) {
        std::printf("Error:  segment (%d, %d) of a subface is not recovered.\n",
                    m->pointindex(orvanemesh::sorg(edge)), m->pointindex(orvanemesh::sdest(edge)));
        terminateorvane(m, ORVANE_INTERNAL);
      }
      orvanemesh::sstpivot1(seg, t);
      continue;
    }
    point e0 = orvanemesh::sorg(edge), e1 = orvanemesh::sdest(edge);
    bool present = cdt::walkfrom(m, e0, e1, t) == THROUGHVERTEX && m->dest(t) == e1;
    if (!present) {
      present = m->recoveredgebyflips(e0, e1, &sub, &t, 0) || m->recoveredgebyflips(e1, e0, &sub, &t, 0);
    }
    if (!present) {
      failededge = e;
      break;
    }
    g.add(m, edge, t);
  }

  bool recovered = false;
  if (failededge < 0) {
    const int64_t first = m->pendingsubfaces->objectcount;
    recovered = m->recoverfacebyflips(pa, pb, pc, &sub, &t) == 1;
    g.release(m, m->pendingsubfaces, first);
    if (recovered && sub.shell != nullptr) {
      m->tsbond(t, sub);
      face back;
      orvanemesh::sesym(sub, back);
      orvanemesh::fsymself(t);
      m->tsbond(t, back);
    }
  } else {
    g.release(m, m->pendingsubfaces, m->pendingsubfaces->objectcount);
  }
  if (recovered) return;

  if (steinermode >= 1) {
    face host = sub;
    if (failededge >= 0) {
      for (int k = 0; k < failededge; k++) orvanemesh::snextself(host);
    }
    addfacetpoint(m, host, failededge >= 0);
  }
  if (missinglist != nullptr) cdt::push(missinglist, sub);
}

int orvanemesh::recoversegments(arraypool *missinglist, int searchall, int steinermode) {
  const int64_t insidebefore = steinersinside, onsegmentsbefore = steinersonsegments;
  if (behavior->verbose > 1) printlevel(*this, "segments", pendingsegments->objectcount);

  long pops = 0;
  while (pendingsegments->objectcount > 0) {
    if (++pops > cdt::cascadelimit) cdt::runaway(this, "Segment recovery with the surface kept");
    face seg = cdt::pop<face>(pendingsegments);
    if (isdeadshell(seg.shell) || seg.shell[9] != nullptr) continue;
    point o = sorg(seg), d = sdest(seg);
    if (behavior->verbose > 2) std::printf("      Recover segment (%d, %d).\n", pointindex(o), pointindex(d));

    triface t;
    if (recoveredgebyflips(o, d, &seg, &t, 0) || recoveredgebyflips(d, o, &seg, &t, 0) ||
        (searchall && recoveredgebyflips(o, d, &seg, &t, searchall))) {
      attachsegment(this, seg, t);
      continue;
    }
    if (steinermode >= 1 && addsteiner4recoversegment(&seg, 0)) continue;
    if (steinermode >= 2) {
      addsteiner4recoversegment(&seg, 1);
      continue;
    }
    if (missinglist != nullptr) cdt::push(missinglist, seg);
  }

  if (steinermode != 0 && behavior->verbose > 1) {
    if (steinersinside > insidebefore) {
      std::printf("    Add %ld Steiner points in volume.\n", static_cast<long>(steinersinside - insidebefore));
    }
    if (steinersonsegments > onsegmentsbefore) {
      std::printf("    Add %ld Steiner points in segments.\n",
                  static_cast<long>(steinersonsegments - onsegmentsbefore));
    }
  }
  return 0;
}

int orvanemesh::recoversubfaces(arraypool *missinglist, int steinermode) {
  if (behavior->verbose > 1) printlevel(*this, "subfaces", pendingsubfaces->objectcount);
  long pops = 0;
  while (pendingsubfaces->objectcount > 0) {
    if (++pops > cdt::cascadelimit) cdt::runaway(this, "Facet recovery with the surface kept");
    recoversubface(this, cdt::pop<face>(pendingsubfaces), missinglist, steinermode);
  }
  return 0;
}

// The flip rounds of one phase (SEGMENTS, else subfaces) with the stall
// rule: the level rises by linklevelstep per round; after three rounds
// without a smaller missing count one round at the final level ends them.
static void fliprounds(orvanemesh *m, bool segments, arraypool *missing) {
  orvanebehavior *b = m->behavior;
  if (b->linklevel < 0) m->currentlinklevel = 1;
  int64_t best = (segments ? m->subsegmentpool : m->subfacepool)->liveitems;
  int stall = 0;
  while (true) {
    if (segments) m->recoversegments(missing, 0, 0);
    else m->recoversubfaces(missing, 0);
    if (missing->objectcount == 0 || b->linklevel >= 0) return;
    if (missing->objectcount < best) {
      best = missing->objectcount;
      if (stall > 0) stall--;
    } else {
      stall++;
      if (stall > 2) b->linklevel = finallinklevel;
    }
    moveonto<face>(missing, segments ? m->pendingsegments : m->pendingsubfaces);
    m->currentlinklevel += b->linklevelstep;
  }
}

// Repeats recoversegments(MISSING, 1, STEINERMODE) on the missing segments
// while their number shrinks and stays above 0.
static void segmentpasses(orvanemesh *m, arraypool *missing, int steinermode) {
  int64_t before;
  do {
    before = missing->objectcount;
    moveonto<face>(missing, m->pendingsegments);
    m->recoversegments(missing, 1, steinermode);
  } while (missing->objectcount > 0 && missing->objectcount < before);
}

// Vertex removal of the listed Steiner points; those it cannot take out go
// to REMAINING. The list is emptied when COUNTER (as it was before the
// removals) is positive, so no removed point stays listed (R3).
static void removesteiners(orvanemesh *m, int64_t counterbefore, arraypool *remaining) {
  arraypool *list = m->pendingsteinerpoints;
  for (int64_t i = 0; i < list->objectcount; i++) {
    point p = cdt::at<point>(list, i);
    if (!m->removevertexbyflips(p)) cdt::push(remaining, p);
  }
  if (counterbefore > 0) list->restart();
}

void orvanemesh::recoverboundary(long &segmenttime) {
  const orvanebehavior *b = behavior;
  if (!b->quiet) std::printf("Recovering boundaries...\n");
  if (b->verbose) std::printf("  Recovering segments.\n");
  segmentsbonded = 1;
  arraypool missingsegments(sizeof(face), listlog2);
  arraypool missingsubfaces(sizeof(face), listlog2);
  arraypool remaining(sizeof(point), listlog2);
  auto segmentline = [&] {
    if (!b->verbose) return;
    std::printf("  %ld (%ld) segments are recovered (missing).\n",
                static_cast<long>(subsegmentpool->liveitems - missingsegments.objectcount),
                static_cast<long>(missingsegments.objectcount));
  };

  cdt::shuffleinto(this, subsegmentpool, pendingsegments);
  fliprounds(this, true, &missingsegments);
  segmentline();
  if (missingsegments.objectcount > 0) {
    segmentpasses(this, &missingsegments, 0);
    segmentline();
    if (missingsegments.objectcount > 0) {
      segmentpasses(this, &missingsegments, 1);
      if (b->verbose) std::printf("  Added %ld Steiner points in volume.\n", static_cast<long>(steinersinside));
    }
    if (missingsegments.objectcount > 0) {
      const int64_t inside = steinersinside;
      moveonto<face>(&missingsegments, pendingsegments);
      recoversegments(&missingsegments, 1, 2);
      if (b->verbose) {
        std::printf("  Added %ld Steiner points in segments.\n", static_cast<long>(steinersonsegments));
        if (steinersinside > inside) {
          std::printf("  Added another %ld Steiner points in volume.\n", static_cast<long>(steinersinside - inside));
        }
      }
    }
  }

  const int64_t onsegments = steinersonsegments, inside = steinersinside;
  if (onsegments > 0 && pendingsteinerpoints->objectcount > 0) {
    removesteiners(this, onsegments, &remaining);
    if (b->verbose && steinersonsegments < onsegments) {
      const int64_t moved = steinersinside - inside;  // left their segment for the volume
      const int64_t removed = onsegments - (steinersonsegments + moved);
      if (moved > 0) std::printf("  Suppressed %ld Steiner points in segments.\n", static_cast<long>(moved));
      if (removed > 0) std::printf("  Removed %ld Steiner points in segments.\n", static_cast<long>(removed));
    }
  }
  if (onsegments > 0) pendingsteinerpoints->restart();

  segmenttime = static_cast<long>(std::clock());
  if (b->verbose) std::printf("  Recovering facets.\n");
  subfacesbonded = 1;
  cdt::shuffleinto(this, subfacepool, pendingsubfaces);
  behavior->linklevel = -1;
  fliprounds(this, false, &missingsubfaces);
  if (b->verbose) {
    std::printf("  %ld (%ld) subfaces are recovered (missing).\n",
                static_cast<long>(subfacepool->liveitems - missingsubfaces.objectcount),
                static_cast<long>(missingsubfaces.objectcount));
  }
  if (missingsubfaces.objectcount > 0) {
    moveonto<face>(&missingsubfaces, pendingsubfaces);
    recoversubfaces(nullptr, 1);
    if (b->verbose) std::printf("  Added %ld Steiner points in facets.\n", static_cast<long>(steinersonfacets));
  }

  const int64_t onfacets = steinersonfacets;
  if (onfacets > 0 && pendingsteinerpoints->objectcount > 0) {
    removesteiners(this, onfacets, &remaining);
    if (b->verbose && steinersonfacets < onfacets) {
      std::printf("  Removed %ld Steiner points in facets.\n", static_cast<long>(onfacets - steinersonfacets));
    }
  }
  if (onfacets > 0) pendingsteinerpoints->restart();

  if (b->verbose && remaining.objectcount > 0) {
    std::printf("  %ld Steiner points remained in boundary.\n", static_cast<long>(remaining.objectcount));
  }
  workmemorybytes += missingsegments.memoryused + missingsubfaces.memoryused + remaining.memoryused;
}
