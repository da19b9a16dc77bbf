/*
 * Tests how the headless toolkit routes input: key preview and swallowing, auto-repeat, focus
 * moves, quit requests and DragControl. Each test adds controls to the fixture's main window `win`
 * and queues raw input through the backend `hb`. It then calls pump() before checking what the
 * handlers logged.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "ui_fixture.h"

using Log = std::vector<std::string>;

TEST_F(UiTest, MainWindowSeesKeysBeforeTheFocusedControlAndMaySwallowThem) {
  win->KeyPreview = true;
  auto& pic = win->add<ui::PictureBox>("Pic");
  // Logs the key code and the shift state it was given, so the log shows both the order of
  // delivery and what the form left of the key.
  pic.KeyDown = [&](int& k, int s) { log.push_back("pic:" + std::to_string(k) + "/" + std::to_string(s)); };
  win->KeyDown = [&](int& k, int) {
    log.push_back("form:" + std::to_string(k));
    // Zeroing the key swallows it: Escape reaches the form but never the picture, so no "pic:27"
    // appears.
    if (k == ui::kVkEscape) k = 0;
  };
  win->KeyUp = [&](int& k, int) { log.push_back("formup:" + std::to_string(k)); };
  ASSERT_TRUE(pic.setFocus());
  hb->setShift(ui::kShiftMask);
  hb->keyDown('Z');
  hb->setShift(0);
  hb->keyDown(ui::kVkEscape);
  hb->keyUp(ui::kVkEscape);
  pump();
  // 'Z' is 90 and Escape 27. The form logs each key before the focused picture, and the shift set
  // while 'Z' went down arrives as 1.
  EXPECT_EQ(log, (Log{"form:90", "pic:90/1", "form:27", "formup:27"}));
  // 'Z' was pressed and never released, so it stays held; Escape went down and up.
  EXPECT_TRUE(ui::keyHeld('Z'));
  EXPECT_FALSE(ui::keyHeld(ui::kVkEscape));
}

TEST_F(UiTest, AutoRepeatIsRepeatedKeyDowns) {
  std::vector<int> downs;
  win->KeyDown = [&](int& k, int) { downs.push_back(k); };
  hb->keyDown(ui::kVkF4);
  hb->keyDown(ui::kVkF4, true);
  hb->keyDown(ui::kVkF4, true);
  hb->keyUp(ui::kVkF4);
  pump();
  // Three downs of code 115, two of them flagged as repeats; the key-up adds nothing to this list.
  EXPECT_EQ(downs, (std::vector<int>{115, 115, 115}));
}

TEST_F(UiTest, FocusFollowsClicksAndTabAndSkipsWhatCannotTakeIt) {
  auto& a = win->add<ui::PictureBox>("A");
  a.move(0, 0, 50, 50);
  auto& b = win->add<ui::PictureBox>("B");
  b.move(100, 0, 50, 50);
  auto& c = win->add<ui::PictureBox>("C");
  c.move(200, 0, 50, 50);
  for (ui::Control* x : {&a, &b, &c}) {
    std::string n = x->name();
    x->GotFocus = [this, n] { log.push_back("got:" + n); };
    x->LostFocus = [this, n] { log.push_back("lost:" + n); };
  }
  hb->click(110, 10);
  pump();
  b.setEnabled(false);  // loses the focus without an event, as a disabled window does
  // The disable cleared the focus and logged no "lost:B".
  EXPECT_EQ(win->activeControl(), nullptr);
  a.setFocus();
  // Tab from A skips the disabled B and lands on C, which logs "lost:A" and "got:C".
  hb->key(ui::kVkTab);  // skips disabled B
  pump();
  c.setVisible(false);
  // A hidden control refuses the focus and logs nothing.
  EXPECT_FALSE(c.setFocus());
  EXPECT_EQ(log, (Log{"got:B", "got:A", "lost:A", "got:C"}));
}

TEST_F(UiTest, QuitFromTheWindowManagerIsReportedNotObeyed) {
  int asked = 0;
  win->QueryUnload = [&] { ++asked; };
  // A quit from the desktop asks QueryUnload once and sets the quit flag, but the window stays
  // open.
  hb->quit();
  pump();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(ui::quitRequested());
  EXPECT_TRUE(win->visible());
}

TEST_F(UiTest, DragControlMovesWithThePointerUntilRelease) {
  auto& bgv = win->add<ui::PictureBox>("PicBgv");
  bgv.move(0, 24, 800, 576);
  // The box's frame is the backdrop's, so on the form it sits at (100, 124).
  auto& box = win->add<ui::PictureBox>("PicBox", &bgv);
  box.move(100, 100, 32, 32);
  int clicks = 0;
  box.MouseDown = [&](int, int, int, int) { ui::DragControl(box); };
  box.Click = [&] { ++clicks; };
  win->MouseMove = [&](int, int, int, int) { log.push_back("form move"); };
  // (110, 130) lies on the box. The pointer then moves by (60, 30), which puts the box at (160,
  // 130).
  hb->mouseDown(110, 130);
  hb->mouseMove(150, 140);
  hb->mouseMove(170, 160);
  hb->mouseUp(170, 160);
  pump();
  EXPECT_EQ(box.rect(), gfx::Rect::xywh(160, 130, 32, 32));
  EXPECT_TRUE(log.empty()) << "the drag loop eats the pointer events";
  // The release ends the drag and raises no Click.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui::mouseButtons(), 0);

  // A busy window reads its queued events late, when the desktop's pointer is already where the
  // drag ended (and full screen scales it): the window's own pixels still say how far it went.
  const gfx::Rect w = hb->windowRect();
  for (auto [type, x, y] : {std::tuple{ui::Event::Type::MouseDown, 170, 160},
                            {ui::Event::Type::MouseMove, 180, 165},
                            {ui::Event::Type::MouseUp, 200, 180}}) {
    ui::Event e;
    e.type = type;
    e.x = x, e.y = y;
    // Every event's desktop position is the drag's end, doubled. Only the window coordinates say
    // the pointer moved from (170, 160) to (200, 180), which adds (30, 20): 160 + 30 = 190 and 130
    // + 20 = 150.
    e.screenX = w.left + 2 * 200, e.screenY = w.top + 2 * 180;
    e.button = type == ui::Event::Type::MouseMove ? 0 : ui::kLeftButton;
    e.held = type == ui::Event::Type::MouseUp ? 0 : ui::kLeftButton;
    hb->push(e);
  }
  pump();
  EXPECT_EQ(box.rect(), gfx::Rect::xywh(190, 150, 32, 32));

  // Escape puts it back; dragging the main window moves it on the desktop.
  hb->mouseDown(195, 180);
  hb->mouseMove(300, 300);
  hb->keyDown(ui::kVkEscape);
  pump();
  EXPECT_EQ(box.rect(), gfx::Rect::xywh(190, 150, 32, 32));
  // From now on, pressing the backdrop drags the whole window on the desktop.
  bgv.MouseDown = [&](int, int, int, int) { ui::DragControl(*win); };
  gfx::Rect before = hb->windowRect();
  // Releases the button still held from the drag that Escape ended.
  hb->mouseUp(300, 300);
  // (5, 30) is on the backdrop but off the box. The move of (20, 10) becomes the window's offset.
  hb->mouseDown(5, 30);
  hb->mouseMove(25, 40);
  hb->mouseUp(25, 40);
  pump();
  EXPECT_EQ(hb->windowRect(), before.offset(20, 10));

  // A close during a drag is answered as anywhere else, and the piece stays where it was dragged.
  int asked = 0;
  win->QueryUnload = [&] { ++asked; };
  hb->mouseDown(5, 30);
  hb->mouseMove(15, 35);
  // The quit arrives mid-drag. The drag still adds (10, 5), so the window ends (30, 15) from where
  // it started.
  hb->quit();
  hb->mouseUp(15, 35);
  pump();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(ui::quitRequested());
  EXPECT_EQ(hb->windowRect(), before.offset(30, 15));
}
