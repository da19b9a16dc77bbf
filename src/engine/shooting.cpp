/*
 * Runs the inn's shooting gallery. Four boards with random prizes are drawn in 50-pixel slots, and
 * the arrow slides along the bottom until the player presses or a computer reaches its step limit.
 * The arrow then flies up. Once above row 82, ShatekiTargetAt looks up the board under its x. If
 * none is found before row 76, the shot misses. gMato is shared with MatoList and ShatekiTargetAt,
 * and givePrize turns the result name into a reward.
 */
#include "engine/shooting.h"

#include <string>

#include "data/game_data.h"
#include "engine/minigames.h"
#include "engine/stats.h"
#include "gfx/color.h"
#include "presentation/main_form.h"
#include "presentation/menu.h"
#include "presentation/message.h"
#include "system/bitmap.h"
#include "system/picture_store.h"
#include "system/utility.h"

namespace {

std::array<MatoRec, 4> gMato;
// Indexed by a board's Kind, which is also its column in PicMato.
const char* const kPrizes[4] = {"薬草", "お金", "はずれ", "パワー"};

// Departure: A computer in the shooting gallery lets go within a lap.
// A computer never chooses the gallery; should one get here, it lets go within one lap.
constexpr int32_t kComputerSteps = 21;

// The arrow is hidden whichever way the game ends, so none is left over the board.
struct ArrowShown {
  // Runs on every return from Init21InnShateki, including the early one when the game is left.
  ~ArrowShown() { frmMain().ImgArrow.setVisible(false); }
};

void moveArrow(int32_t left, int32_t top) { frmMain().ImgArrow.move(left, top); }

void winHerbs(int32_t wkID, const std::string& name) {
  const int32_t n = RandomRange(1, 3, 0);
  WriteMessage(name + "は、薬草を" + std::to_string(n) + "コ手に入れた！", false);
  PlayerPlus(wkID, 0, n);
}

void winMoney(int32_t wkID, const std::string& name) {
  // Three more than a draw from 1 to 7.
  const int32_t n = RandomRange(1, 7, 0) + 3;
  WriteMessage(name + "は、" + std::to_string(n) + "GP手に入れた！", false);
  PlayerPlus(wkID, n);
}

void givePrize(int32_t wkID, const std::string& result) {
  const std::string name = Game().Players[static_cast<size_t>(wkID)].sName;
  // A board hit pays its own prize.
  if (result == "薬草" || result == "パワー" || result == "お金") {
    WriteMessage("店主「お見事」", false);
    if (result == "薬草") {
      winHerbs(wkID, name);
    } else if (result == "お金") {
      winMoney(wkID, name);
    } else {
      const int32_t n = RandomRange(1, 5, 0);
      WriteMessage(name + "は、力が" + std::to_string(n) + "アップした！", false);
      PlayerPlus(wkID, 0, 0, 0, n);
    }
  } else if (result == "はずれ" || result == "ハズレ") {
    WriteMessage("店主「よくぞ挑んだ」", false);
    WaitSec(1);
    if (RandomPercent(50)) {
      winHerbs(wkID, name);
    } else {
      winMoney(wkID, name);
    }
  } else {
    // Anything else, including a miss ("的外れ"), pays nothing.
    WriteMessage("店主「ありゃー、残念だったねぇ」", false);
  }
}

}  // namespace

std::array<MatoRec, 4>& MatoList() { return gMato; }

int32_t ShatekiTargetAt(int32_t x) {
  for (int32_t t = 0; t < 4; ++t) {
    const MatoRec& m = gMato[static_cast<size_t>(t)];
    // The hit zone leaves out 8 pixels on the left of each board and 10 on the right: the board at
    // X 50 takes x from 59 to 89, and the gaps between boards miss.
    if (m.X + 8 < x && x < m.X + m.Width - 10) return t;
  }
  return -1;
}

void Init21InnShateki(int32_t wkID) {
  if (wkID < 0 || wkID > 3) return;
  MainForm& f = frmMain();
  PictureStore& pic = frmPic();
  ui::ImageControl& arrow = f.ImgArrow;
  const int32_t key = static_cast<int32_t>(gfx::kMagenta);

  f.PicWin.Cls();
  ShowEventPicture(pic.PicCasino[1].surface());
  gfx::Surface& win = f.PicWin.surface();
  for (int32_t i = 0; i < 4; ++i) {
    MatoRec& m = gMato[static_cast<size_t>(i)];
    // Kinds are drawn one by one, so several boards may hold the same prize.
    m.Kind = RandomRange(0, 3, 0);
    m.X = 50 * i;
    m.Width = 50;
    m.Name = kPrizes[m.Kind];
    TransBlt(win, win, pic.PicMato.surface(), 50 * m.Kind, 0, 50 * m.Kind + 50, 100, 50 * i, 4, key);
  }
  f.PicWinBase.refresh();
  pic.PicDummy.setBackColor(gfx::kMagenta);
  pic.PicDummy.Cls();
  pic.PicDummy.move(pic.PicDummy.left(), pic.PicDummy.top(), f.PicWin.width(), f.PicWin.height());

  const int32_t W = arrow.width(), H = arrow.height();
  // Cleared so that only a Tag set during the aim ends the slide.
  arrow.Tag.clear();
  int32_t y = 200 - H;
  WriteMessage("店主「当たったらあげるよ。用意はいいかい？", false);
  int32_t asked = -1;
  PushButton(asked);
  MakeMenu("はい", wkID);

  ArrowShown shown;
  // A per-frame pause of 10 to 900 raw Fixed units, drawn once for the whole aim.
  const Fixed step = Fixed::fromRaw(int64_t{RandomRange(1, 90, 0)} * 10);
  const bool human = Game().Players[static_cast<size_t>(wkID)].sUser == 1;
  int32_t x = 50;
  for (int32_t steps = 1;; ++steps) {
    x += 10;
    // Past the right edge of PicDummy, already sized to the window, the arrow comes round to 0.
    if (x > pic.PicDummy.width()) x = 0;
    moveArrow(x - W / 2, y - H / 2);
    arrow.setVisible(true);
    WaitSec(0);
    if (!FramePumped()) return;
    WaitSec(step);
    // Either a Tag set on the arrow or a menu answer other than "はい" stops the slide.
    if (!arrow.Tag.empty() || Menu().MenuCommand != "はい") break;
    if (!human && steps >= kComputerSteps) break;
  }

  arrow.Tag.clear();
  int32_t hit = -1;
  y = 200 - H;
  f.PicMenu.setVisible(false);
  std::string result;
  for (;;) {
    WaitSec(0);
    moveArrow(x - W / 2, y - H / 2);
    --y;
    // Boards are tested only in the band above row 82; since x no longer changes, every test gives
    // the same answer.
    if (y < 82) {
      hit = ShatekiTargetAt(x);
      WaitSec(Fixed::fromRaw(100));
    }
    // Six frames above row 82 with no board under x count as a miss.
    if (y < 76) {
      result = "的外れ";
      break;
    }
    if (hit >= 0) {
      result = gMato[static_cast<size_t>(hit)].Name;
      break;
    }
    f.PicWin.refresh();
  }

  if (hit >= 0) {
    // The arrow quivers in the board it struck.
    for (int32_t dx : {1, -1, 0}) {
      moveArrow(x - W / 2 + dx, y - H / 2);
      WaitSec(Fixed::fromRaw(5000));
      f.PicWin.refresh();
    }
  } else {
    // A missed arrow drops 26 pixels from row 76.
    moveArrow(arrow.left(), 76);
    for (int i = 0; i < 26; ++i) {
      moveArrow(arrow.left(), arrow.top() + 1);
      WaitSec(Fixed::fromRaw(1));
      f.PicWin.refresh();
    }
  }
  WaitSec(Fixed::fromRaw(5000));
  // The short pause lets the arrow rest before the shop keeper speaks.
  givePrize(wkID, result);
  WaitSec(1);
}
