// outmetrics.cpp: the metric writer: the size values of every point (".mtr")
// and the point-to-tetrahedron map (".p2t"), or the same values into an
// output container.

#include "mesh/meshoutput.h"

// The element number of the tetrahedron in LINK, or -1 for none, a dead or
// hull tetrahedron, or (when CORNER is given) one that does not have CORNER
// as a corner any more.
static int linkedelement(const orvanemesh *m, tetrahedron link, point corner) {
  tetrahedron tet = tetaddress(link);
  if (tet == nullptr || orvanemesh::isdeadtet(tet) || m->ishulltet(triface(tet, 0))) return -1;
  if (corner != nullptr && tet[4] != corner && tet[5] != corner && tet[6] != corner && tet[7] != corner)
    return -1;
  return orvanemesh::tetindex(tet);
}

void orvanemesh::outmetrics(orvaneio *out) {
  int m = metricsize - (trackinsertradius ? 1 : 0);
  if (m <= 0) return;
  int64_t count = pointpool->liveitems;
  int first = firstindex(this);

  FILE *f = openlist(this, out, ".mtr", "Writing metrics.");
  if (f != nullptr) {
    std::fprintf(f, "%ld  %d\n", static_cast<long>(count), m);
  } else {
    out->pointmtrlist = orvaneio::newlist<double>(count, m);
    out->numberofpointmtrs = m;
  }
  int64_t i = 0;
  pointpool->traversalinit();
  for (point p = pointtraverse(); p != nullptr && i < count; p = pointtraverse(), i++) {
    for (int k = 0; k < m; k++) {
      if (f != nullptr) std::fprintf(f, " %-16.8e", p[metricslot + k]);
      else out->pointmtrlist[m * i + k] = p[metricslot + k];
    }
    if (f != nullptr) std::fprintf(f, "\n");
  }
  if (f != nullptr) closemeshfile(this, f);

  // Point-to-tetrahedron map: background elements when a background mesh
  // gives the sizes.
  bool background = backgroundmesh != nullptr && pointlinkslots() >= 4;
  if (background) backgroundmesh->indexelements();
  f = openlist(this, out, ".p2t", "Writing point-to-tet map.");
  if (out != nullptr) out->point2tetlist = orvaneio::newlist<int>(count);
  i = 0;
  pointpool->traversalinit();
  for (point p = pointtraverse(); p != nullptr && i < count; p = pointtraverse(), i++) {
    int element = background ? linkedelement(backgroundmesh, pointtobackgroundtet(p), nullptr)
                             : linkedelement(this, pointtotet(p), p);
    if (f != nullptr) std::fprintf(f, "%d  %d\n", first + static_cast<int>(i), element);
    else out->point2tetlist[i] = element;
  }
  if (f != nullptr) closemeshfile(this, f);
}
