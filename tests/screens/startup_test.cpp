#include <utility>

#include "screens_fixture.h"
#include "ui/keys.h"

namespace {

// The window is on the desktop, black, from the start, and nothing of start-up shows there before
// the title: no time is spent on paced drawing (the message window's scroll) meanwhile, and the
// one frame after the black one is the whole title.
TEST_F(ScreensTest, StartUpShowsABlackWindowThenTheTitleAndPacesNothingUnseen) {
  const int64_t t0 = clk->now();
  std::vector<gfx::Surface> frames;
  hb->onPresent = [&](const gfx::Surface& f) { frames.push_back(f); };
  Main();
  EXPECT_EQ(clk->now(), t0);
  EXPECT_TRUE(hb->shown());
  ASSERT_EQ(frames.size(), 2u);
  const std::vector<gfx::Color>& black = frames[0].pixels();
  EXPECT_TRUE(std::all_of(black.begin(), black.end(), [](gfx::Color c) { return c == gfx::kBlack; }));
  const gfx::Surface& strip = frmMain().PicStatusUp.surface();
  EXPECT_EQ(frames[1].pixel(5, 5), strip.pixel(5, 5));
  EXPECT_FALSE(messages.empty());
  EXPECT_TRUE(ui::presenting());
  EXPECT_TRUE(ui::pacing());
  // Afterwards the message window scrolls at its own pace again.
  const int64_t t1 = clk->now();
  WriteMessage("テスト", false);
  EXPECT_GT(clk->now(), t1);
}

// A close of the window, or SIGTERM, that comes while the game starts ends it once start-up has
// read the settings, as 終了 does: the player's settings written back as they were, the full
// screen they asked for left, and no title shown. Keys and clicks that come before the title
// are no answer to it (here Escape and a click where "終了" will be). A display lost during the
// start leaves the settings file alone.
TEST_F(ScreensTest, AnEndAskedForDuringStartUpKeepsThePlayersSettings) {
  // As the game writes them, so that writing them back changes no byte.
  const std::string settings =
      "[PLAYER]\r\n0=2\r\n1=2\r\n2=0\r\n3=1\r\n[MAP]\r\nNOW=2\r\n[PLAYERNAME]\r\n0=あか\r\n1=あお\r\n"
      "2=きいろ\r\n3=みどり\r\n[CRT]\r\nMODE=ON\r\n[SPEED]\r\nMSG=0.5\r\nATK=0.3\r\nETC=0.1\r\n";
  const int quitX = 800 - 3 - 55 * 8 + 55 * 7 + 27;  // the title's last button
  const auto restart = [&](const std::function<void()>& arrange) {
    TearDown();
    SetUp();
    fs::create_directories(dir.path() / "Vorak-Dat");
    dir.write("Vorak-Dat/Vorak.Vrk", settings);
    arrange();
    const int before = ends;
    testing::internal::CaptureStderr();
    Main();
    testing::internal::GetCapturedStderr();
    return ends - before;
  };
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool ends;
  } cases[] = {
      {"a close of the window", [&] { hb->quit(); }, true},
      {"SIGTERM", [&] { hb->quit(true); }, true},
      {"keys and clicks",
       [&] {
         hb->key(ui::kVkEscape);
         hb->click(quitX, 12);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(restart(c.arrange), c.ends ? 1 : 0);
    EXPECT_EQ(dir.read("Vorak-Dat/Vorak.Vrk"), settings);
    EXPECT_EQ(hb->presentCount(), c.ends ? 1 : 2) << "the black window, then the title";
    EXPECT_EQ(hb->fullScreen(), !c.ends);
  }
  // The title's map line is written as the window is built, before the settings are read.
  EXPECT_EQ(restart([&] {
              messageWindow().onWrite = [done = false](std::string_view, bool) mutable {
                if (!std::exchange(done, true)) AppDisplayLost();
              };
            }),
            1);
  EXPECT_EQ(dir.read("Vorak-Dat/Vorak.Vrk"), settings);
}

}  // namespace
