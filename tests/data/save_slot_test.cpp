#include "data/save_slot.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "data/board.h"
#include "data/monsters.h"
#include "data/souba.h"
#include "data_test.h"
#include "support/work_files.h"
#include "sys/path.h"
#include "sys/profile.h"

namespace {

namespace fs = std::filesystem;

class SaveSlotTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    GameData& g = Game();
    g.DatFolder = (dir_ / "Vorak-Dat/").string();
    fs::create_directories(g.DatFolder);
    NewBlankMap();
    SetMapCell(g.Board[3][1], "02");
    SetMapCell(g.Board[23][9], "E2");
    InitMonsterTable();
    g.Monsters[7].sStr = 77;
    for (int i = 0; i < 4; ++i) {
      PlayerRecord& p = g.Players[i];
      p.sUser = i == 2 ? 0 : 1 + i % 2;
      p.sName = i == 0 ? "ブルー" : "P" + std::to_string(i);
      p.xPosMap = 3 + i;
      p.yPosMap = 1;
      p.xPos = 32 * p.xPosMap;
      p.yPos = 32;
      p.BackMapX = 3;
      p.BackMapY = 1;
      p.sLevel = 2 + i;
      p.sLife = 10 + i;
      p.sLifeMax = 20;
      p.sStr = p.sLuck = 5;
      p.sExpNext = 30;
      p.sMoney = 100 * i;
      p.sLifeMaxAd = Fixed::fromDouble(10.5);
      p.sExpAd = Fixed(10);
      p.sColor = "{1&0AF}{2&AFF}";
      p.EndingFlug = i == 3;
    }
    g.TurnPlayer = 1;
    g.TurnCount = 12;
    SetSouba("15,4,2,3,3");
  }

  std::string slot(const char* ext) const { return "Vorak-Dat/s" + std::string(ext); }

  // Everything a slot carries, to compare a game before and after.
  struct Snapshot {
    BoardCells board;
    std::array<PlayerRecord, 5> players;
    std::vector<PlayerRecord> monsters;
    int32_t resume, turns;
    std::string souba;
  };
  // Part by part, so a failure says which part differs.
  static void expectSame(const Snapshot& a, const Snapshot& b) {
    EXPECT_EQ(a.board, b.board);
    for (size_t i = 0; i < a.players.size(); ++i) EXPECT_EQ(a.players[i], b.players[i]) << "seat " << i;
    ASSERT_EQ(a.monsters.size(), b.monsters.size());
    for (size_t i = 0; i < a.monsters.size(); ++i) EXPECT_EQ(a.monsters[i], b.monsters[i]) << "monster " << i;
    EXPECT_EQ(a.resume, b.resume);
    EXPECT_EQ(a.turns, b.turns);
    EXPECT_EQ(a.souba, b.souba);
  }
  static Snapshot snapshot() {
    const GameData& g = Game();
    return {g.Board, g.Players, g.Monsters, g.ResumePlayer, g.TurnCount, g.SoubaText};
  }
  // Another game in memory: whatever a load changes shows.
  static void scramble() {
    GameData& g = Game();
    for (int c = 0; c < kPlayColumns; ++c)
      for (int r = 0; r < kPlayRows; ++r) SetMapCell(g.Board[c][r], "01");
    for (int i = 0; i < 4; ++i) g.Players[i].sName = "別のゲーム";
    g.Monsters.resize(3);
    g.ResumePlayer = -1;
    g.TurnCount = 99;
    SetSouba("11,2,2,1,2");
  }
};

TEST_F(SaveSlotTest, ASavedGameLoadsBackAsItWas) {
  ASSERT_TRUE(SaveSlot("第一章 の セーブ"));
  for (const char* ext : kSlotExtensions)
    EXPECT_TRUE(fs::is_regular_file(dir_ / ("Vorak-Dat/第一章 の セーブ" + std::string(ext))));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "Vorak-Dat"), fs::directory_iterator()), 3);

  Game().ResumePlayer = Game().TurnPlayer;  // what the load reads TURN into
  Snapshot saved = snapshot();
  scramble();
  ASSERT_EQ(LoadSlot("第一章 の セーブ"), SlotStatus::Ok);
  expectSame(snapshot(), saved);
  EXPECT_EQ(Game().SoubaPrice[0], 15);
}

// A map may hold codes that name no kind; the board plays them as empty cells, and a game saved
// on it loads back with them.
TEST_F(SaveSlotTest, CodesOutsideTheKindTableLoadBackAsTheyWere) {
  InitCellKinds();
  // Each names no kind ("") or reads as 0 (なし); lowercase hex is still a kind.
  const std::pair<const char*, const char*> cases[] = {{"F0", ""},     {"03", ""},      {"A5", ""},     {"", "なし"},
                                                       {"ZZ", "なし"}, {"123", "なし"}, {"あ", "なし"}, {"c2", "宝箱"}};
  for (const auto& [code, kind] : cases) {
    SCOPED_TRACE(std::string("\"") + code + "\"");
    SetMapCell(Game().Board[7][4], code);
    SetMapCell(Game().Board[23][0], code);
    ASSERT_TRUE(SaveSlot("s"));
    Game().ResumePlayer = Game().TurnPlayer;
    Snapshot saved = snapshot();
    scramble();
    ASSERT_EQ(LoadSlot("s"), SlotStatus::Ok);
    expectSame(snapshot(), saved);
    EXPECT_EQ(Game().Board[7][4].Code, code);
    EXPECT_EQ(CellKindName(Game().Board[23][0].Code), kind);
  }
}

// A name that could leave the data folder, or make hidden files the load list never shows.
TEST_F(SaveSlotTest, NamesThatNoListCouldOfferAreNoSlots) {
  struct Case {
    std::string name;
    bool usable;
  } cases[] = {
      {"セーブ1", true}, {".hidden", false}, {"a..b", true},   {"", false},       {".", false},
      {"...", false},    {"a/b", false},     {"..\\x", false}, {"a\x01z", false}, {std::string("a\0z", 3), false},
      {"a\x7fz", false}, {"a\tz", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SlotNameUsable(c.name), c.usable);
    if (c.usable) continue;
    EXPECT_FALSE(SaveSlot(c.name));
    EXPECT_EQ(CheckSlot(c.name), SlotStatus::Missing);
  }
  // Nothing was written anywhere: not in the data folder, not beside it.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir_), fs::recursive_directory_iterator()), 1);
}

// Every file of the data folder with its contents.
std::map<std::string, std::string> folder(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

// What a save keeps while it runs: the names of the slot's three files.
std::string record(const std::string& name) { return name + ".MAP\n" + name + ".DAT\n" + name + ".Mon\n"; }

TEST_F(SaveSlotTest, AFailedSaveLeavesTheOlderSaveWhole) {
  ASSERT_TRUE(SaveSlot("s"));
  const auto saved = folder(dir_ / "Vorak-Dat");
  scramble();
  // The disk fills before the save's record, the board, the state or the monsters are written.
  for (int written = 0; written < 4; ++written) {
    SCOPED_TRACE(written);
    sys::setWriteErrorForTests(ENOSPC, written);
    EXPECT_FALSE(SaveSlot("s"));
    sys::setWriteErrorForTests(0);
    EXPECT_EQ(folder(dir_ / "Vorak-Dat"), saved);  // nor is a work file left
  }
  // A folder with the slot's name is not replaced either.
  fs::create_directories(dir_ / "Vorak-Dat/t.DAT");
  EXPECT_FALSE(SaveSlot("t"));
  EXPECT_FALSE(fs::exists(dir_ / "Vorak-Dat/t.MAP"));
}

TEST_F(SaveSlotTest, SlotFilesAreFoundWhateverTheCaseOfTheirExtensions) {
  ASSERT_TRUE(SaveSlot("s"));
  fs::rename(dir_ / "Vorak-Dat/s.MAP", dir_ / "Vorak-Dat/s.map");
  fs::rename(dir_ / "Vorak-Dat/s.DAT", dir_ / "Vorak-Dat/s.Dat");
  fs::rename(dir_ / "Vorak-Dat/s.Mon", dir_ / "Vorak-Dat/s.MON");
  Game().ResumePlayer = Game().TurnPlayer;
  Snapshot saved = snapshot();
  scramble();
  ASSERT_EQ(LoadSlot("s"), SlotStatus::Ok);
  expectSame(snapshot(), saved);
  // Saving again replaces those files instead of adding a second set.
  ASSERT_TRUE(SaveSlot("s"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "Vorak-Dat"), fs::directory_iterator()), 3);
  EXPECT_NE(read("Vorak-Dat/s.map").find("01 01 01"), std::string::npos);
}

// Links planted beforehand at every name older versions gave a save's work files, pointing
// outside the data folder: a save, a second save over it and a
// load never write through them, and leave the slot's files files of their own.
TEST_F(SaveSlotTest, ASaveNeverWritesThroughALinkPlantedAmongItsWorkFiles) {
  testing_support::TempDir outside;
  const std::string victim = outside.write("victim", "precious");
  const std::string pid = std::to_string(::getpid());
  for (const char* ext : kSlotExtensions)
    for (const std::string& suffix : {".saving.tmp-" + pid, std::string(".saving"), std::string(".old"), ".tmp-" + pid})
      fs::create_symlink(victim, dir_ / ("Vorak-Dat/s" + std::string(ext) + suffix));
  fs::create_symlink(victim, dir_ / ("Vorak-Dat/Vorak.Vrk.tmp-" + pid));
  ASSERT_TRUE(SaveSlot("s"));
  ASSERT_TRUE(SaveSlot("s"));
  EXPECT_EQ(LoadSlot("s"), SlotStatus::Ok);
  EXPECT_EQ(outside.read("victim"), "precious");
  for (const char* ext : kSlotExtensions)
    EXPECT_EQ(fs::symlink_status(dir_ / ("Vorak-Dat/s" + std::string(ext))).type(), fs::file_type::regular) << ext;
}

// The longest name a slot can be saved under: it saves, loads, and a save of it killed half way
// is mended; a byte more is refused before anything is written.
TEST_F(SaveSlotTest, TheLongestNameSavesLoadsAndIsMended) {
  std::string longest;
  while (longest.size() + 3 <= kSlotNameMax) longest += "旅";
  longest += std::string(kSlotNameMax - longest.size(), 'x');
  ASSERT_TRUE(SaveSlot(longest));
  Game().ResumePlayer = Game().TurnPlayer;
  const Snapshot saved = snapshot();
  // A second save killed while it staged its files: the first save stays.
  scramble();
  const std::string work = "Vorak-Dat/" + testing_support::EndedWorkName();
  write(work + ".slot", record(longest));
  write(work + ".MAP.new", "n");
  EXPECT_EQ(RecoverSlots(), 1);
  EXPECT_EQ(LoadSlot(longest), SlotStatus::Ok);
  expectSame(snapshot(), saved);
  const auto files = std::distance(fs::directory_iterator(dir_ / "Vorak-Dat"), fs::directory_iterator());
  EXPECT_EQ(files, 3);
  EXPECT_FALSE(SaveSlot(longest + "x"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "Vorak-Dat"), fs::directory_iterator()), files);
}

TEST_F(SaveSlotTest, ASlotMissingAFileIsRefusedAndDeletesWhatThereIs) {
  for (const char* missing : kSlotExtensions) {
    SCOPED_TRACE(missing);
    ASSERT_TRUE(SaveSlot("s"));
    fs::remove(dir_ / slot(missing));
    Snapshot before = snapshot();
    EXPECT_EQ(LoadSlot("s"), SlotStatus::Missing);
    expectSame(snapshot(), before);
    DeleteSlot("s");
    EXPECT_TRUE(fs::is_empty(dir_ / "Vorak-Dat"));
  }
}

// A save killed at each step leaves the folder in one of these states ("o": the older save's
// file, "n": the new one's; "W" the save's work file name, "R" its record); each comes back as
// one whole save and no work file. Nothing else is touched: not a player's files however they
// are named, nor a save of a process still running, nor work files whose record names no slot.
TEST_F(SaveSlotTest, ASaveKilledHalfWayIsMendedAtStart) {
  using Files = std::map<std::string, std::string>;
  const std::string w = testing_support::EndedWorkName();
  const std::string running = ".vorak-work-" + std::to_string(::getpid()) + "-k3x9a0qz7m";
  const std::string outward = testing_support::EndedWorkName("0123456789");
  // A slot, a save of a process still running, records that name no slot's files or files
  // outside the folder, and a player's files, some named as older versions named a save's.
  Files mine = {{"s.MAP", "o"},
                {"s.DAT", "o"},
                {"s.Mon", "o"},
                {running + ".slot", "R"},
                {running + ".MAP.new", "n"},
                {"W.slot", "x.txt\nx.DAT\nx.Mon\n"},
                {"W.MAP.new", "n"},
                {outward + ".slot", "../s.MAP\ns.DAT\ns.Mon\n"},
                {outward + ".MAP.old", "o"}};
  for (const char* name : {"k.DAT.old", "backup of s1.DAT.old", "notes.old", "s.txt.saving", ".MAP.old", "s.MAP.saving",
                           "s.DAT.old", ".tmp-999998-mine", "notes.tmp-999999"})
    mine[name] = "x";
  struct Case {
    const char* when;
    Files before, after;
  } cases[] = {
      {"while staging",
       {{"s.MAP", "o"}, {"s.DAT", "o"}, {"s.Mon", "o"}, {"W.slot", "R"}, {"W.MAP.new", "n"}},
       {{"s.MAP", "o"}, {"s.DAT", "o"}, {"s.Mon", "o"}}},
      {"with a file stepped aside",
       {{"W.MAP.old", "o"},
        {"W.MAP.new", "n"},
        {"s.DAT", "o"},
        {"W.DAT.new", "n"},
        {"s.Mon", "o"},
        {"W.Mon.new", "n"},
        {"W.slot", "R"}},
       {{"s.MAP", "o"}, {"s.DAT", "o"}, {"s.Mon", "o"}}},
      {"between moves",
       {{"s.MAP", "n"},
        {"W.MAP.old", "o"},
        {"s.DAT", "n"},
        {"W.DAT.old", "o"},
        {"s.Mon", "o"},
        {"W.Mon.new", "n"},
        {"W.slot", "R"}},
       {{"s.MAP", "o"}, {"s.DAT", "o"}, {"s.Mon", "o"}}},
      {"while the older files went",
       {{"s.MAP", "n"}, {"s.DAT", "n"}, {"W.DAT.old", "o"}, {"s.Mon", "n"}, {"W.Mon.old", "o"}, {"W.slot", "R"}},
       {{"s.MAP", "n"}, {"s.DAT", "n"}, {"s.Mon", "n"}}},
      {"before the record went",
       {{"s.MAP", "n"}, {"s.DAT", "n"}, {"s.Mon", "n"}, {"W.slot", "R"}},
       {{"s.MAP", "n"}, {"s.DAT", "n"}, {"s.Mon", "n"}}},
      {"while a failed save put the older files back",
       {{"W.MAP.old", "o"}, {"s.dat", "o"}, {"s.mon", "o"}, {"W.slot", "s.map\ns.dat\ns.mon\n"}},
       {{"s.map", "o"}, {"s.dat", "o"}, {"s.mon", "o"}}},
      {"a first save between moves",
       {{"s.MAP", "n"}, {"W.DAT.new", "n"}, {"W.Mon.new", "n"}, {"W.slot", "R"}},
       {{"s.MAP", "n"}, {"s.DAT", "n"}, {"s.Mon", "n"}}},
      {"a first save while staging", {{"W.MAP.new", "n"}, {"W.DAT.new", "n"}, {"W.slot", "R"}}, {}},
      {"a slot missing a file while staging",
       {{"W.MAP.new", "n"}, {"s.DAT", "o"}, {"s.Mon", "o"}, {"W.slot", "R"}},
       {{"s.DAT", "o"}, {"s.Mon", "o"}}},
      {"beside files that are no killed save's", mine, mine},
  };
  const fs::path dat = dir_ / "Vorak-Dat";
  // "W" stands for the work file name, "R" for the record of slot "s".
  const auto expand = [&](const Files& files) {
    Files out;
    for (const auto& [name, text] : files)
      out[name.starts_with("W.") ? w + name.substr(1) : name] = text == "R" ? record("s") : text;
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    fs::remove_all(dat);
    fs::create_directories(dat);
    for (const auto& [name, text] : expand(c.before)) write("Vorak-Dat/" + name, text);
    RecoverSlots();
    EXPECT_EQ(folder(dat), expand(c.after));
  }
  // The mended slot is the older save as it was written, and loads.
  fs::remove_all(dat);
  fs::create_directories(dat);
  ASSERT_TRUE(SaveSlot("s"));
  const Files saved = folder(dat);
  for (const char* ext : {".MAP", ".DAT"}) fs::rename(dat / ("s" + std::string(ext)), dat / (w + ext + ".old"));
  for (const char* ext : kSlotExtensions) write("Vorak-Dat/" + w + ext + ".new", "n");
  write("Vorak-Dat/" + w + ".slot", record("s"));
  EXPECT_EQ(RecoverSlots(), 1);
  EXPECT_EQ(folder(dat), saved);
  EXPECT_EQ(LoadSlot("s"), SlotStatus::Ok);
}

// A process killed while it saves over and over, at moments drawn at random: the next start
// finds the slot whole, the last save that finished or the one under way, and no work file.
TEST_F(SaveSlotTest, ASaveKilledAtAnyMomentComesBackWhole) {
  // Ten games that differ in each of the slot's three files.
  const auto play = [](int k) {
    SetMapCell(Game().Board[5][5], "1" + std::to_string(k));
    Game().Monsters[7].sStr = 70 + k;
    Game().TurnCount = 20 + k;
  };
  play(0);
  ASSERT_TRUE(SaveSlot("s"));
  int last = 0;  // the game the slot holds
  const fs::path dat = dir_ / "Vorak-Dat";
  std::mt19937 rng(29);
  const pid_t parent = ::getpid();
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Says each game once its save has finished.
      for (int k = (last + 1) % 10; ::getppid() == parent; k = (k + 1) % 10) {
        play(k);
        const char said = SaveSlot("s") ? static_cast<char>('0' + k) : 'x';
        if (::write(done[1], &said, 1) != 1) break;
      }
      ::_exit(0);
    }
    ::close(done[1]);
    // After a few saves that finished, a kill some time into the next ones.
    std::string said;
    const size_t finished = 1 + rng() % 3;
    for (char c; said.size() < finished && ::read(done[0], &c, 1) == 1;) said += c;
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    for (char c; ::read(done[0], &c, 1) == 1;) said += c;
    ::close(done[0]);
    ASSERT_FALSE(said.empty());
    ASSERT_EQ(said.find('x'), std::string::npos) << "a save failed: " << said;
    last = said.back() - '0';
    // What a start does.
    sys::removeStaleWorkFiles(Game().DatFolder);
    RecoverSlots();
    EXPECT_EQ(std::distance(fs::directory_iterator(dat), fs::directory_iterator()), 3);
    scramble();
    ASSERT_EQ(LoadSlot("s"), SlotStatus::Ok);
    const int k = Game().TurnCount - 20;
    ASSERT_TRUE(k == last || k == (last + 1) % 10) << "saved " << said << ", loaded " << k;
    EXPECT_EQ(Game().Board[5][5].Code, "1" + std::to_string(k));
    EXPECT_EQ(Game().Monsters[7].sStr, 70 + k);
    last = k;
  }
}

std::string utf16(const std::string& ascii) {
  std::string out = "\xff\xfe";
  for (char c : ascii) out += {c, '\0'};
  return out;
}

std::string garbage(size_t n) {
  std::mt19937 rng(7);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

std::string withoutLine(const std::string& text, const std::string& start) {
  size_t at = text.find(start);
  return at == std::string::npos ? text : text.substr(0, at) + text.substr(text.find('\n', at) + 1);
}

TEST_F(SaveSlotTest, DamagedFilesAreRefusedAndTheGameStaysAsItWas) {
  using Damage = std::function<std::string(const std::string&)>;
  struct Case {
    const char* ext;
    const char* what;
    Damage damage;
  } cases[] = {
      {".MAP", "truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
      {".MAP", "garbage", [](const std::string&) { return garbage(800); }},
      {".MAP", "empty", [](const std::string&) { return std::string(); }},
      {".MAP", "control character", [](const std::string& s) { return "0\x01" + s.substr(2); }},
      {".MAP", "short row", [](const std::string& s) { return s.substr(0, 66) + s.substr(69); }},
      {".MAP", "utf-16", [](const std::string& s) { return utf16(s); }},
      {".DAT", "truncated", [](const std::string& s) { return s.substr(0, s.find("[PLAYER2]") + 40); }},
      {".DAT", "garbage", [](const std::string&) { return garbage(3000); }},
      {".DAT", "utf-16", [](const std::string& s) { return utf16(s); }},
      {".DAT", "key gone", [](const std::string& s) { return withoutLine(s, "sExpNext="); }},
      {".Mon", "truncated", [](const std::string& s) { return s.substr(0, s.find("モンスター,10,")); }},
      {".Mon", "garbage", [](const std::string&) { return garbage(2000); }},
      {".Mon", "gap", [](const std::string& s) { return withoutLine(s, "モンスター,05,"); }},
      {".Mon", "negative",
       [](const std::string& s) { return "モンスター,00,スライム,1,-5" + s.substr(s.find(",4,3,2")); }},
      {".Mon", "utf-16", [](const std::string& s) { return utf16(s); }},
      {".Mon", "colour", [](const std::string& s) { return replaced(s, "{2&DFE}{1&FFF}", "{1&ZZZ}{2&"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ext) + " " + c.what);
    ASSERT_TRUE(SaveSlot("s"));
    write(slot(c.ext), c.damage(read(slot(c.ext))));
    scramble();
    Snapshot before = snapshot();
    EXPECT_EQ(LoadSlot("s"), SlotStatus::Damaged);
    expectSame(snapshot(), before);
    SetUp();
  }
}

TEST_F(SaveSlotTest, AbsurdValuesInTheGameStateAreRefused) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"PLAYER1", "sLife", "-5"},      {"PLAYER1", "sLife", "21"},  // above its maximum of 20
      {"PLAYER0", "sLevel", "100000"}, {"PLAYER2", "sMoney", "1e12"},   {"PLAYER3", "xPosMap", "99"},
      {"PLAYER0", "BackMapY", "-1"},   {"PLAYER2", "sStr", "abc"},      {"PLAYER0", "EndingFlug", "Maybe"},
      {"PLAYER1", "sUser", "3"},       {"PLAYER3", "sLifeMaxAd", "-1"}, {"ALL", "TURN", "7"},
      {"ALL", "TURNNM", "0"},          {"ALL", "TURNNM", "2147483647"}, {"ALL", "SOUBA", "1,2,3"},
      {"PLAYER0", "sExpAd", "0"},      {"PLAYER2", "sExpAd", "0.5"},  // a mark that may never grow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "." + c.key + "=" + c.value);
    ASSERT_TRUE(SaveSlot("s"));
    ASSERT_TRUE(sys::writeProfileString(path(slot(".DAT")), c.section, c.key, c.value));
    EXPECT_EQ(CheckSlot("s"), SlotStatus::Damaged);
  }
  // Colours that are not whole colour tags would hide the name they stand before.
  for (const char* colour : {"{1&ZZZ}{2&", "{1&0AF}{2&AFF", "", "{1&0AF}x", "{0&}", "{1&0AF}{2&AFFF}"}) {
    SCOPED_TRACE(colour);
    ASSERT_TRUE(SaveSlot("s"));
    ASSERT_TRUE(sys::writeProfileString(path(slot(".DAT")), "PLAYER2", "sColor", colour));
    EXPECT_EQ(CheckSlot("s"), SlotStatus::Damaged);
  }
  // A game with no seat taken is no game.
  ASSERT_TRUE(SaveSlot("s"));
  for (const char* seat : {"PLAYER0", "PLAYER1", "PLAYER3"})
    sys::writeProfileString(path(slot(".DAT")), seat, "sUser", "0");
  EXPECT_EQ(CheckSlot("s"), SlotStatus::Damaged);
  // Values play can reach are fine: a piece off the board, the top of each bound.
  ASSERT_TRUE(SaveSlot("s"));
  for (auto [key, value] :
       {std::pair{"yPosMap", "-1"}, {"sLevel", "99"}, {"sMoney", "999"}, {"sLife", "0"}, {"sColor", "{3&0f0}"}})
    sys::writeProfileString(path(slot(".DAT")), "PLAYER1", key, value);
  EXPECT_EQ(CheckSlot("s"), SlotStatus::Ok);
}

}  // namespace
