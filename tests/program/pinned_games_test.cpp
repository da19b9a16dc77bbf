// Seeded games between four computers on every shipped board, pinned to a digest of their whole
// turn log. The other whole-game tests check the rules, which still hold when the game draws its
// random numbers in another order or draws one more: only these games notice that.
//
// When a change is meant to change how seeded games go (docs/newcomers.md says when), run
//   build/tests/test_program --gtest_filter='PinnedGames.*'
// and paste the table printed after "with this table:" over kPinned.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "support/autoplay.h"
#include "support/headless_program.h"
#include "sys/text.h"

namespace {

constexpr const char* kPinned = R"(01-Standard.map seed 1: 40 passes, 160 turns, log 46702c2b35763f13
01-Standard.map seed 2: 28 passes, 112 turns, log 2dbabb05b0bb95ce
02-Gentle.map seed 1: 20 passes, 80 turns, log e55cf21a0027787e
02-Gentle.map seed 2: 21 passes, 84 turns, log 8dc7288613d1e3d4
03-Challenge.map seed 1: 34 passes, 136 turns, log a66d809fb4cad48c
03-Challenge.map seed 2: 39 passes, 156 turns, log a984d33bfaf91368
)";

#ifdef __SANITIZE_ADDRESS__
constexpr uint64_t kSeeds[] = {1};  // the sanitizer build plays a part of the table
#else
constexpr uint64_t kSeeds[] = {1, 2};
#endif

// The pinned lines of the seeds played.
std::string pinned() {
  std::string lines;
  for (const std::string& line : sys::splitLines(kPinned))
    for (const uint64_t seed : kSeeds)
      if (line.find(" seed " + std::to_string(seed) + ":") != std::string::npos) lines += line + "\n";
  return lines;
}

// FNV-1a, 64 bits.
uint64_t digest(const std::string& text) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  return h;
}

TEST(PinnedGames, SeededGamesPlayAsRecorded) {
  testing_support::HeadlessProgram program(false);
  program.start(1);
  std::string table;
  for (const std::string& map : testing_support::ShippedMaps()) {
    for (const uint64_t seed : kSeeds) {
      const testing_support::PlayedGame g = testing_support::Autoplay(program, {.seed = seed, .map = map});
      ASSERT_TRUE(g.faults.empty()) << map << " seed " << seed << "\n" << g.report();
      char line[160];
      std::snprintf(line, sizeof line, "%s seed %" PRIu64 ": %d passes, %zu turns, log %016" PRIx64 "\n", map.c_str(),
                    seed, g.passes, g.turns.size(), digest(g.log()));
      table += line;
    }
  }
  EXPECT_EQ(table, pinned()) << "The seeded games went otherwise. Record them again only if that was meant "
                                "(docs/newcomers.md), with this table:\n"
                             << table;
}

}  // namespace
