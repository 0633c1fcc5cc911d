// checkmesh.cpp: orvanemesh::checkmesh(), the consistency check of the
// tetrahedra: orientation, neighbour bonds in both directions, and flag
// words left set by a stage. Reads the mesh only; prints every finding.

#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"
#include "quality/checkint.h"

// Prints the two handles of a broken bond.
static void printpair(const orvanemesh *m, const triface &t, const triface &n) {
  printf("    First:  (%d, %d, %d, %d)\n", checkpointnumber(m, m->org(t)),
         checkpointnumber(m, m->dest(t)), checkpointnumber(m, m->apex(t)),
         checkpointnumber(m, m->oppo(t)));
  printf("    Second: (%d, %d, %d, %d)\n", checkpointnumber(m, m->org(n)),
         checkpointnumber(m, m->dest(n)), checkpointnumber(m, m->apex(n)),
         checkpointnumber(m, m->oppo(n)));
}

// Checks face T (version 0..3) against its neighbour; returns the problems.
static int checkfacebond(const orvanemesh *m, const triface &t) {
  point pa = m->org(t), pb = m->dest(t), pc = m->apex(t), pd = m->oppo(t);
  // The raw slot is tested before anything is decoded: an empty slot and one that carries version
  // bits but no address get different messages. Both cases return at once, because fsym and the
  // corner comparisons below need a real neighbour.
  const void *link = t.tet[t.ver & 3];
  if (link == nullptr) {
    printf("  !! !! No neighbor at face (%d, %d, %d).\n", checkpointnumber(m, pa),
           checkpointnumber(m, pb), checkpointnumber(m, pc));
    return 1;
  }
  if (tetaddress(link) == nullptr) {
    printf("  !! !! Tet-face has no neighbor (%d, %d, %d) - %d:\n", checkpointnumber(m, pa),
           checkpointnumber(m, pb), checkpointnumber(m, pc), checkpointnumber(m, pd));
    return 1;
  }
  int count = 0;
  triface n;
  orvanemesh::fsym(t, n);
  triface back;
  decode(n.tet[n.ver & 3], back);
  // The link stored in n for the shared face must lead back to the tetrahedron of T. Only then is
  // its version worth testing: fsymtbl combines the version of n with the stored one, and the
  // result must be the version T started with.
  if (back.tet != t.tet) {
    printf("  !! !! Asymmetric tetra-tetra bond:\n");
    printpair(m, t, n);
    count++;
  } else if (orvanemesh::fsymtbl[n.ver][back.ver] != t.ver) {
    printf("  !! !! Asymmetric tetra-tetra bond:\n");
    printf("   (Right tetrahedron, wrong orientation)\n");
    printpair(m, t, n);
    count++;
  }
  // The two tetrahedra see the shared face from opposite sides, so its edge runs backwards in n:
  // if T reads (1, 2, 3), n must read (2, 1, 3). These tests run whatever the back link gave, so
  // one bad bond can add several to the count.
  if (m->org(n) != pb || m->dest(n) != pa) {
    printf("  !! !! Wrong edge-edge bond:\n");
    printpair(m, t, n);
    count++;
  }
  if (m->apex(n) != pc) {
    printf("  !! !! Wrong face-face bond:\n");
    printpair(m, t, n);
    count++;
  }
  // Bonded neighbours share three corners; an equal fourth corner would make both records the same
  // tetrahedron.
  if (m->oppo(n) == pd) {
    printf("  !! !! Two identical tetra:\n");
    printpair(m, t, n);
    count++;
  }
  return count;
}

// Problems of one tetrahedron; queued-face and marked-edge bits are listed
// but not counted.
static int checkonetet(orvanemesh *m, tetrahedron tet, int topoflag) {
  int count = 0;
  for (int i = 0; i < 4; i++) {
    triface t(tet, i);
    point pa = m->org(t), pb = m->dest(t), pc = m->apex(t), pd = m->oppo(t);
    // Orientation and the two flags tested here belong to the whole tetrahedron, so they are
    // looked at for the first face only; otherwise each finding would count four times.
    if (i == 0) {
      if (!m->ishulltet(t) && topoflag == 0) {
        const double ori = orient3d(pa, pb, pc, pd);
        // In this corner order a well-oriented tetrahedron gives a negative value: -0.5 passes,
        // 0.0 is printed as Degenerated and 0.5 as Inverted.
        if (ori >= 0.0) {
          printf("  !! !! %s ", ori > 0.0 ? "Inverted" : "Degenerated");
          printf("  (%d, %d, %d, %d) (ori = %.17g)\n", checkpointnumber(m, pa),
                 checkpointnumber(m, pb), checkpointnumber(m, pc), checkpointnumber(m, pd), ori);
          count++;
        }
      }
      if (m->infected(t)) {
        printf("  !! (%d, %d, %d, %d) is infected.\n", checkpointnumber(m, pa),
               checkpointnumber(m, pb), checkpointnumber(m, pc), checkpointnumber(m, pd));
        count++;
      }
      if (m->marktested(t)) {
        printf("  !! (%d, %d, %d, %d) is marked.\n", checkpointnumber(m, pa),
               checkpointnumber(m, pb), checkpointnumber(m, pc), checkpointnumber(m, pd));
        count++;
      }
    }
    count += checkfacebond(m, t);
    if (m->facemarked(t)) {
      printf("  !! tetface (%d, %d, %d) %d is marked.\n", checkpointnumber(m, pa),
             checkpointnumber(m, pb), checkpointnumber(m, pc), checkpointnumber(m, pd));
    }
  }
  for (int e = 0; e < 6; e++) {
    triface t(tet, orvanemesh::edge2ver[e]);
    if (m->edgemarked(t)) {
      printf("  !! tetedge (%d, %d) %d, %d is marked.\n", checkpointnumber(m, m->org(t)),
             checkpointnumber(m, m->dest(t)), checkpointnumber(m, m->apex(t)),
             checkpointnumber(m, m->oppo(t)));
    }
  }
  return count;
}

// With TOPOFLAG nonzero the orientation test is skipped. Returns the number
// of problems found.
int orvanemesh::checkmesh(int topoflag) {
  if (!behavior->quiet) printf("  Checking consistency of mesh...\n");
  int count = 0;
  tetpool->traversalinit();
  // This traversal also yields hull tetrahedra, so their bonds and flags are checked too;
  // checkonetet exempts them from the orientation test alone.
  for (tetrahedron tet = alltetrahedrontraverse(); tet != nullptr; tet = alltetrahedrontraverse()) {
    count += checkonetet(this, tet, topoflag);
  }
  if (count == 0) {
    if (!behavior->quiet) printf("  In my studied opinion, the mesh appears to be consistent.\n");
    return 0;
  }
  printf("  !! !! !! !! %d %s witnessed.\n", count, count == 1 ? "abnormity" : "abnormities");
  return count;
}
