#include "sys/path.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <random>
#include <system_error>

#include "sys/text.h"

namespace sys {
namespace fs = std::filesystem;
namespace {

std::string gAppFolderOverride;
int gWriteError = 0;
int gWritesBeforeError = 0;

// A work file is hidden beside the file it is to replace: ".vorak-work-<pid>-<random letters>".
// The fixed mark and the exact shape are what no player names a file, so that the clean-up at
// start touches nothing else; the process id tells whether its writer may still be at work; the
// letters make the name one nobody can guess and plant a link at; and the name is as short
// whatever the file's own.
constexpr std::string_view kWorkMark = ".vorak-work-";
constexpr size_t kWorkLetters = 10;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string randomLetters(size_t n) {
  std::string bytes(n, '\0');
  if (::getrandom(bytes.data(), n, GRND_NONBLOCK) != static_cast<ssize_t>(n)) {
    std::random_device device;
    for (char& b : bytes) b = static_cast<char>(device());
  }
  for (char& b : bytes) b = kLetters[static_cast<unsigned char>(b) % kLetters.size()];
  return bytes;
}

// Departure: Files are replaced through work files nobody can plant a link for.
// Creates a new work file in `folder`, never through a link and never one that is there.
// Answers its descriptor (-1 on failure) and puts its path into `tmp`.
int createWorkFile(const fs::path& folder, mode_t mode, fs::path& tmp) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    tmp = folder / newWorkFileName();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The process id of a work file's name, or 0 when the name is no work file's.
pid_t workFileOwner(std::string_view name) {
  if (!name.starts_with(kWorkMark)) return 0;
  name.remove_prefix(kWorkMark.size());
  const size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash > 9 || name.size() != dash + 1 + kWorkLetters) return 0;
  const std::string_view digits = name.substr(0, dash), letters = name.substr(dash + 1);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos || digits[0] == '0' ||
      letters.find_first_not_of(kLetters) != std::string_view::npos)
    return 0;
  return static_cast<pid_t>(std::stol(std::string(digits)));
}

bool processAlive(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

std::string stripTrailing(std::string_view name) {
  size_t n = name.size();
  while (n > 0 && (name[n - 1] == ' ' || name[n - 1] == '.')) --n;
  // "." and ".." stay what they are.
  if (n == 0 && !name.empty() && name.find_first_not_of('.') == std::string_view::npos) return std::string(name);
  return std::string(name.substr(0, n));
}

// The path with "/" separators and each name stripped of what the platform ignores: the
// answer whenever it exists as written, which is nearly always.
fs::path normalized(std::string_view gamePath) {
  std::string p(gamePath);
  for (char& c : p)
    if (c == '\\') c = '/';
  fs::path out = (!p.empty() && p[0] == '/') ? fs::path("/") : fs::path();
  for (size_t i = 0; i <= p.size();) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string part = stripTrailing(std::string_view(p).substr(i, j - i));
    i = j + 1;
    if (!part.empty()) out /= part;
  }
  return out;
}

// Matches each name against the folder's entries regardless of case.
fs::path searchPath(std::string_view gamePath) {
  std::string p(gamePath);
  for (char& c : p)
    if (c == '\\') c = '/';
  fs::path out = (!p.empty() && p[0] == '/') ? fs::path("/") : fs::path();
  size_t i = 0;
  bool searching = true;  // stop matching once a component is missing
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string part = stripTrailing(std::string_view(p).substr(i, j - i));
    i = j + 1;
    if (part.empty()) continue;
    if (part == "." || part == "..") {
      out /= part;
      continue;
    }
    fs::path base = out.empty() ? fs::path(".") : out;
    std::error_code ec;
    if (searching && fs::exists(base / part, ec)) {
      out /= part;
      continue;
    }
    bool found = false;
    if (searching && fs::is_directory(base, ec)) {
      for (const auto& e : fs::directory_iterator(base, ec)) {
        std::string name = e.path().filename().string();
        if (sys::equalsIgnoreCase(stripTrailing(name), part)) {
          out /= name;
          found = true;
          break;
        }
      }
    }
    if (!found) {
      searching = false;
      out /= part;
    }
  }
  return out;
}

}  // namespace

fs::path resolvePath(std::string_view gamePath) {
  fs::path fast = normalized(gamePath);
  std::error_code ec;
  if (fs::exists(fast, ec)) return fast;
  return searchPath(gamePath);
}

bool fileExists(std::string_view gamePath) {
  std::error_code ec;
  return fs::exists(resolvePath(gamePath), ec);
}

std::string withTrailingSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

std::string appFolder() {
  if (!gAppFolderOverride.empty()) return gAppFolderOverride;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  std::string dir = ec ? fs::current_path(ec).string() : exe.parent_path().string();
  return dir.empty() ? "/" : withTrailingSeparator(dir);
}

void setAppFolderForTests(std::string folder) { gAppFolderOverride = withTrailingSeparator(std::move(folder)); }

bool readFile(std::string_view gamePath, std::string& out, size_t maxBytes, std::string* why) {
  const auto fail = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  fs::path p = normalized(gamePath);
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) {
    if (errno != ENOENT) return fail("unreadable");
    p = searchPath(gamePath);
    if (::stat(p.c_str(), &st) != 0) return fail(errno == ENOENT ? "not found" : "unreadable");
  }
  // Departure: Only regular files of a bounded size are read.
  // Opening a pipe or a device can wait for ever (a pipe waits for its writer): only regular
  // files are opened, and one swapped for a pipe in between is opened without waiting.
  if (!S_ISREG(st.st_mode)) return fail("not a regular file");
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) return fail("too large");
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail("unreadable");
  const char* refused = ::fstat(fd, &st) != 0                           ? "unreadable"
                        : !S_ISREG(st.st_mode)                          ? "not a regular file"
                        : static_cast<uintmax_t>(st.st_size) > maxBytes ? "too large"
                                                                        : nullptr;
  if (refused) {
    ::close(fd);
    return fail(refused);
  }
  std::string data;
  data.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < data.size()) {
    ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return fail("unreadable");
    }
    if (n == 0) break;  // shorter than it was a moment ago
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  data.resize(got);
  out = std::move(data);
  return true;
}

void setWriteErrorForTests(int error, int writesBefore) {
  gWriteError = error;
  gWritesBeforeError = writesBefore;
}

void syncFolder(std::string_view gameFolder) {
  const fs::path folder = gameFolder.empty() ? fs::path(".") : resolvePath(gameFolder);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems cannot; what was renamed stands either way
  ::close(fd);
}

// Departure: Files are replaced through work files nobody can plant a link for.
bool writeFileAtomic(std::string_view gamePath, std::string_view contents) {
  if (gWriteError != 0 && gWritesBeforeError-- <= 0) {
    errno = gWriteError;
    return false;
  }
  fs::path p = resolvePath(gamePath);
  mode_t mode = 0644;
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0) mode = st.st_mode & 07777;  // a rewrite keeps the file's permissions
  fs::path tmp;
  int fd = createWorkFile(p.parent_path(), mode, tmp);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t done = 0; ok && done < contents.size();) {
    ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<size_t>(n);
  }
  // On the disk before it takes the old file's name: a power cut leaves the old file or the new
  // one, never a name without its contents.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmp.c_str(), p.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  syncFolder(p.parent_path().string());
  return true;
}

std::string newWorkFileName() {
  return std::string(kWorkMark) + std::to_string(::getpid()) + "-" + randomLetters(kWorkLetters);
}

bool staleWorkFileName(std::string_view name) {
  const pid_t owner = workFileOwner(name);
  return owner > 0 && !processAlive(owner);
}

// Departure: Files are replaced through work files nobody can plant a link for.
int removeStaleWorkFiles(std::string_view gameFolder) {
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(resolvePath(gameFolder), ec), end; !ec && it != end; it.increment(ec)) {
    // A link or a folder of that name is not one of ours: writeFileAtomic makes only files.
    std::error_code entry;
    if (!staleWorkFileName(it->path().filename().string()) ||
        it->symlink_status(entry).type() != fs::file_type::regular)
      continue;
    if (fs::remove(it->path(), entry)) ++removed;
  }
  return removed;
}

}  // namespace sys
