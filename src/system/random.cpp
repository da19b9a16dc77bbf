/*
 * Rnd serves the newest ScriptedRandom's queued values first, counting each draw while one is
 * installed, then falls back to a Mersenne Twister engine seeded with a fixed value.
 */
#include "system/random.h"

#include <random>

namespace {
constexpr uint64_t kFirstSeed = 0x5EED;
std::mt19937_64 gEngine{kFirstSeed};
ScriptedRandom* gScript = nullptr;
}  // namespace

double Rnd() {
  if (gScript) {
    ++gScript->draws_;
    if (!gScript->queue_.empty()) {
      double v = gScript->queue_.front();
      gScript->queue_.pop_front();
      return v;
    }
  }
  // 53 random bits: uniform in [0, 1), never 1.
  return static_cast<double>(gEngine() >> 11) * (1.0 / 9007199254740992.0);
}

void RandomSeed(uint64_t seed) { gEngine.seed(seed); }

void ResetRandom() { gEngine.seed(kFirstSeed); }

ScriptedRandom::ScriptedRandom(std::initializer_list<double> values) : queue_(values), previous_(gScript) {
  gScript = this;
}

// Restores the script installed before, so nested scripts must end in reverse order.
ScriptedRandom::~ScriptedRandom() { gScript = previous_; }
