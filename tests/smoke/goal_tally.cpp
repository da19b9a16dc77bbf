// The real program in its window, as a player starts it, printing every message the game writes
// as "MSG text" for tests/smoke/goal_tally.sh, which plays a game from the title and presses
// "戻る" at the goal.
#include <memory>

#include "staging.h"
#include "system/startup.h"

int main() {
  auto backend = ui::openSdlBackend("VorakTalmor");
  if (!backend) return 1;
  ui::setDisplayLost(AppDisplayLost);
  ui::init(std::move(backend));
  Main();
  PrintMessages();
  while (!AppEnded()) ui::DoEventsWait();
  return 0;
}
