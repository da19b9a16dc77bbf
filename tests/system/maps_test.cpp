// The shipped boards must be playable: a checker of the rules a good board keeps, run over every
// map of the game folder, and shown to catch each kind of broken board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/board.h"
#include "data/game_data.h"
#include "support/headless_program.h"

namespace {

// The board is 24 columns by 10 rows; check treats even rows as floors and odd rows as the walls
// between them, with row 9 as the closed bottom.
constexpr int kCols = 24, kRows = 10;
using Grid = std::vector<std::vector<std::string>>;

// The full set of two-character cell codes a map may hold, built once on first use; parse reports
// anything else as unknown.
const std::set<std::string>& knownCodes() {
  static const std::set<std::string> codes = {"00", "01", "02", "10", "11", "12", "20", "21", "22", "30", "31", "32",
                                              "40", "41", "42", "50", "51", "52", "60", "61", "62", "70", "71", "72",
                                              "80", "81", "82", "90", "91", "92", "A0", "A1", "A2", "B0", "B1", "B2",
                                              "C0", "C1", "C2", "D0", "D1", "D2", "E0", "E1", "E2"};
  return codes;
}

bool isCrack(const std::string& c) { return c == "10" || c == "11" || c == "12"; }
bool isDip(const std::string& c) { return c == "20" || c == "21" || c == "22"; }
bool isSplit(const std::string& c) { return c == "30" || c == "31" || c == "32"; }
bool isLadder(const std::string& c) { return c == "C0" || c == "C1"; }
// What a walk bounces off in its own row.
bool isBarrier(const std::string& c) { return c == "01" || isCrack(c) || isDip(c) || isSplit(c); }
// What a piece rests on (a dip or a crack holds it at first; a crack is checked for its break).
bool holds(const std::string& c) { return c == "01" || isLadder(c) || isDip(c) || isCrack(c); }
// Maps any column, negative ones too, into 0..23 so walks wrap round the board: wrap(-1) is (-1 +
// 24) % 24 = 23, and wrap(24) is 0.
int wrap(int c) { return (c % kCols + kCols) % kCols; }

// Reads a map file strictly: 10 lines of 24 codes, CR LF line ends, one empty line at the end.
Grid parse(const std::string& text, std::vector<std::string>& faults) {
  Grid g;
  // A well-formed file ends with the last row's CR LF followed by the empty line's CR LF; cutting
  // the final two characters keeps getline from yielding that empty line as an extra row.
  bool closed = text.size() >= 4 && text.compare(text.size() - 4, 4, "\r\n\r\n") == 0;
  if (!closed) faults.push_back("must end in an empty CR LF line");
  std::string body = closed ? text.substr(0, text.size() - 2) : text;
  std::istringstream in(body);
  std::string line;
  while (std::getline(in, line)) {
    // The CR is tested before it is stripped, so a file with bare LF ends is reported on every
    // row.
    if (line.empty() || line.back() != '\r') faults.push_back("row " + std::to_string(g.size()) + " lacks CR LF");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // 71 is 24 two-character codes with 23 single spaces between them: 48 + 23.
    if (line.size() != 71) faults.push_back("row " + std::to_string(g.size()) + " is not 71 characters");
    std::vector<std::string> row;
    std::istringstream words(line);
    std::string code;
    while (std::getline(words, code, ' ')) row.push_back(code);
    if (row.size() != kCols) faults.push_back("row " + std::to_string(g.size()) + " has not 24 codes");
    // A short row is padded with plain "00" and a long one cut, so the checks that follow can
    // index any cell safely; the fault has already been recorded, and parsing goes on so that
    // every fault is reported at once.
    row.resize(kCols, "00");
    for (auto& c : row)
      if (!knownCodes().count(c)) faults.push_back("unknown code '" + c + "'");
    g.push_back(row);
  }
  if (g.size() != kRows) faults.push_back("has " + std::to_string(g.size()) + " rows, not 10");
  // Missing rows are likewise filled with "00" so that g is always 10 by 24.
  g.resize(kRows, std::vector<std::string>(kCols, "00"));
  return g;
}

// Where a piece that drops below (r, c) comes to rest, following falls through empty floors.
// Empty when it would fall off the board or land on something that is not a floor.
bool fallRests(const Grid& g, int r, int c, std::string& why) {
  // Each pass moves down one floor, so after kRows passes the piece would have to be falling
  // without end; the bound keeps the recursion through split holes finite too.
  for (int depth = 0; depth < kRows; ++depth) {
    if (r + 1 >= kRows) return why = "falls off the bottom", false;
    const std::string& under = g[r + 1][c];
    if (holds(under)) {
      // Anything that holds rests the piece at once, except a crack: the code goes on as though
      // the crack had broken, and the floor below must catch the piece.
      if (!isCrack(under)) return true;
      // A crack gives way in time: what lies below must hold the piece too.
    } else if (isSplit(under)) {
      // A split hole sends the piece to both neighbouring columns two rows down. Each landing cell
      // must be plain "00" and must itself rest: with 30 under (6, 6) and 80 at (5, 8), side -1
      // fails with "split hole".
      for (int side : {-1, 1}) {
        int lc = wrap(c + side);
        if (r + 2 >= kRows || g[r + 2][lc] != "00") return why = "split hole lands on no plain floor", false;
        if (!fallRests(g, r + 2, lc, why)) return false;
      }
      return true;
    } else if (under != "00") {
      return why = "stands on '" + under + "'", false;
    }
    if (r + 2 >= kRows) return why = "falls off the bottom", false;
    // After falling through an empty wall cell or a broken crack, the piece lands in the floor
    // cell two rows down. A barrier or ladder there is no place to land; otherwise the loop
    // repeats from that floor. With holes at (4, 7), (4, 8) and (4, 9), a piece at (4, 6) reaches
    // row 8 and then falls off the bottom.
    if (isBarrier(g[r + 2][c]) || isLadder(g[r + 2][c])) return why = "falls onto a wall", false;
    r += 2;
  }
  return why = "falls forever", false;
}

// The columns of row r a walk can reach from column c (rows wrap; barriers stop it; a ladder is
// climbed at once, so it ends the walk too).
std::vector<int> reach(const Grid& g, int r, int c) {
  // The start column is always included. Each direction walks until it reaches a barrier, which is
  // left out, or a ladder, which is kept. A row with neither comes back round to c, and the two
  // directions then list every column twice, which the seen set in check absorbs.
  std::vector<int> out{c};
  for (int dir : {-1, 1})
    for (int x = wrap(c + dir); x != c; x = wrap(x + dir)) {
      if (isBarrier(g[r][x])) break;
      out.push_back(x);
      if (isLadder(g[r][x])) break;
    }
  return out;
}

std::vector<std::string> check(const std::string& text) {
  std::vector<std::string> faults;
  Grid g = parse(text, faults);
  // Positions in faults are written as (column, row).
  auto at = [](int r, int c) { return "(" + std::to_string(c) + ", " + std::to_string(r) + ")"; };
  int starts = 0, goals = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      const std::string& k = g[r][c];
      bool floor = r % 2 == 0;
      // The count is incremented inside the condition, so every start is counted, and since starts
      // is then at least 1 the row test always runs.
      if (k == "02" && ++starts && r != 8) faults.push_back("start off the bottom floor at " + at(r, c));
      if (k == "E2" && ++goals && r != 0) faults.push_back("goal off the top floor at " + at(r, c));
      // Wall rows take only empty cells, plain walls, ladder shafts, cracks, dips and split holes;
      // the next test keeps the shaft and hole kinds out of floor rows.
      if (!floor && !(k == "00" || k == "01" || k == "C1" || isCrack(k) || isDip(k) || isSplit(k)))
        faults.push_back("'" + k + "' in a wall row at " + at(r, c));
      if (floor && (k == "C1" || isCrack(k) || isDip(k) || isSplit(k)))
        faults.push_back("'" + k + "' in a floor row at " + at(r, c));
      if (k == "C0") {
        // A ladder foot in floor row r needs its shaft C1 directly above it. The floor row above
        // that, r - 2, must be one a piece can stand on. A foot in row 0 has no row above it and
        // fails the first test.
        if (r < 2 || g[r - 1][c] != "C1")
          faults.push_back("ladder foot without its shaft at " + at(r, c));
        else if (isBarrier(g[r - 2][c]) || isLadder(g[r - 2][c]))
          faults.push_back("ladder leads into no floor at " + at(r, c));
      }
      if (k == "C1" && (r + 1 >= kRows || g[r + 1][c] != "C0"))
        faults.push_back("ladder shaft without its foot at " + at(r, c));
      if (k == "72" && r >= 2 && isBarrier(g[r - 2][c])) faults.push_back("up-sign into a wall at " + at(r, c));
      std::string why;
      // Every floor cell that is not a barrier is dropped through fallRests, so each reachable
      // square must either hold a piece or lead it somewhere that does.
      if (floor && !isBarrier(k) && !fallRests(g, r, c, why)) faults.push_back("a piece at " + at(r, c) + " " + why);
    }
  if (starts != 1) faults.push_back("has " + std::to_string(starts) + " starts");
  if (goals != 1) faults.push_back("has " + std::to_string(goals) + " goals");
  for (int c = 0; c < kCols; ++c)
    if (g[9][c] != "01") faults.push_back("bottom row open at column " + std::to_string(c));
  // Each boss once, on its own floor.
  const char* bosses[] = {"D0", "D1", "D2", "E0", "E1"};
  for (int n = 0; n < 5; ++n) {
    int count = 0, row = -1;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        if (g[r][c] == bosses[n]) ++count, row = r;
    // Boss n belongs on floor 8 - 2n: D0 on row 8, D1 on 6, D2 on 4, E0 on 2 and E1 on 0, as in
    // kGood.
    if (count != 1 || row != 8 - 2 * n) faults.push_back(std::string("boss ") + bosses[n] + " not once on its floor");
  }
  // Climb floor by floor from the start: the goal must be reachable, through every floor.
  std::set<std::pair<int, int>> seen;
  std::vector<std::pair<int, int>> todo;
  for (int c = 0; c < kCols; ++c)
    if (g[8][c] == "02") todo.push_back({8, c});
  bool goal = false;
  std::set<int> floors;
  // A depth-first search over (floor row, entry column). A ladder foot or an up-sign lifts the
  // walk to the floor two rows up, in the same column. In kGood: (8, 0) reaches the C0 at column
  // 22, giving (6, 22); from there the walk goes to (4, 1), (2, 22) and (0, 1), where the walk
  // meets E2.
  while (!todo.empty()) {
    auto [r, c] = todo.back();
    todo.pop_back();
    // Entry points already explored are skipped, so walks through loops of ladders end.
    if (!seen.insert({r, c}).second) continue;
    floors.insert(r);
    for (int x : reach(g, r, c)) {
      if (g[r][x] == "E2") goal = true;
      if ((g[r][x] == "C0" || g[r][x] == "72") && r >= 2) todo.push_back({r - 2, x});
    }
  }
  if (!goal) faults.push_back("the goal cannot be reached from the start");
  // The five floors are rows 0, 2, 4, 6 and 8; a route that climbs past one of them leaves fewer
  // than five in the set.
  if (floors.size() != 5) faults.push_back("the way up skips a floor");
  return faults;
}

std::string readFile(const std::filesystem::path& p) {
  // Binary mode keeps the CR LF pairs that parse demands.
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A valid board in the map format, from rows written with '\n'.
std::string crlf(const std::string& rows) {
  std::string out;
  for (char ch : rows) out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  // The extra CR LF after the last row is the required empty line.
  return out + "\r\n";
}

// Each row here ends in '\n', so a row is 72 characters; the ladders alternate between columns 22
// and 1 on the way up.
const char* kGood =
    "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 E1 E2 01\n"
    "01 C1 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01\n"
    "01 C0 E0 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01\n"
    "01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 C1 01\n"
    "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 D2 C0 01\n"
    "01 C1 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01\n"
    "01 C0 D1 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01\n"
    "01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 C1 01\n"
    "02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 D0 C0 01\n"
    "01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01\n";

// kGood with the cell at (column, row) replaced.
std::string with(int col, int row, const char* code) {
  std::string s = kGood;
  // Each code takes 3 characters with its space, and each row 72 with its '\n', before crlf turns
  // the string into the file format.
  s.replace(static_cast<size_t>(row * 72 + col * 3), 2, code);
  return crlf(s);
}

TEST(MapCheck, AcceptsASoundBoard) { EXPECT_TRUE(check(crlf(kGood)).empty()); }

TEST(MapCheck, RejectsBrokenBoards) {
  struct Case {
    const char* what;
    std::string text;
    const char* fault;  // a word of the expected complaint
  };
  std::string lf = kGood;
  // The chained replace calls act on text already passed through crlf, where a row is 73
  // characters: 8 * 73 + 4 * 3 is column 4 of row 8.
  const Case cases[] = {
      {"LF line ends", lf + "\n", "CR LF"},
      {"a second start", with(3, 8, "02"), "2 starts"},
      {"no goal", with(22, 0, "00"), "0 goals"},
      {"a ladder without its shaft", with(22, 7, "01"), "without its shaft"},
      {"a shaft without its foot", with(5, 3, "C1"), "without its foot"},
      {"a ladder ending in a wall", with(22, 6, "01"), "leads into no floor"},
      {"an up-sign under a wall", with(5, 8, "72").replace(6 * 73 + 5 * 3, 2, "01"), "up-sign into a wall"},
      {"a hole in the bottom row", with(4, 9, "00"), "bottom row open"},
      {"a hole over a hole", with(4, 7, "00").replace(8 * 73 + 4 * 3, 2, "00").replace(9 * 73 + 4 * 3, 2, "00"),
       "falls"},
      {"a split hole landing on a shop", with(6, 7, "30").replace(8 * 73 + 5 * 3, 2, "80"), "split hole"},
      {"a crack that breaks onto nothing", with(10, 7, "12").replace(9 * 73 + 10 * 3, 2, "00"), "falls"},
      {"an unknown code", with(7, 4, "F3"), "unknown code"},
      {"a facility in a wall row", with(7, 3, "80"), "wall row"},
      {"a boss on the wrong floor", with(21, 8, "D1"), "boss"},
      {"a wall cutting off the ladder", with(12, 8, "01"), "cannot be reached"},
      {"a short row", crlf(std::string(kGood).replace(0, 3, "")), "71"},
  };
  // A case passes when any fault contains its word, even if other faults come with it; the short
  // row, for one, also reports too few codes.
  for (const auto& c : cases) {
    auto faults = check(c.text);
    bool found = std::any_of(faults.begin(), faults.end(),
                             [&](const std::string& f) { return f.find(c.fault) != std::string::npos; });
    EXPECT_TRUE(found) << c.what << ": expected a fault about \"" << c.fault << "\"";
  }
}

// A shipped map as the build wrote it into the game folder.
std::filesystem::path shipped(const std::string& name) {
  // VORAK_GAME_DIR is a macro set by the build and names the game folder.
  return std::filesystem::path(VORAK_GAME_DIR) / "Vorak-Map" / name;
}

TEST(ShippedMaps, EveryMapIsPlayable) {
  // The list must hold at least three maps, so that an empty list cannot pass the loop below
  // unnoticed.
  ASSERT_GE(testing_support::ShippedMaps().size(), 3u);
  for (const std::string& m : testing_support::ShippedMaps()) {
    auto faults = check(readFile(shipped(m)));
    std::string all;
    for (auto& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << m << all;
  }
}

TEST(ShippedMaps, TheGamesReaderLoadsThemCellForCell) {
  for (const std::string& m : testing_support::ShippedMaps()) {
    // Game state is reset before each map so no cell of an earlier board carries over; it is reset
    // again at the end for later tests.
    ResetGameData();
    ASSERT_TRUE(ReadMapFile(shipped(m).string())) << m;
    std::vector<std::string> faults;
    Grid g = parse(readFile(shipped(m)), faults);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        // The game's Board is indexed column first, the parsed grid row first.
        const MapCell& cell = Game().Board[c][r];
        ASSERT_EQ(cell.Code, g[r][c]) << m << " at " << c << "," << r;
        // The two chip fields must make up the code read as one hexadecimal number: "C1" needs
        // ChipX * 16 + ChipY to be 193.
        EXPECT_EQ(cell.ChipX * 16 + cell.ChipY, std::stoi(g[r][c], nullptr, 16));
      }
  }
  ResetGameData();
}

TEST(ShippedMaps, TheFirstMapShowsEveryCellKind) {
  const std::string text = readFile(shipped(testing_support::ShippedMaps().front()));
  // Codes are separated by spaces or line ends, so a two-character match can only come from one
  // whole cell.
  for (const auto& code : knownCodes()) EXPECT_NE(text.find(code), std::string::npos) << code;
}

}  // namespace
