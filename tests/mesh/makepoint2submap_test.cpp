// makepoint2submap_test.cpp: the maps from point numbers to points and from
// points to the shellfaces at them.

#include <gtest/gtest.h>

#include <vector>

#include "meshfixture.h"

// The input's first number shifts point numbers but not the starts array, which counts from 0 in
// both rounds.
TEST(makepoint2submap, HandlesHaveThePointAsOrigin) {
  for (int firstnumber : {0, 1}) {
    SCOPED_TRACE(firstnumber);
    meshfixture f("p");
    f.in.firstnumber = firstnumber;
    f.setup();
    point a = f.addpoint(0, 0, 0), b = f.addpoint(1, 0, 0), c = f.addpoint(0, 1, 0);
    f.addpoint(5, 5, 5);  // at no shellface
    face sub, seg;
    f.m.makeshellface(f.m.subfacepool, &sub);
    f.m.setshvertices(sub, a, b, c);
    f.m.makeshellface(f.m.subsegmentpool, &seg);
    seg.shell[3] = a;
    seg.shell[4] = b;

    int *starts;
    face *list;
    f.m.makepoint2submap(f.m.subfacepool, starts, list);
    // The shellfaces at point i are list[starts[i]] up to, not including, list[starts[i + 1]], so
    // four points need five entries. The last point has the empty range 3 to 3.
    EXPECT_EQ((std::vector<int>(starts, starts + 5)), (std::vector<int>{0, 1, 2, 3, 3}));
    EXPECT_EQ(list[0], face(sub.shell, 0));
    EXPECT_EQ(list[1], face(sub.shell, 2));
    EXPECT_EQ(list[2], face(sub.shell, 4));
    const point corners[3] = {a, b, c};
    for (int i = 0; i < 3; i++) EXPECT_EQ(f.m.sorg(list[i]), corners[i]);
    // The caller owns both arrays and must free them before the variables are reused.
    delete[] starts;
    delete[] list;

    f.m.makepoint2submap(f.m.subsegmentpool, starts, list);
    // Only a and b are ends of the segment, so c and the last point have empty ranges.
    EXPECT_EQ((std::vector<int>(starts, starts + 5)), (std::vector<int>{0, 1, 2, 2, 2}));
    EXPECT_EQ(list[0], face(seg.shell, 0));
    EXPECT_EQ(list[1], face(seg.shell, 1));
    delete[] starts;
    delete[] list;

    point *map;
    f.m.makeindex2pointmap(map);
    for (int k = 0; k < 4; k++) EXPECT_EQ(f.m.pointindex(map[firstnumber + k]), firstnumber + k);
    EXPECT_EQ(map[firstnumber], a);
    delete[] map;
  }
}
