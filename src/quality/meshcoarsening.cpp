// meshcoarsening.cpp: orvanemesh::meshcoarsening() and collectremovepoints(),
// the -R stage: collects the vertices to take out (closer to a neighbour than
// their size, input points marked -1, a seeded random fraction of the inner
// vertices) and removes them by flips, raising the flip depth pass by pass.
// Touches point mark bit 0 (cleared before returning), cavitytets,
// cavityvertices and, through vertex removal, the whole mesh; the switch
// record's linklevel is set for the passes and given back.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

namespace {

// Points per block of the removal and scratch lists (2^10).
constexpr int listblocklog2 = 10;

// A link level above any star the flips can meet: the pass that runs at it
// is the last one.
constexpr int fixedlinklevel = 100000;

void append(arraypool *list, point p) {
  point *slot;
  list->newindex(reinterpret_cast<void **>(&slot));
  *slot = p;
}

point &entry(arraypool *list, int64_t i) { return *static_cast<point *>(list->fastlookup(i)); }

// True when P is a corner of a hull tetrahedron. In a point set, which has
// no surface, such a vertex spans the domain (the convex hull): taking it
// out would shrink the domain, so there the size and fraction rules pass it
// by. A mesh with a surface keeps its boundary through the subfaces.
bool onhull(orvanemesh &m, point p) {
  m.getvertexstar(1, p, m.cavitytets, m.cavityvertices, nullptr);
  bool hull = false;
  for (int64_t i = 0; i < m.cavityvertices->objectcount && !hull; i++) {
    hull = entry(m.cavityvertices, i) == m.infinitevertex;
  }
  m.cavitytets->restart();
  m.cavityvertices->restart();
  return hull;
}

}  // namespace

void orvanemesh::collectremovepoints(arraypool *list) {
  orvanebehavior *b = behavior;

  // Vertices whose nearest neighbour is closer than their target size.
  if (b->metric) {
    pointpool->traversalinit();
    for (point p = pointtraverse(); p != nullptr; p = pointtraverse()) {
      const enum verttype kind = pointtype(p);
      if (kind != PT_VOLUME && kind != PT_VOLSTEINER) continue;
      const double size = pointmetric(p)[0];
      if (!(size > 0.0)) continue;
      getvertexstar(1, p, cavitytets, cavityvertices, nullptr);
      double nearest = HUGE_VAL;
      bool hull = false;
      for (int64_t i = 0; i < cavityvertices->objectcount; i++) {
        point q = entry(cavityvertices, i);
        if (q == infinitevertex) {  // its coordinates are scratch
          hull = true;
          continue;
        }
        const double dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
        nearest = std::fmin(nearest, std::sqrt(dx * dx + dy * dy + dz * dz));
      }
      cavitytets->restart();
      cavityvertices->restart();
      if (nearest < size && !(hull && subfacepool == nullptr)) {
        pinfect(p);
        append(list, p);
      }
    }
    if (b->verbose > 1) std::printf("    Coarsen %ld oversized points.\n", static_cast<long>(list->objectcount));
  }

  // Input points the user marked -1.
  if (input != nullptr && input->pointmarkerlist != nullptr) {
    const int64_t before = list->objectcount;
    pointpool->traversalinit();
    int k = 0;
    for (point p = pointtraverse(); p != nullptr && k < input->numberofpoints; p = pointtraverse(), k++) {
      if (input->pointmarkerlist[k] == -1 && !pinfected(p)) {
        pinfect(p);
        append(list, p);
      }
    }
    if (b->verbose > 1) {
      std::printf("    Coarsen %ld marked points.\n", static_cast<long>(list->objectcount - before));
    }
  }

  // A random fraction of the inner vertices and boundary Steiner points, in
  // the order of a permutation fixed by their count.
  if (b->coarsenlevel > 0) {
    if (b->verbose > 1) std::printf("    Coarsen %g percent of interior points.\n", 100.0 * b->coarsenfraction);
    arraypool scratch(sizeof(point), listblocklog2);
    pointpool->traversalinit();
    for (point p = pointtraverse(); p != nullptr; p = pointtraverse()) {
      const enum verttype kind = pointtype(p);
      const bool volume = kind == PT_VOLUME || kind == PT_VOLSTEINER;
      if ((volume && !(subfacepool == nullptr && onhull(*this, p))) || kind == PT_SEGSTEINER ||
          kind == PT_FACETSTEINER) {
        append(&scratch, p);
      }
    }
    const int64_t n = scratch.objectcount;
    if (n >= 1) {
      std::srand(static_cast<unsigned>(n));
      for (int64_t i = 0; i < n; i++) {
        const int64_t j = std::rand() % (i + 1);
        point t = entry(&scratch, i);
        entry(&scratch, i) = entry(&scratch, j);
        entry(&scratch, j) = t;
      }
      // A fraction above 1 takes every point, never more than the list holds.
      double wanted = std::floor(static_cast<double>(n) * b->coarsenfraction);
      if (!(wanted > 0.0)) wanted = 0.0;
      const int64_t take = wanted >= static_cast<double>(n) ? n : static_cast<int64_t>(wanted);
      for (int64_t i = 0; i < take; i++) {
        point p = entry(&scratch, i);
        if (!pinfected(p)) {
          pinfect(p);
          append(list, p);
        }
      }
    }
  }

  for (int64_t i = 0; i < list->objectcount; i++) puninfect(entry(list, i));
}

void orvanemesh::meshcoarsening() {
  orvanebehavior *b = behavior;
  if (!b->quiet) std::printf("Mesh coarsening ...\n");

  arraypool list(sizeof(point), listblocklog2);
  collectremovepoints(&list);
  if (list.objectcount == 0) return;
  if (b->verbose) std::printf("  Removing %ld points...\n", static_cast<long>(list.objectcount));

  const int savedlinklevel = b->linklevel;
  b->linklevel = -1;
  currentlinklevel = 1;
  int stall = 0;
  int64_t previous = list.objectcount;
  while (true) {
    if (b->verbose > 1) {
      const bool fixed = b->linklevel > 0;
      std::printf("    Removing points [%s level = %2d] #:  %ld.\n", fixed ? "fixed" : "auto",
                  fixed ? b->linklevel : currentlinklevel, static_cast<long>(list.objectcount));
    }
    // A removed point's slot takes the last entry, which is tried next at
    // the same index; the index is checked before every call because the
    // list shrinks under it.
    for (int64_t i = 0; i < list.objectcount; i++) {
      while (i < list.objectcount && removevertexbyflips(entry(&list, i))) {
        entry(&list, i) = entry(&list, list.objectcount - 1);
        list.objectcount--;
      }
    }
    if (list.objectcount == 0) break;
    if (b->linklevel < 0) {
      if (list.objectcount < previous) {
        if (stall > 0) stall--;
      } else {
        stall++;
        if (stall > 2) b->linklevel = fixedlinklevel;
      }
      currentlinklevel += b->linklevelstep;
      previous = list.objectcount;
    } else {
      if (b->verbose) std::printf("  %ld points are not removed !\n", static_cast<long>(list.objectcount));
      break;
    }
  }
  b->linklevel = savedlinklevel;
}
