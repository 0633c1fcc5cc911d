// checksegments.cpp: orvanemesh::checksegments(), the consistency check of
// the subsegments: tetrahedron-to-segment links around every segment edge,
// segment-to-tetrahedron links across the wedges between its subfaces, and
// the chain links at segment Steiner points. Reads the mesh only.

#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "quality/checkint.h"

// Compares the ends by pointer and ignores direction, since a segment and the tetrahedron or
// subface edge it lies on may run opposite ways.
static bool sameedge(point a, point b, point c, point d) {
  return (a == c && b == d) || (a == d && b == c);
}

// Leaves the line open after the dash; the caller completes it with printseg or a NULL note.
static void printtetcorners(const orvanemesh *m, const triface &t) {
  printf("    Tet: x%lx (%d, %d, %d, %d) - ", checkaddress(t.tet), checkpointnumber(m, m->org(t)),
         checkpointnumber(m, m->dest(t)), checkpointnumber(m, m->apex(t)),
         checkpointnumber(m, m->oppo(t)));
}

static void printseg(const orvanemesh *m, const char *label, const face &seg) {
  printf("%s x%lx (%d, %d).\n", label, checkaddress(seg.shell),
         checkpointnumber(m, orvanemesh::sorg(seg)), checkpointnumber(m, orvanemesh::sdest(seg)));
}

// The segment SEG at the edge of T: every tetrahedron around the edge must
// link it, and its own tetrahedron link must name a tetrahedron at its ends.
static int checktetsegment(const orvanemesh *m, const triface &t, const face &seg) {
  int count = 0;
  point pa = m->org(t), pb = m->dest(t);
  if (sameedge(orvanemesh::sorg(seg), orvanemesh::sdest(seg), pa, pb)) {
    triface n = t;
    const int64_t limit = checkwalklimit(m->tetpool);
    // The walk pivots before it compares, so T itself is not tested again. The same defect is
    // found from each linked tetrahedron: if one of five non-hull tetrahedra around an edge has
    // lost its link, the other four each report it and the count rises by 4. The step limit ends a
    // walk that never comes back to T.
    for (int64_t steps = 0; steps <= limit; steps++) {
      orvanemesh::facepivotself(n);
      if (n.tet == nullptr || n.tet == t.tet) break;
      face other;
      orvanemesh::tsspivot1(n, other);
      // Only the record address is compared; the version may differ, as each tetrahedron can see
      // the segment in either direction.
      if (other.shell != seg.shell) {
        printf("  !! Wrong tet->seg connection.\n");
        printtetcorners(m, n);
        if (other.shell != nullptr) {
          printseg(m, "Seg", other);
        } else {
          printf("Seg: NULL.\n");
        }
        count++;
      }
    }
  } else {
    printf("  !! Wrong tet-seg connection.\n");
    printtetcorners(m, t);
    printseg(m, "Seg:", seg);
    count++;
  }
  // Slot 9 holds the segment's tetrahedron link. It must be tested first, because org and dest of
  // a handle without a tetrahedron cannot be read.
  if (tetaddress(seg.shell[9]) == nullptr) {
    printf("  !! Wrong seg->tet connection (A NULL tet).\n");
    count++;
  } else {
    triface back;
    orvanemesh::sstpivot1(seg, back);
    if (!sameedge(m->org(back), m->dest(back), orvanemesh::sorg(seg), orvanemesh::sdest(seg))) {
      printf("  !! Wrong seg->tet connection (Wrong edge).\n");
      printtetcorners(m, back);
      printseg(m, "Seg:", seg);
      count++;
    }
  }
  return count;
}

// Marked edges of TET: every tetrahedron around a marked edge must carry the
// mark too. The marked edges themselves are listed, not counted.
static int checkmarkededges(orvanemesh *m, tetrahedron tet) {
  int count = 0;
  for (int e = 0; e < 6; e++) {
    triface t(tet, orvanemesh::edge2ver[e]);
    if (!m->edgemarked(t)) continue;
    printf("  !! A marked edge: (%d, %d, %d, %d) -- x%lx %d.\n", checkpointnumber(m, m->org(t)),
           checkpointnumber(m, m->dest(t)), checkpointnumber(m, m->apex(t)),
           checkpointnumber(m, m->oppo(t)), checkaddress(t.tet), t.ver);
    triface n = t;
    const int64_t limit = checkwalklimit(m->tetpool);
    for (int64_t steps = 0; steps <= limit; steps++) {
      orvanemesh::facepivotself(n);
      if (n.tet == nullptr || n.tet == t.tet) break;
      // As with the segment links, a gap is counted once for each marked tetrahedron that the
      // traversal starts from.
      if (!m->edgemarked(n)) {
        printf("  !! !! An unmarked edge (%d, %d, %d, %d) -- x%lx %d.\n",
               checkpointnumber(m, m->org(n)), checkpointnumber(m, m->dest(n)),
               checkpointnumber(m, m->apex(n)), checkpointnumber(m, m->oppo(n)),
               checkaddress(n.tet), n.ver);
        count++;
      }
    }
  }
  return count;
}

static int checktetstoseg(orvanemesh *m) {
  int count = 0;
  m->tetpool->traversalinit();
  for (tetrahedron tet = m->tetrahedrontraverse(); tet != nullptr; tet = m->tetrahedrontraverse()) {
    // Slot 8 leads to the segment links of the tetrahedron. When it is null, both the segment
    // lookup and the marked-edge check are passed over.
    if (tet[8] == nullptr) continue;
    for (int k = 0; k < 6; k++) {
      triface t(tet, orvanemesh::edge2ver[k]);
      face seg;
      orvanemesh::tsspivot1(t, seg);
      if (seg.shell != nullptr) count += checktetsegment(m, t, seg);
    }
    count += checkmarkededges(m, tet);
  }
  return count;
}

// The wedge of tetrahedra between subface SUB (on the side of its version)
// and the next face around the segment that carries a subface: each must
// link SEG at the edge.
static int checkwedge(const orvanemesh *m, const face &sub, const face &seg) {
  // The low bit of the version picks the side: versions 0, 2 and 4 read slot 9, versions 1, 3 and
  // 5 read slot 10. No tetrahedron on that side means no wedge to walk.
  if (tetaddress(sub.shell[9 + (sub.shellver & 1)]) == nullptr) return 0;
  int count = 0;
  triface t;
  orvanemesh::stpivot(sub, t);
  const int64_t limit = checkwalklimit(m->tetpool);
  for (int64_t steps = 0; steps <= limit && t.tet != nullptr; steps++) {
    face other;
    orvanemesh::tsspivot1(t, other);
    if (other.shell == nullptr) {
      printf("  !! !! No seg at tet (%d, %d, %d, %d) -- x%lx %d\n", checkpointnumber(m, m->org(t)),
             checkpointnumber(m, m->dest(t)), checkpointnumber(m, m->apex(t)),
             checkpointnumber(m, m->oppo(t)), checkaddress(t.tet), t.ver);
      count++;
    } else if (other.shell != seg.shell) {
      printf("  !! !! Wrong seg (%d, %d) at tet (%d, %d, %d, %d)\n",
             checkpointnumber(m, orvanemesh::sorg(other)),
             checkpointnumber(m, orvanemesh::sdest(other)), checkpointnumber(m, m->org(t)),
             checkpointnumber(m, m->dest(t)), checkpointnumber(m, m->apex(t)),
             checkpointnumber(m, m->oppo(t)));
      count++;
    }
    // esym turns to the other face of t at the same edge. A subface there closes the wedge;
    // otherwise fsym crosses that face into the next tetrahedron. facepivotself would not do here,
    // as it would step over the subface unseen.
    triface side;
    orvanemesh::esym(t, side);
    face wall;
    orvanemesh::tspivot(side, wall);
    if (wall.shell != nullptr) break;
    orvanemesh::fsym(side, t);
  }
  return count;
}

// Follows the ring of subfaces around each segment and has checkwedge test one wedge per subface,
// so three subfaces give three wedges. Segments without a tetrahedron go into MISSING, apart from
// the returned count.
static int checksegstotets(orvanemesh *m, int64_t *missing) {
  int count = 0;
  m->subsegmentpool->traversalinit();
  for (shellface sh = m->shellfacetraverse(m->subsegmentpool); sh != nullptr;
       sh = m->shellfacetraverse(m->subsegmentpool)) {
    face seg(sh, 0);
    if (tetaddress(sh[9]) == nullptr) (*missing)++;
    // A segment with no subface attached has no ring to follow, but it has already been considered
    // for MISSING above.
    if (sh[0] == nullptr) continue;
    face first, sub;
    orvanemesh::spivot(seg, first);
    sub = first;
    const int64_t limit = checkwalklimit(m->subfacepool);
    for (int64_t steps = 0; steps <= limit && sub.shell != nullptr; steps++) {
      if (!sameedge(orvanemesh::sorg(sub), orvanemesh::sdest(sub), orvanemesh::sorg(seg),
                    orvanemesh::sdest(seg))) {
        printf("  !! Wrong seg-subface (%d, %d, %d) -- x%lx %d connect\n",
               checkpointnumber(m, orvanemesh::sorg(sub)), checkpointnumber(m, orvanemesh::sdest(sub)),
               checkpointnumber(m, orvanemesh::sapex(sub)), checkaddress(seg.shell), sub.shellver);
        count++;
        // Past a subface that is not at this segment's edge, the ring would follow some other
        // edge, so the rest is not walked.
        break;
      }
      count += checkwedge(m, sub, seg);
      orvanemesh::spivotself(sub);
      if (sub.shell == first.shell) break;
    }
  }
  return count;
}

// Chain links at the segment Steiner points: the subsegment named by the
// point must end at it, and its neighbour at that end must too.
static int checkseglinks(orvanemesh *m) {
  int count = 0;
  m->pointpool->traversalinit();
  for (point p = m->pointtraverse(); p != nullptr; p = m->pointtraverse()) {
    if (m->pointtype(p) != PT_SEGSTEINER) continue;
    face seg;
    sdecode(m->pointtoshellface(p), seg);
    // A null or dead record is ruled out before its corner slots are read below.
    if (seg.shell == nullptr || orvanemesh::isdeadshell(seg.shell)) {
      printf("  !! Dead point-to-seg pointer at point %d.\n", m->pointindex(p));
      count++;
      continue;
    }
    // The chain slots are crossed with the end slots: a point in slot 3 is continued through slot
    // 2, a point in slot 4 through slot 1. For a segment (7, 12) with Steiner point 12, slot 1
    // must lead to a live subsegment that has 12 in slot 3 or 4.
    int endslot;  // chain link at the end that is P
    if (seg.shell[3] == p) {
      endslot = 2;
    } else if (seg.shell[4] == p) {
      endslot = 1;
    } else {
      printf("  !! Wrong point-to-seg pointer at point %d.\n", m->pointindex(p));
      count++;
      continue;
    }
    shellface next = shelladdress(seg.shell[endslot]);
    if (next == nullptr || orvanemesh::isdeadshell(next) || (next[3] != p && next[4] != p)) {
      printf("  !! Wrong seg-seg connection at point %d.\n", m->pointindex(p));
      count++;
    }
  }
  return count;
}

// Runs three passes and adds up their findings; each pass restarts the traversal of its own pool.
int orvanemesh::checksegments() {
  if (!behavior->quiet) printf("  Checking tet->seg connections...\n");
  int count = checktetstoseg(this);
  if (!behavior->quiet) printf("  Checking seg->tet connections...\n");
  int64_t missing = 0;
  count += checksegstotets(this, &missing);
  if (!behavior->quiet) printf("  Checking seg->seg connections...\n");
  // This pass relies on the point-to-subsegment link, so it runs only when points have at least
  // three link slots.
  if (pointlinkslots() >= 3) count += checkseglinks(this);
  if (count > 0) {
    printf("  !! !! !! !! Found %d missing connections.\n", count);
  } else if (!behavior->quiet) {
    printf("  Segments are connected properly.\n");
  }
  // Printed even in quiet mode, and not part of the result: a caller that sees 0 can still have
  // missing segments reported here.
  if (missing > 0) printf("  !! !! Found %ld missing segments.\n", static_cast<long>(missing));
  return count;
}
