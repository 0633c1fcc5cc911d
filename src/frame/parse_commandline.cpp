// parse_commandline.cpp: the switch record's defaults and its parser, which
// reads the switch letters with their numbers, the input kind from the file
// name extension, applies the consistency rules and derives the base names.
// Names that would not fit their 1024-byte fields fail the parse; they are
// never cut, so no run reads or writes a file other than the one named.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/behavior.h"

orvanebehavior::orvanebehavior() {
  plc = 0;
  pointparammode = 0;
  refine = 0;
  quality = 0;
  preservesurface = 0;
  coarsen = 0;
  weighted = 0;
  briosort = 1;
  insertbyflips = 0;
  insertfacetsbyflips = 0;
  metric = 0;
  variablevolume = 0;
  fixedvolume = 0;
  regionattrib = 0;
  nosegencroachtest = 0;
  encroachlens = 0;
  addpoints = 0;
  detectselfint = 0;
  keepconvexhull = 0;
  nomergefacets = 0;
  nomergevertices = 0;
  noexact = 0;
  nostaticfilter = 0;
  zeroindex = 0;
  facesout = 0;
  edgesout = 0;
  neighborsout = 0;
  voronoiout = 0;
  meditout = 0;
  vtkout = 0;
  noboundary = 0;
  nonodeout = 0;
  noeleout = 0;
  nofaceout = 0;
  noiteration = 0;
  nojettison = 0;
  consistencycheck = 0;
  quiet = 0;
  verbose = 0;

  pointsperblock = 4092;
  tetsperblock = 8188;
  shellfacesperblock = 4092;
  preservesurfacenomerge = 1;
  steinersuppresslevel = 2;
  segmentsteinermode = 1;
  coarsenlevel = 0;
  weightisheight = 0;
  linklevel = -1;
  flipstarlimit = -1;
  linklevelstep = 1;
  refinelevel = 3;
  optimizationlevel = 2;
  optimizationscheme = 7;
  delaunayrecoverylevel = 1;
  order = 1;
  reverseorientation = 0;
  steinerlimit = -1;
  useinputorder = 0;
  hilbertmaxdepth = 52;
  hilbertleafsize = 8;
  briothreshold = 64;
  brioratio = 0.125;
  facetmergeangle = 179.9;
  facetoverlapangle = 0.1;
  facetsmallangle = 15.0;
  maxvolume = -1.0;
  minratio = 2.0;
  mindihedral = 0.0;
  optimizationmaxdihedral = 165.0;
  smoothmaxdihedral = 179.0;
  slivermaxdihedral = 179.0;
  tolerance = 1e-8;
  coarsenfraction = 1.0;

  commandline[0] = '\0';
  infilename[0] = '\0';
  outfilename[0] = '\0';
  addpointsfilename[0] = '\0';
  backgroundmeshfilename[0] = '\0';
  holemesh = 0;
  holemeshfilename[0] = '\0';
  kflag = 0;
  inputkind = NODEFILE;
}

// The longest suffix any reader or writer appends to a base name (".v.node").
static const size_t longestsuffix = 7;
static const size_t maxname = ORVANE_NAMESIZE - 1;

// Appends TEXT and one blank to the command-line text, as far as they fit.
static void appendcommandline(char *line, const char *text) {
  size_t n = std::strlen(line);
  for (const char *c = text; *c != '\0' && n < maxname; c++) line[n++] = *c;
  if (n < maxname) line[n++] = ' ';
  line[n] = '\0';
}

// Copies NAME into a name field; false when it does not fit.
static bool setname(char *field, const std::string &name) {
  if (name.size() > maxname) return false;
  std::memcpy(field, name.c_str(), name.size() + 1);
  return true;
}

// Number classes of switch arguments: which characters start and continue one.
enum numberclass { PLAIN, EXTENDED, SIGNED };

static bool startsnumber(numberclass k, char c) {
  if ((c >= '0' && c <= '9') || c == '.') return true;
  return k == SIGNED && c == '-';
}

static bool continuesnumber(numberclass k, char c) {
  if ((c >= '0' && c <= '9') || c == '.') return true;
  if (c == '-') return k != PLAIN;
  return k == EXTENDED && (c == '+' || c == 'e');
}

// Reads the switch letters of one run; the parser state lives here so that
// every letter handler sees the same position in the run.
namespace {
struct switchreader {
  orvanebehavior *b;
  const char *s;         // the run
  size_t j;              // index of the next character of the run
  const char *nextarg;   // the argument after the run; null when none
  bool takehole;         // an H took nextarg as the hole mesh

  char peek() const { return s[j]; }
  bool atseparator() const { return s[j] == '/' || s[j] == ','; }

  // Collects the whole number of class K at the current position into TEXT;
  // false (nothing consumed) when the next character does not start one.
  bool collect(numberclass k, std::string &text) {
    if (!startsnumber(k, s[j])) return false;
    text.clear();
    text.push_back(s[j++]);
    while (s[j] != '\0' && continuesnumber(k, s[j])) text.push_back(s[j++]);
    return true;
  }

  // A real position: the longest decimal prefix of the collected text.
  bool real(numberclass k, double &field) {
    std::string text;
    if (!collect(k, text)) return false;
    field = std::strtod(text.c_str(), nullptr);
    return true;
  }

  // An integer position: the longest integer prefix, octal after a leading 0.
  // The collected text never holds an 'x', so no hexadecimal is possible.
  bool integer(numberclass k, int &field) {
    std::string text;
    if (!collect(k, text)) return false;
    long v = std::strtol(text.c_str(), nullptr, 0);
    field = v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
    return true;
  }

  // A real position truncated toward zero and clamped to the int range.
  bool truncated(numberclass k, int &field) {
    double v = 0.0;
    if (!real(k, v)) return false;
    if (v >= static_cast<double>(INT_MAX)) field = INT_MAX;
    else if (v <= static_cast<double>(INT_MIN)) field = INT_MIN;
    else field = static_cast<int>(v);
    return true;
  }

  // A digit position: exactly one character in LO..HI.
  bool digit(char lo, char hi, int &field) {
    if (s[j] < lo || s[j] > hi) return false;
    field = s[j++] - '0';
    return true;
  }

  // Between positions: consumes a separator when one follows; false ends
  // the switch's positions.
  bool separator() {
    if (!atseparator()) return false;
    j++;
    return true;
  }

  void switchp() {
    b->plc = 1;
    real(PLAIN, b->facetmergeangle);
    if (!separator()) return;
    real(EXTENDED, b->facetoverlapangle);
    if (!separator()) return;
    real(PLAIN, b->facetsmallangle);
  }

  void switchY() {
    b->preservesurface = 1;
    digit('0', '9', b->preservesurfacenomerge);
    if (!separator()) return;
    digit('0', '9', b->steinersuppresslevel);
    if (!separator()) return;
    digit('0', '9', b->segmentsteinermode);
  }

  void switchq() {
    b->quality = 1;
    real(PLAIN, b->minratio);
    if (!separator()) return;
    real(PLAIN, b->mindihedral);
  }

  void switchR() {
    b->coarsen = 1;
    digit('0', '9', b->coarsenlevel);
    if (!separator()) return;
    real(PLAIN, b->coarsenfraction);
  }

  void switchb() {
    b->briosort = 1;
    integer(PLAIN, b->briothreshold);
    if (separator()) {
      real(PLAIN, b->brioratio);
      if (separator()) {
        integer(SIGNED, b->hilbertleafsize);
        if (separator()) truncated(SIGNED, b->hilbertmaxdepth);
      }
    }
    if (b->briothreshold == 0) b->briosort = 0;
    if (b->brioratio >= 1.0) {
      b->useinputorder = 1;
      b->briosort = 0;
    }
  }

  void switcha() {
    if (real(EXTENDED, b->maxvolume)) b->fixedvolume = 1;
    else b->variablevolume = 1;
  }

  void switchD() {
    b->nosegencroachtest = 1;
    if (s[j] == 'l') {
      b->encroachlens = 1;
      j++;
    } else {
      digit('1', '3', b->refinelevel);
    }
  }

  void switchM() {
    b->nomergefacets = 1;
    b->nomergevertices = 1;
    digit('0', '1', b->nomergefacets);
    if (!separator()) return;
    digit('0', '1', b->nomergevertices);
  }

  void switcho() {
    if (s[j] == '2') {
      b->order = 2;
      j++;
    }
    if (!separator()) return;
    real(PLAIN, b->optimizationmaxdihedral);
  }

  void switchO() {
    digit('0', '9', b->optimizationlevel);
    if (!separator()) return;
    digit('0', '7', b->optimizationscheme);
  }

  void switchx() {
    int n = 0;
    if (!integer(EXTENDED, n)) return;
    if (n > 8188) {
      b->tetsperblock = n;
      b->pointsperblock = n / 2;
      b->shellfacesperblock = n / 4;
    } else {
      b->tetsperblock = 8188;
    }
  }

  // Reads one letter and what it consumes.
  void letter() {
    char c = s[j++];
    switch (c) {
      case 'p': switchp(); break;
      case 's': b->pointparammode = 1; break;
      case 'Y': switchY(); break;
      case 'r': b->refine = 1; break;
      case 'q': switchq(); break;
      case 'R': switchR(); break;
      case 'w':
        b->weighted = 1;
        digit('0', '9', b->weightisheight);
        break;
      case 'b': switchb(); break;
      case 'l': b->insertbyflips = 1; break;
      case 'L': b->insertfacetsbyflips = 1; break;
      case 'm': b->metric = 1; break;
      case 'a': switcha(); break;
      case 'A': b->regionattrib = 1; break;
      case 'D': switchD(); break;
      case 'i': b->addpoints = 1; break;
      case 'd': b->detectselfint = 1; break;
      case 'c': b->keepconvexhull = 1; break;
      case 'M': switchM(); break;
      case 'X':
        if (s[j] == '1') {
          b->nostaticfilter = 1;
          j++;
        } else {
          b->noexact = 1;
        }
        break;
      case 'z':
        if (s[j] == '1') {
          b->reverseorientation = 1;
          j++;
        } else {
          b->zeroindex = 1;
        }
        break;
      case 'f': b->facesout++; break;
      case 'e': b->edgesout++; break;
      case 'n': b->neighborsout++; break;
      case 'v': b->voronoiout = 1; break;
      case 'g': b->meditout = 1; break;
      case 'k': b->vtkout = 1; break;
      case 'J': b->nojettison = 1; break;
      case 'B': b->noboundary = 1; break;
      case 'N': b->nonodeout = 1; break;
      case 'E': b->noeleout = 1; break;
      case 'F': b->nofaceout = 1; break;
      case 'I': b->noiteration = 1; break;
      case 'S': integer(EXTENDED, b->steinerlimit); break;
      case 'o': switcho(); break;
      case 'O': switchO(); break;
      case 'T': real(EXTENDED, b->tolerance); break;
      case 'C': b->consistencycheck++; break;
      case 'Q': b->quiet = 1; break;
      case 'V': b->verbose++; break;
      case 'x': switchx(); break;
      case 'K': b->kflag = 1; break;
      case 'H':
        // The hole mesh is the next argument; the rest of this run is then
        // not read. Without a usable next argument -H sets nothing.
        if (nextarg != nullptr && nextarg[0] != '-') {
          takehole = true;
          j = std::strlen(s);
        }
        break;
      case 'h':
      case '?': b->usage();
      default: std::printf("Warning:  Unknown switch -%c.\n", c); break;
    }
  }

  // Reads the whole run.
  void run() {
    while (s[j] != '\0') letter();
  }
};
}  // namespace

// The decimal digit string DIGITS plus one, without leading zeros; carries
// through the text itself, so no length of digits can overflow.
static std::string incrementdigits(const std::string &digits) {
  size_t first = digits.find_first_not_of('0');
  std::string v = first == std::string::npos ? std::string("0") : digits.substr(first);
  size_t k = v.size();
  while (k > 0) {
    k--;
    if (v[k] != '9') {
      v[k]++;
      return v;
    }
    v[k] = '0';
  }
  return "1" + v;
}

// Output base name of input base NAME: a trailing iteration number raised by
// one, or ".1" appended when there is none.
static std::string nextiteration(const std::string &name) {
  size_t n = name.size();
  size_t dot = std::string::npos;
  if (n >= 3) {
    for (size_t k = n - 2; k >= 1; k--) {
      if (name[k] == '.') {
        dot = k;
        break;
      }
    }
  }
  if (dot != std::string::npos) {
    std::string digits = name.substr(dot + 1);
    if (digits.find_first_not_of("0123456789") == std::string::npos) {
      return name.substr(0, dot + 1) + incrementdigits(digits);
    }
  }
  return name + ".1";
}

static bool endswith(const std::string &name, const char *suffix) {
  size_t k = std::strlen(suffix);
  return name.size() >= k && name.compare(name.size() - k, k, suffix) == 0;
}

// Recognises the input kind by extension, sets the switch it forces and
// strips the extension.
static void setinputkind(orvanebehavior *b, std::string &name) {
  static const struct {
    const char *ext;
    int kind;
  } kinds[] = {{".node", NODEFILE}, {".poly", POLYFILE}, {".smesh", POLYFILE}, {".off", OFFFILE},
               {".ply", PLYFILE},   {".stl", STLFILE},   {".mesh", MEDITFILE}, {".vtk", VTKFILE},
               {".ele", ELEFILE},   {".neu", NEUFILE}};
  for (const auto &k : kinds) {
    if (!endswith(name, k.ext)) continue;
    b->inputkind = k.kind;
    if (k.kind == ELEFILE || k.kind == NEUFILE) b->refine = 1;
    else if (k.kind == MEDITFILE) b->plc = b->refine ? b->plc : 1;
    else if (k.kind != NODEFILE) b->plc = 1;
    name.resize(name.size() - std::strlen(k.ext));
    return;
  }
}

// The consistency rules, in their order; false on the -w conflict.
static bool applyrules(orvanebehavior *b) {
  if (b->preservesurface && !b->plc && !b->refine) b->plc = 1;
  if (b->quality && !b->plc && !b->refine) b->plc = 1;
  if (b->detectselfint && !b->plc) b->plc = 1;
  if (b->refine && !b->quality) b->optimizationlevel = 0;
  if (b->addpoints && b->optimizationlevel == 0) b->optimizationlevel = 2;
  if (b->coarsen && b->optimizationlevel == 0) b->optimizationlevel = 2;
  if (b->weighted && (b->plc || b->refine)) {
    std::printf("Error:  Switches -w cannot use together with -p or -r.\n");
    return false;
  }
  if (b->keepconvexhull && b->plc && !b->regionattrib) b->regionattrib = 1;
  if (b->refine || !b->plc) b->regionattrib = 0;
  if (!b->refine && !b->plc) b->variablevolume = 0;
  if ((b->fixedvolume || b->variablevolume) && !b->quality) {
    b->quality = 1;
    if (!b->plc && !b->refine) b->plc = 1;
  } else if (!b->quality) {
    if (b->optimizationmaxdihedral < 179.0) {
      b->optimizationmaxdihedral = b->preservesurface ? 179.0 : 179.999;
    }
    if (b->smoothmaxdihedral < 179.999) b->smoothmaxdihedral = 179.999;
    if (b->slivermaxdihedral < 179.999) b->slivermaxdihedral = 179.999;
  }
  return true;
}

static bool nametoolong(const char *what, size_t length) {
  std::printf("Error:  The %s is too long (%zu characters; at most %zu fit).\n", what, length, maxname);
  return false;
}

static bool suffixestoolong(const char *what) {
  std::printf("Error:  The file names formed from the %s would exceed %zu characters.\n", what, maxname);
  return false;
}

bool orvanebehavior::parse_commandline(int argc, char **argv) {
  // Names are checked once all arguments are read: a later name replaces an
  // earlier one, and a -h after an overlong name still prints the help text.
  std::string inname, holename;
  bool gotinput = false;
  if (argc == 0) {
    // Library form: one switch string, no leading '-', no file name.
    const char *run = (argv != nullptr && argv[0] != nullptr) ? argv[0] : "";
    appendcommandline(commandline, run);
    switchreader r{this, run, 0, nullptr, false};
    r.run();
    inname = "orvane-tmpfile";
    gotinput = true;
  } else {
    appendcommandline(commandline, argv[0]);
    for (int i = 1; i < argc; i++) {
      appendcommandline(commandline, argv[i]);
      if (argv[i][0] != '-') {
        inname = argv[i];
        gotinput = true;
        continue;
      }
      switchreader r{this, argv[i], 1, i + 1 < argc ? argv[i + 1] : nullptr, false};
      r.run();
      if (r.takehole) {
        i++;
        appendcommandline(commandline, argv[i]);
        holename = argv[i];
        holemesh = 1;
      }
    }
    if (!gotinput) {
      syntax();
      std::exit(0);
    }
    if (inname.size() > maxname) return nametoolong("input file name", inname.size());
    if (!setname(holemeshfilename, holename)) return nametoolong("hole mesh file name", holename.size());
    setinputkind(this, inname);
  }
  if (!applyrules(this)) return false;

  std::string outname = noiteration ? inname : nextiteration(inname);
  std::string addname = inname + ".a";
  std::string bgname = inname + ".b";
  const std::string *names[] = {&inname, &outname, &addname, &bgname};
  for (const std::string *n : names) {
    if (n->size() + longestsuffix > maxname) return suffixestoolong("input file name");
  }
  if (holemesh && std::strlen(holemeshfilename) + longestsuffix > maxname) {
    return suffixestoolong("hole mesh file name");
  }
  setname(infilename, inname);
  setname(outfilename, outname);
  setname(addpointsfilename, addname);
  setname(backgroundmeshfilename, bgname);
  return true;
}
