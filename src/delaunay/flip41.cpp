// flip41.cpp: orvanemesh::flip41(), the 4-1 flip: the four tetrahedra
// around a vertex p of degree four become the one spanned by p's
// neighbours; when p lies in a facet the 3-1 flip of its subfaces goes with
// it. Touches tetrahedra, subface and subsegment bonds, point links and
// kinds, the Lawson stack and the queues; tests no geometry.
#include <cassert>

#include "delaunay/flipint.h"
#include "frame/orvane.h"

// Turns SH so that it reads (P, X, ...) with X its destination.
static void turnsubface(face &sh, point p, point x) {
  for (int v = 0; v < 6; v++) {
    sh.shellver = v;
    if (orvanemesh::sorg(sh) == p && orvanemesh::sdest(sh) == x) return;
  }
}

void orvanemesh::flip41(triface *fliptets, int hullflag, flipconstraints *fc) {
  assert(flipint::edgering(*this, fliptets, 3) && flipint::livetet(fliptets[3]));
  assert(oppo(fliptets[3]) == org(fliptets[0]));
  point pa = org(fliptets[3]), pb = dest(fliptets[3]), pc = apex(fliptets[3]);
  point pd = dest(fliptets[0]), pp = org(fliptets[0]);
  flip41total++;
  point x[3] = {pa, pb, pc};

  // Everything that leaves with the old records f_i = [p, d, x_i, x_i+1]:
  // top[i] beyond [x_i, x_i+1, d] with its subface, the subsegments on
  // [x_i, x_i+1] and [d, x_i]; beyond [a,b,c] of fliptets[3].
  triface top[3], bottom, w;
  face topsh[3], bottomsh, abseg[3], dseg[3];
  for (int i = 0; i < 3; i++) {
    eorgoppo(fliptets[i], w);
    fsym(w, top[i]);
    if (subfacesbonded) tspivot(w, topsh[i]);
    if (segmentsbonded) {
      edestoppo(fliptets[i], w);
      tsspivot1(w, abseg[i]);
      enext(fliptets[i], w);
      tsspivot1(w, dseg[i]);
    }
  }
  fsym(fliptets[3], bottom);
  if (subfacesbonded) tspivot(fliptets[3], bottomsh);

  // The subfaces around p, each turned to read (p, y_k, y_k+1), where
  // y = (a, b, c) when p's facet is [a,b,c], else (x_s, x_s+1, d).
  int surface = -1;
  face around[4];
  if (subfacesbonded) {
    int count = 0;
    for (int i = 0; i < 3; i++) {
      face sh;
      edestoppo(fliptets[i], w);
      tspivot(w, sh);
      if (sh.shell != nullptr) count++, surface = i;
    }
    if (count == 3) {
      surface = 3;
      for (int i = 0; i < 3; i++) {
        edestoppo(fliptets[i], w);
        tspivot(w, around[i]);
        turnsubface(around[i], pp, x[i]);
      }
    } else if (count > 0) {
      const triface &h = fliptets[surface];
      point y[3] = {x[surface], x[(surface + 1) % 3], pd};
      edestoppo(h, w);
      tspivot(w, around[0]);
      esym(h, w);
      tspivot(w, around[1]);
      tspivot(h, around[2]);
      for (int k = 0; k < 3; k++) turnsubface(around[k], pp, y[k]);
    }
    for (int k = 0; surface >= 0 && k < 3; k++) stdissolve(around[k]);
  }

  triface nt = fliptets[0];
  flipint::resettet(*this, nt);
  for (int i = 1; i < 4; i++) tetrahedrondealloc(fliptets[i].tet);
  if (pp != infinitevertex) {
    setpointtype(pp, PT_UNUSED);
    unusedpointcount++;
  }

  if (hullflag > 0 && pa == infinitevertex) {
    setvertices(nt, pc, pb, pd, pa);
    esymself(nt);
    eprevself(nt);
  } else if (hullflag > 0 && pb == infinitevertex) {
    setvertices(nt, pa, pc, pd, pb);
    esymself(nt);
    enextself(nt);
  } else if (hullflag > 0 && pc == infinitevertex) {
    setvertices(nt, pb, pa, pd, pc);
    esymself(nt);
  } else {
    setvertices(nt, pa, pb, pc, pd);
  }
  if (hullflag > 0) {
    if (pa == infinitevertex || pb == infinitevertex || pc == infinitevertex ||
        pd == infinitevertex) {
      hullfacecount -= 2;
    } else if (pp == infinitevertex) {
      hullfacecount -= 4;
    }
  }

  if (fc->trackvolume) {
    using flipint::prismvolume;
    fc->volumedelta += prismvolume(*this, pa, pb, pc, pd) - prismvolume(*this, pp, pd, pa, pb) -
                       prismvolume(*this, pp, pd, pb, pc) - prismvolume(*this, pp, pd, pc, pa) -
                       prismvolume(*this, pa, pb, pc, pp);
  }

  // nt = [x_i, x_i+1, x_i+2, d] as it turns; its esym face is [x_i+1, x_i, d].
  triface t = nt;
  for (int i = 0; i < 3; i++) {
    esym(t, w);
    bond(w, top[i]);
    flipint::bondsubface(*this, w, topsh[i], fc);
    if (segmentsbonded) {
      flipint::bondsegment(*this, t, abseg[i], fc);
      enextself(w);
      flipint::bondsegment(*this, w, dseg[i], fc);
    }
    enextself(t);
  }
  bond(nt, bottom);
  flipint::bondsubface(*this, nt, bottomsh, fc);

  if (surface >= 0) {
    face shs[4] = {around[0], around[1], around[2], face()};
    flip31(shs, 0);
    for (int k = 0; k < 3; k++) shellfacedealloc(subfacepool, around[k].shell);
    triface side = nt, beyond;
    if (surface < 3) {
      for (int i = 0; i < surface; i++) enextself(side);
      esymself(side);
    }
    fsym(side, beyond);
    flipint::bondflippedsubface(*this, side, shs[3]);
    flipint::bondflippedsubface(*this, beyond, shs[3]);
  }

  flipint::queuetet(*this, nt, fc);
  for (point p : {pa, pb, pc, pd}) setpointtotet(p, encode(nt));

  if (fc->queuelevel > 0) {
    flippush(lawsonstacktop, &nt);
    if (fc->queuelevel > 1) {
      t = nt;
      for (int i = 0; i < 3; i++) {
        esym(t, w);
        flippush(lawsonstacktop, &w);
        enextself(t);
      }
    }
  }
  fliptets[0] = nt;
  assert(flipint::bondssymmetric(*this, nt));  // keeps M2
  starttet = nt;
}
