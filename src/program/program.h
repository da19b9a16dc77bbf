// The program as a whole: every subsystem assembled in start-up order.
#pragma once

// The program's entry: one copy only, folders, tables, media, the main window on its title
// screen, the settings and the opening music. The program then lives in the window's handlers.
void Main();

// Puts every owner of the program's state back as before Main(): the main window, the menus,
// the message window, the game data and its hooks, the picture store, the board drawing, the
// gallery's targets, the waits' marks, the random stream, media, input and the start-up's lock.
// Tests call it between programs; a test of whole programs finds an owner left out
// (tests/program/program_state_test.cpp).
void ResetProgramState();
