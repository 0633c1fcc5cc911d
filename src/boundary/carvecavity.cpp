// carvecavity.cpp: orvanemesh::carvecavity(), the end of a filled cavity:
// the subfaces and subsegments of the old tetrahedra move to the new ones
// (those left inside the cavity go to lostsubfaces and lostsegments), the
// old tetrahedra die, and of the new triangulations only the tetrahedra
// inside the cavity stay. Keeps hullfacecount equal to the hull tetrahedra.

#include <cstdio>

#include "boundary/cdtint.h"
#include "frame/behavior.h"

// Moves subface S from the old tetrahedra to the new ones on its sides.
static void moveSubface(orvanemesh *m, face s) {
  triface t1, t2, n;
  face r;
  orvanemesh::stpivot(s, t1);
  orvanemesh::sesym(s, r);
  orvanemesh::stpivot(r, t2);
  const bool in1 = t1.tet == nullptr || m->infected(t1);
  const bool in2 = t2.tet == nullptr || m->infected(t2);
  if (!in1) {
    orvanemesh::fsym(t1, n);
    m->tsbond(n, r);
  } else if (!in2) {
    orvanemesh::fsym(t2, n);
    m->tsbond(n, s);
  } else {
    s.shell[9] = s.shell[10] = nullptr;
    cdt::push(m->lostsubfaces, s);
  }
}

// Moves subsegment SEG to the tetrahedra now around its edge.
static void moveSegment(orvanemesh *m, const face &seg) {
  triface start, t;
  orvanemesh::sstpivot1(seg, start);
  t = start;
  int64_t steps = 0;
  while (m->infected(t)) {
    cdt::turnstep(m, t, steps, "The turn around a cavity segment");
    if (t.tet == start.tet) {
      orvanemesh::sstdissolve1(seg);
      cdt::push(m->lostsegments, seg);
      return;
    }
  }
  cdt::bondsegmentaround(m, seg, t);
}

void orvanemesh::carvecavity(arraypool *regiontets, arraypool *upperfilltets,
                             arraypool *lowerfilltets) {
  if (behavior->verbose > 2) {
    std::printf("      Carve cavity: %ld old tets.\n", static_cast<long>(regiontets->objectcount));
  }
  for (int64_t i = 0; i < regiontets->objectcount; i++) {
    tetrahedron tet = cdt::at<triface>(regiontets, i).tet;
    if (tet[9] != nullptr) {
      for (int f = 0; f < 4; f++) {
        face s;
        tspivot(triface(tet, f), s);
        if (s.shell != nullptr && !sinfected(s)) {
          sinfect(s);
          cdt::push(cavitysubfaces, s);
        }
      }
    }
    if (tet[8] != nullptr) {
      for (int e = 0; e < 6; e++) {
        face seg;
        tsspivot1(triface(tet, edge2ver[e]), seg);
        if (seg.shell != nullptr && !isdeadshell(seg.shell) && !sinfected(seg)) {
          sinfect(seg);
          cdt::push(cavitysegments, seg);
        }
      }
    }
  }
  for (int64_t i = 0; i < cavitysubfaces->objectcount; i++) suninfect(cdt::at<face>(cavitysubfaces, i));
  for (int64_t i = 0; i < cavitysegments->objectcount; i++) suninfect(cdt::at<face>(cavitysegments, i));

  for (int64_t i = 0; i < cavitysubfaces->objectcount; i++) moveSubface(this, cdt::at<face>(cavitysubfaces, i));
  for (int64_t i = 0; i < cavitysegments->objectcount; i++) moveSegment(this, cdt::at<face>(cavitysegments, i));
  cavitysubfaces->restart();
  cavitysegments->restart();

  for (int64_t i = 0; i < regiontets->objectcount; i++) {
    tetrahedron tet = cdt::at<triface>(regiontets, i).tet;
    if (tet[7] == infinitevertex) hullfacecount--;
    tetrahedrondealloc(tet);
  }
  regiontets->restart();

  // The new tetrahedra inside the cavity: those the glue or the join
  // touched, and every new one reached from them without leaving the new.
  for (arraypool *list : {upperfilltets, lowerfilltets}) {
    if (list == nullptr) continue;
    for (int64_t i = 0; i < list->objectcount; i++) {
      const triface t = cdt::at<triface>(list, i);
      if (infected(t)) cdt::push(regiontets, t);
    }
  }
  for (int64_t i = 0; i < regiontets->objectcount; i++) {
    const tetrahedron tet = cdt::at<triface>(regiontets, i).tet;
    for (int f = 0; f < 4; f++) {
      triface n;
      fsym(triface(tet, f), n);
      if (marktested(n) && !infected(n)) {
        infect(n);
        cdt::push(regiontets, n);
      }
    }
  }
  if (regiontets->objectcount > 0) starttet = cdt::at<triface>(regiontets, 0);

  for (arraypool *list : {upperfilltets, lowerfilltets}) {
    if (list == nullptr) continue;
    for (int64_t i = 0; i < list->objectcount; i++) {
      const triface t = cdt::at<triface>(list, i);
      if (infected(t)) {
        uninfect(t);
        unmarktest(t);
        if (ishulltet(t)) hullfacecount++;
        // Every corner names a tetrahedron that stays.
        for (int k = 4; k < 8; k++) {
          point p = static_cast<point>(t.tet[k]);
          if (p != infinitevertex) setpointtotet(p, encode(triface(t.tet, 0)));
        }
      } else {
        tetrahedrondealloc(t.tet);
      }
    }
    list->restart();
  }
  regiontets->restart();
}
