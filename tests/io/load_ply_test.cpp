// load_ply_test.cpp: the ASCII PLY reader: header keywords and their
// spellings, the binary refusal with its hint, and the header errors. The
// data part is the one of OFF files (load_off_test.cpp).

#include <gtest/gtest.h>

#include "harness.h"
#include "io/orvaneio.h"
#include "readertest.h"

using readertest::facetvertices;

namespace {

// Goes through readfixture, which is given the fixture name, the text and load_ply as the member
// to call. The result holds the return value in ok and the printed text in out. A test that
// compares messages naming the file passes PATH to learn that name.
readertest::readresult readply(orvaneio &io, const std::string &text, std::string *path = nullptr) {
  return readertest::readfixture(io, "in.ply", text, &orvaneio::load_ply, path);
}

const char *const cubeheader =
    "ply\n"
    "format ascii 1.0\n"
    "comment a cube\n"
    "element vertex 8\n"
    "property float x\n"
    "property float y\n"
    "property float z\n"
    "Element face 6\n"
    "property list uchar int vertex_indices\n"
    "element edge 12\n"
    "property int vertex1\n"
    "End_header\n";

// Corner i takes x, y and z from bits 0, 1 and 2 of i, so corner 5 is "1 0 1". The two sevens
// after each corner and the 10 20 30 after the last face are surplus numbers that must not reach
// the lists.
std::string cubedata() {
  std::string s;
  for (int i = 0; i < 8; i++) {
    s += std::to_string(i & 1) + " " + std::to_string((i >> 1) & 1) + " " + std::to_string(i >> 2) +
         " 7 7\n";
  }
  s += "4 0 2 3 1\n4 4 5 7 6\n4 0 1 5 4\n4 2 6 7 3\n4 0 4 6 2\n4 1 3 7 5 10 20 30\n";
  return s;
}

}  // namespace

TEST(load_ply, readsacubeandignoresfurtherelements) {
  orvaneio io;
  readertest::readresult r = readply(io, std::string(cubeheader) + cubedata() + "0 1\n1 3\n");
  ASSERT_TRUE(r.ok) << r.out;
  EXPECT_EQ(io.numberofpoints, 8);
  ASSERT_EQ(io.numberoffacets, 6);
  EXPECT_EQ(io.firstnumber, 0);
  EXPECT_EQ(io.pointlist[3 * 7 + 2], 1.0);
  // The leading 4 of the row limits the facet to 1 3 7 5.
  EXPECT_EQ(facetvertices(io, 5), (std::vector<int>{1, 3, 7, 5}));
  EXPECT_NE(r.out.find("Found extra text starting at line 27 in file "), std::string::npos) << r.out;
}

TEST(load_ply, headerwithoutformatlineisascii) {
  orvaneio io;
  readertest::readresult r =
      readply(io, "ply\nelement vertex 3\nelement face 1\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 1 2 3\n");
  ASSERT_TRUE(r.ok) << r.out;
  // The face uses indices 1 2 3 and no 0, so numbering starts at 1; the cube above uses index 0
  // and gets 0.
  EXPECT_EQ(io.firstnumber, 1);
}

TEST(load_ply, binaryisrefusedwithahint) {
  const char *const headers[] = {
      "ply\nformat binary_little_endian 1.0\nelement vertex 3\nend_header\n",
      // A comment naming the word is taken as the format line.
      "ply\ncomment the format follows\nformat ascii 1.0\nelement vertex 3\nend_header\n",
  };
  for (const char *h : headers) {
    SCOPED_TRACE(h);
    orvaneio io;
    std::string path;
    readertest::readresult r = readply(io, h, &path);
    EXPECT_FALSE(r.ok);
    // The whole output is compared, so anything printed besides the opening line and the hint
    // fails the test.
    EXPECT_EQ(r.out, "Opening " + path + ".\n" +
                         "This routine only reads ascii format of ply files.\n"
                         "Hint: You can convert the binary to ascii format by\n"
                         "  using the provided ply tools:\n"
                         "  ply2ascii < " + path + " > ascii_" + path + "\n");
  }
}

TEST(load_ply, headererrors) {
  struct row {
    const char *text;
    const char *message;
  };
  const row rows[] = {
      {"ply\nelement\nend_header\n", "Syntax error reading element type on line2 in file "},
      {"ply\nelement vertex\nend_header\n", "Syntax error reading vertex number on line 2 in file "},
      {"ply\nelement vertex 3\nelement face x\nend_header\n",
       "Syntax error reading face number on line 3 in file "},
      {"ply\nelement vertex 3\nelement face 1\nend_header\n0 0 0\n1 0\n",
       "Syntax error reading vertex coords on line 6 in file "},
      {"ply\nelement vertex 3\nelement face 2\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
       "Expected 2 faces, but read only 1 faces in file "},
  };
  for (const row &w : rows) {
    SCOPED_TRACE(w.text);
    orvaneio io;
    readertest::readresult r = readply(io, w.text);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.out.find(w.message), std::string::npos) << r.out;
  }
}
