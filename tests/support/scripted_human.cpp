/*
 * Drives the headless backend's idle hook: whenever the backend goes idle, act() gathers the main
 * menu's visible, enabled buttons, picks one and clicks the centre of its frame through the
 * backend, so the press travels the same input path as a real click. The pick comes from this
 * object's own generator unless choose overrides it. The destructor clears the hook so the backend
 * cannot call back into a destroyed object.
 */
#include "support/scripted_human.h"

#include "data/game_data.h"
#include "presentation/main_form.h"

namespace testing_support {

ScriptedHuman::ScriptedHuman(ui::HeadlessBackend& backend, uint64_t seed) : backend_(backend), random_(seed) {
  backend_.onIdle = [this] { act(); };
}

ScriptedHuman::~ScriptedHuman() { backend_.onIdle = nullptr; }

void ScriptedHuman::act() {
  // A before hook that reports it acted takes this idle turn, so nothing else is pressed.
  if (before && before()) return;
  if (!frmMainExists()) return;
  MainForm& f = frmMain();
  if (!f.PicMenu.effectivelyVisible()) return;
  // A menu in a computer's panel (the sight of its shot, say) is not the human's to press.
  const GameData& g = Game();
  for (int i = 0; i < 4; ++i)
    if (f.PicMenu.container() == &f.PicPlayer[i] && g.Players[static_cast<size_t>(i)].sUser == 2) return;
  std::vector<int> indexes;
  std::vector<std::string> keys;
  for (const auto& [i, b] : f.UcBtnMenu) {
    if (b->effectivelyVisible() && b->Enabled()) {
      indexes.push_back(i);
      keys.push_back(b->Tag);
    }
  }
  if (indexes.empty()) return;
  // The random index is drawn even when choose replaces it, so the generator advances the same way
  // whether or not choose is set.
  int pick = indexes[std::uniform_int_distribution<size_t>(0, indexes.size() - 1)(random_)];
  if (choose) pick = choose(indexes, keys);
  const UcButton* b = f.UcBtnMenu.find(pick);
  if (!b) return;
  const gfx::Rect r = b->frameRect();
  // Clicking the centre of the frame means a press lands where a person's would.
  backend_.click(r.left + r.width() / 2, r.top + r.height() / 2);
  ++presses_;
  lastKey_ = b->Tag;
}

}  // namespace testing_support
