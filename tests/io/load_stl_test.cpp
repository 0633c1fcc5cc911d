// load_stl_test.cpp: the STL reader on ASCII files and on binary files built
// byte by byte in both byte orders: several solids and blocks, a binary
// header that begins with "solid", short and implausible blocks.

#include <gtest/gtest.h>

#include "harness.h"
#include "io/orvaneio.h"
#include "readertest.h"

using readertest::bytes;
using readertest::facetvertices;

namespace {

readertest::readresult readstl(orvaneio &io, const std::string &data, std::string *path = nullptr) {
  return readertest::readfixture(io, "in.stl", data, &orvaneio::load_stl, path);
}

std::string asciifacet(double z) {
  std::string zs = std::to_string(z);
  return "  facet normal 0 0 1\n    outer loop\n"
         "      vertex 0 0 " + zs + "\n      vertex 1,0," + zs + "\n      vertex 0 1 " + zs +
         "\n    endloop\n  endfacet\n";
}

// One binary block of N triangles, triangle t with corners (t, 0, 0.5),
// (t, 1, 0.5), (t, 0, 1.5); HEADER fills the first bytes of the 80.
void binaryblock(bytes &b, unsigned n, const std::string &header = "binary") {
  std::string h = header;
  h.resize(80, ' ');
  b.raw(h).u32(n);
  for (unsigned t = 0; t < n; t++) {
    b.f32(0).f32(0).f32(1);
    b.f32((float)t).f32(0).f32(0.5f);
    b.f32((float)t).f32(1).f32(0.5f);
    b.f32((float)t).f32(0).f32(1.5f);
    b.raw(std::string(2, '\0'));
  }
}

}  // namespace

TEST(load_stl, asciiwithtwosolids) {
  orvaneio io;
  std::string text = "solid one\n" + asciifacet(0) + "endsolid one\n\n" + "solid two\n" +
                     asciifacet(2) + asciifacet(3) + "endsolid two\n" +
                     // Outside a solid lines are ignored; upper-case keywords never count.
                     "vertex 9 9 9\nsolid three\n  VERTEX 1 2 3\nENDSOLID\n";
  readertest::readresult r = readstl(io, text);
  ASSERT_TRUE(r.ok) << r.out;
  ASSERT_EQ(io.numberofpoints, 9);
  ASSERT_EQ(io.numberoffacets, 3);
  EXPECT_EQ(io.firstnumber, 1);
  EXPECT_EQ(io.pointlist[3 * 4 + 0], 1.0);
  EXPECT_EQ(io.pointlist[3 * 4 + 2], 2.0);
  EXPECT_EQ(facetvertices(io, 2), (std::vector<int>{7, 8, 9}));
}

// A UTF-8 byte-order mark before "solid" still makes the file ASCII (and a
// binary header that begins with the mark and "solid" stays binary when the
// file's size fits its count: see binaryblocks).
TEST(load_stl, asciiafterabyteordermark) {
  orvaneio io;
  readertest::readresult r = readstl(io, "\xEF\xBB\xBFsolid one\n" + asciifacet(2) + "endsolid one\n");
  ASSERT_TRUE(r.ok) << r.out;
  ASSERT_EQ(io.numberoffacets, 1);
  EXPECT_EQ(io.pointlist[3 * 1 + 0], 1.0);
  EXPECT_EQ(io.pointlist[3 * 2 + 2], 2.0);
}

TEST(load_stl, asciierrors) {
  orvaneio io;
  std::string path;
  readertest::readresult r = readstl(io, "solid s\n facet\n  vertex 0 0\n", &path);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.out, "Opening " + path + ".\nSyntax error reading vertex coords on line 3\n");
  orvaneio io2;
  r = readstl(io2, "solid s\n vertex 0 0 0\n vertex 1 0 0\nendsolid\n", &path);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.out, "Opening " + path + ".\nError:  Wrong number of vertices in file " + path + ".\n");
  EXPECT_EQ(io2.numberofpoints, 0);
  orvaneio io3;
  r = readstl(io3, "", &path);  // empty: no message beyond the opening line
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.out, "Opening " + path + ".\n");
}

// Both byte orders, several blocks one after another, and a header that
// begins with "solid" on a file whose size fits its count exactly.
TEST(load_stl, binaryblocks) {
  struct row {
    const char *name;
    bool bigendian;
    std::vector<unsigned> blocks;
    const char *header;
  };
  const row rows[] = {
      {"little-endian", false, {2}, "binary"},
      {"big-endian", true, {12}, "binary"},
      {"two blocks and an empty one", false, {1, 0, 3}, "binary"},
      {"solid header", false, {2}, "solid exported"},
      {"solid header, big-endian", true, {7}, "SOLID"},
      {"blank before solid", false, {1}, " solid"},
      {"byte-order mark and solid", false, {3}, "\xEF\xBB\xBFsolid"},
  };
  for (const row &w : rows) {
    SCOPED_TRACE(w.name);
    bytes b;
    b.bigendian = w.bigendian;
    unsigned total = 0;
    for (unsigned n : w.blocks) {
      binaryblock(b, n, w.header);
      total += n;
    }
    orvaneio io;
    readertest::readresult r = readstl(io, b.data);
    ASSERT_TRUE(r.ok) << r.out;
    ASSERT_EQ(io.numberofpoints, (int)(3 * total));
    ASSERT_EQ(io.numberoffacets, (int)total);
    EXPECT_EQ(io.firstnumber, 1);
    // Triangle t of the last block: its second corner is (t, 1, 0.5).
    unsigned last = w.blocks.back() - 1, k = total - 1;
    const double *p = &io.pointlist[3 * (3 * k + 1)];
    EXPECT_EQ(p[0], (double)last);
    EXPECT_EQ(p[1], 1.0);
    EXPECT_EQ(p[2], 0.5);
    EXPECT_EQ(facetvertices(io, (int)k), (std::vector<int>{(int)(3 * k + 1), (int)(3 * k + 2),
                                                           (int)(3 * k + 3)}));
  }
}

// A block that claims more records than the file holds is dropped whole,
// before anything is allocated for it: earlier blocks stay.
TEST(load_stl, shortandimplausibleblocks) {
  bytes b;
  binaryblock(b, 2);
  binaryblock(b, 3);
  b.data.resize(b.data.size() - 10);  // cut inside the last record
  orvaneio io;
  readertest::readresult r = readstl(io, b.data);
  ASSERT_TRUE(r.ok) << r.out;
  EXPECT_EQ(io.numberoffacets, 2);

  // Counts of billions, or just below the big-endian mark, on a tiny file.
  for (unsigned count : {0xfffffff0u, 99999999u}) {
    bytes c;
    c.raw(std::string(80, 'x')).u32(count).raw(std::string(100, '\0'));
    orvaneio io2;
    std::string path;
    r = readstl(io2, c.data, &path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.out, "Opening " + path + ".\nError:  Wrong number of vertices in file " + path + ".\n");
  }
}
