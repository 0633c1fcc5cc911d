// initializepools_test.cpp: the record layout chosen for switch combinations,
// as the -V lines report it, and the release of everything by freememory.

#include <gtest/gtest.h>

#include "meshfixture.h"

namespace {

// Captures stdout around the setup alone, so the result is just what initializepools prints.
// Google Test allows one stdout capture at a time, so a caller must not already hold one.
std::string setupoutput(meshfixture &f) {
  testing::internal::CaptureStdout();
  f.setup();
  return testing::internal::GetCapturedStdout();
}

}  // namespace

// The input and the background mesh are filled in before setup, because initializepools chooses
// the record layout from them.
TEST(initializepools, RecordSizeLinesForSwitchCombinations) {
  struct Case {
    const char *switches;
    bool varfile;        // the input carries facet constraints
    bool background;     // a background mesh exists
    const char *expected;
  };
  // For a tetrahedron the size in parentheses is rounded up to a multiple of 16. Its base is 12
  // slots of 8 bytes, 96 in all; -A adds one slot, giving 104 and so 112, and -a one more, which
  // makes 112 exactly. Without V nothing is printed, hence the empty text in the last row.
  const Case cases[] = {
      {"V", false, false,
       "  Initializing memorypools.\n  tetrahedron per block: 8188.\n  Size of a point: 96 bytes.\n"
       "  Size of a tetrahedron: 96 (96) bytes.\n"},
      {"pV", false, false,
       "  Initializing memorypools.\n  tetrahedron per block: 8188.\n  Size of a point: 128 bytes.\n"
       "  Size of a tetrahedron: 96 (96) bytes.\n  Size of a shellface: 200 (200) bytes.\n"},
      {"pqV", false, false,
       "  Initializing memorypools.\n  tetrahedron per block: 8188.\n  Size of a point: 144 bytes.\n"
       "  Size of a tetrahedron: 96 (96) bytes.\n  Size of a shellface: 200 (200) bytes.\n"},
      {"pqmV", false, true,
       "  Initializing memorypools.\n  tetrahedron per block: 8188.\n  Size of a point: 160 bytes.\n"
       "  Size of a tetrahedron: 96 (96) bytes.\n  Size of a shellface: 200 (200) bytes.\n"},
      {"pAV", false, false,
       "  Initializing memorypools.\n  tetrahedron per block: 8188.\n  Size of a point: 128 bytes.\n"
       "  Size of a tetrahedron: 104 (112) bytes.\n  Size of a shellface: 200 (200) bytes.\n"},
      {"pqaAV", false, false,
       "  Initializing memorypools.\n  tetrahedron per block: 8188.\n  Size of a point: 144 bytes.\n"
       "  Size of a tetrahedron: 112 (112) bytes.\n  Size of a shellface: 200 (200) bytes.\n"},
      {"pYV", false, false,
       "  Initializing memorypools.\n  tetrahedron per block: 8188.\n  Size of a point: 112 bytes.\n"
       "  Size of a tetrahedron: 96 (96) bytes.\n  Size of a shellface: 192 (192) bytes.\n"},
      {"pYV", true, false,
       "  Initializing memorypools.\n  tetrahedron per block: 8188.\n  Size of a point: 128 bytes.\n"
       "  Size of a tetrahedron: 96 (96) bytes.\n  Size of a shellface: 216 (216) bytes.\n"},
      {"wV", false, false,
       "  Initializing memorypools.\n  tetrahedron per block: 8188.\n  Size of a point: 112 bytes.\n"
       "  Size of a tetrahedron: 96 (96) bytes.\n"},
      {"x100000V", false, false,
       "  Initializing memorypools.\n  tetrahedron per block: 100000.\n  Size of a point: 96 bytes.\n"
       "  Size of a tetrahedron: 96 (96) bytes.\n"},
      {"p", false, false, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.switches << " var " << c.varfile << " bg " << c.background);
    meshfixture f(c.switches);
    if (c.varfile) {
      f.in.facetconstraintlist = new double[2]{1, 0.5};
      f.in.numberoffacetconstraints = 1;
    }
    orvaneio bgin;
    if (c.background) {
      f.m.backgroundmesh = new orvanemesh(&f.b, &bgin, nullptr);
    }
    EXPECT_EQ(setupoutput(f), c.expected);
    EXPECT_EQ(f.m.pointpool->itemsize % 8, 0);
    // The count is 4 with a background mesh, else 3 for a PLC and 2 for a point set. Only the
    // first character is tested, so a row that uses p must begin with it.
    EXPECT_EQ(f.m.pointlinkslots(), c.background ? 4 : (c.switches[0] == 'p' ? 3 : 2));
    // The background mesh was given the address of bgin, which is destroyed before f. Releasing
    // here drops that mesh while bgin still exists.
    f.m.freememory();
  }
}

TEST(initializepools, LayoutOfAPlcWithRegionsAndVolumeBounds) {
  meshfixture f("pqaA");
  f.in.numberofpointattributes = 2;
  f.in.numberoftetrahedronattributes = 1;
  f.setup();
  EXPECT_EQ(f.m.pointattribcount, 2);
  // Three coordinates and two attributes fill slots 0 to 4.
  EXPECT_EQ(f.m.metricslot, 5);
  EXPECT_EQ(f.m.metricsize, 2);  // size value and insertion radius
  EXPECT_EQ(f.m.insradiusslot, 6);
  EXPECT_EQ(f.m.pointsimplexindex, 7);
  // Counted in ints, not slots: the three link slots 7 to 9 end at slot 10, which is int 20.
  EXPECT_EQ(f.m.pointnumberindex, 20);
  // One attribute comes from the input and one from -A. They take slots 12 and 13, so the volume
  // bound lands in 14.
  EXPECT_EQ(f.m.tetattribcount, 2);
  EXPECT_EQ(f.m.tetvolumelimitindex, 14);
  EXPECT_EQ(f.m.tetpool->itemsize, 128);  // 15 slots taken to a multiple of 16
  EXPECT_EQ(f.m.subfacemarkindex, 22);
  EXPECT_EQ(f.m.trackinsertradius, 1);
  ASSERT_NE(f.m.subsegmentpool, nullptr);
  // One 8-byte link for each of the six edges; the subface array has one for each of the four
  // faces.
  EXPECT_EQ(f.m.tetsegmentpool->itemsize, 48);
  EXPECT_EQ(f.m.tetsubfacepool->itemsize, 32);
  EXPECT_EQ(f.m.surfacecavitysegments->blockobjects, 16);
  EXPECT_EQ(f.m.pendingsegments->blockobjects, 1024);
  // -s adds the surface parameters before the size values and a tag int.
  meshfixture g("s");
  g.setup();
  EXPECT_EQ(g.m.paramslot, 3);
  EXPECT_EQ(g.m.metricslot, 5);
  EXPECT_EQ(g.m.pointpool->itemsize, (g.m.pointnumberindex + 3) * 8);
  EXPECT_EQ(g.m.subfacepool, nullptr);
}

// The containers carry 1, 3 and 2 attributes, and the point record takes the largest count, not
// the sum. Both extra containers are declared before f so that they outlive the mesh pointing to
// them.
TEST(initializepools, InfiniteVertexAndAttributeCountFromEveryContainer) {
  orvaneio addin, bgin;
  addin.numberofpointattributes = 3;
  bgin.numberofpointattributes = 2;
  meshfixture f("m");
  f.in.numberofpointattributes = 1;
  f.m.extrainput = &addin;
  f.m.backgroundmesh = new orvanemesh(&f.b, &bgin, nullptr);
  f.setup();
  EXPECT_EQ(f.m.pointattribcount, 3);
  EXPECT_EQ(f.m.metricsize, 1);  // -m without size values still keeps one
  ASSERT_NE(f.m.infinitevertex, nullptr);
  EXPECT_EQ(f.m.pointindex(f.m.infinitevertex), -1);
  EXPECT_EQ(f.m.pointtype(f.m.infinitevertex), PT_UNUSED);
  EXPECT_EQ(f.m.pointtotet(f.m.infinitevertex), nullptr);
  EXPECT_EQ(f.m.pointtobackgroundtet(f.m.infinitevertex), nullptr);
  // The infinite vertex exists by now but is not counted as a live item of the pool.
  EXPECT_EQ(f.m.pointpool->liveitems, 0);
}

TEST(freememory, ReleasesEverythingAndRestoresDefaults) {
  meshfixture f("pq");
  f.setup();
  f.m.backgroundmesh = new orvanemesh(&f.b, &f.in, nullptr);
  f.m.backgroundmesh->initializepools();
  f.m.randomnation(10);
  // These values differ from the defaults, so the checks below can tell a reset from an untouched
  // field: 5 must return to -1, 4 to 1 and 3 to 0.
  f.m.steinerbudget = 5;
  f.m.currentlinklevel = 4;
  f.m.hullfacecount = 3;
  // The address is no tetrahedron record, just a non-null filler; the checks read only the
  // version.
  f.m.starttet = triface(reinterpret_cast<tetrahedron>(&f), 3);
  f.m.midedgetable = new point[6];
  // The second pass calls freememory on a mesh already released, which must leave the same state.
  for (int pass = 0; pass < 2; pass++) {
    SCOPED_TRACE(pass);
    f.m.freememory();
    EXPECT_EQ(f.m.randomstate, 1u);
    EXPECT_EQ(f.m.steinerbudget, -1);
    EXPECT_EQ(f.m.currentlinklevel, 1);
    EXPECT_EQ(f.m.hullfacecount, 0);
    EXPECT_EQ(f.m.tetpool, nullptr);
    EXPECT_EQ(f.m.pointpool, nullptr);
    EXPECT_EQ(f.m.subfacepool, nullptr);
    EXPECT_EQ(f.m.cavitytets, nullptr);
    EXPECT_EQ(f.m.pendingsegments, nullptr);
    EXPECT_EQ(f.m.backgroundmesh, nullptr);
    EXPECT_EQ(f.m.infinitevertex, nullptr);
    EXPECT_EQ(f.m.midedgetable, nullptr);
    EXPECT_EQ(f.m.input, nullptr);
    EXPECT_EQ(f.m.mininputdihedral, orvanemesh::PI);
    EXPECT_EQ(f.m.starttet.ver, 3);  // survives a release
    EXPECT_EQ(f.m.tetflagindex, 22);
  }
}
