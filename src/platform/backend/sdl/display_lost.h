// The end of the program when the X display goes away under the SDL backend.
#pragma once

namespace ui::sdl_detail {

// Makes a lost connection to the X server (the server ended, the window was killed) call the
// handler set by ui::setDisplayLost and leave the process, instead of letting the window
// system's exit run the destructors, which wait on the dead connection for ever.
void watchX11Display();

}  // namespace ui::sdl_detail
