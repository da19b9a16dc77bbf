/*
 * Sets up the four seats' player records, either for a new game or for a restart at the board's
 * start cell. It also fills each seat's growth figures and draws the seat icons on the minimap.
 * Init05CharaSetup gives every seat its name, colours and a place on row 8, then calls
 * Init07CharaSetupData for its stats and copies the finished record into PlayersBackup.
 * Init06CharaSetup only moves the pieces to StartX/StartY and resets level and experience, leaving
 * the stats as they are. Each call to Init07CharaSetupData advances the seat's sType to the next
 * row of kGrowth.
 */
#include "engine/chara_setup.h"

#include <array>
#include <cstddef>

#include "data/board.h"
#include "data/game_data.h"
#include "gfx/color.h"
#include "presentation/board_draw.h"
#include "presentation/main_form.h"
#include "sys/number.h"
#include "system/bitmap.h"
#include "system/picture_store.h"

namespace {

// A seat's look: its display name, the colour tag put before its name in text, and its RGB value.
struct SeatLook {
  const char* name;
  const char* color;
  gfx::Color rgb;
};
// Indexed by seat number 0 to 3, in the order Init05CharaSetup walks the seats.
constexpr std::array<SeatLook, 4> kSeats{{
    {"ブルー", "{1&0AF}{2&AFF}", gfx::rgb(50, 50, 255)},
    {"ピンク", "{1&FAF}{2&F5A}", gfx::rgb(255, 100, 100)},
    {"グリーン", "{1&EFE}{2&0E0}", gfx::rgb(100, 255, 100)},
    {"イエロー", "{1&FFA}{2&EE0}", gfx::rgb(255, 255, 100)},
}};

// Per-level growth of life, strength and luck, stored as raw Fixed values.
struct GrowthType {
  Fixed lifeMaxAd, strAd, luckAd;
};
// All three rows give the same life growth and differ only in strength and luck.
constexpr std::array<GrowthType, 3> kGrowth{{
    {Fixed::fromRaw(105000), Fixed::fromRaw(56000), Fixed::fromRaw(34000)},  // attack
    {Fixed::fromRaw(105000), Fixed::fromRaw(55000), Fixed::fromRaw(36000)},  // luck
    {Fixed::fromRaw(105000), Fixed::fromRaw(55000), Fixed::fromRaw(35000)},  // stamina
}};

}  // namespace

void Init05CharaSetup() {
  GameData& g = Game();
  for (size_t i = 0; i < 4; ++i) {
    PlayerRecord& p = g.Players[i];
    const int32_t seat = static_cast<int32_t>(i);
    p.sUser = 1;
    p.sName = kSeats[i].name;
    p.BackMapX = 0;
    p.BackMapY = 8;
    p.xPos = 0;
    // The pixel row of board row 8 at 32 pixels a cell, matching BackMapY.
    p.yPos = 8 * 32;
    p.zPos = seat;
    p.sChara = seat;
    p.sPtn = 6;
    p.sLevel = 1;
    p.sExp = 0;
    p.sColor = kSeats[i].color;
    p.sRGB = static_cast<int32_t>(kSeats[i].rgb);
    // The type argument is ignored, so the empty string has no effect.
    Init07CharaSetupData(seat, "");
    g.DrawOrder[i] = seat;
    // The backup is taken after Init07CharaSetupData, so it holds the full starting stats.
    g.PlayersBackup[i] = p;
  }
}

void Init07CharaSetupData(int32_t wkID, std::string_view /*wkType*/) {
  // Seat 4 is accepted too, although Init05CharaSetup only passes 0 to 3.
  if (wkID < 0 || wkID > 4) return;
  PlayerRecord& p = Game().Players[static_cast<size_t>(wkID)];
  // The counter moves before it is used, so a record at 0 takes row 1 and one at 2 comes back to
  // row 0.
  p.sType += 1;
  // Departure: Damaged numbers neither crash nor hang a game.
  // A counter that was never in range (a damaged record) starts the cycle again too.
  if (p.sType > 2 || p.sType < 0) p.sType = 0;
  const GrowthType& t = kGrowth[static_cast<size_t>(p.sType)];
  p.sLifeMaxAd = t.lifeMaxAd;
  p.sStrAd = t.strAd;
  p.sLuckAd = t.luckAd;
  p.sExpAd = Fixed(10);
  // Life starts full: the maximum and the current value come from the same rounded figure.
  p.sLifeMax = p.sLife = sys::roundInt(p.sLifeMaxAd);
  p.sStr = sys::roundInt(p.sStrAd);
  p.sLuck = sys::roundInt(p.sLuckAd);
  p.sExpNext = sys::roundInt(p.sExpAd);
  p.sMoney = 8;
  p.sDrug = 2;
}

void Init06CharaSetup() {
  GameData& g = Game();
  for (size_t i = 0; i < 4; ++i) {
    PlayerRecord& p = g.Players[i];
    const int32_t seat = static_cast<int32_t>(i);
    p.BackMapX = g.StartX;
    p.BackMapY = g.StartY;
    p.zPos = seat;
    p.sChara = seat;
    // Pixel position of the start cell at 32 pixels a cell, kept in step with BackMapX/Y.
    p.xPos = g.StartX * 32;
    p.yPos = g.StartY * 32;
    p.sPtn = 6;
    p.sLevel = 1;
    p.sExp = 0;
    g.DrawOrder[i] = seat;
  }
}

void Init04() {
  MainForm& f = frmMain();
  const gfx::Surface& sheet = frmPic().PicChara.surface();
  for (int i = 0; i < 4; ++i) {
    ui::PictureBox& mini = f.PicMiniMap[i];
    gfx::Surface& s = mini.surface();
    // Copies the 32-pixel band at rows 32*i to 32*i+32 of the character sheet, which is seat i's
    // portrait, into minimap box i at the box's full size.
    TransBlt(s, s, sheet, 0, 32 * i, 32, 32 * i + 32, 0, 0, -1, mini.width(), mini.height());
    mini.refresh();
  }
}

void MapClear() {
  // The blank map is built before DrawMap, so the redraw shows the cleared board.
  NewBlankMap();
  DrawMap();
}
