// setup_test.cpp: what a new user does first. The README's set-up commands
// install the packages both as a user with sudo and as root without it, and
// cmake --install puts the orvane binary under the install prefix.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"

namespace {

// The indented command lines of the README's set-up section.
std::vector<std::string> setupcommands() {
  std::vector<std::string> commands;
  bool insection = false;
  for (const std::string &l : harness::lines(harness::readfile(ORVANE_SOURCE_DIR, "README.md"))) {
    if (l.rfind("## ", 0) == 0) insection = l.find("Set-up") != std::string::npos;
    if (insection && l.rfind("    ", 0) == 0) commands.push_back(l.substr(4));
  }
  return commands;
}

void writescript(const std::string &dir, const std::string &name, const std::string &body) {
  harness::writefile(dir, name, "#!/bin/sh\n" + body);
  chmod((dir + "/" + name).c_str(), 0755);
}

}  // namespace

// Each command's package step runs against stand-in apt-get (and sudo) on a
// PATH that holds nothing else; the build steps after it are cut off.
TEST(setup, readmecommandsworkwithandwithoutsudo) {
  std::vector<std::string> commands = setupcommands();
  ASSERT_EQ(commands.size(), 2u);
  for (const std::string &c : commands) {
    size_t cut = c.find(" && cmake");
    ASSERT_NE(cut, std::string::npos) << c;
    std::string packagestep = c.substr(0, cut);
    for (bool withsudo : {true, false}) {
      SCOPED_TRACE(withsudo ? "user with sudo" : "root without sudo");
      std::string bin = harness::tempdir();
      writescript(bin, "apt-get", "echo \"apt-get $*\" >>\"$LOG\"\n");
      if (withsudo) writescript(bin, "sudo", "echo sudo >>\"$LOG\"\nexec \"$@\"\n");
      std::string log = bin + "/log";
      std::string cmd = "env -i PATH='" + bin + "' LOG='" + log + "' /bin/bash -c '" + packagestep + "'";
      int raw = std::system(cmd.c_str());
      ASSERT_TRUE(WIFEXITED(raw));
      EXPECT_EQ(WEXITSTATUS(raw), 0) << packagestep;
      std::string ran = harness::readfile(bin, "log");
      EXPECT_NE(ran.find("apt-get install -y cmake ninja-build g++ libgtest-dev libgmp-dev"),
                std::string::npos)
          << ran;
      EXPECT_EQ(ran.find("sudo") != std::string::npos, withsudo) << ran;
    }
  }
}

TEST(setup, installputstheorvanebinaryundertheprefix) {
  std::string prefix = harness::tempdir();
  std::string cmd = std::string("'") + ORVANE_CMAKE + "' --install '" ORVANE_BUILD_DIR "' --prefix '" + prefix +
                    "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string installed = prefix + "/bin/orvane";
  ASSERT_TRUE(std::filesystem::exists(installed));
  std::string run = "'" + installed + "' -h >/dev/null 2>&1";
  EXPECT_EQ(std::system(run.c_str()), 0);
}
