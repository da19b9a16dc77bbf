/*
 * Tests UcButton on the headless toolkit: which face cell it shows in each state, the events of a
 * click and its near misses, keyboard and focus use, its hit shape, the plain drawn face and
 * caption, its property bag and its pointer. ButtonTest builds a sheet of four solid-coloured
 * cells, so a single composed pixel tells which face is showing. It also records each event by
 * name, with the mouse button number where one is given.
 */
#include "presentation/controls/UcButton.h"

#include <gtest/gtest.h>

#include "gfx/blit.h"
#include "platform/ui_fixture.h"

namespace {

// One distinct colour per face index: 0 up, 1 pressed, 2 hover, 3 disabled when the count is 3.
const gfx::Color kFace[4] = {gfx::rgb(200, 0, 0), gfx::rgb(0, 200, 0), gfx::rgb(0, 0, 200), gfx::rgb(90, 90, 90)};

// A 40 x 20 button at (100, 100) whose faces come from a sheet of four cells stacked downward.
struct ButtonTest : UiTest {
  // Four 20-pixel cells stacked downward make the sheet 80 high.
  gfx::Surface sheet{40, 80};
  UcButton* btn = nullptr;
  std::vector<std::string> events;

  void SetUp() override {
    UiTest::SetUp();
    for (int i = 0; i < 4; ++i) gfx::fillRect(sheet, gfx::Rect::xywh(0, 20 * i, 40, 20), kFace[i]);
    btn = &win->add<UcButton>("UcBtnMenu");
    // The faces seen below match facesFor(3), and the last four numbers place the button at (100,
    // 100), 40 x 20.
    btn->SetButton(&sheet, "", 0, 0, 40, 20, 3, 1, 0, "", false, 100, 100, 40, 20);
    btn->Click = [this] { events.push_back("Click"); };
    btn->ClickBtn = [this](int16_t b) { events.push_back("ClickBtn" + std::to_string(b)); };
    btn->MouseDown = [this](int16_t b) { events.push_back("Down" + std::to_string(b)); };
    btn->MouseUp = [this](int16_t b) { events.push_back("Up" + std::to_string(b)); };
    btn->MouseLostFocus = [this] { events.push_back("Lost"); };
    pump();
  }
  // (120, 110) is the centre of the 40 x 20 button at (100, 100).
  gfx::Color shown() { return composed().pixel(120, 110); }
};

// Counts 6, 9 and -1 all get the faces 0, 2, 1, 2, the same as 7 except for the disabled face.
// Count 8 shows face 2 in every state.
TEST(UcButtonFaces, FaceTableByKazu) {
  struct Case {
    int kazu, up, pressed, hover, disabled;
  } cases[] = {{0, 0, 0, 0, 0}, {1, 0, 1, 0, 0}, {2, 0, 1, 2, 1}, {3, 0, 1, 2, 3}, {4, 0, 0, 1, 0}, {5, 1, 0, 0, 0},
               {7, 0, 2, 1, 3}, {8, 2, 2, 2, 2}, {6, 0, 2, 1, 2}, {9, 0, 2, 1, 2}, {-1, 0, 2, 1, 2}};
  for (const auto& c : cases) {
    auto f = UcButton::facesFor(c.kazu);
    EXPECT_EQ(f.up, c.up) << c.kazu;
    EXPECT_EQ(f.pressed, c.pressed) << c.kazu;
    EXPECT_EQ(f.hover, c.hover) << c.kazu;
    EXPECT_EQ(f.disabled, c.disabled) << c.kazu;
  }
}

TEST_F(ButtonTest, LooksShowTheirFaces) {
  EXPECT_EQ(shown(), kFace[0]);
  hb->mouseMove(110, 105);
  pump();
  EXPECT_EQ(shown(), kFace[2]);  // hover
  hb->mouseDown(110, 105);
  pump();
  EXPECT_EQ(shown(), kFace[1]);  // pressed
  hb->mouseUp(110, 105);
  pump(600);
  EXPECT_EQ(shown(), kFace[0]);  // "Normal" after the click
  hb->mouseMove(300, 300);
  pump();
  EXPECT_EQ(shown(), kFace[0]);
  btn->setEnabled(false);
  pump();
  EXPECT_EQ(shown(), kFace[3]);
  btn->setEnabled(true);
  EXPECT_EQ(btn->look(), "UP");

  // Faces side by side, and the cell stretched over a larger control.
  gfx::Surface row(160, 20);
  for (int i = 0; i < 4; ++i) gfx::fillRect(row, gfx::Rect::xywh(40 * i, 0, 40, 20), kFace[i]);
  // Four 40-pixel cells side by side on a 160 x 20 row, each stretched over an 80 x 40 control.
  btn->SetButton(&row, "", 0, 0, 40, 20, 7, 0, 0, "", false, 100, 100, 80, 40);
  btn->setEnabled(false);
  pump();
  // (175, 135) is inside the 80 x 40 control, so it shows the stretched disabled cell.
  EXPECT_EQ(composed().pixel(175, 135), kFace[3]);
}

TEST_F(ButtonTest, ClickAndItsNearMisses) {
  hb->click(110, 105);
  pump();
  // A full click gives down, up, Click and then ClickBtn, all with button 1 for the left button.
  EXPECT_EQ(events, (std::vector<std::string>{"Down1", "Up1", "Click", "ClickBtn1"}));

  // A mouse button outside Response: down and up, no click, the up look after.
  events.clear();
  // With Response 1 the right button, reported as 2, still sends down and up but no click.
  btn->setResponse(1);
  pump(600);
  hb->click(110, 105, ui::kRightButton);
  pump(600);
  EXPECT_EQ(events, (std::vector<std::string>{"Down2", "Up2"}));
  EXPECT_EQ(btn->look(), "Up");

  // Dragged out before the release: the capture went with the pointer, so no click.
  events.clear();
  hb->mouseDown(110, 105);
  pump();
  hb->mouseMove(200, 200);
  pump();
  hb->mouseUp(200, 200);
  pump(600);
  // Moving off while held sends Lost with no Up and no click, and the release changes nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"Down1", "Lost"}));
  EXPECT_FALSE(btn->hasCapture());
  EXPECT_EQ(shown(), kFace[0]);

  // A disabled button hears nothing.
  events.clear();
  btn->setEnabled(false);
  // Disabling sends Lost at once, before any pump.
  EXPECT_EQ(events, (std::vector<std::string>{"Lost"}));
  events.clear();
  hb->click(110, 105);
  pump(600);
  EXPECT_TRUE(events.empty());
}

// Held down and moved to its edges: the pointer leaves the 40 x 20 button only beyond its width
// or height; still on it, the release clicks.
TEST_F(ButtonTest, ThePointerLeavesOnlyBeyondTheWidthOrHeight) {
  struct Case {
    int x, y;  // in the button's own pixels
    bool on;
  } cases[] = {{0, 0, true},    {40, 10, true},  {10, 20, true},  {40, 20, true},
               {41, 10, false}, {10, 21, false}, {-1, 10, false}, {10, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    events.clear();
    hb->mouseDown(110, 105);
    pump();
    hb->mouseMove(100 + c.x, 100 + c.y);
    pump();
    // While the pointer is on the button it keeps the capture and the "Down" look; leaving drops
    // both and shows "Up".
    EXPECT_EQ(btn->look(), c.on ? "Down" : "Up");
    EXPECT_EQ(btn->hasCapture(), c.on);
    hb->mouseUp(100 + c.x, 100 + c.y);
    pump(600);
    const std::vector<std::string> clicked{"Down1", "Up1", "Click", "ClickBtn1"}, left{"Down1", "Lost"};
    EXPECT_EQ(events, c.on ? clicked : left);
  }
}

TEST_F(ButtonTest, DoubleClickGivesTwoClicks) {
  hb->click(110, 105);
  pump(50);
  hb->click(110, 105);
  pump(50);
  // Two clicks 50 apart are not merged: each raises its own Click.
  EXPECT_EQ(std::count(events.begin(), events.end(), "Click"), 2);
}

TEST_F(ButtonTest, KeyboardUse) {
  btn->setKeyBordUse(true);
  ASSERT_TRUE(btn->setFocus());
  hb->keyDown(ui::kVkSpace);
  pump();
  // With KeyBordUse on and the focus held, a held Space shows the pressed face.
  EXPECT_EQ(shown(), kFace[1]);
  hb->keyUp(ui::kVkSpace);
  pump();
  // Releasing Space gives the same four events as a left click.
  EXPECT_EQ(events, (std::vector<std::string>{"Down1", "Up1", "Click", "ClickBtn1"}));

  // Without it, keys do nothing; a typed Enter is swallowed either way.
  events.clear();
  btn->setKeyBordUse(false);
  hb->key(ui::kVkReturn);
  pump();
  EXPECT_TRUE(events.empty());
  int ascii = 13;
  // Enter's code 13 is cleared to 0 even with KeyBordUse off, so it goes no further.
  btn->handleKeyPress(ascii);
  EXPECT_EQ(ascii, 0);

  // FocusLostUse: losing the focus acts as the pointer leaving.
  btn->setFocusLostUse(true);
  btn->setFocus();
  events.clear();
  auto& other = win->add<ui::PictureBox>("Other");
  other.move(300, 300, 20, 20);
  other.setFocus();
  // With FocusLostUse on, moving the focus to another control sends Lost.
  EXPECT_EQ(events, (std::vector<std::string>{"Lost"}));
}

TEST_F(ButtonTest, PlaceAndShape) {
  btn->SetButton(&sheet, "", 0, 0, 40, 20, 3, 1, 0, "", false, 10, 10, -1, 20);
  EXPECT_EQ(btn->rect(), gfx::Rect::xywh(100, 100, 40, 20));  // a width of -1 leaves it in place
  // Until corners are rounded or region data is set, the button has no shape.
  EXPECT_FALSE(btn->shape().has_value());

  // A corner radius of 10 cuts out the corner pixel (0, 0) but keeps the middle (20, 10).
  btn->setButtonMaru(10);
  ASSERT_TRUE(btn->shape().has_value());
  EXPECT_FALSE(btn->shape()->contains(0, 0));
  EXPECT_TRUE(btn->shape()->contains(20, 10));
  gfx::Region round = *btn->shape();
  btn->setButtonMaru(0);
  btn->setButtonMaru(-1);
  ASSERT_TRUE(btn->shape().has_value());
  EXPECT_EQ(btn->shape()->bounds(), round.bounds());  // kept

  // Region data: a 32-byte header and rectangles; more than 1,024 of them are built in chunks.
  auto regionData = [](const std::vector<gfx::Rect>& rects) {
    std::string d;
    auto put = [&](int32_t v) {
      // Writes each value as four little-endian bytes.
      for (int k = 0; k < 4; ++k) d.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF));
    };
    // Header: its own size 32, type 1, the rectangle count, the byte size (16 per rectangle), then
    // the bounds 0, 0, 40, 20.
    put(32), put(1), put(static_cast<int32_t>(rects.size())), put(static_cast<int32_t>(rects.size() * 16));
    put(0), put(0), put(40), put(20);
    for (const auto& r : rects) put(r.left), put(r.top), put(r.right), put(r.bottom);
    return d;
  };
  // Two bars, x 0 to 10 and x 30 to 40, leave a gap around x 20.
  btn->setRgn(regionData({{0, 0, 10, 20}, {30, 0, 40, 20}}));
  EXPECT_TRUE(btn->shape()->contains(5, 5));
  EXPECT_FALSE(btn->shape()->contains(20, 5));
  EXPECT_TRUE(btn->shape()->contains(35, 19));
  std::vector<gfx::Rect> many;
  // Unit squares, 40 to a row: square 1479 is (39, 36), and row 37 holds only 1480 to 1499, so x
  // runs 0 to 19 and (20, 37) stays outside.
  for (int i = 0; i < 1500; ++i) many.push_back({i % 40, i / 40, i % 40 + 1, i / 40 + 1});
  btn->setRgn(regionData(many));
  EXPECT_TRUE(btn->shape()->contains(39, 36));  // rectangle 1479, in the second chunk
  EXPECT_TRUE(btn->shape()->contains(0, 0));
  EXPECT_FALSE(btn->shape()->contains(20, 37));
  btn->setRgn(regionData({{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}}));  // damaged: huge, yet cheap
  // The huge rectangle still covers the button's last pixel (39, 19).
  EXPECT_TRUE(btn->shape()->contains(39, 19));
  gfx::Region before = *btn->shape();
  // The first four bytes claim a 32-byte header, but the whole string is only 11 bytes.
  btn->setRgn(std::string("\x20\0\0\0garbage", 11));  // unusable: ignored
  EXPECT_EQ(btn->shape()->bounds(), before.bounds());
  // Rgn keeps the raw bytes, even though the shape did not change.
  EXPECT_EQ(btn->Rgn().size(), 11u);
}

TEST_F(ButtonTest, PlainFaceEdgesAndCaption) {
  // With no picture the face is drawn plainly, 80 x 30, with the caption "あ" at size 16.
  btn->SetButton(nullptr, "あ", 0, 0, 80, 30, 3, 1, 0, "", true, 100, 100, 80, 30, 16);
  btn->SetBackColor(static_cast<int32_t>(gfx::rgb(220, 220, 220)), static_cast<int32_t>(gfx::rgb(230, 230, 230)),
                    static_cast<int32_t>(gfx::rgb(190, 190, 190)));
  btn->SetForeColor(static_cast<int32_t>(gfx::kBlack), static_cast<int32_t>(gfx::kRed),
                    static_cast<int32_t>(gfx::kWhite));
  btn->iRefresh();
  const gfx::Surface& img = btn->surface();
  // Light top-left and dark bottom-right edges mean a raised face.
  EXPECT_EQ(img.pixel(0, 0), gfx::rgb(240, 240, 240));
  EXPECT_EQ(img.pixel(0, 29), gfx::rgb(240, 240, 240));  // the left line ends on the last row
  EXPECT_EQ(img.pixel(79, 0), gfx::rgb(40, 40, 40));
  EXPECT_EQ(img.pixel(79, 29), gfx::rgb(40, 40, 40));
  // Inside the edges is the first back colour.
  EXPECT_EQ(img.pixel(3, 3), gfx::rgb(220, 220, 220));
  // The caption: "あ" fitted to 16 pixels wide, centred in (0, 2, 80, 30).
  auto font = gfx::Font::open({btn->Font().Name, btn->captionEm()});
  // captionEm is chosen so that the glyph's advance is 16 pixels.
  EXPECT_EQ(font->advance(U'あ'), 16);
  EXPECT_EQ(btn->Font().Name, "HG創英角ｺﾞｼｯｸUB");
  int l = 80, r = -1;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x)
      if (img.pixel(x, y) == gfx::kBlack) l = std::min(l, x), r = std::max(r, x);
  ASSERT_GE(r, 0);
  // Centred in 80 pixels, a 16-pixel glyph spans x 32 to 47.
  EXPECT_GE(l, 32);
  EXPECT_LE(r, 47);

  // Pressed: sunken edges in the pressed colours.
  hb->mouseDown(110, 110);
  pump();
  // Pressed, the edges swap: dark top-left, white bottom-right, with the third back colour inside.
  EXPECT_EQ(img.pixel(0, 0), gfx::rgb(40, 40, 40));
  EXPECT_EQ(img.pixel(79, 29), gfx::kWhite);
  EXPECT_EQ(img.pixel(3, 3), gfx::rgb(190, 190, 190));

  // CapSize 0: 90 % of the height.
  btn->setCapSize(0);
  auto fit = gfx::Font::open({btn->Font().Name, btn->captionEm()});
  // Height 30 at 90 % gives an advance of about 27.
  EXPECT_NEAR(fit->advance(U'あ'), 27, 1);
}

TEST_F(ButtonTest, PropertyBag) {
  PropertyBag only;
  // Only the width is written, so every other property is read at its default.
  only.WriteProperty("ButtonWidth", int32_t{50});
  auto& b = win->add<UcButton>("FromBag");
  b.ReadProperties(only);
  EXPECT_EQ(b.ButtonWidth(), 50);
  EXPECT_EQ(b.width(), 50);
  EXPECT_EQ(b.ButtonHeight(), 32);
  EXPECT_EQ(b.ButtonLeft(), 0);
  EXPECT_EQ(b.ButtonTop(), 0);
  EXPECT_EQ(b.ButtonKazu(), 3);
  EXPECT_EQ(b.ButtonMuki(), 1);
  EXPECT_EQ(b.CapSize(), 16);
  EXPECT_EQ(b.CapAlign(), 37);
  EXPECT_EQ(b.Response(), 7);
  EXPECT_EQ(b.ForeColorMove(), static_cast<int32_t>(gfx::rgb(255, 255, 0)));
  EXPECT_EQ(b.ForeColorDown(), static_cast<int32_t>(gfx::rgb(0, 0, 255)));
  EXPECT_EQ(b.BorderColorU(), static_cast<int32_t>(gfx::rgb(244, 244, 244)));
  EXPECT_TRUE(b.Enabled());
  EXPECT_FALSE(b.BorderEffect());
  // Reading properties does not mark them as changed.
  EXPECT_FALSE(b.propertiesChanged());

  // Written in order and read back the same.
  b.setCaption("決定");
  b.setButtonKazu(7);
  b.setKeyBordUse(true);
  EXPECT_TRUE(b.propertiesChanged());
  PropertyBag bag;
  b.WriteProperties(bag);
  // 27 entries, from Enabled first to KeyBordUse last.
  ASSERT_EQ(bag.entries().size(), 27u);
  EXPECT_EQ(bag.entries().front().first, "Enabled");
  EXPECT_EQ(bag.entries().back().first, "KeyBordUse");
  auto& c = win->add<UcButton>("Copy");
  c.ReadProperties(bag);
  EXPECT_EQ(c.Caption(), "決定");
  EXPECT_EQ(c.ButtonKazu(), 7);
  EXPECT_TRUE(c.KeyBordUse());
  EXPECT_EQ(c.ButtonWidth(), 50);

  // Placed new at design time.
  auto& d = win->add<UcButton>("New");
  // InitProperties defaults differ from the read defaults: BorderEffect is on, CapSize is 20
  // rather than 16, and ForeColorMove is 0 rather than yellow.
  d.InitProperties();
  EXPECT_TRUE(d.BorderEffect());
  EXPECT_EQ(d.CapSize(), 20);
  EXPECT_EQ(d.ButtonMaru(), -1);
  EXPECT_EQ(d.BackColorDown(), static_cast<int32_t>(gfx::rgb(150, 150, 150)));
  EXPECT_EQ(d.ForeColorUp(), static_cast<int32_t>(gfx::rgb(60, 60, 60)));
  EXPECT_EQ(d.ForeColorMove(), 0);
}

TEST_F(ButtonTest, HandPointer) {
  // A 32 x 32 image whose hot spot (14, 0) is the fingertip.
  auto hand = UcButton::handCursor();
  EXPECT_EQ(hand->image.width(), 32);
  EXPECT_EQ(hand->image.height(), 32);
  EXPECT_EQ(hand->hotX, 14);
  EXPECT_EQ(hand->hotY, 0);
  EXPECT_NE(hand->image.pixel(14, 0), hand->transparent);  // the fingertip is the hot spot
  EXPECT_EQ(hand->image.pixel(14, 1), gfx::kWhite);
  // By default the button uses the custom pointer with this hand as its icon.
  EXPECT_EQ(btn->mousePointer(), ui::kPointerCustom);
  EXPECT_EQ(btn->mouseIcon(), hand);
  btn->setMousePointer(11);
  EXPECT_EQ(btn->mousePointer(), 11);
  btn->setMousePointer(40);  // out of range: unchanged
  EXPECT_EQ(btn->mousePointer(), 11);
}

}  // namespace
