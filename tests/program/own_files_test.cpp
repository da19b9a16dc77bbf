// The game deletes, renames or overwrites only files it made. A player's files in its folders,
// named as the game's work files once were or nearly as they are now, and a data folder that is
// a link to a folder of the player's: a start, a save through the dialog and "終了" leave every
// one of them as it was, byte for byte, while a save that a kill left half done beside them is
// still mended at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/save_slot.h"
#include "presentation/main_form.h"
#include "presentation/menu.h"
#include "screens/frmLoad.h"
#include "support/autoplay.h"
#include "support/headless_program.h"
#include "support/temp_dir.h"
#include "support/work_files.h"
#include "system/utility.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HeadlessProgram;
using Files = std::map<fs::path, std::string>;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "(gone)";
}

void writeAll(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

Files now(const Files& files) {
  Files out;
  for (const auto& [path, bytes] : files) out[path] = readAll(path);
  return out;
}

// The hidden work files of the game left in a folder.
std::vector<std::string> workFiles(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().starts_with(".vorak-work-")) out.push_back(e.path().filename().string());
  return out;
}

void click(HeadlessProgram& p, const ui::Control& c) {
  const gfx::Rect r = c.frameRect();
  p.backend().click(r.left + r.width() / 2, r.top + r.height() / 2);
}

// A game with one human seat, saved under `name` through the dialog at the human's first dice
// menu, then left.
void saveAGame(HeadlessProgram& p, const std::string& name) {
  int step = 0;
  testing_support::AutoplayOptions options{.seed = 4, .map = "02-Gentle.map", .seats = {2, 2, 1, 2}, .humanSeed = 3};
  options.atHumanWait = [&](int32_t) {
    if (step == 0 && Menu().MenuCommand != "サイコロ") return false;
    switch (step++) {
      case 0: click(p, frmMain().UcBtnClose[GetTagToIndex("保存")]); return true;
      case 1:
        p.backend().text(name);
        p.backend().key(ui::kVkReturn);
        return true;
      case 2:  // the box that says it was saved
        EXPECT_EQ(ui::activeWindow()->Tag, name + "を保存しました");
        p.backend().key(ui::kVkReturn);
        return true;
      case 3: click(p, frmMain().UcBtnClose[GetTagToIndex("戻る")]); return true;
      default: return false;
    }
  };
  const testing_support::PlayedGame game = Autoplay(p, options);
  EXPECT_TRUE(game.faults.empty()) << game.report();
  EXPECT_EQ(step, 4);
}

TEST(OwnFiles, APlayersFilesOutliveAStartASaveAndTheEndAndAKilledSaveIsStillMended) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "a data folder linked to the player's" : "a data folder");
    testing_support::TempDir elsewhere;
    auto p = std::make_unique<HeadlessProgram>(false);
    const fs::path game = p->folder().path(), dat = game / "Vorak-Dat";
    if (linked)
      fs::create_directory_symlink(elsewhere.path(), dat);
    else
      fs::create_directory(dat);
    const std::string ended = std::to_string(testing_support::EndedProcessId());
    Files mine;
    for (const std::string& name : std::vector<std::string>{
             "k.DAT.old", "notes.tmp-999999", ".tmp-999998-mine", "backup of s1.DAT.old", "s1.MAP.saving",
             "Vorak.Vrk.tmp-" + ended, ".tmp-" + ended + "-k3x9a0qz7m", "photo.png"})
      mine[dat / name] = "the player's " + name + std::string("\0\xff", 2);
    mine[game / "Vorak-Map/mymap.map.tmp-4000000"] = "the player's map";
    for (const auto& [path, bytes] : mine) writeAll(path, bytes);

    p->start(1);
    saveAGame(*p, "旅");
    p->click(frmMain().UcBtnClose[GetTagToIndex("終了")]);
    EXPECT_EQ(p->ends(), 1);
    EXPECT_EQ(now(mine), mine);
    EXPECT_EQ(CheckSlot("旅"), SlotStatus::Ok);
    EXPECT_TRUE(workFiles(dat).empty());
    if (linked) EXPECT_TRUE(fs::is_regular_file(elsewhere.path() / "旅.DAT"));

    // A second save of the slot killed with the board stepped aside and the rest staged.
    const Files saved = now({{dat / "旅.MAP", ""}, {dat / "旅.DAT", ""}, {dat / "旅.Mon", ""}});
    const std::string work = testing_support::EndedWorkName();
    writeAll(dat / (work + ".slot"), "旅.MAP\n旅.DAT\n旅.Mon\n");
    fs::rename(dat / "旅.MAP", dat / (work + ".MAP.old"));
    for (const char* ext : kSlotExtensions) writeAll(dat / (work + ext + ".new"), "new");
    writeAll(dat / testing_support::EndedWorkName("0123456789"), "half a settings file");
    p->restart(2);
    EXPECT_EQ(now(saved), saved);
    EXPECT_TRUE(workFiles(dat).empty());
    p->click(frmMain().UcBtnClose[GetTagToIndex("終了")]);
    EXPECT_EQ(p->ends(), 2);
    EXPECT_EQ(now(mine), mine);
  }
}

}  // namespace
