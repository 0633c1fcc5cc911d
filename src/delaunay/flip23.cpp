// flip23.cpp: orvanemesh::flip23(), the 2-3 flip: the tetrahedra [a,b,c,d]
// and [b,a,c,e] sharing the face [a,b,c] become three around the edge [e,d].
// Touches tetrahedra, their subface and subsegment bonds, point links, the
// Lawson stack and the refinement queues; tests no geometry.
#include <cassert>
#include <utility>

#include "delaunay/flipint.h"

void orvanemesh::flip23(triface *fliptets, int hullflag, flipconstraints *fc) {
  assert(flipint::livetet(fliptets[0]) && flipint::livetet(fliptets[1]));
  assert(flipint::faceneighbours(*this, fliptets[0], fliptets[1]));
  assert(hullflag > 0 || (!ishulltet(fliptets[0]) && !ishulltet(fliptets[1])));
  // With an infinite corner, relabel so that only c or d can be infinite.
  enum { NOHULL, EINFINITE, AINFINITE, BINFINITE } relabel = NOHULL;
  if (hullflag > 0) {
    if (oppo(fliptets[1]) == infinitevertex) {
      std::swap(fliptets[0], fliptets[1]);
      relabel = EINFINITE;
    } else if (org(fliptets[0]) == infinitevertex) {
      enextself(fliptets[0]);
      eprevself(fliptets[1]);
      relabel = AINFINITE;
    } else if (dest(fliptets[0]) == infinitevertex) {
      eprevself(fliptets[0]);
      enextself(fliptets[1]);
      relabel = BINFINITE;
    }
  }
  flip23total++;

  point pa = org(fliptets[0]), pb = dest(fliptets[0]), pc = apex(fliptets[0]);
  point pd = oppo(fliptets[0]), pe = oppo(fliptets[1]);
  point x[3] = {pa, pb, pc};

  // Read everything that leaves with the old records. With t_i = [x_i,
  // x_i+1, x_i+2, d] and u_i = [x_i+1, x_i, x_i+2, e]: top[i] is beyond the
  // face [x_i, x_i+1, d], bot[i] beyond [x_i, x_i+1, e]; the subsegments on
  // [x_i, x_i+1], [x_i, d], [e, x_i]; the subfaces on the outer faces, read
  // from the old side so that they match the new faces' origins.
  triface top[3], bot[3], t = fliptets[0], u = fliptets[1], w;
  face abseg[3], dseg[3], eseg[3], topsh[3], botsh[3];
  for (int i = 0; i < 3; i++) {
    esym(t, w);
    fsym(w, top[i]);
    if (subfacesbonded) tspivot(w, topsh[i]);
    if (segmentsbonded) {
      tsspivot1(t, abseg[i]);
      enextself(w);
      tsspivot1(w, dseg[i]);
    }
    esym(u, w);
    fsym(w, bot[i]);
    if (subfacesbonded) tspivot(w, botsh[i]);
    if (segmentsbonded) {
      eprevself(w);
      tsspivot1(w, eseg[i]);
    }
    enextself(t);
    eprevself(u);
  }

  // New tetrahedra n_i = [e, d, x_i, x_i+1] in the two old records and a
  // new one, which inherits from the (relabelled) first.
  triface nt[3] = {fliptets[0], fliptets[1], triface()};
  maketetrahedron(&nt[2]);
  flipint::copyattributes(*this, nt[0].tet, nt[2].tet);
  flipint::resettet(*this, nt[0]);
  flipint::resettet(*this, nt[1]);
  if (pd != infinitevertex) {
    setvertices(nt[0], pe, pd, pa, pb);
    setvertices(nt[1], pe, pd, pb, pc);
    if (pc == infinitevertex) {
      setvertices(nt[2], pd, pe, pa, pc);
      esymself(nt[2]);
    } else {
      setvertices(nt[2], pe, pd, pc, pa);
    }
  } else {
    for (int i = 0; i < 3; i++) {
      setvertices(nt[i], x[i], x[(i + 1) % 3], pe, pd);
      eprevesymself(nt[i]);
      enextself(nt[i]);
    }
    hullfacecount += 2;
  }

  for (int i = 0; i < 3; i++) {
    esym(nt[i], w);
    bond(w, nt[(i + 1) % 3]);
    eorgoppo(nt[i], w);
    bond(w, top[i]);
    flipint::bondsubface(*this, w, topsh[i], fc);
    edestoppo(nt[i], w);
    bond(w, bot[i]);
    flipint::bondsubface(*this, w, botsh[i], fc);
  }
  if (segmentsbonded) {
    for (int i = 0; i < 3; i++) {
      int j = (i + 1) % 3;
      edestoppo(nt[i], w);
      flipint::bondsegment(*this, w, abseg[i], fc);
      enext(nt[i], w);
      flipint::bondsegment(*this, w, dseg[i], fc);
      esym(nt[i], w);
      eprevself(w);
      flipint::bondsegment(*this, w, dseg[j], fc);
      eprev(nt[i], w);
      flipint::bondsegment(*this, w, eseg[i], fc);
      esym(nt[i], w);
      enextself(w);
      flipint::bondsegment(*this, w, eseg[j], fc);
    }
  }
  for (int i = 0; i < 3; i++) flipint::queuetet(*this, nt[i], fc);

  setpointtotet(pa, encode(nt[0]));
  setpointtotet(pb, encode(nt[0]));
  setpointtotet(pc, encode(nt[1]));
  setpointtotet(pd, encode(nt[0]));
  setpointtotet(pe, encode(nt[0]));

  if (fc->trackvolume) {
    using flipint::prismvolume;
    fc->volumedelta += prismvolume(*this, pe, pd, pa, pb) + prismvolume(*this, pe, pd, pb, pc) +
                       prismvolume(*this, pe, pd, pc, pa) - prismvolume(*this, pa, pb, pc, pd) -
                       prismvolume(*this, pb, pa, pc, pe);
  }

  switch (relabel) {
    case EINFINITE:
      for (int i = 0; i < 3; i++) esymself(nt[i]);
      fliptets[0] = nt[0];
      fliptets[1] = nt[2];
      fliptets[2] = nt[1];
      break;
    case AINFINITE:
      fliptets[0] = nt[2];
      fliptets[1] = nt[0];
      fliptets[2] = nt[1];
      break;
    case BINFINITE:
      fliptets[0] = nt[1];
      fliptets[1] = nt[2];
      fliptets[2] = nt[0];
      break;
    case NOHULL:
      for (int i = 0; i < 3; i++) fliptets[i] = nt[i];
      break;
  }

  if (fc->queuelevel > 0) {
    for (int i = 0; i < 3; i++) {
      eprevesym(fliptets[i], w);
      flippush(lawsonstacktop, &w);
    }
    if (fc->queuelevel > 1) {
      for (int i = 0; i < 3; i++) {
        enextesym(fliptets[i], w);
        flippush(lawsonstacktop, &w);
      }
    }
  }
  assert(flipint::bondssymmetric(*this, fliptets[0]) && flipint::bondssymmetric(*this, fliptets[1]) &&
         flipint::bondssymmetric(*this, fliptets[2]));  // keeps M2
  starttet = fliptets[0];
}
