// In every place the program reads a file from, a thing no game file is: a pipe nobody writes
// to, a device, a folder, a good file padded past the bound of its kind, a file of 4 GB. Each is
// refused as a damaged file of its kind is, nothing waits on the pipe or reads the huge file,
// and the program goes on to its end.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/board.h"
#include "data/game_data.h"
#include "data/monsters.h"
#include "data/save_slot.h"
#include "data/settings.h"
#include "gfx/image.h"
#include "media/audio.h"
#include "media/music.h"
#include "media/wave.h"
#include "presentation/main_form.h"
#include "screens/frmLoad.h"
#include "support/autoplay.h"
#include "support/headless_program.h"
#include "support/sound_fonts.h"
#include "support/temp_dir.h"
#include "support/unread_pipe.h"
#include "sys/path.h"
#include "sys/profile.h"
#include "system/media.h"
#include "system/picture_store.h"
#include "ui/keys.h"
#include "ui/toolkit.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HeadlessProgram;

std::string readAll(const fs::path& p) {
  std::string bytes;
  sys::readFile(p.string(), bytes, size_t{1} << 30);
  return bytes;
}

void writeAll(const fs::path& p, const std::string& bytes) { ASSERT_TRUE(sys::writeFileAtomic(p.string(), bytes)); }

void click(HeadlessProgram& p, const char* tag) { p.click(frmMain().UcBtnClose[GetTagToIndex(tag)]); }

enum class Odd { None, Pipe, Device, Folder, PastBound, Huge };

const char* oddName(Odd odd) {
  switch (odd) {
    case Odd::None: return "a good file";
    case Odd::Pipe: return "a pipe";
    case Odd::Device: return "a device";
    case Odd::Folder: return "a folder";
    case Odd::PastBound: return "a good file padded past its bound";
    case Odd::Huge: return "4 GB";
  }
  return "";
}

// One place the program reads a file from, a good file for it, and what shows that the
// program took that file's contents.
struct Place {
  const char* name;
  const char* file;  // in the game folder
  bool music;        // read only while music plays
  std::string good;
  size_t bound;  // the largest file of its kind that is read
  char pad;      // what a reader passes over after the good file's end
  // Runs the program over the folder as the case left it; true when it took the file.
  bool (*took)(HeadlessProgram&);
  bool logged = false;  // a refusal is said on stderr, with its reason
};

// The reason stderr gives for a refusal.
const char* reason(Odd odd) { return odd == Odd::PastBound || odd == Odd::Huge ? "too large" : "not a regular file"; }

bool tookMap(HeadlessProgram& p) {
  p.restart(1);
  return Game().MapFileName == "00-Odd.map" && Game().MapReady;
}

bool tookPicture(HeadlessProgram& p) {
  p.restart(1);
  const std::vector<std::string>& missing = frmPic().missing;
  return std::find(missing.begin(), missing.end(), "PicMap.png") == missing.end();
}

bool tookSettings(HeadlessProgram& p) {
  p.restart(1);
  return Game().PlayerKinds == std::array<int32_t, 4>{2, 2, 0, 2};
}

// A refused slot's files are there: the box of the title's "読込み" says that it cannot be read,
// never that it is missing. (A slot that loads would start the game it holds.)
bool tookSlot(HeadlessProgram& p) {
  p.restart(1);
  if (CheckSlot("Odd") == SlotStatus::Ok) return true;
  std::string said;
  p.backend().onIdle = [&] {
    ui::Window* w = ui::activeWindow();
    if (w == &frmLoad().window && said.empty()) {
      frmLoad().txtName.setText("Odd");
      p.backend().key(ui::kVkReturn);
    } else if (w == &frmLoad().window) {
      p.backend().key(ui::kVkEscape);
    } else if (w && w != &frmMain().window) {
      said = w->Tag;
      p.backend().key(ui::kVkReturn);
    }
  };
  click(p, "読込み");
  p.backend().onIdle = nullptr;
  EXPECT_EQ(said, "Oddは壊れているため読み込めません");
  EXPECT_NE(frmPic().window.Tag, "OK");
  return false;
}

// The top bar's click sound.
bool tookSound(HeadlessProgram& p) {
  p.restart(1);
  click(p, "次の面");
  return Media().Sound->loaded(4);
}

// The title's music, which start-up also measures.
bool tookMusic(HeadlessProgram& p) {
  p.restart(1);
  return Media().Sound->musicPlaying();
}

// The good levels file asks for the most gain there is.
bool tookLevels(HeadlessProgram& p) {
  p.restart(1);
  Media().Sound->waitMusic();
  return Media().Sound->musicGainDb() == 12.0;
}

class OddFilesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    places_ = new std::vector<Place>;
    HeadlessProgram p(false);
    p.start(1);
    const fs::path game = VORAK_GAME_DIR;
    // A game in progress gives a slot's files something to hold.
    testing_support::Autoplay(p, {.seed = 1, .map = "01-Standard.map", .passLimit = 3});
    ASSERT_TRUE(SaveSlot("Odd"));
    std::array<std::string, 3> slot;
    for (size_t i = 0; i < slot.size(); ++i) slot[i] = readAll(sys::resolvePath(SlotFile("Odd", kSlotExtensions[i])));
    // The levels the program measured for the title's music, made the loudest a file can ask.
    ownFolders(p);
    p.setMusic(testing_support::kSmallSoundFont);
    p.restart(1);
    Media().Sound->waitMusic();
    std::string levels = readAll(p.folder().path() / "Vorak-Dat/MusicLevels.ini");
    const size_t at = levels.find('=');
    ASSERT_NE(at, std::string::npos);
    levels = levels.substr(0, at + 1) + "-60.00 -60.00\r\n";
    *places_ = {
        {"map", "Vorak-Map/00-Odd.map", false, readAll(game / "Vorak-Map/01-Standard.map"), kMapFileMax, '\n', tookMap},
        {"picture", "Vorak-Pic/PicMap.png", false, readAll(game / "Vorak-Pic/PicMap.png"), gfx::kImageFileMax, '\0',
         tookPicture},
        {"settings", "Vorak-Dat/Vorak.Vrk", false, "[PLAYER]\r\n0=2\r\n1=2\r\n2=0\r\n3=2\r\n", kSettingsFileMax, '\n',
         tookSettings},
        {"slot board", "Vorak-Dat/Odd.MAP", false, slot[0], kMapFileMax, '\n', tookSlot},
        {"slot state", "Vorak-Dat/Odd.DAT", false, slot[1], sys::kProfileFileMax, '\n', tookSlot},
        {"slot monsters", "Vorak-Dat/Odd.Mon", false, slot[2], kMonsterFileMax, '\n', tookSlot},
        {"sound", "Vorak-Wav/QV-Click.wav", false, readAll(game / "Vorak-Wav/QV-Click.wav"), media::kWaveFileMax, '\0',
         tookSound, true},
        {"music", "Vorak-Wav/Md-Opening.mid", true, readAll(game / "Vorak-Wav/Md-Opening.mid"), media::kMidiFileMax,
         '\0', tookMusic, true},
        {"music levels", "Vorak-Dat/MusicLevels.ini", true, levels, sys::kProfileFileMax, '\n', tookLevels},
    };
    slot_ = slot;
  }
  static void TearDownTestSuite() {
    delete places_;
    places_ = nullptr;
  }

  // The sounds and pictures as a folder of the game's own (the program links the shipped ones),
  // with only the title's music, so that measuring the music takes one piece.
  static void ownFolders(HeadlessProgram& p) {
    const fs::path game = VORAK_GAME_DIR, dir = p.folder().path();
    for (const char* sub : {"Vorak-Wav", "Vorak-Pic"}) {
      fs::remove(dir / sub);
      fs::copy(game / sub, dir / sub);
    }
    for (const auto& e : fs::directory_iterator(dir / "Vorak-Wav"))
      if (e.path().extension() == ".mid" && e.path().filename() != "Md-Opening.mid") fs::remove(e.path());
  }

  // The program over a folder with the good files in place, then the odd thing in one place.
  // True when the program took the file; the program has ended by then, and `said` holds what
  // it wrote to stderr.
  bool run(const Place& place, Odd odd, std::string& said) {
    auto p = std::make_unique<HeadlessProgram>(false);
    const fs::path dir = p->folder().path();
    ownFolders(*p);
    fs::create_directories(dir / "Vorak-Dat");
    for (size_t i = 0; i < slot_.size(); ++i)
      writeAll(dir / "Vorak-Dat" / ("Odd" + std::string(kSlotExtensions[i])), slot_[i]);
    const fs::path file = dir / place.file;
    fs::remove(file);
    std::optional<testing_support::UnreadPipe> pipe;
    switch (odd) {
      case Odd::None: writeAll(file, place.good); break;
      case Odd::Pipe: pipe.emplace(file); break;
      case Odd::Device: fs::create_symlink("/dev/zero", file); break;
      case Odd::Folder: fs::create_directory(file); break;
      case Odd::PastBound:
        writeAll(file, place.good + std::string(place.bound + 1 - place.good.size(), place.pad));
        break;
      case Odd::Huge:
        writeAll(file, "");
        fs::resize_file(file, uintmax_t{4} << 30);  // sparse: no disk, no memory
        break;
    }
    if (place.music) p->setMusic(testing_support::kSmallSoundFont);
    testing::internal::CaptureStderr();
    const bool took = place.took(*p);
    // Settings that cannot be written back (a folder of their name) are said in a box at the end,
    // which is closed as a player would.
    p->backend().onIdle = [&p] {
      if (ui::activeWindow() != &frmMain().window) p->backend().key(ui::kVkReturn);
    };
    click(*p, "終了");
    EXPECT_EQ(p->ends(), 1) << "the program did not end";
    // The program's threads end with it: the music's worker too.
    p.reset();
    said = testing::internal::GetCapturedStderr();
    if (pipe) EXPECT_FALSE(pipe->readerWaited()) << "the program waited on the pipe";
    return took;
  }

  static std::vector<Place>* places_;
  static std::array<std::string, 3> slot_;
};

std::vector<Place>* OddFilesTest::places_ = nullptr;
std::array<std::string, 3> OddFilesTest::slot_;

TEST_F(OddFilesTest, EachIsRefusedWithoutWaitingOrReadingItWhole) {
  for (const Place& place : *places_) {
    for (Odd odd : {Odd::None, Odd::Pipe, Odd::Device, Odd::Folder, Odd::PastBound, Odd::Huge}) {
      SCOPED_TRACE(std::string(place.name) + " as " + oddName(odd));
      std::string said;
      EXPECT_EQ(run(place, odd, said), odd == Odd::None);
      if (place.logged && odd != Odd::None)
        EXPECT_NE(said.find(fs::path(place.file).filename().string() + ": " + reason(odd)), std::string::npos) << said;
    }
  }
}

}  // namespace
