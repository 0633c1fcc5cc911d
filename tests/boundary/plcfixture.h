// plcfixture.h: hand-built shellfaces for the PLC error reports, and a way to
// run a report in a child process and read back its exit status and output.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "mesh/meshfixture.h"

struct childresult {
  int status;       // exit status, -1 when the child did not exit normally
  std::string out;  // what it wrote on standard output
};

// Runs F in a child whose standard output goes to a pipe; a child that
// returns from F exits with 99.
template <class F>
childresult inchild(F f) {
  std::fflush(stdout);
  int fd[2];
  if (pipe(fd) != 0) return {-1, "pipe failed"};
  pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    dup2(fd[1], 1);
    close(fd[1]);
    f();
    std::fflush(stdout);
    std::_Exit(99);
  }
  close(fd[1]);
  childresult r{-1, ""};
  char buf[4096];
  ssize_t n;
  while ((n = read(fd[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
  close(fd[0]);
  int ws = 0;
  waitpid(pid, &ws, 0);
  if (WIFEXITED(ws)) r.status = WEXITSTATUS(ws);
  return r;
}

// The lines that end every report.
inline const char *selfintexit() {
  return "A self-intersection was detected. Program stopped.\n"
         "Hint: use -d option to detect all self-intersections.\n";
}

struct plcfixture : meshfixture {
  // PREPARE fills the input container before the mesh is set up from it.
  explicit plcfixture(const std::string &switches = "p",
                      const std::function<void(orvaneio &)> &prepare = nullptr)
      : meshfixture(switches) {
    if (prepare) prepare(in);
    setup();
  }

  // A subface (version 0) with corners A, B, C and MARKER.
  face subface(point a, point b, point c, int marker) {
    face s;
    m.makeshellface(m.subfacepool, &s);
    m.setshvertices(s, a, b, c);
    m.setshellmark(s.shell, marker);
    return s;
  }
  // A subsegment (version 0) from A to B with MARKER, on facet subface ON
  // (none when its shell is null).
  face subsegment(point a, point b, int marker, const face &on = face()) {
    face s;
    m.makeshellface(m.subsegmentpool, &s);
    s.shell[3] = a;
    s.shell[4] = b;
    m.setshellmark(s.shell, marker);
    if (on.shell != nullptr) s.shell[0] = sencode(on);
    return s;
  }
  // Links the chain of subsegments A (at its destination) and B (at its
  // origin): A's destination is B's origin.
  void chain(const face &a, const face &b) {
    a.shell[1] = sencode2(b.shell, 4);  // b's origin-end slot
    b.shell[2] = sencode2(a.shell, 2);  // a's destination-end slot
  }
  // A tetrahedron whose version-11 handle is [A, B, C, D].
  triface tet(point a, point b, point c, point d) {
    triface t;
    m.maketetrahedron(&t);
    m.setvertices(t, a, b, c, d);
    return t;
  }
};
