/*
 * Holds the single PictureStore that frmPic builds on first use and ResetPictureStore replaces;
 * its constructor adds every picture box and display-panel control to the store's window.
 * PictureFiles lists each picture with its expected size and a fill colour. LoadPictureStore loads
 * each file from the folder and falls back to a blank picture of that colour when a file fails,
 * recording the file in missing. The result goes to the box or plain surface that box and target
 * name. After the loop it builds the die strip, the black fade picture, the dummy box and the
 * icon, then fills the display-mode list.
 */
#include "system/picture_store.h"

#include <cstdio>
#include <memory>

#include "gfx/blit.h"
#include "gfx/image.h"
#include "sys/path.h"
#include "system/display_panel.h"

namespace {

// Fill colour for a failed picture whose entry names it.
constexpr gfx::Color kPlain = gfx::rgb(64, 64, 64);

std::unique_ptr<PictureStore>& instance() {
  static std::unique_ptr<PictureStore> store;
  return store;
}

}  // namespace

const std::vector<PictureFile>& PictureFiles() {
  using gfx::kMagenta;
  static const std::vector<PictureFile> files = {
      {"PicChara.png", 672, 928, kMagenta},  {"PicMap.png", 481, 96, kMagenta},
      {"PicMapSky.png", 64, 320, kPlain},    {"PicDiceM.png", 100, 700, gfx::kWhite},
      {"PicPunch.png", 160, 32, kMagenta},   {"PicTarget.png", 80, 80, gfx::kWhite},
      {"PicCasino0.png", 200, 200, kPlain},  {"PicCasino1.png", 200, 200, kPlain},
      {"PicCasino3.png", 200, 200, kPlain},  {"PicSlot.png", 60, 304, gfx::kWhite},
      {"PicMato.png", 200, 100, kMagenta},   {"PicPlayer.png", 960, 176, kPlain},
      {"PicBar.png", 153, 96, kPlain},       {"PicStage.png", 220, 240, kPlain},
      {"PicEnd.png", 832, 54, kPlain},       {"PicTitle.png", 201, 122, kMagenta},
      {"PicBtn.png", 600, 601, kPlain},      {"PicWaku.png", 128, 64, kMagenta},
      {"Hand.png", 32, 32, kMagenta},        {"ImgArrow.png", 32, 32, kMagenta},
      {"LoadTitle0.png", 400, 24, kPlain},   {"LoadTitle1.png", 400, 24, kPlain},
      {"PicBgv.png", 800, 576, gfx::kBlack}, {"PicStatusUp.png", 800, 24, gfx::kBlack},
      {"Icon.png", 32, 32, kMagenta},
  };
  return files;
}

PictureStore::PictureStore()
    : PicChara(window.add<ui::PictureBox>("PicChara")),
      PicMap(window.add<ui::PictureBox>("PicMap")),
      PicMapSky(window.add<ui::PictureBox>("PicMapSky")),
      PicDiceM(window.add<ui::PictureBox>("PicDiceM")),
      PicDice(window.add<ui::PictureBox>("PicDice")),
      PicPunch(window.add<ui::PictureBox>("PicPunch")),
      PicTarget(window.add<ui::PictureBox>("PicTarget")),
      PicCasino(window, "PicCasino"),
      PicSlot(window.add<ui::PictureBox>("PicSlot")),
      PicMato(window.add<ui::PictureBox>("PicMato")),
      PicPlayer(window.add<ui::PictureBox>("PicPlayer")),
      PicBar(window.add<ui::PictureBox>("PicBar")),
      PicStage(window.add<ui::PictureBox>("PicStage")),
      PicEnd(window.add<ui::PictureBox>("PicEnd")),
      PicTitle(window.add<ui::PictureBox>("PicTitle")),
      PicBtn(window.add<ui::PictureBox>("PicBtn")),
      PicWaku(window.add<ui::PictureBox>("PicWaku")),
      PicFade(window.add<ui::PictureBox>("PicFade")),
      PicDummy(window.add<ui::PictureBox>("PicDummy")),
      Frame16(window.add<ui::PictureBox>("Frame16")),
      lstCrt(window.add<ui::ListBox>("lstCrt", &Frame16)),
      lbCRTNow(window.add<ui::Label>("lbCRTNow", &Frame16)),
      lbCRTReg(window.add<ui::Label>("lbCRTReg", &Frame16)),
      txtCrtBack(window, "txtCrtBack", &Frame16),
      txtCRT(window, "txtCRT", &Frame16),
      CkCRT(window.add<ui::CheckBox>("CkCRT", &Frame16)),
      CmdSetCRT(window.add<ui::CommandButton>("CmdSetCRT", &Frame16)),
      cmdCrtBack(window.add<ui::CommandButton>("cmdCrtBack", &Frame16)),
      cmdColorGet(window.add<ui::CommandButton>("cmdColorGet", &Frame16)),
      cmdCrtSet(window.add<ui::CommandButton>("cmdCrtSet", &Frame16)),
      cmdBackCRT(window.add<ui::CommandButton>("cmdBackCRT", &Frame16)),
      ImgIcon(window.add<ui::ImageControl>("ImgIcon", &Frame16)) {
  // Evaluated only for the indexing's effect, on the indices the file list uses: 0, 1 and 3.
  for (int i : {0, 1, 3}) PicCasino[i];
  for (int i = 0; i < 3; ++i) txtCrtBack[i], txtCRT[i];
  // Runs last, once every control exists; the handler it installs reaches the store through
  // frmPic.
  WireDisplayPanel(*this);
}

ui::PictureBox* PictureStore::box(const std::string& file) {
  // Only files drawn into a picture box appear here. Files held as plain surfaces get null and are
  // looked up by target instead.
  const std::pair<const char*, ui::PictureBox*> boxes[] = {
      {"PicChara.png", &PicChara},       {"PicMap.png", &PicMap},           {"PicMapSky.png", &PicMapSky},
      {"PicDiceM.png", &PicDiceM},       {"PicPunch.png", &PicPunch},       {"PicTarget.png", &PicTarget},
      {"PicCasino0.png", &PicCasino[0]}, {"PicCasino1.png", &PicCasino[1]}, {"PicCasino3.png", &PicCasino[3]},
      {"PicSlot.png", &PicSlot},         {"PicMato.png", &PicMato},         {"PicPlayer.png", &PicPlayer},
      {"PicBar.png", &PicBar},           {"PicStage.png", &PicStage},       {"PicEnd.png", &PicEnd},
      {"PicTitle.png", &PicTitle},       {"PicBtn.png", &PicBtn},           {"PicWaku.png", &PicWaku}};
  for (auto& [name, b] : boxes)
    if (file == name) return b;
  return nullptr;
}

gfx::Surface* PictureStore::target(const std::string& file) {
  // The box table is searched first, so a file with a box never reaches the second table. A name
  // in neither table gives null, and the loader then drops that image.
  if (ui::PictureBox* b = box(file)) return &b->surface();
  const std::pair<const char*, gfx::Surface*> others[] = {{"Hand.png", &Hand},
                                                          {"ImgArrow.png", &ImgArrow},
                                                          {"LoadTitle0.png", &LoadTitle[0]},
                                                          {"LoadTitle1.png", &LoadTitle[1]},
                                                          {"PicBgv.png", &Background},
                                                          {"PicStatusUp.png", &StatusBar},
                                                          {"Icon.png", &Icon}};
  for (auto& [name, s] : others)
    if (file == name) return s;
  return nullptr;
}

PictureStore& frmPic() {
  auto& s = instance();
  // Built lazily, so the window and its controls exist only once something asks for the store.
  if (!s) s = std::make_unique<PictureStore>();
  return *s;
}

// Destroys the old store, so any reference taken from an earlier frmPic call refers to the
// destroyed one.
void ResetPictureStore() { instance() = std::make_unique<PictureStore>(); }

void LoadPictureStore(const std::string& folder) {
  PictureStore& st = frmPic();
  // An empty folder means the picture folder beside the program; the slash lets file names be
  // appended directly.
  std::string dir = folder.empty() ? sys::appFolder() + kPicFolderName : folder;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  // Cleared on each load, so missing lists only this load's failures.
  st.missing.clear();
  for (const auto& f : PictureFiles()) {
    gfx::Surface img;
    const char* why = nullptr;
    switch (gfx::loadImage(dir + f.file, f.width, f.height, img)) {
      case gfx::ImageLoad::Loaded: break;
      // Unreadable covers both an absent file and an unreadable one; the existence check tells
      // them apart in the message.
      case gfx::ImageLoad::Unreadable: why = sys::fileExists(dir + f.file) ? "cannot be read" : "is missing"; break;
      case gfx::ImageLoad::OtherSize: why = "has the wrong size"; break;
    }
    if (why) {
      std::fprintf(stderr, "VorakTalmor: picture %s%s %s; using a blank %dx%d picture\n", dir.c_str(), f.file, why,
                   f.width, f.height);
      // The blank picture keeps the listed size, so code that draws fixed rectangles from it still
      // stays inside it.
      img = gfx::Surface(f.width, f.height, f.placeholder);
      st.missing.push_back(f.file);
    }
    // A box takes its picture's size, as a picture box sized to its image did.
    if (ui::PictureBox* b = st.box(f.file)) b->move(0, 0, f.width, f.height);
    if (gfx::Surface* to = st.target(f.file)) {
      *to = std::move(img);
      to->touch();
    }
  }
  // The die strip: the seven faces, then the first face once more so a scroll past the end wraps.
  st.PicDice.move(0, 0, 100, 800);
  gfx::Surface& dice = st.PicDice.surface();
  gfx::bitBlt(dice, 0, 0, 100, 700, &st.PicDiceM.surface(), 0, 0);
  gfx::bitBlt(dice, 0, 700, 100, 100, &st.PicDiceM.surface(), 0, 0);
  // A 500 by 200 all-black picture, filled here because no file supplies it.
  st.PicFade.move(0, 0, 500, 200);
  gfx::fillRect(st.PicFade.surface(), st.PicFade.surface().bounds(), gfx::kBlack);
  st.PicDummy.move(0, 0, 32, 32);
  st.ImgIcon.setPicture(st.Icon);
  // Runs after the pictures, so the display list is filled on every load, including reloads into a
  // reset store.
  ListDisplayModes();
}
