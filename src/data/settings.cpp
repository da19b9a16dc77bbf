#include "data/settings.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "data/game_data.h"
#include "data/ini_keys.h"
#include "sys/path.h"
#include "system/utility.h"

namespace {

constexpr const char* kSeatKeys[4] = {"0", "1", "2", "3"};
constexpr const char* kDefaultNames[4] = {"ブルー", "ピンク", "グリーン", "イエロー"};
constexpr const char* kSpeedKeys[3] = {"MSG", "ATK", "ETC"};
const Fixed kDefaultSpeed = Fixed::fromRaw(2000);  // 0.2

bool tooLarge(std::string_view fileName) {
  std::error_code ec;
  const std::filesystem::path real = sys::resolvePath(fileName);
  const std::uintmax_t size = std::filesystem::file_size(real, ec);
  return !ec && size > kSettingsFileMax;
}

// Settings take the leading number of a value; no number at all counts 0.
double number(const sys::Profile& file, std::string_view section, std::string_view key) {
  return sys::val(ReadIni(file, section, key));
}

// The name a file too large is moved to: the first one free, else the last.
std::filesystem::path asideName(const std::filesystem::path& real) {
  std::filesystem::path name;
  for (int i = 1; i <= kSettingsAsideMax; ++i) {
    name = real.string() + (i == 1 ? "" : "." + std::to_string(i)) + ".bad";
    std::error_code ec;
    if (!std::filesystem::exists(name, ec) && !ec) break;
  }
  return name;
}

}  // namespace

SettingsRead LoadSettings(std::string_view fileName) {
  SettingsRead result;
  // Departure: A settings file far too large is moved aside.
  if (tooLarge(fileName)) {
    result.setAside = true;
    std::error_code ec;
    const std::filesystem::path real = sys::resolvePath(fileName), aside = asideName(real);
    std::filesystem::rename(real, aside, ec);
    if (!ec) result.asideName = aside.filename().string();
    // Where it cannot be moved, it is still not read: the defaults below read no file.
    fileName = "";
  }
  const sys::Profile file(fileName);
  GameData& g = Game();
  for (int i = 0; i < 4; ++i) {
    int32_t kind = sys::roundInt(number(file, "PLAYER", kSeatKeys[i]));
    // Departure: A seat kind the game does not know plays as a human.
    // A kind the game does not know would leave a seat that neither waits nor thinks.
    g.PlayerKinds[i] = kind >= 0 && kind <= 2 ? kind : 1;
  }
  // Departure: A settings file that cannot be read counts as missing.
  // One that cannot be read (a folder or a pipe of its name, no permission) counts as missing,
  // not as a file without seats.
  if (!file.read()) g.PlayerKinds = {1, 1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    g.PlayerNames[i] = ReadIni(file, "PLAYERNAME", kSeatKeys[i]);
    if (g.PlayerNames[i].empty()) g.PlayerNames[i] = kDefaultNames[i];
  }
  if (ReadIni(file, "CRT", "MODE") == "ON" && !g.DisplayChanged) Hooks().CrtChange();
  for (int i = 0; i < 3; ++i) {
    g.Speeds[i] = Fixed::fromDouble(number(file, "SPEED", kSpeedKeys[i]));
    if (g.Speeds[i] == 0) g.Speeds[i] = kDefaultSpeed;
  }
  g.StageNo = sys::roundInt(number(file, "MAP", "NOW"));
  if (g.StageNo < 2) g.StageNo = 1;
  return result;
}

bool SaveSettings(std::string_view fileName) {
  const GameData& g = Game();
  std::vector<data_detail::IniEntry> entries;
  for (int i = 0; i < 4; ++i) entries.push_back({"PLAYER", kSeatKeys[i], std::to_string(g.PlayerKinds[i])});
  for (int i = 0; i < 4; ++i) entries.push_back({"PLAYERNAME", kSeatKeys[i], g.PlayerNames[i]});
  entries.push_back({"CRT", "MODE", g.DisplayChanged ? "ON" : "OFF"});
  for (int i = 0; i < 3; ++i) entries.push_back({"SPEED", kSpeedKeys[i], sys::toText(g.Speeds[i])});
  entries.push_back({"MAP", "NOW", std::to_string(g.StageNo)});
  return data_detail::WriteIniKeys(fileName, entries);
}
