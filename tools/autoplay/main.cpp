// Plays whole games on the headless program and the game's own clock, four computer seats unless
// told otherwise, and prints each game's turn log or a summary. The same seed gives the same game.
//
//   vorak-autoplay --map 02-Gentle.map --seed 7   one game, turn by turn
//   vorak-autoplay --games 50 --summary           fifty games (seeds 1 to 50) on 01-Standard.map
//   vorak-autoplay --all-maps --games 1000 --random-seeds --seed 9 --summary --memory   a soak
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/autoplay.h"
#include "support/headless_program.h"
#include "support/random_human.h"

namespace {

// Returns 2 so a bad command line exits with a status apart from the 1 that marks a failed game;
// callers pass this value straight back from main.
int usage() {
  std::fprintf(stderr,
               "usage: vorak-autoplay [--seed N] [--map FILE]... [--all-maps] [--games N] [--passes N] [--summary] "
               "[--present] [--frames-hash] [--seats KKKK] [--no-bosses] [--random-seeds] [--memory] "
               "[--random-humans]\n"
               "  --seed N     seed of the first game (the next games take N+1, N+2, ...); default 1\n"
               "  --map FILE   a map of the game folder's Vorak-Map, such as 02-Gentle.map; several are\n"
               "               played in turn; default 01-Standard.map\n"
               "  --all-maps   every shipped map in turn\n"
               "  --games N    how many games; default 1\n"
               "  --passes N   leave a game still running when pass N+1 would start; default 1000\n"
               "  --summary    one line per game instead of the turn logs\n"
               "  --present    compose every frame as the screen would (slower)\n"
               "  --frames-hash  --present, and print a hash of every frame presented: a change that\n"
               "               should not alter the pictures must keep it\n"
               "  --no-bosses  empty the bosses' cells (they hold every piece until the fights are played)\n"
               "  --random-seeds  each game's seed drawn from a stream seeded with --seed\n"
               "  --memory     the resident memory after games 1, 10, every 100th and the last\n"
               "  --random-humans  random seats and maps, the human seats pressing anything at random;\n"
               "               the whole run replays from --seed\n"
               "Exit status 1 when a game broke a rule or did not reach the goal.\n");
  return 2;
}

// Resident memory of this process in kB (0 where /proc cannot tell).
long residentKb() {
  // Where /proc is absent the stream never opens, getline reads nothing and the function falls
  // through to 0.
  std::ifstream status("/proc/self/status");
  std::string line;
  // rfind with position 0 is a prefix test; atol skips the spaces after "VmRSS:" and stops at the
  // trailing " kB".
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  testing_support::AutoplayOptions options;
  int games = 1;
  bool summary = false, present = false, hashFrames = false, randomSeeds = false, memory = false, randomHumans = false;
  std::vector<std::string> maps;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Reads the following argument as a number. It calls exit because a lambda cannot return from
    // main. atoll turns text that is not a number into 0 without complaint.
    auto next = [&]() -> long long {
      if (i + 1 >= argc) std::exit(usage());
      return std::atoll(argv[++i]);
    };
    if (a == "--seed") {
      options.seed = static_cast<uint64_t>(next());
    } else if (a == "--map") {
      // --map and --seats take text rather than a number, so they check for a missing argument
      // themselves.
      if (i + 1 >= argc) return usage();
      maps.emplace_back(argv[++i]);
    } else if (a == "--all-maps") {
      // Replaces any maps named earlier; a --map after it appends to the shipped list.
      maps = testing_support::ShippedMaps();
    } else if (a == "--games") {
      games = static_cast<int>(next());
    } else if (a == "--passes") {
      options.passLimit = static_cast<int32_t>(next());
    } else if (a == "--summary") {
      summary = true;
    } else if (a == "--seats") {
      if (i + 1 >= argc) return usage();
      // Exactly four characters, each 0 to 2, one per seat: "1002" sets the seats to 1, 0, 0 and
      // 2.
      const std::string_view kinds = argv[++i];
      if (kinds.size() != 4) return usage();
      for (size_t k = 0; k < 4; ++k) {
        if (kinds[k] < '0' || kinds[k] > '2') return usage();
        options.seats[k] = kinds[k] - '0';
      }
    } else if (a == "--no-bosses") {
      options.withoutBosses = true;
    } else if (a == "--present") {
      present = true;
    } else if (a == "--random-seeds") {
      randomSeeds = true;
    } else if (a == "--memory") {
      memory = true;
    } else if (a == "--random-humans") {
      randomHumans = true;
    } else if (a == "--frames-hash") {
      // --frames-hash implies --present, since only composed frames can be hashed.
      present = hashFrames = true;
    } else {
      return usage();
    }
  }

  // One program serves every game. It starts with the seed in force after parsing, which is the
  // first game's seed.
  testing_support::HeadlessProgram program(present);
  program.start(options.seed);
  uint64_t framesHash = 0;
  if (hashFrames) program.hashFrames(framesHash);
  // This path uses only the seed, game count, pass limit and bosses setting; --map, --seats,
  // --summary, --random-seeds and --memory play no part in it. It exits 1 only when faults were
  // recorded.
  if (randomHumans) {
    const testing_support::RandomGames run =
        testing_support::PlayRandomGames(program, {.seed = options.seed,
                                                   .games = games,
                                                   .passLimit = options.passLimit,
                                                   .withoutBosses = options.withoutBosses,
                                                   .print = true});
    std::printf(
        "%d games: %d goals, %d left, %d resumed, %d loads cancelled, %d program ends; %lld presses, %lld saves; %zu "
        "faults\n",
        run.played, run.goals, run.left, run.resumed, run.notLoaded, run.quits, static_cast<long long>(run.actions),
        static_cast<long long>(run.saves), run.faults.size());
    return run.faults.empty() ? 0 : 1;
  }
  int bad = 0;
  std::vector<int32_t> passes;
  long long turns = 0, stops = 0;
  // Kept apart because options.seed is overwritten for each game.
  const uint64_t first = options.seed;
  std::mt19937_64 seeds(first);
  for (int n = 0; n < games; ++n) {
    // With --random-seeds, each seed is drawn from a stream seeded with the first seed and kept
    // below 10^9. Otherwise seeds count up: --seed 7 --games 3 plays 7, 8 and 9.
    options.seed = randomSeeds ? seeds() % 1000000000 : first + static_cast<uint64_t>(n);
    // Maps are taken in turn: two maps over five games give A B A B A. With no maps, options.map
    // keeps its default.
    if (!maps.empty()) options.map = maps[static_cast<size_t>(n) % maps.size()];
    const auto t0 = std::chrono::steady_clock::now();
    const testing_support::PlayedGame g = testing_support::Autoplay(program, options);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (!summary) std::printf("%s", g.log().c_str());
    std::printf(
        "map %s seed %llu: %s after %d passes, %zu turns (%d ended by a stop cell), %d battles (%d bosses beaten), "
        "%d duels, %lld frames, %.0f s of game time, %.0f ms\n",
        options.map.c_str(), static_cast<unsigned long long>(options.seed),
        g.goal   ? "goal"
        : g.hung ? "HUNG"
                 : "left",
        g.passes, g.turns.size(), g.stops, g.battles, g.bossesBeaten, g.duels, static_cast<long long>(g.waits),
        g.gameSeconds, ms);
    if (hashFrames) std::printf("frames hash %016llx\n", static_cast<unsigned long long>(framesHash));
    for (const std::string& f : g.faults) std::printf("  FAULT %s\n", f.c_str());
    // A game counts against the exit status when it hung or was left without reaching the goal, or
    // when it recorded any fault.
    if (!g.goal || !g.faults.empty()) ++bad;
    passes.push_back(g.passes);
    turns += static_cast<long long>(g.turns.size());
    stops += g.stops;
    // Flushed after every game so a long run shows progress and keeps its output if the process
    // dies later.
    std::fflush(stdout);
    const int played = n + 1;
    // Over 250 games this prints after games 1, 10, 100, 200 and 250.
    if (memory && (played == 1 || played == 10 || played % 100 == 0 || played == games)) {
      std::printf("resident memory after game %d: %ld kB\n", played, residentKb());
      std::fflush(stdout);
    }
  }
  // Only with more than one game, so passes is never empty here.
  if (games > 1) {
    std::sort(passes.begin(), passes.end());
    // Picks the index q times (size - 1), cut down: over 50 games at(0.1) takes index 4 (from
    // 4.9), the fifth smallest.
    auto at = [&](double q) { return passes[static_cast<size_t>(q * static_cast<double>(passes.size() - 1))]; };
    std::printf(
        "passes per game: min %d, 10th percentile %d, quartiles %d / %d / %d, 90th percentile %d, max %d; "
        "%d of %d games failed\n",
        passes.front(), at(0.1), at(0.25), at(0.5), at(0.75), at(0.9), passes.back(), bad, games);
    // The check guards against dividing by zero when no turns were played.
    std::printf("turns ended by a stop cell: %lld of %lld (%.1f %%)\n", stops, turns,
                turns ? 100.0 * static_cast<double>(stops) / static_cast<double>(turns) : 0.0);
  }
  // Exits 1 when any game counted against the run, 0 otherwise.
  return bad ? 1 : 0;
}
