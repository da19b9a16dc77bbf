/*
 * Backend with no window, driven by a script. Helpers such as mouseDown, key and text queue
 * events, and poll and wait hand them to the program in order. Two button states are kept.
 * buttons_ is what the script holds, and it goes into each MouseMove's held field. seenButtons_ is
 * what polled events have reported, and it feeds pointerState. present keeps the last frame for
 * savePng and onPresent.
 */
#include "backend/headless/headless_backend.h"

#include <chrono>
#include <thread>

#include "gfx/image.h"
#include "sys/clock.h"

namespace ui {

HeadlessBackend::HeadlessBackend() {
  // A desktop that offers the game's mode, as most screens of the game's era did.
  modes_ = {{640, 480, 16}, {800, 600, 16}, {1024, 768, 16}, {640, 480, 32}, {800, 600, 32}, {1024, 768, 32}};
}

void HeadlessBackend::minimize() {
  // Repeated minimizes queue nothing; restore always queues.
  if (minimized_) return;
  minimized_ = true;
  Event e;
  e.type = Event::Type::Minimized;
  push(e);
}

void HeadlessBackend::restore() {
  minimized_ = false;
  Event e;
  e.type = Event::Type::Restored;
  push(e);
}

void HeadlessBackend::present(const gfx::Surface& frame) {
  frame_ = frame;
  // presents_ counts every frame handed over.
  ++presents_;
  if (onPresent) onPresent(frame_);
}

bool HeadlessBackend::poll(Event& e) {
  if (queue_.empty()) return false;
  e = std::move(queue_.front());
  queue_.pop_front();
  // Pointer state follows events as they are polled, not as they are queued.
  if (e.type == Event::Type::MouseMove || e.type == Event::Type::MouseDown || e.type == Event::Type::MouseUp) {
    seenX_ = e.screenX;
    seenY_ = e.screenY;
    if (e.type == Event::Type::MouseDown) seenButtons_ |= e.button;
    if (e.type == Event::Type::MouseUp) seenButtons_ &= ~e.button;
  }
  return true;
}

bool HeadlessBackend::wait(Event& e, int timeoutMs) {
  // onIdle runs only on an empty queue, giving the script its chance to push the next input.
  if (queue_.empty() && onIdle) onIdle();
  if (poll(e)) return true;
  // Records the timeout as asked, before -1 becomes 10.
  lastWaitMs_ = timeoutMs;
  // Nothing but onIdle ever fills the queue here: a wait without an end passes a short while,
  // so a loop waiting for a test's answer asks onIdle again.
  if (timeoutMs < 0) timeoutMs = 10;
  sys::Clock& c = sys::clock();
  if (sys::clockIsReal()) {
    // Nothing can arrive before the timeout: sleep it through instead of the clock's exact
    // (spinning) wait, so an idle loop costs no CPU.
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
  } else {
    // frequency() / 1000 ticks per millisecond.
    c.waitUntil(c.now() + c.frequency() / 1000 * timeoutMs);
  }
  return poll(e);
}

void HeadlessBackend::setCursor(int pointer, const CursorImage* custom) {
  cursor_ = pointer;
  custom_ = custom;
}

void HeadlessBackend::pointerState(int& screenX, int& screenY, int& buttons) const {
  screenX = seenX_;
  screenY = seenY_;
  buttons = seenButtons_;
}

bool HeadlessBackend::setDisplayMode(const DisplayMode* mode) {
  // A null mode returns to the stored mode, windowed.
  if (!mode) {
    current_ = stored_;
    fullScreen_ = false;
    return true;
  }
  for (const auto& m : modes_)
    if (m == *mode) {
      current_ = m;
      fullScreen_ = true;
      return true;
    }
  // An unlisted mode changes nothing.
  return false;
}

void HeadlessBackend::setModes(std::vector<DisplayMode> modes, DisplayMode stored) {
  modes_ = std::move(modes);
  // The stored mode also becomes the current one.
  stored_ = current_ = stored;
}

Event HeadlessBackend::pointerEvent(Event::Type type, int x, int y, int button) {
  Event e;
  e.type = type;
  e.x = x;
  e.y = y;
  e.screenX = window_.left + x;
  e.screenY = window_.top + y;
  e.button = button;
  e.shift = shift_;
  return e;
}

void HeadlessBackend::push(Event e) {
  // An event stamped by its caller keeps its time.
  if (!e.time) e.time = sys::clock().now();
  queue_.push_back(std::move(e));
}

void HeadlessBackend::mouseMove(int x, int y) {
  Event e = pointerEvent(Event::Type::MouseMove, x, y, 0);
  e.held = buttons_;
  push(e);
}

// Lets go of a button without any event, so the program never sees the release.
void HeadlessBackend::releaseUnseen(int button) { buttons_ &= ~button; }

void HeadlessBackend::mouseDown(int x, int y, int button) {
  buttons_ |= button;
  push(pointerEvent(Event::Type::MouseDown, x, y, button));
}

void HeadlessBackend::mouseUp(int x, int y, int button) {
  buttons_ &= ~button;
  push(pointerEvent(Event::Type::MouseUp, x, y, button));
}

void HeadlessBackend::click(int x, int y, int button) {
  mouseMove(x, y);
  mouseDown(x, y, button);
  // All three are queued before any poll, so one pump can see both the press and the release.
  mouseUp(x, y, button);
}

void HeadlessBackend::wheel(int x, int y, int notches) {
  Event e = pointerEvent(Event::Type::MouseWheel, x, y, 0);
  e.wheel = notches;
  push(e);
}

void HeadlessBackend::keyDown(int vk, bool repeat) {
  Event e;
  e.type = Event::Type::KeyDown;
  e.key = vk;
  e.repeat = repeat;
  e.shift = shift_;
  push(e);
}

void HeadlessBackend::keyUp(int vk) {
  Event e;
  e.type = Event::Type::KeyUp;
  e.key = vk;
  e.shift = shift_;
  push(e);
}

void HeadlessBackend::key(int vk) {
  keyDown(vk);
  keyUp(vk);
}

void HeadlessBackend::text(const std::string& utf8) {
  Event e;
  e.type = Event::Type::TextInput;
  e.text = utf8;
  push(e);
}

void HeadlessBackend::editing(const std::string& utf8, int cursor) {
  Event e;
  e.type = Event::Type::TextEditing;
  e.text = utf8;
  e.editCursor = cursor;
  push(e);
}

void HeadlessBackend::leave() {
  Event e;
  e.type = Event::Type::Leave;
  push(e);
}

void HeadlessBackend::quit(bool fromOutside) {
  Event e;
  e.type = Event::Type::Quit;
  e.fromOutside = fromOutside;
  push(e);
}

bool HeadlessBackend::savePng(const std::string& path) const { return gfx::savePng(path, frame_); }

}  // namespace ui
