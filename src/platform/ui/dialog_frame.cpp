/*
 * Builds a dialog as a window centred in the main window and covered by one picture box, the face,
 * on which the frame and title bar are drawn. A left press in the title bar drags the whole
 * dialog.
 */
#include "ui/dialog_frame.h"

#include "gfx/blit.h"
#include "gfx/text.h"
#include "ui/drawn_control.h"
#include "ui/label.h"
#include "ui/toolkit.h"

namespace ui {

// Departure: Dialogs are drawn inside the game's window.
DialogFrame::DialogFrame(const std::string& name, const std::string& title, int width, int height)
    : win_(name), title_(title) {
  Window* main = mainWindow();
  // Without a main window an 800 by 600 area is assumed, the size of the toolkit's default frame.
  int fw = main ? main->width() : 800, fh = main ? main->height() : 600;
  // A dialog larger than the main window gets a negative offset and sticks out on both sides.
  win_.move((fw - width) / 2, (fh - height) / 2, width, height);
  win_.setBackColor(kFaceColor);
  face_ = &win_.add<PictureBox>(name + ".face");
  face_->move(0, 0, width, height);
  face_->setBackColor(kFaceColor);
  face_->TabStop = false;
  // Dragging the title bar moves the dialog inside the main window.
  face_->MouseDown = [this](int button, int, int, int y) {
    // The test matches the bar drawFrame paints from y 3 to 3 + kTitleHeight.
    if (button == kLeftButton && y < kTitleHeight + 3) DragControl(win_);
  };
  drawFrame();
}

void DialogFrame::drawFrame() {
  gfx::Surface& s = face_->surface();
  gfx::Rect all = s.bounds();
  drawEdge(s, all, false);
  // The bar sits 3 pixels inside the edge on the left, top and right.
  gfx::Rect bar{3, 3, all.right - 3, 3 + kTitleHeight};
  gfx::gradientFill(s, bar, gfx::rgb(0, 0, 128), gfx::rgb(16, 132, 208), gfx::GradientDir::Horizontal);
  gfx::FontRequest f = defaultControlFont();
  f.bold = true;
  s.font = gfx::Font::open(f);
  s.textColor = gfx::kWhite;
  s.transparentText = true;
  gfx::drawText(s, title_, gfx::Rect{bar.left + 6, bar.top, bar.right - 4, bar.bottom},
                gfx::kDtLeft | gfx::kDtVCenter | gfx::kDtSingleLine);
  // The face is drawn once here; refresh is called after the drawing so the new pixels are shown.
  face_->refresh();
}

}  // namespace ui
