// flip32.cpp: orvanemesh::flip32(), the 3-2 flip: the three tetrahedra
// around the edge [e,d] become [a,b,c,d] and [b,a,c,e]; with two subfaces at
// the edge their 2-2 flip goes with it. Touches tetrahedra, subface and
// subsegment bonds, point links, the Lawson stack and the queues; tests no
// geometry.
#include <cassert>
#include <utility>

#include "delaunay/flipint.h"
#include "frame/orvane.h"

void orvanemesh::flip32(triface *fliptets, int hullflag, flipconstraints *fc) {
  assert(flipint::edgering(*this, fliptets, 3));
  assert(hullflag > 0 || (!ishulltet(fliptets[0]) && !ishulltet(fliptets[1]) && !ishulltet(fliptets[2])));
  // With an infinite corner, relabel so that only c or d can be infinite.
  enum { NOHULL, EINFINITE, AINFINITE, BINFINITE } relabel = NOHULL;
  if (hullflag > 0) {
    if (org(fliptets[0]) == infinitevertex) {
      for (int i = 0; i < 3; i++) esymself(fliptets[i]);
      std::swap(fliptets[1], fliptets[2]);
      relabel = EINFINITE;
    } else if (apex(fliptets[0]) == infinitevertex) {
      triface first = fliptets[0];
      fliptets[0] = fliptets[1];
      fliptets[1] = fliptets[2];
      fliptets[2] = first;
      relabel = AINFINITE;
    } else if (apex(fliptets[1]) == infinitevertex) {
      triface last = fliptets[2];
      fliptets[2] = fliptets[1];
      fliptets[1] = fliptets[0];
      fliptets[0] = last;
      relabel = BINFINITE;
    }
  }
  flip32total++;

  point pe = org(fliptets[0]), pd = dest(fliptets[0]);
  point pa = apex(fliptets[0]), pb = apex(fliptets[1]), pc = apex(fliptets[2]);

  // Read everything that leaves with the old records f_i = [e, d, x_i,
  // x_i+1]: top[i] beyond [x_i, x_i+1, d], bot[i] beyond [x_i, x_i+1, e],
  // the subsegments on [x_i, x_i+1], [d, x_i], [x_i, e], the subfaces on the
  // outer faces (seen from inside), and those on the faces [e, d, x_i].
  triface top[3], bot[3], w;
  face abseg[3], dseg[3], eseg[3], topsh[3], botsh[3], edgesh[3];
  int edgeshcount = 0, pivot = 0;
  for (int i = 0; i < 3; i++) {
    eorgoppo(fliptets[i], w);
    fsym(w, top[i]);
    if (subfacesbonded) tspivot(w, topsh[i]);
    edestoppo(fliptets[i], w);
    fsym(w, bot[i]);
    if (subfacesbonded) tspivot(w, botsh[i]);
    if (segmentsbonded) {
      tsspivot1(w, abseg[i]);
      enext(fliptets[i], w);
      tsspivot1(w, dseg[i]);
      eprev(fliptets[i], w);
      tsspivot1(w, eseg[i]);
    }
  }
  if (subfacesbonded) {
    for (int i = 0; i < 3; i++) {
      tspivot(fliptets[i], edgesh[i]);
      if (edgesh[i].shell != nullptr) {
        edgeshcount++;
        stdissolve(edgesh[i]);
      } else {
        pivot = i;
      }
    }
    if (edgeshcount > 0) {
      flipint::copyattributes(*this, fliptets[pivot].tet, fliptets[0].tet);
      flipint::copyattributes(*this, fliptets[pivot].tet, fliptets[1].tet);
    }
  }

  tetrahedrondealloc(fliptets[2].tet);
  triface nt[2] = {fliptets[0], fliptets[1]};
  flipint::resettet(*this, nt[0]);
  flipint::resettet(*this, nt[1]);
  if (pc != infinitevertex) {
    setvertices(nt[0], pa, pb, pc, pd);
    setvertices(nt[1], pb, pa, pc, pe);
  } else {
    setvertices(nt[0], pb, pa, pd, pc);
    esymself(nt[0]);
    setvertices(nt[1], pa, pb, pe, pc);
    esymself(nt[1]);
  }
  if (pd == infinitevertex) hullfacecount -= 2;

  // t_i = [x_i, x_i+1, x_i+2, d] and u_i = [x_i+1, x_i, x_i+2, e].
  bond(nt[0], nt[1]);
  triface t = nt[0], u = nt[1];
  for (int i = 0; i < 3; i++) {
    esym(t, w);
    bond(w, top[i]);
    flipint::bondsubface(*this, w, topsh[i], fc);
    if (segmentsbonded) {
      flipint::bondsegment(*this, t, abseg[i], fc);
      enextself(w);
      flipint::bondsegment(*this, w, dseg[i], fc);
    }
    esym(u, w);
    bond(w, bot[i]);
    flipint::bondsubface(*this, w, botsh[i], fc);
    if (segmentsbonded) {
      flipint::bondsegment(*this, u, abseg[i], fc);
      eprevself(w);
      flipint::bondsegment(*this, w, eseg[i], fc);
    }
    enextself(t);
    eprevself(u);
  }

  if (edgeshcount > 0) {
    assert(edgeshcount == 2);
    // The subfaces on [e,d,x_k] and [e,d,x_k+1], k = pivot + 1, flip to
    // (x_k, x_k+1, d) and (x_k+1, x_k, e) on the new tetrahedra's faces at
    // the edge [x_k, x_k+1] and on the faces of their neighbours there.
    int k = (pivot + 1) % 3;
    face flipshs[2] = {edgesh[k], edgesh[(pivot + 2) % 3]};
    sesymself(flipshs[1]);
    flip22(flipshs, 0, fc->queuemask);
    t = nt[0];
    u = nt[1];
    for (int i = 0; i < k; i++) {
      enextself(t);
      eprevself(u);
    }
    triface n;
    esymself(t);
    fsym(t, n);
    flipint::bondflippedsubface(*this, t, flipshs[0]);
    flipint::bondflippedsubface(*this, n, flipshs[0]);
    esymself(u);
    fsym(u, n);
    flipint::bondflippedsubface(*this, u, flipshs[1]);
    flipint::bondflippedsubface(*this, n, flipshs[1]);
  }
  flipint::queuetet(*this, nt[0], fc);
  flipint::queuetet(*this, nt[1], fc);

  setpointtotet(pa, encode(nt[0]));
  setpointtotet(pb, encode(nt[0]));
  setpointtotet(pc, encode(nt[0]));
  setpointtotet(pd, encode(nt[0]));
  setpointtotet(pe, encode(nt[1]));

  if (fc->trackvolume) {
    using flipint::prismvolume;
    fc->volumedelta += prismvolume(*this, pa, pb, pc, pd) + prismvolume(*this, pb, pa, pc, pe) -
                       prismvolume(*this, pe, pd, pa, pb) - prismvolume(*this, pe, pd, pb, pc) -
                       prismvolume(*this, pe, pd, pc, pa);
  }

  switch (relabel) {
    case EINFINITE:
      fliptets[0] = nt[1];
      fliptets[1] = nt[0];
      break;
    case AINFINITE:
      eprev(nt[0], fliptets[0]);
      enext(nt[1], fliptets[1]);
      break;
    case BINFINITE:
      enext(nt[0], fliptets[0]);
      eprev(nt[1], fliptets[1]);
      break;
    case NOHULL:
      fliptets[0] = nt[0];
      fliptets[1] = nt[1];
      break;
  }

  if (fc->queuelevel > 0) {
    enextesym(fliptets[0], w);
    flippush(lawsonstacktop, &w);
    eprevesym(fliptets[1], w);
    flippush(lawsonstacktop, &w);
    if (fc->queuelevel > 1) {
      eprevesym(fliptets[0], w);
      flippush(lawsonstacktop, &w);
      enextesym(fliptets[1], w);
      flippush(lawsonstacktop, &w);
      esym(fliptets[0], w);
      flippush(lawsonstacktop, &w);
      esym(fliptets[1], w);
      flippush(lawsonstacktop, &w);
    }
  }
  assert(flipint::bondssymmetric(*this, fliptets[0]) && flipint::bondssymmetric(*this, fliptets[1]));
  assert(flipint::faceneighbours(*this, fliptets[0], fliptets[1]));  // keeps M2
  starttet = fliptets[0];
}
