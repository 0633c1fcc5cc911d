// behavior.h: orvanebehavior, the switch record of a run, and filekind, the
// input kinds told apart by file name extension. The record holds a default
// for every setting from construction; parse_commandline() fills it once.
// Stages only read it, except linklevel, flipstarlimit, plc and verbose,
// which a few stages change while they run and restore.
#pragma once

// Input kinds, chosen from the extension of the input file name.
enum filekind {
  NODEFILE = 0,   // ".node" or no recognised extension
  POLYFILE = 1,   // ".poly" or ".smesh"; forces plc
  OFFFILE = 2,    // forces plc
  PLYFILE = 3,    // forces plc
  STLFILE = 4,    // forces plc
  MEDITFILE = 5,  // ".mesh"; forces plc unless refine is set
  VTKFILE = 6,    // forces plc
  ELEFILE = 7,    // forces refine
  NEUFILE = 8     // forces refine
};

// Size of every text field: at most ORVANE_NAMESIZE - 1 characters and a zero.
enum { ORVANE_NAMESIZE = 1024 };

class orvanebehavior {
 public:
  // Flags (0 or 1) and counters of the switch letters.
  int plc;                     // -p: the input is a piecewise linear complex
  int pointparammode;          // -s: surface parameters carried and written
  int refine;                  // -r: the input is a mesh to reconstruct
  int quality;                 // -q: Delaunay refinement runs
  int preservesurface;         // -Y: the input surface mesh is kept
  int coarsen;                 // -R: mesh coarsening runs
  int weighted;                // -w: regular tetrahedralization
  int briosort;                // -b: multiscale order with Hilbert sorting
  int insertbyflips;           // -l: vertices inserted by flips
  int insertfacetsbyflips;     // -L: facets recovered by flip insertion
  int metric;                  // -m: sizing function in use
  int variablevolume;          // -a without number: per-region volume bounds
  int fixedvolume;             // -a with number: global volume bound
  int regionattrib;            // -A: region attributes given to tetrahedra
  int nosegencroachtest;       // -D: segment points not rejected for encroachment
  int encroachlens;            // -Dl: subface encroachment by lens
  int addpoints;               // -i: additional points inserted
  int detectselfint;           // -d: self-intersections detected, then the run ends
  int keepconvexhull;          // -c: exterior tetrahedra kept with attribute -1
  int nomergefacets;           // -M: coplanar facets not merged
  int nomergevertices;         // -M: close vertices not merged
  int noexact;                 // -X: plain floating-point predicates
  int nostaticfilter;          // -X1: no static filters
  int zeroindex;               // -z: output numbered from 0
  int facesout;                // -f counter: all faces written
  int edgesout;                // -e counter: all edges written
  int neighborsout;            // -n counter: neighbours; 2+ also element maps
  int voronoiout;              // -v: Voronoi diagram written
  int meditout;                // -g: Medit file written
  int vtkout;                  // -k: VTK file written
  int noboundary;              // -B: no boundary markers written
  int nonodeout;               // -N: no node file
  int noeleout;                // -E: no element file
  int nofaceout;               // -F: no face and edge files
  int noiteration;             // -I: output base is the input base
  int nojettison;              // -J: unused and duplicate points kept
  int consistencycheck;        // -C counter: 2+ adds the Delaunay check
  int quiet;                   // -Q
  int verbose;                 // -V counter: detail level

  // Tuning values, some with a switch.
  int pointsperblock;          // -x: point records per pool block
  int tetsperblock;            // -x: tetrahedron records per pool block
  int shellfacesperblock;      // -x: shellface records per pool block
  int preservesurfacenomerge;  // -Y first digit: nonzero skips facet merging
  int steinersuppresslevel;    // -Y second digit
  int segmentsteinermode;      // -Y third digit
  int coarsenlevel;            // -R digit
  int weightisheight;          // -w digit: nonzero means the weight is the height
  int linklevel;               // fixed flip depth; below 0 automatic
  int flipstarlimit;           // largest flippable edge star; -1 none
  int linklevelstep;           // automatic flip depth increment
  int refinelevel;             // -D1..3: 1 segments, 2 subfaces, 3 tetrahedra
  int optimizationlevel;       // -O digit: 0 means none
  int optimizationscheme;      // -O second digit: bit set (2 smoothing, 4 slivers)
  int delaunayrecoverylevel;   // last automatic flip depth of Delaunay recovery
  int order;                   // -o2: element order
  int reverseorientation;      // -z1: first two corners swapped on output
  int steinerlimit;            // -S: Steiner point budget; -1 none
  int useinputorder;           // -b: points inserted in input order
  int hilbertmaxdepth;         // -b fourth number
  int hilbertleafsize;         // -b third number
  int briothreshold;           // -b first number
  double brioratio;            // -b second number
  double facetmergeangle;      // -p first number, degrees
  double facetoverlapangle;    // -p second number, degrees
  double facetsmallangle;      // -p third number, degrees
  double maxvolume;            // -a number
  double minratio;             // -q first number
  double mindihedral;          // -q second number, degrees
  double optimizationmaxdihedral;  // -o number, degrees
  double smoothmaxdihedral;    // degrees
  double slivermaxdihedral;    // degrees
  double tolerance;            // -T
  double coarsenfraction;      // -R number

  // Texts and names.
  char commandline[ORVANE_NAMESIZE];             // program name and arguments, each + ' '
  char infilename[ORVANE_NAMESIZE];              // input base name
  char outfilename[ORVANE_NAMESIZE];             // output base name
  char addpointsfilename[ORVANE_NAMESIZE];       // infilename + ".a"
  char backgroundmeshfilename[ORVANE_NAMESIZE];  // infilename + ".b"
  int holemesh;                                  // -H: a hole mesh is given
  char holemeshfilename[ORVANE_NAMESIZE];        // -H name
  int kflag;                                     // -K: stored, read by no stage
  int inputkind;                                 // a filekind value

  orvanebehavior();

  // Fills the record from the arguments, or with ARGC 0 from the switch
  // string ARGV[0]. False after printing an "Error:" line; -h and a missing
  // input name print their texts and end the process with status 0.
  bool parse_commandline(int argc, char **argv);

  // Prints the help text and ends the process with status 0.
  [[noreturn]] void usage();
  // Prints the syntax summary and returns.
  void syntax();
};
