#include "sys/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sys/path.h"

namespace sys {

SingleInstanceLock::SingleInstanceLock(const std::string& folder) {
  const std::string path = resolvePath(folder).string();
  // A folder opened for reading takes an exclusive lock as well as a file opened for writing.
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error_ = path + ": " + std::strerror(errno);
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK)
      heldElsewhere_ = true;
    else
      error_ = path + ": " + std::strerror(err);
    return;
  }
  fd_ = fd;
}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace sys
