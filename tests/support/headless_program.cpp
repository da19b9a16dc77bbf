/*
 * Builds the harness behind the header: a sorted, once-built list of shipped map names, a
 * temporary game folder assembled from them, and the HeadlessProgram that puts a virtual clock,
 * the headless backend and silent media in place before running Main. The constructor installs the
 * clock and calls reset. start then runs Main, reseeds and pumps, and restart does reset and start
 * again over the same folder. The destructor clears the global hooks that the constructor and
 * reset set.
 */
#include "support/headless_program.h"

#include <algorithm>
#include <memory>

#include "data/game_data.h"
#include "gfx/surface.h"
#include "program/program.h"
#include "sys/path.h"
#include "system/media.h"
#include "system/random.h"
#include "system/startup.h"
#include "ui/control.h"
#include "ui/toolkit.h"

#ifndef VORAK_GAME_DIR
#error "VORAK_GAME_DIR names the assembled game folder"
#endif
#ifndef VORAK_SHIPPED_MAPS
#error "VORAK_SHIPPED_MAPS names the folder of the shipped maps' sources"
#endif

namespace fs = std::filesystem;

namespace testing_support {

const std::vector<std::string>& ShippedMaps() {
  // Built on the first call only, from the source folder fixed at compile time, and sorted so that
  // an index into it does not depend on directory order.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(VORAK_SHIPPED_MAPS))
      if (e.path().extension() == ".map") v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }();
  return names;
}

GameFolder::GameFolder() {
  const fs::path game = VORAK_GAME_DIR;
  fs::create_directories(path() / "Vorak-Map");
  // copy_file with default options fails if the target exists, so this relies on the temporary
  // folder starting empty.
  for (const std::string& name : ShippedMaps()) fs::copy_file(game / "Vorak-Map" / name, path() / "Vorak-Map" / name);
  // Linked, not copied: a test writing into these folders would change the assembled game's own
  // files.
  for (const char* sub : {"Vorak-Wav", "Vorak-Pic"}) fs::create_directory_symlink(game / sub, path() / sub);
  use();
}

void GameFolder::use() const { sys::setAppFolderForTests(path().string() + "/"); }

HeadlessProgram::HeadlessProgram(bool presenting) : presenting_(presenting) {
  // Installed before reset so that Main and every pump run on virtual time.
  sys::setClock(&clock_);
  reset();
}

HeadlessProgram::~HeadlessProgram() {
  ResetProgramState();
  Startup().EndProgram = nullptr;
  ui::shutdown();
  sys::setAppFolderForTests("");
  sys::setClock(nullptr);
}

void HeadlessProgram::installBackend() {
  auto b = std::make_unique<ui::HeadlessBackend>();
  // The raw pointer is only valid while the toolkit keeps the backend it was handed.
  backend_ = b.get();
  ui::init(std::move(b));
  ui::setPresenting(presenting_);
}

void HeadlessProgram::reset() {
  ResetProgramState();
  installBackend();
  folder_.use();
  // Without a soundfont nothing is output at all. With one, music plays on an output that keeps
  // its time but stays silent.
  Media().NullOutput = soundFont_.empty();
  Media().SilentOutput = !soundFont_.empty();
  Media().SoundFont = soundFont_;
  Startup().EndProgram = [this] { ++ends_; };
}

void HeadlessProgram::start(uint64_t seed) {
  Main();
  RandomSeed(seed);
  ui::DoEvents();
}

void HeadlessProgram::restart(uint64_t seed) {
  reset();
  start(seed);
}

void HeadlessProgram::hashFrames(uint64_t& hash) {
  // hash is captured by reference, so the caller's variable must outlive every presented frame.
  // Each pixel multiplies the hash by the 64-bit FNV prime and adds its colour; an 800×600 frame
  // then adds 800·65536+600.
  backend_->onPresent = [&hash](const gfx::Surface& frame) {
    for (gfx::Color c : frame.pixels()) hash = hash * 0x100000001B3ULL + c;
    hash = hash * 31 + static_cast<uint64_t>(frame.width()) * 65536 + static_cast<uint64_t>(frame.height());
  };
}

void HeadlessProgram::pump(double ms) {
  clock_.advanceMs(ms);
  ui::DoEvents();
}

void HeadlessProgram::click(const ui::Control& c) {
  const gfx::Rect r = c.frameRect();
  // The rectangle is taken before the first pump, which lets pending events settle; the second
  // pump runs the click's handlers.
  pump();
  backend_->click(r.left + r.width() / 2, r.top + r.height() / 2);
  pump();
}

void HeadlessProgram::press(int vk) {
  backend_->key(vk);
  pump();
}

}  // namespace testing_support
