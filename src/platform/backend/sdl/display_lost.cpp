#include "backend/sdl/display_lost.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "backend/sdl/sdl_backend.h"

namespace ui {
namespace {

void (*gLost)() = nullptr;

// Departure: A lost display ends the program.
// Called from inside Xlib, which allows no further call to the display and would end the
// process through exit() once this returns.
int connectionLost(Display*) {
  if (gLost) gLost();
  std::_Exit(1);
}

}  // namespace

void setDisplayLost(void (*lost)()) { gLost = lost; }

namespace sdl_detail {

void watchX11Display() { XSetIOErrorHandler(connectionLost); }

}  // namespace sdl_detail
}  // namespace ui
