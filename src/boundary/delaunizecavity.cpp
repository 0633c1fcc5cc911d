// delaunizecavity.cpp: orvanemesh::delaunizecavity(), the Delaunay
// tetrahedralization of one side of a cavity, built beside the mesh in the
// same pools from the side's vertices, and grown by the outer tetrahedron
// behind every boundary face it lacks until it has them all. Each boundary
// face found gets a temporary subface holding the outer face handle, for the
// glue of fillcavity. Runs the insertions as plain Delaunay ones: the
// boundary modes and the PLC switch are off meanwhile, and restored.
//
// The infinite vertex is never inserted: the new triangulation closes its
// own hull with it, so a cavity that takes in a hull tetrahedron keeps that
// tetrahedron's finite corners only and matches its hull faces there.

#include <cstdio>

#include "boundary/cdtint.h"
#include "frame/behavior.h"
#include "predicates/predicates.h"

namespace {

// Inserts P into the new triangulation; a point already there is rejected.
void insertcavitypoint(orvanemesh *m, point p) {
  insertvertexflags ivf;
  ivf.location = OUTSIDEHULL;
  ivf.cavitybyinsphere = 1;
  triface searchtet = m->starttet;
  m->insertpoint(p, &searchtet, nullptr, nullptr, &ivf);
}

// The first tetrahedron, from the first boundary face with a finite apex and
// the first boundary corner off its plane.
void firsttet(orvanemesh *m, arraypool *faces) {
  point a = nullptr, b = nullptr, c = nullptr, d = nullptr;
  int64_t first = 0;
  for (; first < faces->objectcount && a == nullptr; first++) {
    triface f = cdt::at<triface>(faces, first);
    f.ver = orvanemesh::epivot[f.ver];
    if (m->apex(f) == m->infinitevertex) continue;
    a = m->org(f);
    b = m->dest(f);
    c = m->apex(f);
  }
  for (int64_t i = first - 1; i < faces->objectcount && a != nullptr && d == nullptr; i++) {
    triface f = cdt::at<triface>(faces, i);
    for (point p : {m->org(f), m->dest(f), m->apex(f)}) {
      if (p != m->infinitevertex && orient3d(a, b, c, p) != 0) {
        d = p;
        break;
      }
    }
  }
  if (d == nullptr) {
    std::printf("Error:  a cavity has no first tetrahedron.\n");
    terminateorvane(m, ORVANE_INTERNAL);
  }
  if (orient3d(a, b, c, d) > 0) std::swap(a, b);
  m->initialdelaunay(a, b, c, d);
}

}  // namespace

void orvanemesh::delaunizecavity(arraypool *cavityvertexlist, arraypool *cavityfacelist,
                                 arraypool *cavitytempsubfaces, arraypool *filltets,
                                 arraypool *regiontets, arraypool *unmatchedfaces) {
  if (behavior->verbose > 2) {
    std::printf("      Delaunizing cavity: %ld points, %ld faces.\n",
                static_cast<long>(cavityvertexlist->objectcount),
                static_cast<long>(cavityfacelist->objectcount));
  }
  const int64_t oldregion = regiontets->objectcount;
  const int64_t savedhull = hullfacecount;
  const int savedsegs = segmentsbonded, savedsubs = subfacesbonded;
  hullfacecount = 0;
  segmentsbonded = subfacesbonded = 0;
  behavior->verbose--;
  behavior->plc = 0;

  firsttet(this, cavityfacelist);
  for (int64_t i = 0; i < cavityvertexlist->objectcount; i++) {
    insertcavitypoint(this, cdt::at<point>(cavityvertexlist, i));
  }

  for (int64_t rounds = 0;; rounds++) {
    if (rounds > tetpool->liveitems) cdt::runaway(this, "The enlargement of a cavity");
    if (behavior->verbose > 1) {
      std::printf("      Identifying %ld boundary faces of the cavity.\n",
                  static_cast<long>(cavityfacelist->objectcount));
    }
    for (int64_t i = 0; i < cavityfacelist->objectcount; i++) {
      triface f = cdt::at<triface>(cavityfacelist, i);
      if (infected(f)) continue;  // its tetrahedron joined the cavity
      f.ver = epivot[f.ver];
      face s;
      makeshellface(subfacepool, &s);
      setshvertices(s, org(f), dest(f), apex(f));
      triface found;
      if (scoutsubface(&s, &found, 0)) {
        s.shell[0] = encode(f);
        cdt::push(cavitytempsubfaces, s);
      } else {
        shellfacedealloc(subfacepool, s.shell);
        cdt::push(unmatchedfaces, f);
      }
    }
    if (unmatchedfaces->objectcount == 0) break;

    if (behavior->verbose > 1) {
      std::printf("      Enlarging the cavity. %ld missing bdry faces\n",
                  static_cast<long>(unmatchedfaces->objectcount));
    }
    for (int64_t i = 0; i < cavitytempsubfaces->objectcount; i++) {
      face s = cdt::at<face>(cavitytempsubfaces, i);
      stdissolve(s);
      shellfacedealloc(subfacepool, s.shell);
    }
    cavitytempsubfaces->restart();
    for (int64_t i = 0; i < cavityvertexlist->objectcount; i++) pinfect(cdt::at<point>(cavityvertexlist, i));
    for (int64_t i = 0; i < unmatchedfaces->objectcount; i++) {
      triface f = cdt::at<triface>(unmatchedfaces, i);
      if (infected(f)) continue;
      infect(f);
      cdt::push(regiontets, f);
      point v = oppo(f);
      if (v != infinitevertex && !pinfected(v)) {
        insertcavitypoint(this, v);
        pinfect(v);
        cdt::push(cavityvertexlist, v);
      }
      triface side = f, n;
      for (int k = 0; k < 3; k++) {
        triface g;
        esym(side, g);
        fsym(g, n);
        if (!infected(n)) cdt::push(cavityfacelist, n);
        enextself(side);
      }
    }
    for (int64_t i = 0; i < cavityvertexlist->objectcount; i++) puninfect(cdt::at<point>(cavityvertexlist, i));
    unmatchedfaces->restart();
  }

  // Every tetrahedron of the new triangulation, hull ones too.
  marktest(starttet);
  cdt::push(filltets, starttet);
  for (int64_t i = 0; i < filltets->objectcount; i++) {
    const triface t = cdt::at<triface>(filltets, i);
    for (int f = 0; f < 4; f++) {
      triface n;
      fsym(triface(t.tet, f), n);
      if (!marktested(n)) {
        marktest(n);
        cdt::push(filltets, n);
      }
    }
  }

  cavityvertexlist->restart();
  cavityfacelist->restart();
  if (regiontets->objectcount > oldregion) enlargedcavitycount++;
  hullfacecount = savedhull;
  segmentsbonded = savedsegs;
  subfacesbonded = savedsubs;
  behavior->verbose++;
  behavior->plc = 1;
}
