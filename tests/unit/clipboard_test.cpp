// The desktop's clipboard helper with fake copiers in a temporary folder on
// PATH (never a real one): which copier a session gets, the text reaching
// it on standard input without the program waiting, and the link's notice
// with a copier, with none and without a window.
#include "app/clipboard.h"
#include "app/user_state.h"
#include "model/commands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Clipboard : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::path(testing::TempDir()) / ("clipboard_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A fake copier NAME in folder `sub`: it writes its arguments and what
  // comes on its standard input beside itself.
  fs::path fake(const std::string& sub, const std::string& name, bool executable = true) {
    const fs::path folder = dir / sub;
    fs::create_directories(folder);
    const fs::path p = folder / name;
    std::ofstream(p) << "#!/bin/sh\n"
                        "PATH=/usr/bin:/bin\n"  // the tests give the program a PATH of fakes alone
                        "here=$(dirname \"$0\")\n"
                        "echo \"$@\" > \"$here/" << name << ".args\"\n"
                        "cat > \"$here/" << name << ".part\" && mv \"$here/" << name << ".part\" \"$here/" << name << ".in\"\n";
    fs::permissions(p, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    return p;
  }

  // What the fake in `sub` got, once it has it all (it runs on its own).
  static std::string received(const fs::path& in) {
    for (int i = 0; i < 500 && !fs::exists(in); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream f(in);
    std::stringstream text;
    text << f.rdbuf();
    return text.str();
  }
};

TEST_F(Clipboard, TheSessionGetsTheFirstCopierThatSuitsIt) {
  fake("wayland", "wl-copy");
  fake("x", "xclip");
  fake("x", "xsel");
  fake("xsel-only", "xsel");
  fake("unusable", "xclip", false);  // not executable: not a copier
  const std::string w = (dir / "wayland").string(), x = (dir / "x").string(), xsel = (dir / "xsel-only").string(),
                    unusable = (dir / "unusable").string(), none = (dir / "none").string();
  struct Case {
    const char* what;
    std::string path;
    bool wayland, x11;
    std::string found;  // the copier's path; "" none
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"Wayland first", w + ":" + x, true, true, w + "/wl-copy", {}},
      {"no Wayland session", w + ":" + x, false, true, x + "/xclip", {"-selection", "clipboard"}},
      {"xclip before xsel", xsel + ":" + x, false, true, x + "/xclip", {"-selection", "clipboard"}},
      {"xsel alone", xsel, false, true, xsel + "/xsel", {"-b", "-i"}},
      {"not executable", unusable + ":" + xsel, false, true, xsel + "/xsel", {"-b", "-i"}},
      {"no display at all", w + ":" + x, false, false, "", {}},
      {"none on PATH", none + ":" + unusable, true, true, "", {}},
      {"empty PATH", "", true, true, "", {}},
  };
  for (const Case& c : cases) {
    const std::optional<Copier> found = findCopier(c.path, c.wayland, c.x11);
    EXPECT_EQ(found ? found->path : "", c.found) << c.what;
    if (found) {
      EXPECT_EQ(found->args, c.args) << c.what;
    }
  }
}

TEST_F(Clipboard, TheCopierGetsTheTextOnItsInputAndTheProgramDoesNotWait) {
  const fs::path copier = fake("x", "xclip");
  // A copier that stays, as xclip does to serve the selection: the call returns all the same.
  const fs::path staying = dir / "x" / "staying";
  std::ofstream(staying) << "#!/bin/sh\nhere=$(dirname \"$0\")\ncat > \"$here/staying.part\" && mv \"$here/staying.part\" \"$here/staying.in\"\nsleep 5\n";
  fs::permissions(staying, fs::perms::owner_all);

  const std::string link = "vexo1,drawfhat=1,shiftG=3,check=0a1b2c3d";
  std::string error;
  ASSERT_TRUE(startCopier({copier.string(), {"-selection", "clipboard"}}, link, error)) << error;
  EXPECT_EQ(received(dir / "x" / "xclip.in"), link);
  EXPECT_EQ(received(dir / "x" / "xclip.args"), "-selection clipboard\n");

  const auto before = std::chrono::steady_clock::now();
  ASSERT_TRUE(startCopier({staying.string(), {}}, link, error)) << error;
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
  EXPECT_EQ(received(dir / "x" / "staying.in"), link);

  EXPECT_FALSE(startCopier({(dir / "x" / "gone").string(), {}}, link, error));
  EXPECT_NE(error.find("gone: cannot start"), std::string::npos) << error;
}

// The environment of one test, put back after it.
struct Environment {
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~Environment() {
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
  }
};

TEST_F(Clipboard, TheLinksNoticeSaysWhetherItWasCopied) {
  AppState s;
  deFault(s);
  s.input.haveWindow = true;
  const std::string link = "vexo1,drawf=0,check=12345678";
  Environment env;
  env.set("WAYLAND_DISPLAY", nullptr);
  env.set("DISPLAY", ":99");

  fake("x", "xsel");
  env.set("PATH", (dir / "x").string().c_str());
  EXPECT_EQ(offerLink(s, link), "link copied: " + link);
  EXPECT_EQ(received(dir / "x" / "xsel.in"), link);

  env.set("PATH", (dir / "none").string().c_str());
  EXPECT_EQ(offerLink(s, link), "link printed to standard output (no wl-copy, xclip or xsel to copy it): " + link);

  env.set("PATH", (dir / "x").string().c_str());
  s.input.haveWindow = false;  // a scripted run
  fs::remove(dir / "x" / "xsel.in");
  EXPECT_EQ(offerLink(s, link), "link on standard output: " + link);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(dir / "x" / "xsel.in")) << "nothing was copied";
}

}  // namespace
