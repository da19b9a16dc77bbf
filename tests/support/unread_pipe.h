// A named pipe that nobody writes to: a program that opens it to read waits for a writer for
// ever. Once a few seconds have passed, a writer comes and goes every tenth of a second, so
// such a reader gets an end of file instead and the test can say so rather than hang.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

namespace testing_support {

class UnreadPipe {
 public:
  explicit UnreadPipe(const std::filesystem::path& where) : path_(where) {
    if (::mkfifo(path_.c_str(), 0644) != 0) std::abort();
    watcher_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (done_.wait_for(lock, std::chrono::seconds(3), [this] { return stopped_; })) return;
      while (!done_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopped_; })) {
        // Opening to write without waiting succeeds only while someone waits to read.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          waited_ = true;
          ::close(fd);
        }
      }
    });
  }
  ~UnreadPipe() { stop(); }
  UnreadPipe(const UnreadPipe&) = delete;
  UnreadPipe& operator=(const UnreadPipe&) = delete;

  // True when a reader had opened the pipe and waited on it.
  bool readerWaited() {
    stop();
    return waited_;
  }

 private:
  void stop() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    done_.notify_all();
    if (watcher_.joinable()) watcher_.join();
  }

  std::filesystem::path path_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool stopped_ = false;
  bool waited_ = false;
  std::thread watcher_;
};

}  // namespace testing_support
