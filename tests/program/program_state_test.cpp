// Programs one after the other in one process, as the tests and the tools run them, each over
// ResetProgramState(). An owner of state that the reset leaves out shows here: the program after
// another plays a seeded game otherwise than a program alone in its process.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/autoplay.h"
#include "support/headless_program.h"
#include "support/random_human.h"

#ifndef VORAK_AUTOPLAY
#error "VORAK_AUTOPLAY names the autoplay tool"
#endif

namespace {

// What vorak-autoplay prints of a game that it plays as the first and only one of its process:
// the turn log and the frames' hash, without the line of figures.
std::string aProcessAlone(const std::string& arguments) {
  std::string out;
  if (FILE* p = popen((VORAK_AUTOPLAY " --frames-hash " + arguments).c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
  }
  const size_t figures = out.rfind("\nmap ") + 1;
  return out.erase(figures, out.find('\n', figures) + 1 - figures);
}

TEST(ProgramState, AProgramAfterAnotherPlaysAsAProgramAloneInItsProcess) {
  {
    // Careless humans press anything on show: they save, load, open the editor, and leave
    // games in battles, duels and mini-games.
    testing_support::HeadlessProgram before(false);
    before.start(1);
    testing_support::PlayRandomGames(before, {.seed = 22, .games = 4, .passLimit = 5});
  }
  // Every frame counts: what a program left behind may show before it changes a move.
  testing_support::HeadlessProgram program(true);
  program.start(1);
  uint64_t frames = 0;
  program.hashFrames(frames);
  const testing_support::PlayedGame g =
      testing_support::Autoplay(program, {.seed = 9, .map = "03-Challenge.map", .seats = {1, 2, 2, 2}, .passLimit = 2});
  ASSERT_TRUE(g.faults.empty()) << g.report();
  char hash[40];
  std::snprintf(hash, sizeof hash, "frames hash %016llx\n", static_cast<unsigned long long>(frames));
  EXPECT_EQ(g.log() + hash, aProcessAlone("--map 03-Challenge.map --seed 9 --seats 1222 --passes 2"));
}

}  // namespace
