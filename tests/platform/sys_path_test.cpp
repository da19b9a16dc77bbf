#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "support/temp_dir.h"
#include "support/unread_pipe.h"
#include "support/work_files.h"
#include "sys/instance.h"
#include "sys/path.h"

using testing_support::TempDir;

TEST(Path, MatchesAsTheGameWritesNames) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "Vorak-Wav");
  dir.write("Vorak-Wav/QV-Miss.wav", "RIFF");
  dir.write("Vorak-Wav/Two  ", "x");  // a real name ending in blanks
  std::string base = dir.path().string();
  struct Case {
    const char* written;
    const char* real;  // relative to the folder; "" = does not exist
  } cases[] = {
      {"\\Vorak-Wav\\QV-Miss.wav", "Vorak-Wav/QV-Miss.wav"},
      {"\\vorak-wav\\qv-miss.WAV", "Vorak-Wav/QV-Miss.wav"},
      {"\\Vorak-Wav\\QV-Miss.wav ", "Vorak-Wav/QV-Miss.wav"},  // trailing blank of a sound name
      {"/Vorak-Wav./QV-Miss.wav. .", "Vorak-Wav/QV-Miss.wav"},
      {"\\Vorak-Wav\\two", "Vorak-Wav/Two  "},
      {"\\Vorak-Wav\\QV-Miss", ""},
      {"\\Vorak-Map\\QV-Miss.wav", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    std::string game = base + c.written;
    if (*c.real) {
      EXPECT_EQ(sys::resolvePath(game), dir.path() / c.real);
      EXPECT_TRUE(sys::fileExists(game));
    } else {
      EXPECT_FALSE(sys::fileExists(game));
    }
  }
  // A missing file keeps its written name, minus what the platform ignores.
  EXPECT_EQ(sys::resolvePath(base + "\\VORAK-WAV\\New.ini  "), dir.path() / "Vorak-Wav/New.ini");
}

TEST(Path, ReadsAndWritesWholeFiles) {
  TempDir dir;
  std::string out;
  ASSERT_TRUE(sys::writeFileAtomic(dir / "f.txt", std::string("a\0b", 3)));
  ASSERT_TRUE(sys::readFile(dir.path().string() + "\\F.TXT", out, 3));
  EXPECT_EQ(out, std::string("a\0b", 3));
  EXPECT_FALSE(sys::writeFileAtomic(dir / "missing/f.txt", "x"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
  namespace fs = std::filesystem;
  fs::permissions(dir.path() / "f.txt", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(sys::writeFileAtomic(dir / "f.txt", "new"));
  EXPECT_EQ(fs::status(dir.path() / "f.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Opening a pipe waits for its writer, and a device may never end: only regular files are read,
// also behind a link, and none of the others is waited on. Nor is a file larger than its bound
// read, however large it is.
TEST(Path, ReadsOnlyRegularFilesWithinTheirBound) {
  namespace fs = std::filesystem;
  TempDir dir;
  dir.write("file", "x");
  testing_support::UnreadPipe pipe(dir.path() / "pipe");
  fs::create_directory(dir.path() / "folder");
  fs::create_symlink(dir.path() / "pipe", dir.path() / "link-to-pipe");
  fs::create_symlink("/dev/zero", dir.path() / "device");
  fs::create_symlink(dir.path() / "file", dir.path() / "link-to-file");
  fs::resize_file(dir.write("huge", ""), uintmax_t{4} << 30);  // sparse: no disk, no memory
  // A refusal says why, for the log a player reads.
  struct Case {
    const char* name;
    size_t bound;
    const char* why;  // "" when it is read
  } cases[] = {{"file", 1, ""},
               {"link-to-file", 1, ""},
               {"FILE", 1, ""},
               {"file", 0, "too large"},
               {"huge", size_t{1} << 20, "too large"},
               {"pipe", 1, "not a regular file"},
               {"PIPE", 1, "not a regular file"},
               {"folder", 1, "not a regular file"},
               {"device", 1, "not a regular file"},
               {"link-to-pipe", 1, "not a regular file"},
               {"missing", 1, "not found"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " within " + std::to_string(c.bound));
    std::string out = "before", why;
    const bool read = *c.why == '\0';
    EXPECT_EQ(sys::readFile(dir / c.name, out, c.bound, &why), read);
    EXPECT_EQ(out, read ? "x" : "before");
    EXPECT_EQ(why, c.why);
  }
  EXPECT_FALSE(pipe.readerWaited());
}

// A player's files beside the game's work files, named as work files once were or nearly as
// they are now, work files of running processes, and a link and a folder of a work file's name:
// only the files the game made, of a process that has ended, go.
TEST(Path, OnlyTheGamesWorkFilesOfEndedProcessesAreRemoved) {
  namespace fs = std::filesystem;
  TempDir dir, elsewhere;
  const std::string dead = std::to_string(testing_support::EndedProcessId()), alive = std::to_string(::getpid());
  const std::string gone = ".vorak-work-" + dead + "-";
  const std::vector<std::string> removed = {gone + "k3x9a0qz7m", gone + "0123456789"};
  // A player's names, the names of older versions' work files, work files of running processes
  // and names a little off the game's own.
  const std::vector<std::string> kept = {"k.DAT.old",
                                         "notes.tmp-999999",
                                         ".tmp-999998-mine",
                                         "mymap.map.tmp-4000000",
                                         "backup of s1.DAT.old",
                                         ".tmp-" + dead + "-k3x9a0qz7m",
                                         "Vorak.Vrk.tmp-" + dead,
                                         "s.MAP.saving",
                                         ".vorak-work-" + alive + "-k3x9a0qz7m",
                                         ".vorak-work-1-k3x9a0qz7m",
                                         gone + "k3x9a0qz7",
                                         gone + "k3x9a0qz7mm",
                                         gone + "K3X9A0QZ7M",
                                         gone + "k3x9a0qz7m.txt",
                                         gone + "k3x9a0qz7m.slot",
                                         ".vorak-work-0" + dead + "-k3x9a0qz7m",
                                         ".vorak-work--k3x9a0qz7m",
                                         "vorak-work-" + dead + "-k3x9a0qz7m",
                                         "Vorak.Vrk"};
  for (const std::string& name : removed) dir.write(name, "x");
  for (const std::string& name : kept) dir.write(name, "mine " + name);
  const std::string linked = gone + "linkedfile", folder = gone + "folder0000";
  fs::create_symlink(elsewhere.write("precious", "precious"), dir.path() / linked);
  fs::create_directory(dir.path() / folder);
  EXPECT_EQ(sys::removeStaleWorkFiles(dir.path().string() + "\\"), 2);
  for (const std::string& name : removed) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
  for (const std::string& name : kept) EXPECT_EQ(dir.read(name), "mine " + name) << name;
  EXPECT_TRUE(fs::is_symlink(dir.path() / linked));
  EXPECT_TRUE(fs::is_directory(dir.path() / folder));
  EXPECT_EQ(elsewhere.read("precious"), "precious");
  EXPECT_EQ(sys::removeStaleWorkFiles(dir / "missing"), 0);
}

// Work files were once named "<file>.tmp-<pid>": a link planted under that name beforehand made a
// write land on the file it pointed to, outside the folder, and left the file a link to it. Now
// nothing is written through such a link, the file is a file of its own, and no work file stays.
// Nor does the work file's name cost the file's name any of its length.
TEST(Path, AWriteNeverGoesThroughALinkPlantedBesideTheFile) {
  namespace fs = std::filesystem;
  TempDir dir, outside;
  const std::string victim = outside.write("victim", "precious");
  const std::string longest(255, 'n');  // the longest name a file may have
  std::vector<std::string> links;
  for (const std::string& name : {std::string("Vorak.Vrk"), std::string("k.MAP.saving"), longest.substr(0, 240)}) {
    links.push_back(name + ".tmp-" + std::to_string(::getpid()));
    fs::create_symlink(victim, dir.path() / links.back());
  }
  for (const std::string& name : {std::string("Vorak.Vrk"), std::string("k.MAP.saving"), longest}) {
    SCOPED_TRACE(name.size());
    ASSERT_TRUE(sys::writeFileAtomic(dir / name, "new"));
    EXPECT_EQ(fs::symlink_status(dir.path() / name).type(), fs::file_type::regular);
    EXPECT_EQ(dir.read(name), "new");
  }
  EXPECT_EQ(outside.read("victim"), "precious");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (!fs::is_symlink(e.symlink_status())) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Vorak.Vrk", "k.MAP.saving", longest}));
}

TEST(Path, AppFolderEndsInASlash) {
  std::string real = sys::appFolder();
  ASSERT_FALSE(real.empty());
  EXPECT_EQ(real.back(), '/');
  EXPECT_TRUE(sys::fileExists(real));
  sys::setAppFolderForTests("/tmp/game");
  EXPECT_EQ(sys::appFolder(), "/tmp/game/");
  sys::setAppFolderForTests("");
  EXPECT_EQ(sys::appFolder(), real);
}

TEST(SingleInstance, SecondCopyIsRefusedUntilTheFirstEnds) {
  namespace fs = std::filesystem;
  TempDir dir;
  // The lock writes nothing, so a folder the user may only read holds it as well.
  constexpr auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(dir.path(), writable, fs::perm_options::remove);
  {
    sys::SingleInstanceLock first(dir.path().string());
    ASSERT_TRUE(first.acquired()) << first.error();
    sys::SingleInstanceLock second(dir.path().string());
    EXPECT_FALSE(second.acquired());
    EXPECT_TRUE(second.heldElsewhere());
    EXPECT_TRUE(fs::is_empty(dir.path()));
  }
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
  sys::SingleInstanceLock again(dir.path().string());
  EXPECT_TRUE(again.acquired());
  sys::SingleInstanceLock nowhere(dir / "missing");
  EXPECT_FALSE(nowhere.acquired());
  EXPECT_FALSE(nowhere.heldElsewhere());
  EXPECT_FALSE(nowhere.error().empty());
}
