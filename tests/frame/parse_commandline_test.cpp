// parse_commandline_test.cpp: the switch parser in-process (argument vectors
// against every field of the record and the warning lines printed) and the
// parser's exits through the built binary.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "frame/behavior.h"
#include "harness.h"

namespace {

// Runs parse_commandline in this process and compares the filled record and the printed text with
// tables. parse() builds an argument vector, captures standard output and returns record, result
// and text together. The field test starts from plainrun(), applies the changes a row names and
// compares the whole NUMBERFIELDS list, so a field changed by surprise fails too. The other tests
// cover derived names, the stored command line, length limits and the library form, which passes
// an argument count of 0.
struct parsed {
  orvanebehavior b;
  bool ok;
  std::string out;
};

// Parses "orvane ARGS" (split at blanks) and captures what the parser prints.
parsed parse(const std::vector<std::string> &args) {
  // Takes the place of the program name, so the first of args lands at argv[1].
  std::vector<std::string> words = {"orvane"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char *> argv;
  // Pointers are taken only once words is complete; adding a word later could move the strings and
  // leave these dangling.
  for (std::string &w : words) argv.push_back(&w[0]);
  // The closing null is not counted in the argument count: "-H holes x" gives a count of 4 and an
  // array of 5 entries.
  argv.push_back(nullptr);
  parsed p;
  testing::internal::CaptureStdout();
  p.ok = p.b.parse_commandline(static_cast<int>(words.size()), argv.data());
  // Text still in the stdio buffer has to reach the captured stream before it is read back.
  std::fflush(stdout);
  p.out = testing::internal::GetCapturedStdout();
  return p;
}

// Runs of blanks count as one separator, so no empty word results, and there is no quoting: a name
// with a blank in it becomes two arguments.
std::vector<std::string> split(const std::string &s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  std::string w;
  while (in >> w) v.push_back(w);
  return v;
}

// Every non-text field, so that a case also shows what a switch leaves alone.
#define NUMBERFIELDS(X)                                                                              \
  X(plc) X(pointparammode) X(refine) X(quality) X(preservesurface) X(coarsen) X(weighted) X(briosort) \
  X(insertbyflips) X(insertfacetsbyflips) X(metric) X(variablevolume) X(fixedvolume) X(regionattrib)  \
  X(nosegencroachtest) X(encroachlens) X(addpoints) X(detectselfint) X(keepconvexhull)                \
  X(nomergefacets) X(nomergevertices) X(noexact) X(nostaticfilter) X(zeroindex) X(facesout)           \
  X(edgesout) X(neighborsout) X(voronoiout) X(meditout) X(vtkout) X(noboundary) X(nonodeout)          \
  X(noeleout) X(nofaceout) X(noiteration) X(nojettison) X(consistencycheck) X(quiet) X(verbose)       \
  X(pointsperblock) X(tetsperblock) X(shellfacesperblock) X(preservesurfacenomerge)                    \
  X(steinersuppresslevel) X(segmentsteinermode) X(coarsenlevel) X(weightisheight) X(linklevel)        \
  X(flipstarlimit) X(linklevelstep) X(refinelevel) X(optimizationlevel) X(optimizationscheme)         \
  X(delaunayrecoverylevel) X(order) X(reverseorientation) X(steinerlimit) X(useinputorder)            \
  X(hilbertmaxdepth) X(hilbertleafsize) X(briothreshold) X(brioratio) X(facetmergeangle)              \
  X(facetoverlapangle) X(facetsmallangle) X(maxvolume) X(minratio) X(mindihedral)                     \
  X(optimizationmaxdihedral) X(smoothmaxdihedral) X(slivermaxdihedral) X(tolerance)                   \
  X(coarsenfraction) X(holemesh) X(kflag) X(inputkind)

// The list expands to one check per field, and a mismatch prints the field's name while the rest
// are still compared. A field added to the record goes unchecked until NUMBERFIELDS names it.
// Floating-point fields are compared exactly.
void expectsamefields(const orvanebehavior &want, const orvanebehavior &got) {
#define CHECKFIELD(f) EXPECT_EQ(want.f, got.f) << #f;
  NUMBERFIELDS(CHECKFIELD)
#undef CHECKFIELD
}

// The record of "orvane x": defaults, with the dihedral bounds that the last
// consistency rule raises when no refinement runs.
orvanebehavior plainrun() {
  orvanebehavior b;
  b.optimizationmaxdihedral = b.smoothmaxdihedral = b.slivermaxdihedral = 179.999;
  return b;
}

// Undoes the raised bounds of plainrun() for runs that refine.
void refining(orvanebehavior &b) {
  // An untouched record supplies the default bounds, so their numbers are not repeated here.
  orvanebehavior d;
  // Refinement does not need a q: the rows for -pa and -a1 expect quality = 1 as well. Rows call
  // this function first and set their own bounds afterwards, as -qo2/150 does with 150; the other
  // order would lose the 150.
  b.quality = 1;
  b.optimizationmaxdihedral = d.optimizationmaxdihedral;
  b.smoothmaxdihedral = d.smoothmaxdihedral;
  b.slivermaxdihedral = d.slivermaxdihedral;
}

// Builds one line per character, in order: "/4" gives a warning for the slash and another for the
// 4.
std::string unknown(const std::string &chars) {
  std::string s;
  for (char c : chars) s += std::string("Warning:  Unknown switch -") + c + ".\n";
  return s;
}

struct fieldcase {
  const char *args;  // arguments after the program name; the input name is x
  // Applied to a fresh plainrun(), so it states only the differences; an empty body expects the
  // record of a plain run.
  std::function<void(orvanebehavior &)> expect;
  std::string out;  // exactly what the parser prints
};

// Rows also pin the values that follow from a switch. -x100000 brings 50000 points and 25000
// shellfaces per block, and -x8189 rounds down to 4094 and 2047, while -x100 leaves all three at
// their defaults. A number may end at the next switch letter: -p1e3 reads 1, takes e as the edge
// switch and warns about the 3, though the second number in -p1.5/2e-3/4 does take an exponent.
TEST(parse_commandline, switchessetexactlytheirfields) {
  // Integers after S follow C notation: 010 is octal and gives 8, 08 stops at the 8 and gives 0,
  // and 99999999999 is held at INT_MAX. The unread rest of such a number is dropped without a
  // warning, as in 0x10 and 1e3. Slashes may leave numbers out: -p//3 sets only the third angle,
  // and a slash too many is reported as an unknown switch.
  const fieldcase cases[] = {
      {"-pq1.414a0.1 object.poly",
       [](orvanebehavior &e) {
         refining(e);
         // An a with a number sets fixedvolume; in -pa, without one, variablevolume is set
         // instead.
         e.plc = e.fixedvolume = 1;
         e.minratio = 1.414;
         e.maxvolume = 0.1;
         // The kind comes from the file ending, here .poly; the other rows name a plain x and keep
         // the default kind.
         e.inputkind = POLYFILE;
       },
       ""},
      {"-p1.5,2.5,3.5 x", [](orvanebehavior &e) { e.plc = 1; e.facetmergeangle = 1.5; e.facetoverlapangle = 2.5; e.facetsmallangle = 3.5; }, ""},
      {"-p1.5/2.5/3.5 x", [](orvanebehavior &e) { e.plc = 1; e.facetmergeangle = 1.5; e.facetoverlapangle = 2.5; e.facetsmallangle = 3.5; }, ""},
      {"-p//3 x", [](orvanebehavior &e) { e.plc = 1; e.facetsmallangle = 3; }, ""},
      {"-p1.5/2e-3/4 x", [](orvanebehavior &e) { e.plc = 1; e.facetmergeangle = 1.5; e.facetoverlapangle = 2e-3; e.facetsmallangle = 4; }, ""},
      {"-p1e3 x", [](orvanebehavior &e) { e.plc = 1; e.facetmergeangle = 1; e.edgesout = 1; }, unknown("3")},
      {"-p1/2/3/4 x", [](orvanebehavior &e) { e.plc = 1; e.facetmergeangle = 1; e.facetoverlapangle = 2; e.facetsmallangle = 3; }, unknown("/4")},
      {"-p. x", [](orvanebehavior &e) { e.plc = 1; e.facetmergeangle = 0; }, ""},
      {"-q1.5/20/30 x", [](orvanebehavior &e) { refining(e); e.plc = 1; e.minratio = 1.5; e.mindihedral = 20; }, unknown("/30")},
      {"-q/Q x", [](orvanebehavior &e) { refining(e); e.plc = e.quiet = 1; }, ""},
      {"-p -q1.414 x", [](orvanebehavior &e) { refining(e); e.plc = 1; e.minratio = 1.414; }, ""},
      {"-x100000 x", [](orvanebehavior &e) { e.tetsperblock = 100000; e.pointsperblock = 50000; e.shellfacesperblock = 25000; }, ""},
      {"-x100 x", [](orvanebehavior &) {}, ""},
      {"-x8189 x", [](orvanebehavior &e) { e.tetsperblock = 8189; e.pointsperblock = 4094; e.shellfacesperblock = 2047; }, ""},
      {"-S010 x", [](orvanebehavior &e) { e.steinerlimit = 8; }, ""},
      {"-S08 x", [](orvanebehavior &e) { e.steinerlimit = 0; }, ""},
      {"-S1e3 x", [](orvanebehavior &e) { e.steinerlimit = 1; }, ""},
      {"-S0x10 x", [](orvanebehavior &e) { e.steinerlimit = 0; }, ""},
      {"-S99999999999 x", [](orvanebehavior &e) { e.steinerlimit = INT_MAX; }, ""},
      {"-T5+3 x", [](orvanebehavior &e) { e.tolerance = 5; }, ""},
      {"-T1e-10 x", [](orvanebehavior &e) { e.tolerance = 1e-10; }, ""},
      {"-b5/1 x", [](orvanebehavior &e) { e.briothreshold = 5; e.brioratio = 1; e.useinputorder = 1; e.briosort = 0; }, ""},
      {"-b0 x", [](orvanebehavior &e) { e.briothreshold = 0; e.briosort = 0; }, ""},
      {"-b5/0.5/-16/-10 x", [](orvanebehavior &e) { e.briothreshold = 5; e.brioratio = 0.5; e.hilbertleafsize = -16; e.hilbertmaxdepth = -10; }, ""},
      {"-b///7.9 x", [](orvanebehavior &e) { e.hilbertmaxdepth = 7; }, ""},
      {"-b///99999999999 x", [](orvanebehavior &e) { e.hilbertmaxdepth = INT_MAX; }, ""},
      {"-b///-99999999999 x", [](orvanebehavior &e) { e.hilbertmaxdepth = INT_MIN; }, ""},
      {"-b1e2 x", [](orvanebehavior &e) { e.briothreshold = 1; e.edgesout = 1; }, unknown("2")},
      {"-Dl x", [](orvanebehavior &e) { e.nosegencroachtest = e.encroachlens = 1; }, ""},
      {"-D2 x", [](orvanebehavior &e) { e.nosegencroachtest = 1; e.refinelevel = 2; }, ""},
      {"-D4 x", [](orvanebehavior &e) { e.nosegencroachtest = 1; }, unknown("4")},
      {"-M x", [](orvanebehavior &e) { e.nomergefacets = e.nomergevertices = 1; }, ""},
      {"-M0/0 x", [](orvanebehavior &) {}, ""},
      {"-M/0 x", [](orvanebehavior &e) { e.nomergefacets = 1; }, ""},
      {"-M2 x", [](orvanebehavior &e) { e.nomergefacets = e.nomergevertices = 1; }, unknown("2")},
      {"-X1 x", [](orvanebehavior &e) { e.nostaticfilter = 1; }, ""},
      {"-X2 x", [](orvanebehavior &e) { e.noexact = 1; }, unknown("2")},
      {"-z1 x", [](orvanebehavior &e) { e.reverseorientation = 1; }, ""},
      {"-z x", [](orvanebehavior &e) { e.zeroindex = 1; }, ""},
      {"-o2/150 x", [](orvanebehavior &e) { e.order = 2; }, ""},
      {"-Yo2/150 x", [](orvanebehavior &e) { e.order = 2; e.preservesurface = e.plc = 1; e.optimizationmaxdihedral = 179; }, ""},
      {"-qo2/150 x", [](orvanebehavior &e) { refining(e); e.plc = 1; e.order = 2; e.optimizationmaxdihedral = 150; }, ""},
      {"-o3 x", [](orvanebehavior &) {}, unknown("3")},
      {"-O12 x", [](orvanebehavior &e) { e.optimizationlevel = 1; }, unknown("2")},
      {"-O3/5 x", [](orvanebehavior &e) { e.optimizationlevel = 3; e.optimizationscheme = 5; }, ""},
      {"-O/8 x", [](orvanebehavior &) {}, unknown("8")},
      {"-Y1/0/2 x", [](orvanebehavior &e) { e.preservesurface = e.plc = 1; e.preservesurfacenomerge = 1; e.steinersuppresslevel = 0; e.segmentsteinermode = 2; e.optimizationmaxdihedral = 179; }, ""},
      {"-Y03 x", [](orvanebehavior &e) { e.preservesurface = e.plc = 1; e.preservesurfacenomerge = 0; e.optimizationmaxdihedral = 179; }, unknown("3")},
      {"-R1/0.5 x", [](orvanebehavior &e) { e.coarsen = 1; e.coarsenlevel = 1; e.coarsenfraction = 0.5; }, ""},
      {"-w1 x", [](orvanebehavior &e) { e.weighted = 1; e.weightisheight = 1; }, ""},
      {"-r x", [](orvanebehavior &e) { e.refine = 1; e.optimizationlevel = 0; }, ""},
      {"-ri x", [](orvanebehavior &e) { e.refine = e.addpoints = 1; }, ""},
      {"-rR x", [](orvanebehavior &e) { e.refine = e.coarsen = 1; }, ""},
      {"-Y x", [](orvanebehavior &e) { e.preservesurface = e.plc = 1; e.optimizationmaxdihedral = 179; }, ""},
      {"-rY x", [](orvanebehavior &e) { e.refine = e.preservesurface = 1; e.optimizationlevel = 0; e.optimizationmaxdihedral = 179; }, ""},
      {"-d x", [](orvanebehavior &e) { e.detectselfint = e.plc = 1; }, ""},
      {"-a x", [](orvanebehavior &) {}, ""},
      {"-pa x", [](orvanebehavior &e) { refining(e); e.plc = e.variablevolume = 1; }, ""},
      {"-a1 x", [](orvanebehavior &e) { refining(e); e.plc = e.fixedvolume = 1; e.maxvolume = 1; }, ""},
      {"-wa1 x", [](orvanebehavior &e) { refining(e); e.weighted = e.plc = e.fixedvolume = 1; e.maxvolume = 1; }, ""},
      {"-cp x", [](orvanebehavior &e) { e.keepconvexhull = e.plc = e.regionattrib = 1; }, ""},
      {"-rA x", [](orvanebehavior &e) { e.refine = 1; e.optimizationlevel = 0; }, ""},
      {"-A x", [](orvanebehavior &) {}, ""},
      {"-slLmigkvnJBNEFIK x",
       [](orvanebehavior &e) {
         // Sixteen letters in one argument set sixteen fields. Letter case matters: l and L, like
         // k and K, do not share a field.
         e.pointparammode = e.insertbyflips = e.insertfacetsbyflips = e.metric = e.addpoints = 1;
         e.meditout = e.vtkout = e.voronoiout = e.neighborsout = e.nojettison = e.noboundary = 1;
         e.nonodeout = e.noeleout = e.nofaceout = e.noiteration = e.kflag = 1;
       },
       ""},
      {"-fV -ffVCC -n x", [](orvanebehavior &e) { e.facesout = 3; e.verbose = 2; e.consistencycheck = 2; e.neighborsout = 1; }, ""},
      {"- x", [](orvanebehavior &) {}, ""},
      {"-Qu-, x", [](orvanebehavior &e) { e.quiet = 1; }, unknown("u-,")},
      {"-H holes -Q x", [](orvanebehavior &e) { e.holemesh = e.quiet = 1; }, ""},
      {"-HQ holes x", [](orvanebehavior &e) { e.holemesh = 1; }, ""},
      {"-H -Q x", [](orvanebehavior &e) { e.quiet = 1; }, ""},
  };
  for (const fieldcase &c : cases) {
    SCOPED_TRACE(c.args);
    parsed p = parse(split(c.args));
    // Unknown switches only draw a warning, so the parse succeeds in every row.
    EXPECT_TRUE(p.ok);
    // Built anew for each row, so the changes of one row cannot leak into the next.
    orvanebehavior want = plainrun();
    c.expect(want);
    expectsamefields(want, p.b);
    // The exact match also shows that rows with an empty text print nothing.
    EXPECT_EQ(c.out, p.out);
  }
}

// Most rows contain no p or r. The conflict arises because q, Y, d and the .poly ending turn on
// plc and the .ele ending turns on refine before the check is made. The plc that comes with a
// volume bound does not count: -wa1 passes in the table above and still ends with plc = 1.
TEST(parse_commandline, weightconflictfailsafterthepromotingrules) {
  for (const char *args : {"-qw x", "-rw x", "-pw x", "-Yw x", "-wd x", "-w x.poly", "-w x.ele"}) {
    SCOPED_TRACE(args);
    parsed p = parse(split(args));
    EXPECT_FALSE(p.ok);
    EXPECT_EQ("Error:  Switches -w cannot use together with -p or -r.\n", p.out);
  }
}

struct namecase {
  const char *args;
  // Expected base names for input and output, after a known file ending is cut off.
  const char *in, *out;
  int kind, plc, refine;
};

// A last extension made of digits is counted up for the output; otherwise .1 is appended. Leading
// zeros go, so obj.007 leads to obj.8, and a number of twenty nines grows to twenty-one digits,
// beyond any built-in integer type. With -I the output keeps the input's name.
TEST(parse_commandline, inputkindandderivednames) {
  // Only one known ending is cut, so x.poly.node keeps .poly, and case matters, so .NODE stays
  // part of the name. Surface formats turn on plc unless -r is given, as the two x.mesh rows show.
  // Of several names the last one wins.
  const namecase cases[] = {
      {"object.1.poly", "object.1", "object.2", POLYFILE, 1, 0},
      {"object.09", "object.09", "object.10", NODEFILE, 0, 0},
      {"obj.99", "obj.99", "obj.100", NODEFILE, 0, 0},
      {"obj.007", "obj.007", "obj.8", NODEFILE, 0, 0},
      {"obj.000", "obj.000", "obj.1", NODEFILE, 0, 0},
      {"obj.99999999999999999999", "obj.99999999999999999999", "obj.100000000000000000000", NODEFILE, 0, 0},
      {"a.1.2", "a.1.2", "a.1.3", NODEFILE, 0, 0},
      {"obj.1a", "obj.1a", "obj.1a.1", NODEFILE, 0, 0},
      {"x.", "x.", "x..1", NODEFILE, 0, 0},
      {".5", ".5", ".5.1", NODEFILE, 0, 0},
      {"obj.NODE", "obj.NODE", "obj.NODE.1", NODEFILE, 0, 0},
      {".node", "", ".1", NODEFILE, 0, 0},
      {"x.node", "x", "x.1", NODEFILE, 0, 0},
      {"x.smesh", "x", "x.1", POLYFILE, 1, 0},
      {"x.off", "x", "x.1", OFFFILE, 1, 0},
      {"x.ply", "x", "x.1", PLYFILE, 1, 0},
      {"x.stl", "x", "x.1", STLFILE, 1, 0},
      {"x.mesh", "x", "x.1", MEDITFILE, 1, 0},
      {"-r x.mesh", "x", "x.1", MEDITFILE, 0, 1},
      {"x.vtk", "x", "x.1", VTKFILE, 1, 0},
      {"x.ele", "x", "x.1", ELEFILE, 0, 1},
      {"x.neu", "x", "x.1", NEUFILE, 0, 1},
      {"x.poly.node", "x.poly", "x.poly.1", NODEFILE, 0, 0},
      {"first second.1.poly", "second.1", "second.2", POLYFILE, 1, 0},
      {"-I obj.1.node", "obj.1", "obj.1", NODEFILE, 0, 0},
      {"-p object", "object", "object.1", NODEFILE, 1, 0},
  };
  for (const namecase &c : cases) {
    SCOPED_TRACE(c.args);
    parsed p = parse(split(c.args));
    // A failed parse ends the whole test here, since its names would mean nothing.
    ASSERT_TRUE(p.ok);
    EXPECT_STREQ(c.in, p.b.infilename);
    EXPECT_STREQ(c.out, p.b.outfilename);
    // These two names build on the input name, not on the counted-up output name: object.1.poly
    // gives object.1.a and object.1.b.
    EXPECT_EQ(std::string(c.in) + ".a", p.b.addpointsfilename);
    EXPECT_EQ(std::string(c.in) + ".b", p.b.backgroundmeshfilename);
    EXPECT_EQ(c.kind, p.b.inputkind);
    EXPECT_EQ(c.plc, p.b.plc);
    EXPECT_EQ(c.refine, p.b.refine);
  }
}

TEST(parse_commandline, commandlineandholemeshname) {
  // H takes the following argument as its file name, so holes is not mistaken for the input.
  parsed p = parse({"-H", "holes", "x.node"});
  // Every argument is followed by a blank, the last one too.
  EXPECT_STREQ("orvane -H holes x.node ", p.b.commandline);
  EXPECT_STREQ("holes", p.b.holemeshfilename);
  EXPECT_STREQ("x", p.b.infilename);

  // The text stops growing at 1023 characters.
  parsed q = parse({"-" + std::string(2000, 'Q'), "x"});
  EXPECT_EQ(1023u, std::strlen(q.b.commandline));
  // Ten characters cover the program name, a blank and the start of the long argument, which shows
  // that the text is cut at its end.
  EXPECT_EQ("orvane -QQ", std::string(q.b.commandline, 10));
}

TEST(parse_commandline, longnumberrunisconsumedwhole) {
  // The zeros and the 7 are one octal number, 7, and the Q after it must still act as a switch.
  // The second number is about 1.11e2999 scaled by 1e-3000, so it comes to 0.111 only if all
  // digits and the exponent are read together.
  parsed p = parse({"-S" + std::string(3000, '0') + "7Q", "-T" + std::string(3000, '1') + "e-3000", "x"});
  EXPECT_TRUE(p.ok);
  EXPECT_EQ(7, p.b.steinerlimit);
  EXPECT_EQ(1, p.b.quiet);
  // The nine-digit constant differs from the true value by about 1.1e-10, well inside the 1e-9
  // allowed.
  EXPECT_NEAR(0.111111111, p.b.tolerance, 1e-9);
  EXPECT_EQ("", p.out);
}

// Names are never cut: a name that does not fit, or whose derived names and
// the longest suffix would not fit, fails the parse.
TEST(parse_commandline, overlongnamesfail) {
  struct lengthcase {
    // Kept as separate arguments, since these rows do not go through split().
    std::vector<std::string> args;
    bool ok;
  };
  const std::string fits(1014, 'n');  // fits.1.v.node has 1023 characters
  // Rows come in pairs on either side of a limit. A known ending is cut before the length is
  // judged, so fits + ".node" passes. -I does not lengthen the limit although it adds no number to
  // the name. For the hole mesh 1016 characters is the longest name accepted.
  const lengthcase cases[] = {
      {{fits}, true},
      {{fits + "n"}, false},
      {{fits + ".node"}, true},
      {{fits + "n.node"}, false},
      {{"-I", fits}, true},
      {{"-I", fits + "n"}, false},
      {{std::string(1024, 'n')}, false},
      {{std::string(5000, 'n')}, false},
      {{"-H", std::string(1016, 'h'), "x"}, true},
      {{"-H", std::string(1017, 'h'), "x"}, false},
      {{"-H", std::string(3000, 'h'), "x"}, false},
      // Only the last name counts: an earlier overlong one is replaced.
      {{std::string(5000, 'n'), "x"}, true},
      {{"-H", std::string(3000, 'h'), "-H", "h", "x"}, true},
  };
  for (const lengthcase &c : cases) {
    // Names of thousands of characters would flood the trace, so the row number stands in. The
    // subtraction works because c refers to the array element itself; a copy would break it.
    SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
    parsed p = parse(c.args);
    EXPECT_EQ(c.ok, p.ok);
    if (c.ok) {
      EXPECT_EQ("", p.out);
    } else {
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // the text begins with this prefix.
      EXPECT_EQ(0u, p.out.rfind("Error:  The ", 0)) << p.out;
      // A failed parse leaves the output name empty, also when the hole mesh name was the cause.
      EXPECT_EQ('\0', p.b.outfilename[0]);
    }
  }
}

// With a count of 0, argv[0] is the switch string itself, without a program name or a leading
// dash.
TEST(parse_commandline, libraryform) {
  orvanebehavior b;
  char text[] = "pq1.414";
  char *argv[] = {text, nullptr};
  ASSERT_TRUE(b.parse_commandline(0, argv));
  EXPECT_EQ(1, b.plc);
  EXPECT_EQ(1, b.quality);
  EXPECT_EQ(1.414, b.minratio);
  // The stored text therefore holds no program name, only the switches and the closing blank.
  EXPECT_STREQ("pq1.414 ", b.commandline);
  // No file name can be given in this form, so a fixed base name is used and the output name is
  // derived from it as usual.
  EXPECT_STREQ("orvane-tmpfile", b.infilename);
  EXPECT_STREQ("orvane-tmpfile.1", b.outfilename);
  EXPECT_EQ(NODEFILE, b.inputkind);

  // An H finds no next argument; a null switch string is an empty one.
  orvanebehavior h;
  // The H takes neither the Q nor an argument, so holemesh stays 0 and the Q is read as a switch.
  char htext[] = "HQ";
  char *hargv[] = {htext, nullptr};
  ASSERT_TRUE(h.parse_commandline(0, hargv));
  EXPECT_EQ(0, h.holemesh);
  EXPECT_EQ(1, h.quiet);

  orvanebehavior n;
  char *nargv[] = {nullptr};
  ASSERT_TRUE(n.parse_commandline(0, nargv));
  // What remains is the blank that follows the empty switch string.
  EXPECT_STREQ(" ", n.commandline);
  EXPECT_STREQ("orvane-tmpfile.1", n.outfilename);

  // The conflict of w with r is also an error in this form.
  orvanebehavior w;
  char wtext[] = "rw";
  char *wargv[] = {wtext, nullptr};
  // Captured only to keep the error line out of the test's own output; the text is dropped.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(w.parse_commandline(0, wargv));
  testing::internal::GetCapturedStdout();
}

}  // namespace
