// meshfixture.h: a mesh object set up in the test process from a switch
// string, with an input container the test may fill first, for the tests of
// the mesh store and the mesh writers.
#pragma once

#include <string>
#include <vector>

#include "frame/behavior.h"
#include "io/orvaneio.h"
#include "mesh/orvanemesh.h"

struct meshfixture {
  orvanebehavior b;
  orvaneio in;
  orvanemesh m;

  // Parses SWITCHES (no leading '-') in library form; the mesh is not set up.
  explicit meshfixture(const std::string &switches) {
    std::vector<char> text(switches.begin(), switches.end());
    text.push_back('\0');
    char *argv[1] = {text.data()};
    b.parse_commandline(0, argv);
    m.behavior = &b;
    m.input = &in;
  }
  void setup() { m.initializepools(); }

  // A point made by the store with coordinates X, Y, Z.
  point addpoint(double x, double y, double z, enum verttype type = PT_VOLUME) {
    point p;
    m.makepoint(&p, type);
    p[0] = x; p[1] = y; p[2] = z;
    return p;
  }
};
