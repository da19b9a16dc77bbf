#include "system/startup.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "data/game_data.h"
#include "data/settings.h"
#include "sys/instance.h"
#include "sys/path.h"
#include "system/display_panel.h"
#include "system/media.h"
#include "system/random.h"
#include "system/window_helpers.h"
#include "ui/message_box.h"
#include "ui/toolkit.h"

namespace {

struct StartupState {
  std::unique_ptr<sys::SingleInstanceLock> lock;
  bool ended = false;
  bool displayLost = false;
  bool asking = false;
};

StartupState& state() {
  static StartupState s;
  return s;
}

// Where the program is in its start: every start begins it anew.
struct StartMarks {
  bool started = false;
  bool closeAsked = false;
};

StartMarks& start() {
  static StartMarks s;
  return s;
}

// Departure: The data folder is made when missing.
// The data folder holds the settings and the saves; a fresh game folder has none yet.
void makeDataFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(sys::resolvePath(folder), ec);
}

void endProcess() {
  // Without its display the window cannot even be closed: closing it would wait for ever.
  if (!state().displayLost) {
    MediaReset();
    ui::shutdown();
  }
  std::fflush(nullptr);
  // Every window is gone and no handler may run again: leave without unwinding the handler
  // that asked for the end.
  std::_Exit(state().displayLost ? 1 : 0);
}

// Departure: Settings that cannot be written are said in the window.
// A failed write of the settings is said in the window, as a failed save is, where someone may
// read it: not when the system asked the program to end, nor without a display or in a
// minimised window, nor twice.
void sayNotSaved() {
  if (state().displayLost || state().asking || ui::quitFromOutside() || !ui::mainWindow() || ui::isMinimized()) return;
  state().asking = true;
  ui::MsgBox("設定を保存できませんでした", ui::kMbOkOnly | ui::kMbExclamation, "保存できませんでした");
  state().asking = false;
}

}  // namespace

StartupHooks& Startup() {
  static StartupHooks h{endProcess};
  return h;
}

bool AppEnded() { return state().ended; }

void ResetStartup() { state() = {}; }

std::string GetAppPath(const std::string& Path) {
  return Path.empty() ? sys::appFolder() : sys::withTrailingSeparator(Path);
}

bool AppStartCheck() {
  start() = {};
  const std::string app = GetAppPath("");
  // Departure: One copy per game folder, held by a lock on the folder.
  // The game folder itself is locked: also a folder the user may only read, where no lock file
  // could be made, keeps a second copy out. One that cannot even be opened runs without a lock.
  auto lock = std::make_unique<sys::SingleInstanceLock>(app);
  if (lock->heldElsewhere()) return false;
  state().lock = std::move(lock);
  makeDataFolder(DataFolderOf(app));

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  RandomSeed(static_cast<uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec));
  return true;
}

void AppEnd() {
  GameData& g = Game();
  makeDataFolder(g.DatFolder);
  // Before start-up has read the settings (the display lost meanwhile) the player's file holds
  // more than the game does.
  if (start().started && !SaveSettings(g.DataFile)) {
    std::fprintf(stderr, "VorakTalmor: the settings could not be saved to %s\n", g.DataFile.c_str());
    sayNotSaved();
  }
  if (g.DisplayChanged && !state().displayLost) {
    g.DisplayChanged = !DispUndo();
    int32_t w = 800, h = 600;
    if (ui::Window* main = ui::mainWindow()) FitFormWindow(*main, w, h, false);
    if (g.DisplayChanged) g.DisplayChanged = !DispUndo();
  }
  state().ended = true;
  Startup().EndProgram();
}

void AppClose() {
  if (start().started)
    AppEnd();
  else
    start().closeAsked = true;
}

void AppStartDone() {
  start().started = true;
  if (start().closeAsked) AppEnd();
}

// Departure: A lost display ends the program.
void AppDisplayLost() {
  state().displayLost = true;
  std::fputs("VorakTalmor: the display is gone; the game ends.\n", stderr);
  AppEnd();
}
