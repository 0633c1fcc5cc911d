// regionattributes.cpp: the region attributes and volume bounds of -A, three
// steps of the exterior removal: locating the region points, dropping the
// seeds that fell in the exterior, and spreading each region's attribute
// (and with -a its volume bound) over its subdomain, the tetrahedra
// connected across faces without a subface. Unseeded subdomains get fresh
// numbers. Uses the infected bit of tetrahedra as the visited mark and
// leaves it clear on every tetrahedron (keeps M7).

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <vector>

#include "frame/behavior.h"
#include "frame/orvane.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

// An attribute is stored truncated to an int, so it must lie strictly
// between INT_MIN - 1 and INT_MAX + 1 (a NaN fails both tests); a volume
// bound is stored as it is, but a NaN would compare false with every
// volume and silently disable refinement.
void orvanemesh::regionattributes_check() {
  for (int i = 0; i < input->numberofregions; i++) {
    const double *region = &input->regionlist[5 * i];
    if (!(region[3] > -2147483649.0 && region[3] < 2147483648.0)) {
      printf("Error:  The %d-th region's attribute %g is not a number in the range of an int.\n", i + 1,
             region[3]);
      terminateorvane(this, ORVANE_INPUTERROR);
    }
    if (behavior->variablevolume && std::isnan(region[4])) {
      printf("Error:  The %d-th region's volume bound is not a number.\n", i + 1);
      terminateorvane(this, ORVANE_INPUTERROR);
    }
  }
}

void orvanemesh::regionattributes_locate() {
  assert(behavior->regionattrib);
  const int n = input->numberofregions;
  if (n <= 0) return;
  delete[] regionseeds;
  regionseeds = new triface[n];
  // The walk is given a whole point record (its messages read the point's
  // number), not the five doubles of a region.
  std::vector<double> probe((pointpool->itemsize + sizeof(double) - 1) / sizeof(double), 0.0);
  for (int i = 0; i < n; i++) {
    const double *region = &input->regionlist[5 * i];
    std::copy(region, region + 3, probe.begin());
    triface searchtet;
    randomsample(probe.data(), &searchtet);
    if (locate(probe.data(), &searchtet) == OUTSIDEHULL) {
      if (!behavior->quiet) {
        printf("Warning:  The %d-th region point ", i + 1);
        printf("lies outside the convex hull.\n");
      }
      continue;
    }
    regionseeds[i] = searchtet;
  }
}

void orvanemesh::regionattributes_dropexterior() {
  if (regionseeds == nullptr) return;
  for (int i = 0; i < input->numberofregions; i++) {
    if (regionseeds[i].tet == nullptr || !infected(regionseeds[i])) continue;
    if (behavior->verbose > 0) {
      printf("Warning:  The %d-th region point ", i + 1);
      printf("lies in the exterior of the domain.\n");
    }
    regionseeds[i] = triface();
  }
}

// Floods from SEED over the tetrahedra not yet infected, through faces
// without a subface, giving each ATTRIB and, when SETBOUND, the volume bound
// BOUND. The seed itself is always given them, visited or not.
static void floodregion(orvanemesh *m, arraypool *list, const triface &seed, double attrib,
                        bool setbound, double bound) {
  const int slot = m->tetattribcount - 1;
  list->restart();
  triface *entry;
  m->infect(seed);
  list->newindex(reinterpret_cast<void **>(&entry));
  *entry = seed;
  for (int64_t i = 0; i < list->objectcount; i++) {
    const tetrahedron tet = static_cast<triface *>(list->fastlookup(i))->tet;
    m->settetattribute(tet, slot, attrib);
    if (setbound) m->setvolumebound(tet, bound);
    for (int f = 0; f < 4; f++) {
      triface side(tet, f), neighbor;
      orvanemesh::fsym(side, neighbor);
      // A hull tetrahedron lies beyond the boundary; it gets no attribute.
      if (neighbor.tet == nullptr || m->infected(neighbor) || m->ishulltet(neighbor)) continue;
      face sub;
      orvanemesh::tspivot(side, sub);
      if (sub.shell != nullptr) continue;
      m->infect(neighbor);
      list->newindex(reinterpret_cast<void **>(&entry));
      *entry = neighbor;
    }
  }
}

void orvanemesh::regionattributes_spread(arraypool *worklist) {
  assert(behavior->regionattrib && tetattribcount > 0);
  if (!behavior->quiet) printf("Spreading region attributes.\n");
  int maxattrib = 0, count = 0;
  if (regionseeds != nullptr) {
    for (int i = 0; i < input->numberofregions; i++) {
      if (regionseeds[i].tet == nullptr) continue;
      const double *region = &input->regionlist[5 * i];
      const int attrib = static_cast<int>(region[3]);  // truncated towards zero
      maxattrib = std::max(maxattrib, attrib);
      floodregion(this, worklist, regionseeds[i], attrib, behavior->variablevolume != 0, region[4]);
      count++;
    }
  }
  int next = maxattrib + 1;
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    const triface t(tet, 11);
    if (infected(t)) continue;
    floodregion(this, worklist, t, next, false, 0.0);
    next++;
    count++;
  }
  tetpool->traversalinit();
  for (tetrahedron tet = tetrahedrontraverse(); tet != nullptr; tet = tetrahedrontraverse()) {
    uninfect(triface(tet, 11));
  }
  worklist->restart();
  if (behavior->verbose > 0) {
    if (count < 2) printf("  Found %d domain.\n", count);
    else printf("  Found %d subdomains.\n", count);
  }
  delete[] regionseeds;
  regionseeds = nullptr;
}
