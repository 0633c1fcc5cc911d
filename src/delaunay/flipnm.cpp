// flipnm.cpp: orvanemesh::flipnm() and flipnm_post(), the removal of an edge
// by n-to-m flips: 2-3 flips of faces of its star shrink the star to three
// tetrahedra and a 3-2 flip removes the edge; when every face is blocked, a
// link edge of the star is removed first, recursively up to the link level.
// Each flip is recorded in the star array above the current star, so that
// flipnm_post() can revert the sequence. Touches tetrahedra through the
// flips, the flip counters of the stars, cavitytets and lostsegments.
#include <cassert>
#include <new>

#include "delaunay/flipint.h"
#include "predicates/predicates.h"

namespace {

// Position I - 1 in a star of N entries.
inline int before(int i, int n) { return i == 0 ? n - 1 : i - 1; }

// The tetrahedra at positions I - 1 and I of the N-entry star gave way to
// MERGED: it takes position I - 1 (modulo N), the entries above I move down
// and RECORD becomes entry N - 1.
void shrinkstar(triface *star, int n, int i, const triface &merged, const triface &record) {
  star[before(i, n)] = merged;
  for (int j = i + 1; j < n; j++) star[j - 1] = star[j];
  star[n - 1] = record;
}

// The inverse: the K-entry star grows back to K + 1 entries, FIRST at
// position I - 1 (modulo K + 1) and SECOND at I; the record at K is gone.
void growstar(triface *star, int k, int i, const triface &first, const triface &second) {
  for (int j = k - 1; j >= i; j--) star[j + 1] = star[j];
  star[before(i, k + 1)] = first;
  star[i] = second;
}

void dropnewtets(orvanemesh &m, const flipconstraints *fc, int count) {
  if (fc->recordnewtets) m.cavitytets->objectcount -= count;
}

void recordnewtet(orvanemesh &m, const flipconstraints *fc, const triface &t) {
  if (!fc->recordnewtets) return;
  triface *slot;
  m.cavitytets->newindex(reinterpret_cast<void **>(&slot));
  *slot = t;
}

// Reverts the 2-3 flip of the face at position I of a star that now has K
// entries: [a,b,e,d] at I - 1 and the two tetrahedra around [e,d] go back
// to [a,b,e,c] and [a,b,c,d] by a 3-2 flip. RAISE: they rejoin a star under
// work.
void undoflip23(orvanemesh &m, triface *star, int k, int i, int hullflag, flipconstraints *fc,
                bool raise) {
  triface ft[3];
  orvanemesh::edestoppo(star[before(i, k)], ft[0]);  // [e,d,a,b]
  orvanemesh::facepivot(ft[0], ft[1]);
  orvanemesh::facepivot(ft[1], ft[2]);
  m.flip32(ft, hullflag, fc);
  if (raise) {
    m.raiseflipcounter(ft[0]);
    m.raiseflipcounter(ft[1]);
  }
  triface abec;
  orvanemesh::esym(ft[1], abec);
  growstar(star, k, i, abec, ft[0]);
  dropnewtets(m, fc, 2);
}

// Brings back the link edge P of the face at position I, removed by the
// S-entry star NESTED, in a star that now has K entries: NESTED[0] and [1]
// are rebuilt from the tetrahedron [a,b,e,d] at I - 1, the nested flips are
// reverted, and the two tetrahedra at [a,b] go back to I - 1 and I.
void undolinkedge(orvanemesh &m, triface *star, int k, int i, triface *nested, int s, int p,
                  flipconstraints *fc, bool raise) {
  const triface &abed = star[before(i, k)];
  if (p == 1) {
    orvanemesh::eprev(abed, nested[0]);
    orvanemesh::esymself(nested[0]);
    orvanemesh::eprevself(nested[0]);
    orvanemesh::fsym(nested[0], nested[1]);
  } else {
    orvanemesh::enext(abed, nested[1]);
    orvanemesh::esymself(nested[1]);
    orvanemesh::enextself(nested[1]);
    orvanemesh::fsym(nested[1], nested[0]);
  }
  m.flipnm_post(nested, s, 2, p, fc);
  triface first, second;  // [a,b,e,c] and [a,b,c,d]
  if (p == 1) {
    orvanemesh::enext(nested[1], first);
    orvanemesh::esymself(first);
    orvanemesh::esym(nested[0], second);
    orvanemesh::eprevself(second);
  } else {
    orvanemesh::eprev(nested[1], first);
    orvanemesh::esymself(first);
    orvanemesh::esym(nested[0], second);
    orvanemesh::enextself(second);
  }
  if (raise) {
    m.raiseflipcounter(first);
    m.raiseflipcounter(second);
  }
  growstar(star, k, i, first, second);
}

// True when the nonzero orientations X and Y have the same sign or one is 0.
inline bool notopposite(double x, double y) { return !((x < 0 && y > 0) || (x > 0 && y < 0)); }

// The 3-2 flip that removes [a,b] from its star of three. A hull edge goes
// only when the flip is flat in the hull plane and an interior vertex
// witnesses that the new face separates a from b.
int flipnm32(orvanemesh &m, triface *abtets, int level, int abedgepivot, flipconstraints *fc) {
  const point inf = m.infinitevertex;
  point pa = m.org(abtets[0]), pb = m.dest(abtets[0]);
  point A[3] = {m.apex(abtets[0]), m.apex(abtets[1]), m.apex(abtets[2])};
  point pc, pd, pe;
  int hullflag;
  if (A[0] == inf) {
    pc = A[1], pd = A[2], pe = A[0], hullflag = 1;
  } else if (A[1] == inf) {
    pc = A[2], pd = A[0], pe = A[1], hullflag = 2;
  } else {
    pc = A[0], pd = A[1], pe = A[2], hullflag = A[2] == inf ? 3 : 0;
  }

  if (hullflag == 0) {
    if (!(orient3d(pd, pc, pe, pa) < 0 && orient3d(pc, pd, pe, pb) < 0)) return 3;
  } else {
    if (!m.carvedmesh && orient3d(pa, pb, pc, pd) != 0) return 3;
    // The witness: of the vertices around [d,c] outside this star, the one
    // farthest on the inner side of the face [d,c,r] before it.
    triface t;
    orvanemesh::eorgoppo(abtets[hullflag % 3], t);  // [d,c,b,a]
    point witness = nullptr;
    double best = 0.0;
    const int64_t limit = m.tetpool->liveitems + 1;
    for (int64_t steps = 0;; steps++) {
      if (steps > limit) {
        std::printf("Error:  The walk around a hull edge in edge removal does not close.\n");
        terminateorvane(&m, ORVANE_INTERNAL);
      }
      orvanemesh::facepivotself(t);
      point q = m.oppo(t), r = m.apex(t);
      if (q == pb) break;
      if (q == inf || r == inf) continue;
      double v = -orient3d(pd, pc, r, q);
      if (v > best) best = v, witness = q;
    }
    if (witness == nullptr) return 3;
    if (notopposite(orient3d(pd, pc, witness, pa), orient3d(pd, pc, witness, pb))) return 3;
    if (notopposite(orient3d(pa, pb, witness, pc), orient3d(pa, pb, witness, pd))) return 3;
  }

  if (m.subfacesbonded) {
    int count = 0, free = -1;
    for (int i = 0; i < 3; i++) {
      face sh;
      orvanemesh::tspivot(abtets[i], sh);
      if (sh.shell != nullptr) count++;
      else free = i;
    }
    if (count == 1) return 3;
    if (count == 3) {
      std::printf("Error:  An edge in edge removal has subfaces on all three faces of its star.\n");
      terminateorvane(&m, ORVANE_INTERNAL);
    }
    if (count == 2) {
      // The two faces that receive the flipped subfaces must be free.
      triface t;
      face sh;
      orvanemesh::eorgoppo(abtets[(free + 1) % 3], t);
      orvanemesh::tspivot(t, sh);
      if (sh.shell != nullptr) return 3;
      orvanemesh::esymself(t);
      orvanemesh::tspivot(t, sh);
      if (sh.shell != nullptr) return 3;
      // The 2-3 flip that reverts this one carries the two subfaces as they
      // are, on the faces at [x_k, x_k+1], not back at [a, b]. A removal of
      // a link edge is reverted whenever the removal above it fails; the
      // star it hands back would then hold subfaces on faces the earlier
      // flips of the sequence left free (on both sheets where two lie a
      // hair apart), and their undo cannot carry them. The same holds at
      // the top level when the lifted volume may revert the flip. With
      // undo, such a flip is made only where its success is kept.
      if (fc->undoflips && (level > 0 || fc->trackvolume)) return 3;
    }
  }

  if (fc->checkeligibility && m.checkflipeligibility(2, pc, pd, pe, pb, pa, level, abedgepivot, fc))
    return 3;

  m.flip32(abtets, hullflag, fc);

  if (fc->trackvolume && level == 0) {
    // The sequence must lower the lifted volume by more than the tolerance.
    if (fc->volumedelta >= 0 || -fc->volumedelta < fc->volumetolerance) {
      m.flip23(abtets, hullflag, fc);
      for (int i = 0; i < 3; i++) m.raiseflipcounter(abtets[i]);
      return 3;
    }
  }

  if (level == 0) {
    recordnewtet(m, fc, abtets[0]);
    recordnewtet(m, fc, abtets[1]);
  } else {
    recordnewtet(m, fc, abtets[abedgepivot == 1 ? 1 : 0]);
  }
  return 2;
}

}  // namespace

int orvanemesh::flipnm(triface *abtets, int n, int level, int abedgepivot, flipconstraints *fc) {
  assert(n >= 3);
  if (n == 3) return flipnm32(*this, abtets, level, abedgepivot, fc);
  const point inf = infinitevertex;
  point pa = org(abtets[0]), pb = dest(abtets[0]);

  // First stage: a 2-3 flip of a face [a,b,c] of the star, then the smaller
  // star.
  int reflexcount = 0;
  for (int i = 0; i < n; i++) {
    const int ip = before(i, n);
    if (subfacesbonded) {
      face sh;
      tspivot(abtets[i], sh);
      if (sh.shell != nullptr) continue;
    }
    if (flipcounter(abtets[i]) > 1 || flipcounter(abtets[ip]) > 1) continue;
    point pc = apex(abtets[i]), pd = apex(abtets[(i + 1) % n]), pe = apex(abtets[ip]);
    if (pd == inf || pe == inf) continue;
    bool degenerate = false, hulledge = false;
    if (pc != inf) {
      bool flippable = false;
      if (orient3d(pb, pc, pd, pe) > 0 && orient3d(pc, pa, pd, pe) > 0) {
        double ori = orient3d(pa, pb, pd, pe);
        if (ori > 0) {
          flippable = true;
        } else if (ori == 0 && n == 4) {
          // [e,d,a,b] is flat: the 4-4 flip in two steps.
          flippable = degenerate = true;
          hulledge = apex(abtets[(i + 2) % n]) == inf;
        }
      }
      if (!flippable) {
        reflexcount++;
        continue;
      }
    } else {
      if (n != 4) continue;
      point pf = apex(abtets[(i + 2) % n]);
      if (!(orient3d(pd, pe, pf, pa) < 0 && orient3d(pe, pd, pf, pb) < 0)) continue;
      // The hull faces [a,b,d] and [a,b,e] become [e,d,b] and [e,d,a]: a
      // convex hull stays convex only when they are coplanar.
      if (!carvedmesh && orient3d(pa, pb, pd, pe) != 0) continue;
      degenerate = hulledge = true;
    }
    if (hulledge && carvedmesh) {
      triface t;
      if (getedge(pe, pd, &t)) continue;
    }
    if (fc->checkeligibility && checkflipeligibility(1, pa, pb, pc, pd, pe, level, abedgepivot, fc))
      continue;

    const int hullflag = pc == inf ? 1 : 0;
    triface ft[3];
    ft[0] = abtets[i];
    fsym(abtets[i], ft[1]);
    flip23(ft, hullflag, fc);
    triface merged;
    edestoppo(ft[0], merged);  // [a,b,e,d]
    raiseflipcounter(merged);
    shrinkstar(abtets, n, i, merged, flipint::flip23record(pc, i));
    recordnewtet(*this, fc, ft[1]);
    recordnewtet(*this, fc, ft[2]);

    int r = flipnm(abtets, n - 1, level, abedgepivot, fc);
    if (r == 2) return 2;
    if (fc->undoflips || degenerate) {
      // A flat tetrahedron must not stay: revert even without undo.
      assert(r == n - 1);
      undoflip23(*this, abtets, n - 1, i, hullflag, fc, true);
      if (!fc->undoflips) return r + 1;
      continue;
    }
    return r;
  }

  // Second stage: remove a link edge [b,c] or [c,a] that blocks the flip
  // of a face, then the smaller star.
  if (reflexcount == 0) return n;
  const int limit = behavior->linklevel >= 0 ? behavior->linklevel : currentlinklevel;
  if (level >= limit) return n;
  for (int i = 0; i < n; i++) {
    const int ip = before(i, n);
    if (flipcounter(abtets[i]) > 1 || flipcounter(abtets[ip]) > 1) continue;
    point pc = apex(abtets[i]), pd = apex(abtets[(i + 1) % n]), pe = apex(abtets[ip]);
    if (pc == inf || pd == inf || pe == inf) continue;
    int linkedge;
    triface edge;
    if (orient3d(pb, pc, pd, pe) <= 0) {
      linkedge = 1;
      enext(abtets[i], edge);
    } else if (orient3d(pc, pa, pd, pe) <= 0) {
      linkedge = 2;
      eprev(abtets[i], edge);
    } else {
      continue;
    }
    if (segmentsbonded) {
      face seg;
      tsspivot1(edge, seg);
      if (seg.shell != nullptr) {
        if (fc->collectsegments) flipint::collectsegment(*this, seg);
        continue;
      }
    }
    esymself(edge);
    int countersum;
    const int s = flipint::edgestarsize(*this, edge, &countersum, "link-edge removal");
    if (s <= 2) {
      std::printf("Error:  A link edge in edge removal has only %d tetrahedra around it.\n", s);
      terminateorvane(this, ORVANE_INTERNAL);
    }
    if (countersum > 2) continue;
    if (behavior->flipstarlimit >= 1 && s > behavior->flipstarlimit) continue;
    // The history record of this removal must hold s and i.
    if (s > flipint::MAXLINKSTAR || i > flipint::MAXLINKPOSITION) continue;

    triface *nested = new (std::nothrow) triface[s];
    if (nested == nullptr) terminateorvane(this, ORVANE_OUTOFMEMORY);
    nested[0] = edge;
    for (int k = 1; k < s; k++) facepivot(nested[k - 1], nested[k]);
    for (int k = 0; k < s; k++) raiseflipcounter(nested[k]);

    int rk = flipnm(nested, s, level + 1, linkedge, fc);
    if (rk == 2) {
      triface merged;  // [a,b,e,d]
      if (linkedge == 1) {
        enext(nested[0], merged);
        esymself(merged);
        enextself(merged);
      } else {
        eprev(nested[1], merged);
        esymself(merged);
        eprevself(merged);
      }
      assert(org(merged) == pa && dest(merged) == pb && apex(merged) == pe && oppo(merged) == pd);
      raiseflipcounter(merged);
      shrinkstar(abtets, n, i, merged, flipint::linkedgerecord(nested, i, linkedge, s));
      nested[0] = triface(reinterpret_cast<tetrahedron>(pc), 32);
      int r = flipnm(abtets, n - 1, level, abedgepivot, fc);
      if (r == 2) return 2;
      if (!fc->undoflips) return r;
      undolinkedge(*this, abtets, n - 1, i, nested, s, linkedge, fc, true);
      delete[] nested;
      continue;
    }
    if (!fc->undoflips) flipnm_post(nested, s, rk, linkedge, fc);
    for (int k = 0; k < rk; k++) lowerflipcounter(nested[k]);
    delete[] nested;
  }
  return n;
}

int orvanemesh::flipnm_post(triface *abtets, int n, int result, int abedgepivot,
                            flipconstraints *fc) {
  if (result == 2) {
    if (fc->undoflips) {
      flip23(abtets, 1, fc);
      dropnewtets(*this, fc, abedgepivot == 0 ? 2 : 1);
    }
    result = 3;
  }
  // Entry k was written when the star shrank from k + 1 to k entries: the
  // most recent flip comes first.
  for (int k = result; k < n; k++) {
    const triface rec = abtets[k];
    if (flipint::recordkind(rec) == 1) {
      const int i = rec.ver >> 6;
      if (fc->undoflips) {
        if (behavior->verbose > 2) std::printf("      Recover a 2-to-3 flip at f[%d].\n", i);
        undoflip23(*this, abtets, k, i, 1, fc, false);
      }
      continue;
    }
    assert(flipint::recordkind(rec) == 2);
    const int i = (rec.ver >> 6) & flipint::MAXLINKPOSITION, s = rec.ver >> 19, p = rec.ver & 3;
    triface *nested = reinterpret_cast<triface *>(rec.tet);
    if (fc->undoflips) {
      if (behavior->verbose > 2)
        std::printf("      Recover a %d-to-m flip at e[%d] of f[%d].\n", s, p, i);
      undolinkedge(*this, abtets, k, i, nested, s, p, fc, false);
    } else {
      flipnm_post(nested, s, 2, p, fc);
    }
    if (behavior->verbose > 2) std::printf("      Release %d spaces at f[%d].\n", s, k);
    delete[] nested;
  }
  return 1;
}
