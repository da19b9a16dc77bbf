#include "program/program.h"

#include "data/board.h"
#include "data/game_data.h"
#include "data/monsters.h"
#include "data/save_slot.h"
#include "data/settings.h"
#include "data/souba.h"
#include "engine/chara_setup.h"
#include "engine/shooting.h"
#include "media/audio.h"
#include "presentation/board_draw.h"
#include "presentation/menu.h"
#include "presentation/message.h"
#include "screens/frmLoad.h"
#include "screens/frmMain.h"
#include "screens/map_select.h"
#include "screens/top_menu.h"
#include "sys/path.h"
#include "system/input.h"
#include "system/media.h"
#include "system/picture_store.h"
#include "system/random.h"
#include "system/startup.h"
#include "system/utility.h"
#include "ui/toolkit.h"

void Main() {
  if (!AppStartCheck()) {
    Startup().EndProgram();
    return;
  }
  // Departure: The window is there from the start; start-up draws unseen.
  // The window is on the desktop from the start, so that it can be seen and closed while the
  // game starts; it shows the title only once that is built.
  ui::showEmptyWindow();
  InitFolderNames(GetAppPath(""));
  // A write killed half way leaves its work files behind; nothing else would ever remove them,
  // and a slot save's may hold the only whole copy of a saved game.
  sys::removeStaleWorkFiles(Game().DatFolder);
  sys::removeStaleWorkFiles(Game().MapFolder);
  RecoverSlots();
  Hooks().CrtChange = [] { CrtChange(); };
  // Until the title shows, nobody sees what start-up draws: no frame is shown and no
  // animation (the message window's scroll) is paced.
  const bool presenting = ui::presenting(), pacing = ui::pacing();
  ui::setPresenting(false);
  ui::setPacing(false);

  LoadPictureStore();
  InitMonsterTable();
  SetSouba("");
  InitCellKinds();
  DirectMediaInit();

  // Keys and clicks that come before the title are no answer to it: start-up's pumps drop them.
  frmMain().window.setInputEnabled(false);
  Init01MakeForm();
  InstallDrawMapHook();
  Init02MapListRefresh();
  Init05CharaSetup();
  Init06CharaSetup();

  const SettingsRead settings = LoadSettings(Game().DataFile);
  MakeTopMenu("ゲーム");
  // Departure: No sound device: the game plays silent.
  if (Media().Sound && Media().Sound->withoutDevice())
    WriteMessage("{1&F00}{2&F80}音を出す装置が見つからないので、音なしで遊びます{0&}", false);
  // Last, so that it is the line on show: it is said only once. One line, name and all.
  if (settings.setAside)
    WriteMessage(settings.asideName.empty()
                     ? "{1&F00}{2&F80}設定ファイルが大きすぎるので、初期設定で始めます{0&}"
                     : "{1&F00}{2&F80}大きすぎる設定を " + settings.asideName + " に移し、初期設定で始めます{0&}",
                 false);
  ui::setPresenting(presenting);
  ui::setPacing(pacing);
  frmMain().window.setInputEnabled(true);
  // A close that came meanwhile ends the program here, with the settings as they were read.
  AppStartDone();
  if (AppEnded()) return;
  frmMain().window.show();
  ui::DoEvents();
  Init04();

  PlayMusic(Game().WavFolder + kMusicOpening, 100);
}

void ResetProgramState() {
  ResetLoadForm();
  ResetMainForm();
  ResetMenuState();
  messageWindow() = {};
  ResetGameData();
  Hooks() = {};
  ResetPictureStore();
  boardDraw() = {};
  MatoList() = {};
  ResetWaits();
  ResetRandom();
  MediaReset();
  Media().SilentOutput = false;
  Media().NullOutput = false;
  Media().SoundFont.clear();
  InputReset();
  ResetStartup();
}
