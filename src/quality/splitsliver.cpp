// splitsliver.cpp: orvanemesh::splitsliver(), a sliver split at the edge
// opposite its bad dihedral angle: a new Steiner point, smoothed from the
// edge's midpoint so that every new tetrahedron beats the bad angle,
// replaces the ring of tetrahedra around that edge by the 2n tetrahedra on
// its link faces. Touches tetrahedra and points through insertpoint(),
// cavitytets (the link faces), cavityoldtets (the ring) and the counters.
#include "frame/behavior.h"
#include "quality/optimizeint.h"

int orvanemesh::splitsliver(triface slivedge, double cosine, int queuemask) {
  triface edge;
  edestoppo(slivedge, edge);  // the edge opposite the bad angle
  if (segmentsbonded) {
    face seg;
    tsspivot1(edge, seg);
    if (seg.shell != nullptr) return 0;
  }

  // The ring around the edge, each handle reading the edge's ends. A ring
  // on the hull is left, and so is one with a subface through the edge: both
  // tetrahedra at such a subface would join the cavity, and the facet would
  // be pierced by the new point.
  const int64_t limit = tetpool->liveitems + 1;
  triface t = edge;
  do {
    face sh;
    triface side;
    esym(t, side);
    tspivot(t, sh);
    if (sh.shell == nullptr) tspivot(side, sh);
    if (ishulltet(t) || sh.shell != nullptr || cavityoldtets->objectcount > limit) {
      cavityoldtets->restart();
      return 0;
    }
    triface *slot;
    cavityoldtets->newindex(reinterpret_cast<void **>(&slot));
    *slot = t;
    facepivotself(t);
  } while (t.tet != edge.tet);
  const int64_t n = cavityoldtets->objectcount;

  // Two link faces per ring tetrahedron, each with the removed end opposite.
  for (int64_t i = 0; i < n; i++) {
    const triface r = *static_cast<triface *>(cavityoldtets->fastlookup(i));
    triface *slot;
    cavitytets->newindex(reinterpret_cast<void **>(&slot));
    eprevesym(r, *slot);  // opposite the edge's destination
    cavitytets->newindex(reinterpret_cast<void **>(&slot));
    enextesym(r, *slot);  // opposite the edge's origin
  }

  point pa = org(edge), pb = dest(edge);
  double newpt[3];
  for (int i = 0; i < 3; i++) newpt[i] = (pa[i] + pb[i]) * 0.5;
  optparameters opm;
  opm.objdihedral = 1;
  opm.numdirections = 20;
  opm.stepfraction = 0.001;
  opm.maxpasses = 100;
  opm.startvalue = cosine + 1.0;  // every new tetrahedron must beat the sliver
  const int moved = optint::smoothrepeatedly(*this, newpt, cavitytets, &opm);
  cavitytets->restart();
  if (moved == 0) {
    cavityoldtets->restart();
    return 0;
  }

  point p;
  makepoint(&p, PT_VOLSTEINER);
  for (int i = 0; i < 3; i++) p[i] = newpt[i];
  for (int64_t i = 0; i < n; i++) infect(*static_cast<triface *>(cavityoldtets->fastlookup(i)));
  triface searchtet = *static_cast<triface *>(cavityoldtets->fastlookup(0));
  if (behavior->metric) locate(p, &searchtet);

  insertvertexflags ivf;
  ivf.location = GIVENSTAR;
  ivf.queuemask = queuemask;
  ivf.assignsize = behavior->metric;
  if (insertpoint(p, &searchtet, nullptr, nullptr, &ivf)) {
    steinersinside++;
    if (steinerbudget > 0) steinerbudget--;
    return 1;
  }
  pointdealloc(p);
  return 0;
}
