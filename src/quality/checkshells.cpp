// checkshells.cpp: orvanemesh::checkshells(), the consistency check of the
// subfaces: the subface rings around their edges, their subsegment links,
// and the bonds between subfaces and tetrahedra. Reads the mesh only; keeps
// the traversal state of subfacepool, so it may run inside another walk.

#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "quality/checkint.h"

static void printsub(const orvanemesh *m, const char *label, const face &s) {
  printf("    %s x%lx (%d, %d, %d).\n", label, checkaddress(s.shell),
         checkpointnumber(m, orvanemesh::sorg(s)), checkpointnumber(m, orvanemesh::sdest(s)),
         checkpointnumber(m, orvanemesh::sapex(s)));
}

static void printtet(const orvanemesh *m, const triface &t) {
  printf("    Tet: x%lx (%d, %d, %d, %d).\n", checkaddress(t.tet), checkpointnumber(m, m->org(t)),
         checkpointnumber(m, m->dest(t)), checkpointnumber(m, m->apex(t)),
         checkpointnumber(m, m->oppo(t)));
}

static bool sameedge(point a, point b, point c, point d) {
  return (a == c && b == d) || (a == d && b == c);
}

// The ring of subfaces around the edge of S; 1 when it is broken.
static int checkring(const orvanemesh *m, const face &s) {
  const void *link = s.shell[s.shellver >> 1];
  if (link == nullptr || shelladdress(link) == s.shell) return 0;
  point pa = orvanemesh::sorg(s), pb = orvanemesh::sdest(s);
  face prev = s, n;
  orvanemesh::spivot(s, n);
  const int64_t limit = checkwalklimit(m->subfacepool);
  for (int64_t steps = 0; n.shell != nullptr && n.shell != s.shell; steps++) {
    if (orvanemesh::isdeadshell(n.shell)) {
      printf("  !! !! Wrong subface-subface connection (Dead subface).\n");
      printsub(m, "First:", prev);
      printf("    Second: x%lx (DEAD)\n", checkaddress(n.shell));
      return 1;
    }
    const bool wrongedge = !sameedge(orvanemesh::sorg(n), orvanemesh::sdest(n), pa, pb);
    // A ring that never comes back to S is as broken as a wrong edge.
    if (wrongedge || steps > limit) {
      printf("  !! !! Wrong subface-subface connection.\n");
    } else if (orvanemesh::sapex(n) == orvanemesh::sapex(prev)) {
      printf("  !! !! Existing two duplicated subfaces.\n");
    } else {
      prev = n;
      orvanemesh::spivotself(n);
      continue;
    }
    printsub(m, "First:", prev);
    printsub(m, "Scond:", n);
    return 1;
  }
  return 0;
}

// The subsegment link at the edge of S; 1 when it is wrong.
static int checksubseglink(const orvanemesh *m, const face &s) {
  face seg;
  orvanemesh::sspivot(s, seg);
  if (seg.shell == nullptr) return 0;
  if (orvanemesh::isdeadshell(seg.shell)) {
    printf("  !! !! Wrong subface-subseg connection (Dead subseg).\n");
    printsub(m, "Sub:", s);
    printf("    Sub: x%lx (Dead)\n", checkaddress(seg.shell));
    return 1;
  }
  if (!sameedge(orvanemesh::sorg(seg), orvanemesh::sdest(seg), orvanemesh::sorg(s),
                orvanemesh::sdest(s))) {
    printf("  !! !! Wrong subface-subseg connection.\n");
    printsub(m, "Sub:", s);
    printf("    Seg: x%lx (%d, %d).\n", checkaddress(seg.shell),
           checkpointnumber(m, orvanemesh::sorg(seg)), checkpointnumber(m, orvanemesh::sdest(seg)));
    return 1;
  }
  return 0;
}

// The bonds between S (version 0) and the tetrahedron on that side, and
// between that tetrahedron's neighbour and its subface.
static int checksubtet(const orvanemesh *m, const face &s) {
  if (tetaddress(s.shell[9]) == nullptr) return 0;
  triface t;
  orvanemesh::stpivot(s, t);
  if (orvanemesh::isdeadtet(t.tet)) {
    printf("  !! !! Wrong sub-to-tet connection (Dead tet)\n");
    printsub(m, "Sub:", s);
    printf("    Tet: x%lx (DEAD)\n", checkaddress(t.tet));
    return 1;
  }
  int count = 0;
  if (m->org(t) != orvanemesh::sorg(s) || m->dest(t) != orvanemesh::sdest(s)) {
    printf("  !! !! Wrong sub-to-tet connection\n");
    printsub(m, "Sub:", s);
    printtet(m, t);
    count++;
  }
  face back;
  orvanemesh::tspivot(t, back);
  // A tetrahedron that links no subface at all fails this test too.
  if (back.shell == nullptr || orvanemesh::sorg(back) != orvanemesh::sorg(s) ||
      orvanemesh::sdest(back) != orvanemesh::sdest(s)) {
    printf("  !! !! Wrong tet-sub connection.\n");
    printsub(m, "Sub:", s);
    printtet(m, t);
    count++;
  }
  triface n;
  orvanemesh::fsym(t, n);
  if (n.tet == nullptr || orvanemesh::isdeadtet(n.tet)) return count;
  face other;
  orvanemesh::tspivot(n, other);
  if (other.shell != nullptr) {
    if (orvanemesh::sorg(other) != m->org(n) || orvanemesh::sdest(other) != m->dest(n)) {
      printf("  !! !! Wrong tet-sub connection.\n");
      printsub(m, "Sub:", other);
      printtet(m, n);
      count++;
    }
  } else {
    printf("  Warning: Broken tet-sub-tet connection.\n");
  }
  return count;
}

int orvanemesh::checkshells() {
  if (!behavior->quiet) printf("  Checking consistency of the mesh boundary...\n");
  int count = 0;
  void *savedblock = subfacepool->walkblock;
  void *saveditem = subfacepool->walkitem;
  const int savedleft = subfacepool->walkleft;
  subfacepool->traversalinit();
  for (shellface sh = shellfacetraverse(subfacepool); sh != nullptr;
       sh = shellfacetraverse(subfacepool)) {
    face s(sh, 0);
    for (int e = 0; e < 3; e++) {
      const int found = checkring(this, s) + checksubseglink(this, s);
      count += found;
      if (found > 0) break;
      snextself(s);
    }
    s.shellver = 0;
    count += checksubtet(this, s);
    if (sinfected(s)) {
      printf("  !! A infected subface: (%d, %d, %d).\n", checkpointnumber(this, sorg(s)),
             checkpointnumber(this, sdest(s)), checkpointnumber(this, sapex(s)));
    }
    if (smarktested(s)) {
      printf("  !! A marked subface: (%d, %d, %d).\n", checkpointnumber(this, sorg(s)),
             checkpointnumber(this, sdest(s)), checkpointnumber(this, sapex(s)));
    }
  }
  subfacepool->walkblock = savedblock;
  subfacepool->walkitem = saveditem;
  subfacepool->walkleft = savedleft;
  if (count == 0) {
    if (!behavior->quiet) printf("  Mesh boundaries connected correctly.\n");
    return 0;
  }
  printf("  !! !! !! !! %d boundary connection viewed with horror.\n", count);
  return count;
}
