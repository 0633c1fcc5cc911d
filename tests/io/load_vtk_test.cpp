// load_vtk_test.cpp: the legacy VTK reader on ASCII files and on big-endian
// binary files built byte by byte: points and triangles, the section
// warnings, every error message, and files that yield no triangle.

#include <gtest/gtest.h>

#include "harness.h"
#include "io/byteorder.h"
#include "io/orvaneio.h"
#include "readertest.h"

using readertest::bytes;
using readertest::capture;
using readertest::facetvertices;

namespace {

// Works like the helpers of the other readers: the data is written as in.vtk and read by load_vtk,
// and PATH receives the file name on request. The data may hold binary bytes.
readertest::readresult readvtk(orvaneio &io, const std::string &data, std::string *path = nullptr) {
  return readertest::readfixture(io, "in.vtk", data, &orvaneio::load_vtk, path);
}

const char *const head = "# vtk DataFile Version 2.0\ntetrahedron\n";
// Both tables serve to write the files and to check the result, so the ASCII and the binary form
// must give the same tetrahedron.
const double corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const int triangles[4][3] = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}};

std::string asciitetrahedron() {
  std::string s = std::string(head) + "ASCII\nDATASET POLYDATA\n POINTS 9 float\nPOINTS 4 float\n";
  for (const auto &c : corners) {
    // std::to_string writes six decimals, which gives the "1.000000 0.000000,0.000000" that the
    // error rows search for. The comma shows that it separates numbers as a blank does.
    s += std::to_string(c[0]) + " " + std::to_string(c[1]) + "," + std::to_string(c[2]) + "\n";
  }
  s += "\nPOLYGONS 4 16\n";
  for (const auto &t : triangles) {
    s += "3 " + std::to_string(t[0]) + " " + std::to_string(t[1]) + " " + std::to_string(t[2]) + "\n";
  }
  return s + "CELL_DATA 4\nSCALARS s int 1\n";
}

// The same tetrahedron in binary form, big-endian, with points of TYPE.
std::string binarytetrahedron(const std::string &type, int firstsize = 3, size_t cut = 0) {
  bytes b;
  b.bigendian = true;
  b.raw(head).raw("BINARY\nDATASET POLYDATA\nPOINTS 4 " + type + "\n");
  for (const auto &c : corners) {
    for (double v : c) {
      // Any type other than "float" is written as doubles, so the "int" row is refused for its
      // type name, not for the width of its data.
      if (type == "float") b.f32((float)v);
      else b.f64(v);
    }
  }
  b.raw("\nPOLYGONS 4 16\n");
  for (int i = 0; i < 4; i++) {
    // FIRSTSIZE changes only the size word of the first triangle; three indices still follow it.
    b.u32(i == 0 ? firstsize : 3);
    for (int v : triangles[i]) b.u32((unsigned)v);
  }
  if (cut > 0) b.data.resize(b.data.size() - cut);
  return b.data;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this function, not
// the test that called it.
void expecttetrahedron(const orvaneio &io) {
  ASSERT_EQ(io.numberofpoints, 4);
  ASSERT_EQ(io.numberoffacets, 4);
  EXPECT_EQ(io.firstnumber, 0);
  for (int i = 0; i < 4; i++) {
    for (int k = 0; k < 3; k++) EXPECT_EQ(io.pointlist[3 * i + k], corners[i][k]);
    EXPECT_EQ(facetvertices(io, i), (std::vector<int>(triangles[i], triangles[i] + 3)));
  }
}

}  // namespace

TEST(load_vtk, asciiandbinarytetrahedra) {
  orvaneio io;
  readertest::readresult r = readvtk(io, asciitetrahedron());
  ASSERT_TRUE(r.ok) << r.out;
  expecttetrahedron(io);
  for (const char *type : {"double", "float"}) {
    SCOPED_TRACE(type);
    orvaneio io2;
    r = readvtk(io2, binarytetrahedron(type));
    ASSERT_TRUE(r.ok) << r.out;
    expecttetrahedron(io2);
  }
}

// The numbers of an ASCII section are read however they are spread over
// lines: VTK's own writer puts three points on a line.
TEST(load_vtk, asciinumbersspreadoverlines) {
  // Three points share a line and the last one is split around a blank line. The polygon text
  // regroups to 3 0 2 1, 3 0 1 3, 3 1 2 3 and 3 0 3 2, the same triangles as in the table.
  std::string text = std::string(head) +
                     "ASCII\nDATASET POLYDATA\nPOINTS 4 double\n0 0 0 1 0 0 0 1 0 \n0 0\n\n1\n"
                     "POLYGONS 4 16\n3 0 2 1 3 0 1 3\n3 1 2 3 3\n0 3\n2\nCELL_DATA 4\n";
  orvaneio io;
  readertest::readresult r = readvtk(io, text);
  ASSERT_TRUE(r.ok) << r.out;
  expecttetrahedron(io);
}

TEST(load_vtk, errors) {
  std::string ascii = asciitetrahedron();
  // Replaces the first match in a copy of the ASCII file. If FROM is not in the text,
  // std::string::replace throws, so a change to asciitetrahedron() that breaks a row shows up at
  // once.
  auto replaced = [&](const std::string &from, const std::string &to) {
    std::string s = ascii;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  std::string binary51 = binarytetrahedron("double");
  // The 14 is the length of "POLYGONS 4 16\n"; the binary data after it stays as it was.
  binary51.replace(binary51.find("POLYGONS 4 16\n"), 14, "POLYGONS 5 12\nOFFSETS vtktypeint64\n");
  const char *const layout51 =
      " stores its cells in the VTK 5.1 layout (OFFSETS and CONNECTIVITY), which is not read.\n"
      "  Only the legacy layout of VTK 4.2 and before is read: POINTS and POLYGONS of triangles"
      " (DATASET POLYDATA).\n";
  struct row {
    const char *name;
    std::string data;
    const char *message;
  };
  const row rows[] = {
      {"integer points", binarytetrahedron("int"), "Error: Only float or double formats are supported!\n"},
      {"binary quadrilateral", binarytetrahedron("double", 4), "Error: Only triangles are supported\n"},
      {"binary short points", binarytetrahedron("double", 3, 4 * 16 + 15 + 40),
       "Unexpected end of file on line 5 in file "},
      {"binary short polygons", binarytetrahedron("float", 3, 2), "Unexpected end of file on line 7 in file "},
      {"quadrilateral", replaced("3 0 2 1", "4 0 2 1 3"), "Error:  Only triangles are supported.\n"},
      {"mixed", replaced("3 1 2 3", "4 1 2 3 0"), "Error:  No mixed cells are allowed.\n"},
      // A number missing from a section is found at the next section's line.
      {"missing index", replaced("3 0 3 2", "3 0 3"), "Syntax error reading polygon on line 17 in file "},
      {"missing coordinate", replaced("1.000000 0.000000,0.000000", "1 0"),
       "Syntax error reading vertex coords on line 12 in file "},
      {"points cut short", ascii.substr(0, ascii.find("0.000000 1.000000")),
       "Unexpected end of file on line 9 in file "},
      {"polygons cut short", ascii.substr(0, ascii.find("3 0 3 2")),
       "Unexpected end of file on line 16 in file "},
      {"no polygons", replaced("POLYGONS 4 16", "CELLS 4 16"),
       "Warning:  load_vtk(): cannot read formats LINES, CELLS.\nError:  No triangles were read from file "},
      // The cell lists of the 5.1 layout, in polygonal data and in an
      // unstructured grid, ASCII and binary.
      {"5.1 polygons", replaced("POLYGONS 4 16\n", "POLYGONS 5 12\nOFFSETS vtktypeint64\n0 3 6 9 12\n"),
       layout51},
      {"5.1 cells", replaced("POLYGONS 4 16\n", "CELLS 5 12\nOFFSETS vtktypeint64\n0 3 6 9 12\n"),
       layout51},
      {"5.1 binary polygons", binary51, layout51},
      {"zero polygons", replaced("POLYGONS 4 16", "POLYGONS 0 0"),
       "A wrong smallest index (5) was detected in file "},
      {"index from 2", replaced("3 0 2 1\n3 0 1 3\n3 1 2 3\n3 0 3 2", "3 2 3 2\n3 2 3 2\n3 3 2 3\n3 2 3 2"),
       "A wrong smallest index (2) was detected in file "},
  };
  for (const row &w : rows) {
    SCOPED_TRACE(w.name);
    orvaneio io;
    readertest::readresult r = readvtk(io, w.data);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.out.find(w.message), std::string::npos) << r.out;
  }
  orvaneio io;
  // These two calls need no fixture: an empty name is refused before anything is opened, and the
  // second shows that ".vtk" is appended to a name without it.
  readertest::readresult r = capture(io, [](orvaneio &c) { return c.load_vtk(""); });
  EXPECT_EQ(r.out, "Error:  No filename.\n");
  r = capture(io, [](orvaneio &c) { return c.load_vtk("/nonexistent/v"); });
  EXPECT_EQ(r.out, "Error:  Unable to open file /nonexistent/v.vtk\n");
}

TEST(byteorder, swapsinplace) {
  unsigned char v[6] = {1, 2, 3, 4, 5, 6};
  // Two items of three bytes each: every item is reversed on its own and the items keep their
  // places.
  SwapBytes(v, 3, 2);
  EXPECT_EQ(std::vector<unsigned char>(v, v + 6), (std::vector<unsigned char>{3, 2, 1, 6, 5, 4}));
  // A single byte has nothing to swap, so the 3 left in front by the call above stays.
  swapBytes(v, 1);
  EXPECT_EQ(v[0], 3);
  // Holds only on a little-endian machine; on a big-endian host this check fails.
  EXPECT_FALSE(testIsBigEndian());
}
