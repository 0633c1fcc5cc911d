// checkdelaunay.cpp: orvanemesh::checkdelaunay() and checkregular(), the
// local Delaunay (or regularity) test of every interior face shared by two
// tetrahedra of the mesh. Reads the mesh only; prints every violation.

#include <cstdio>

#include "frame/behavior.h"
#include "mesh/orvanemesh.h"
#include "predicates/predicates.h"
#include "quality/checkint.h"

// Calls VISIT(t, q) once for every face t (version 0..3) of a live non-hull
// tetrahedron whose neighbour is not a hull tetrahedron, q being the
// neighbour's opposite corner. Each face is visited from the tetrahedron of
// the lower address.
template <class Visit>
static void foreachinteriorface(orvanemesh *m, Visit visit) {
  m->tetpool->traversalinit();
  for (tetrahedron tet = m->tetrahedrontraverse(); tet != nullptr; tet = m->tetrahedrontraverse()) {
    for (int i = 0; i < 4; i++) {
      triface t(tet, i), n;
      orvanemesh::fsym(t, n);
      if (n.tet == nullptr || m->ishulltet(n) || n.tet < tet) continue;
      visit(t, m->oppo(n));
    }
  }
}

static void printface(const orvanemesh *m, const char *name, const triface &t, point q) {
  printf("  !! Non-locally %s (%d, %d, %d) - %d, %d\n", name, checkpointnumber(m, m->org(t)),
         checkpointnumber(m, m->dest(t)), checkpointnumber(m, m->apex(t)),
         checkpointnumber(m, m->oppo(t)), checkpointnumber(m, q));
}

static bool hassubface(const triface &t) {
  face s;
  orvanemesh::tspivot(t, s);
  return s.shell != nullptr;
}

// With PERTURB nonzero an exactly cospherical face is decided by the
// symbolic perturbation. Faces carrying subfaces are only counted as
// constrained; the result is the number of other violations.
int orvanemesh::checkdelaunay(int perturb) {
  if (!behavior->quiet) printf("  Checking Delaunay property of the mesh...\n");
  int nondelaunay = 0, violations = 0;
  foreachinteriorface(this, [&](const triface &t, point q) {
    point pa = org(t), pb = dest(t), pc = apex(t), pd = oppo(t);
    const double sign = perturb ? insphere_s(pa, pb, pc, pd, q) : insphere(pa, pb, pc, pd, q);
    if (sign >= 0.0) return;
    nondelaunay++;
    if (subfacesbonded && hassubface(t)) return;
    printface(this, "Delaunay", t, q);
    violations++;
  });
  if (violations > 0) {
    printf("  !! !! !! !! Found %d non-Delaunay faces.\n", violations);
    return violations;
  }
  if (!behavior->quiet) {
    printf(nondelaunay == 0 ? "  The mesh is Delaunay.\n" : "  The mesh is constrained Delaunay.\n");
  }
  return 0;
}

// TESTKIND bit 2: the lifted (regular) test with the points' lifted heights
// instead of the in-sphere test; bit 1: exact ties decided by perturbation.
// Each face is tested with its first two corners exchanged.
int orvanemesh::checkregular(int testkind) {
  const char *name = (testkind & 2) ? "regular" : "Delaunay";
  if (!behavior->quiet) {
    printf("  Checking %s %s property of the mesh...\n", name, (testkind & 1) ? "(s)" : " ");
  }
  int nonregular = 0, violations = 0;
  foreachinteriorface(this, [&](const triface &t, point q) {
    point pa = dest(t), pb = org(t), pc = apex(t), pd = oppo(t);
    double sign;
    if (testkind & 2) {
      if (testkind & 1) {
        sign = orient4d_s(pa, pb, pc, pd, q, pa[3], pb[3], pc[3], pd[3], q[3]);
      } else {
        sign = orient4d(pa, pb, pc, pd, q, pa[3], pb[3], pc[3], pd[3], q[3]);
      }
    } else {
      sign = (testkind & 1) ? insphere_s(pa, pb, pc, pd, q) : insphere(pa, pb, pc, pd, q);
    }
    if (sign <= 0.0) return;
    nonregular++;
    if (hassubface(t)) return;
    printface(this, name, t, q);
    violations++;
  });
  if (violations > 0) {
    printf("  !! !! !! !! Found %d non-%s faces.\n", violations, name);
    return violations;
  }
  if (!behavior->quiet) {
    if (nonregular == 0) {
      printf("  The mesh is %s.\n", name);
    } else {
      printf("  The mesh is constrained %s.\n", name);
    }
  }
  return 0;
}
