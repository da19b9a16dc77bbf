// Work files as a program that has ended left them: the name the game gives its own work files,
// with the id of a process that is gone.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace testing_support {

// The id of a process that has ended: a child that left at once.
inline pid_t EndedProcessId() {
  static const pid_t ended = [] {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    if (child < 0 || ::waitpid(child, nullptr, 0) != child) std::abort();
    return child;
  }();
  return ended;
}

// A work file's name as that process gave it: ".vorak-work-<pid>-<ten letters>".
inline std::string EndedWorkName(std::string_view letters = "k3x9a0qz7m") {
  return ".vorak-work-" + std::to_string(EndedProcessId()) + "-" + std::string(letters);
}

}  // namespace testing_support
