// getsteinerptonsegment_test.cpp: where a missing subsegment of the split
// box is split, for each kind of reference vertex.

#include <gtest/gtest.h>

#include <array>

#include "boundary/splitbox.h"

namespace {

struct splitcase {
  const char *name;
  enum verttype type;            // of the reference vertex; PT_UNUSED: none
  std::array<double, 3> where;   // its position
  int hostx;                     // PT_SEGSTEINER: on the long segment's piece from x = hostx
  std::array<double, 3> want;
  int result;
};

TEST(getsteinerptonsegment, placesthepointbythereferencevertex) {
  splitbox h("pQ");
  h.makemaps();
  // The segment from (0,0,0) to (1,0,0); the long segment from (1,0,0) to
  // (3,0,0) shares its end (1,0,0).
  face seg = h.boxsegment(0, 0, 0, 1, 0, 0);
  const splitcase cases[] = {
      {"no reference vertex: the midpoint", PT_UNUSED, {0, 0, 0}, 0, {0.5, 0, 0}, 0},
      {"an input vertex: its projection", PT_FACET, {0.25, 0.5, 0.75}, 0, {0.25, 0, 0}, 0},
      {"a projection near an end: the midpoint", PT_FACET, {0.125, 1, 0}, 0, {0.5, 0, 0}, 0},
      {"beyond the segment: the midpoint", PT_VOLSTEINER, {-0.5, 1, 1}, 0, {0.5, 0, 0}, 0},
      {"a Steiner point of a segment at the shared end: the same distance", PT_SEGSTEINER,
       {1.375, 0, 0}, 1, {0.625, 0, 0}, 1},
      {"the same distance too near the far end: the midpoint", PT_SEGSTEINER, {1.875, 0, 0}, 1,
       {0.5, 0, 0}, 1},
  };
  for (const splitcase &c : cases) {
    SCOPED_TRACE(c.name);
    point ref = nullptr;
    if (c.type != PT_UNUSED) {
      h.m.makepoint(&ref, c.type);
      for (int i = 0; i < 3; i++) ref[i] = c.where[i];
      if (c.type == PT_SEGSTEINER) h.m.setpointtoshellface(ref, sencode(h.boxsegment(c.hostx, 0, 0, c.hostx + 1, 0, 0)));
    }
    double p[3];
    EXPECT_EQ(h.m.getsteinerptonsegment(&seg, ref, p), c.result);
    for (int i = 0; i < 3; i++) EXPECT_DOUBLE_EQ(p[i], c.want[i]) << i;
  }
  // A Steiner point of a segment apart from this one is projected.
  face apart = h.boxsegment(0, 1, 1, 1, 1, 1);
  point ref;
  h.m.makepoint(&ref, PT_SEGSTEINER);
  ref[0] = 2.25, ref[1] = 0, ref[2] = 0;
  h.m.setpointtoshellface(ref, sencode(h.boxsegment(2, 0, 0, 3, 0, 0)));
  double p[3];
  EXPECT_EQ(h.m.getsteinerptonsegment(&apart, ref, p), 0);
  EXPECT_EQ(p[0], 0.5);
}

}  // namespace
