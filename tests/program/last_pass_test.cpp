// The pass in which a piece reaches the goal, played whole through the real top bar: from the
// goal to the tally, "戻る" and Escape given while no human's menu is on show are dropped and
// the game ends with its whole tally; a human's menu and the tally itself still answer them.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "data/game_data.h"
#include "presentation/controls/UCFont.h"
#include "presentation/main_form.h"
#include "presentation/message.h"
#include "support/autoplay.h"
#include "support/floor_map.h"
#include "support/headless_program.h"
#include "system/media.h"
#include "ui/keys.h"

namespace {

using testing_support::Autoplay;
using testing_support::AutoplayOptions;
using testing_support::PlayedGame;

constexpr std::string_view kGoalLine = "おめでとう、これで、あなたは、クリアです!!";

// "５コマ右へ": a roll's line.
bool isRoll(const std::string& plain) { return plain.find("コマ") != std::string::npos && plain.ends_with("へ"); }

// When the leave is given.
enum class At { GoalLine, WaitAfterGoal, LaterComputersTurn, LaterHumansMenu, Tally };

struct Played {
  PlayedGame game;
  bool pressed = false;
  int goalSeat = -1;
  std::string music;               // what played when the game wrote its last line
  std::array<int32_t, 4> ranks{};  // the places then
  std::array<int64_t, 4> totals{};
};

constexpr const char* kShortMap = "99-Short.map";

class LastPass : public ::testing::Test {
 protected:
  void SetUp() override {
    // One floor of six cells: four computers reach the goal within a few passes.
    testing_support::WriteFloorMap(program.folder().path(), kShortMap, {"00", "00", "40", "00"});
    program.start(3);
  }

  void leave(bool escape) {
    if (escape) {
      program.backend().key(ui::kVkEscape);
      return;
    }
    const gfx::Rect r = frmMain().UcBtnClose[GetTagToIndex("戻る")].frameRect();
    program.backend().click(r.left + r.width() / 2, r.top + r.height() / 2);
  }

  // Plays a game on the short board, leaving once at `at`.
  Played play(At at, bool escape, uint64_t seed, std::array<int32_t, 4> seats) {
    Played out;
    bool goal = false, laterTurn = false, armed = false;
    auto press = [&] {
      if (out.pressed) return;
      out.pressed = true;
      leave(escape);
    };
    MessageWindow& mw = messageWindow();
    mw.onWrite = [&](std::string_view text, bool keepOpen) {
      const GameData& g = Game();
      if (text == kGoalLine && !goal) {
        goal = true;
        out.goalSeat = g.CurrentPlayer;
        if (at == At::GoalLine) press();
      } else if (goal && keepOpen && text.ends_with("の番{0&}:") && g.CurrentPlayer > out.goalSeat) {
        laterTurn = true;
      } else if (laterTurn && isRoll(UCFont::GetTextNatural(text))) {
        armed = at == At::LaterComputersTurn;  // the piece walks next
      } else if (text == "薬草ボーナス(×1倍)" && at == At::Tally) {
        press();
      } else if (text == "おつかれさまでした") {
        out.music = Media().LastMusic;
        for (size_t i = 0; i < 4; ++i) {
          out.ranks[i] = g.Players[i].sRank;
          out.totals[i] = g.Players[i].sScoreAll;
        }
      }
    };
    AutoplayOptions o{.seed = seed, .map = kShortMap, .seats = seats, .humanSeed = 2};
    o.atTimedWait = [&](double seconds) {
      if (armed || (goal && at == At::WaitAfterGoal && seconds >= 0.9)) press();
    };
    o.atHumanWait = [&](int32_t) {
      if (!goal || at != At::LaterHumansMenu) return false;
      press();
      return true;
    };
    out.game = Autoplay(program, o);
    mw.onWrite = nullptr;
    return out;
  }

  testing_support::HeadlessProgram program{false};
};

// A place for every playing seat from its total; equal totals go to the higher seat.
void expectRanking(const Played& p, const std::array<int32_t, 4>& seats) {
  for (size_t i = 0; i < 4; ++i) {
    if (seats[i] == 0) continue;
    int32_t want = 1;
    for (size_t j = 0; j < 4; ++j)
      if (seats[j] != 0 && j != i && (p.totals[j] > p.totals[i] || (p.totals[j] == p.totals[i] && j > i))) ++want;
    EXPECT_EQ(p.ranks[i], want) << "seat " << i;
  }
}

TEST_F(LastPass, ALeaveWhereNoHumanIsAskedLeavesTheTallyWhole) {
  const std::array<int32_t, 4> seats{2, 2, 2, 2};
  struct Case {
    const char* what;
    At at;
  };
  const Case cases[] = {
      {"while the goal's line is written", At::GoalLine},
      {"in the wait after the goal's line", At::WaitAfterGoal},
      {"during a later computer's turn", At::LaterComputersTurn},
  };
  for (const Case& c : cases)
    for (bool escape : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (escape ? ", Escape" : ", 戻る"));
      const Played p = play(c.at, escape, 1, seats);
      ASSERT_TRUE(p.pressed) << p.game.log();
      ASSERT_LT(p.goalSeat, 3) << "no seat played after the goal";
      EXPECT_TRUE(p.game.faults.empty()) << p.game.report();
      EXPECT_TRUE(p.game.goal);
      EXPECT_FALSE(p.game.left);
      EXPECT_EQ(p.game.tallies, 1);
      EXPECT_NE(p.music.find("MD-Ending.mid"), std::string::npos) << p.music;
      expectRanking(p, seats);
    }
}

TEST_F(LastPass, AHumansMenuAfterTheGoalAndTheTallyStillAnswerALeave) {
  struct Case {
    const char* what;
    At at;
    std::array<int32_t, 4> seats;
    int32_t tallies;
  };
  const Case cases[] = {
      {"a later human's menu", At::LaterHumansMenu, {2, 2, 1, 0}, 0},
      {"the tally", At::Tally, {2, 2, 2, 2}, 1},
  };
  for (const Case& c : cases)
    for (bool escape : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (escape ? ", Escape" : ", 戻る"));
      const Played p = play(c.at, escape, 1, c.seats);
      ASSERT_TRUE(p.pressed) << p.game.log();
      EXPECT_TRUE(p.game.faults.empty()) << p.game.report();
      EXPECT_TRUE(p.game.left);
      EXPECT_EQ(p.game.tallies, c.tallies);
      EXPECT_EQ(p.music.find("MD-Ending.mid"), std::string::npos) << p.music;
      EXPECT_EQ(frmMain().PicStatusUp.Tag, "ゲーム");
    }
}

}  // namespace
