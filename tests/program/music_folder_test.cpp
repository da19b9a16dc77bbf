// What the music folder holds besides the game's own pieces costs the start nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "media/audio.h"
#include "media/smf.h"
#include "support/headless_program.h"
#include "support/sound_fonts.h"
#include "system/media.h"

namespace {

namespace fs = std::filesystem;

// A piece of one bar; each key makes other bytes, so its level is its own.
std::string piece(int key) {
  media::SmfWriter smf(480);
  const int t = smf.addTrack("t");
  smf.tempo(t, 0, 240);
  smf.note(t, 0, 400, 0, key, 100);
  smf.setLength(1920);
  return smf.bytes();
}

// Start-up measures the levels of the five pieces the game plays, found whatever their letter
// case, and reads no other piece of the folder: a player's own music there costs the start
// neither time nor memory.
TEST(MusicFolder, StartUpMeasuresTheGamesPiecesAndNoOthers) {
  testing_support::HeadlessProgram program(false);
  const fs::path wav = program.folder().path() / "Vorak-Wav";
  fs::remove(wav);
  fs::create_directory(wav);
  const char* const names[] = {"Md-Opening.mid", "md-normal.mid", "Md-Battle.mid", "MD-Ending.mid",
                               "Md-Staff.mid",   "Mine.mid",      "Theme.MID",     "Md-Opening2.mid"};
  int key = 60;
  for (const char* name : names) std::ofstream(wav / name, std::ios::binary) << piece(key++);
  program.setMusic(testing_support::kSmallSoundFont);
  program.restart(1);
  Media().Sound->waitMusic();
  std::ifstream levels(program.folder().path() / "Vorak-Dat" / "MusicLevels.ini");
  int measured = 0;
  for (std::string line; std::getline(levels, line);) measured += line.find('=') != std::string::npos;
  EXPECT_EQ(measured, 5);
}

}  // namespace
