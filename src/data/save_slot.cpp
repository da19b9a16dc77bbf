#include "data/save_slot.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "data/board.h"
#include "data/game_data.h"
#include "data/monsters.h"
#include "data/save_game.h"
#include "sys/path.h"
#include "sys/text.h"

namespace {
namespace fs = std::filesystem;

using Writer = bool (*)(std::string_view);
constexpr std::array<Writer, 3> kWriters = {WriteMapFile, SaveGameData, SaveMonsterFile};
using Reader = bool (*)(std::string_view);
constexpr std::array<Reader, 3> kCheckers = {CheckMapFile, CheckGameData, CheckMonsterFile};
constexpr std::array<Reader, 3> kReaders = {ReadMapFile, LoadGameData, LoadMonsterFile};

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

void removeFile(const fs::path& p) {
  std::error_code ec;
  if (isFile(p)) fs::remove(p, ec);
}

// A save's work files, hidden beside the slot under one work file name: while the save runs, a
// record that names the slot's three files, the new files staged and the older ones stepped
// aside. The next start knows them by that name alone, and the slot's files by the record.
constexpr std::string_view kRecordEnd = ".slot";
constexpr const char* kStagedEnd = ".new";
constexpr const char* kOldEnd = ".old";
constexpr size_t kRecordMax = 1024;  // three file names

struct SaveWork {
  fs::path record;
  std::array<fs::path, 3> files, staged, old;
};

SaveWork saveWork(const fs::path& folder, const std::string& work, const std::array<std::string, 3>& names) {
  SaveWork w;
  w.record = folder / (work + std::string(kRecordEnd));
  for (size_t i = 0; i < names.size(); ++i) {
    w.files[i] = folder / names[i];
    w.staged[i] = folder / (work + kSlotExtensions[i] + kStagedEnd);
    w.old[i] = folder / (work + kSlotExtensions[i] + kOldEnd);
  }
  return w;
}

std::string recordText(const std::array<std::string, 3>& names) {
  std::string text;
  for (const std::string& name : names) text += name + "\n";
  return text;
}

// The slot's file names from a record: one line each, every one a name in the folder that ends
// in its extension, so that a mend moves work files onto a slot's files and nowhere else.
bool readRecord(const fs::path& record, std::array<std::string, 3>& names) {
  std::string text;
  if (!sys::readFile(record.string(), text, kRecordMax)) return false;
  size_t at = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    names[i] = text.substr(at, end - at);
    at = end + 1;
    const std::string_view ext(kSlotExtensions[i]);
    if (names[i].size() <= ext.size() || names[i].find_first_of(std::string("/\0", 2)) != std::string::npos ||
        !sys::equalsIgnoreCase(std::string_view(names[i]).substr(names[i].size() - ext.size()), ext))
      return false;
  }
  return at == text.size();
}

// The new files are staged beside the slot; each old file steps aside before its new one takes
// its name, and steps back if a later one fails, so the slot is either all new or all old.
bool swapIn(const SaveWork& w) {
  std::array<bool, 3> hadOld{}, placed{};
  bool ok = true;
  for (size_t i = 0; ok && i < w.files.size(); ++i) {
    std::error_code ec;
    if (fs::exists(w.files[i], ec)) {
      fs::rename(w.files[i], w.old[i], ec);
      hadOld[i] = !ec;
    }
    if (!ec) fs::rename(w.staged[i], w.files[i], ec);
    placed[i] = !ec;
    ok = !ec;
  }
  for (size_t i = 0; i < w.files.size(); ++i) {
    std::error_code ec;
    if (!ok && placed[i]) fs::remove(w.files[i], ec);
    if (!ok && hadOld[i]) fs::rename(w.old[i], w.files[i], ec);
    if (ok && hadOld[i]) fs::remove(w.old[i], ec);
    removeFile(w.staged[i]);
  }
  return ok;
}

void moveFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
}

// The order of the moves decides: staged files remain until the last new file is in place, so
// while any remains the save had not finished.
void recoverSlot(const SaveWork& w) {
  std::array<bool, 3> hasReal{}, hasOld{}, hasStaged{};
  bool anyStaged = false, anyOld = false;
  for (size_t i = 0; i < w.files.size(); ++i) {
    hasReal[i] = isFile(w.files[i]);
    hasOld[i] = isFile(w.old[i]);
    hasStaged[i] = isFile(w.staged[i]);
    anyStaged = anyStaged || hasStaged[i];
    anyOld = anyOld || hasOld[i];
  }
  if (!anyStaged) {
    for (size_t i = 0; i < w.files.size(); ++i)
      if (hasOld[i] && !hasReal[i])
        moveFile(w.old[i], w.files[i]);
      else
        removeFile(w.old[i]);
    return;
  }
  for (size_t i = 0; i < w.files.size(); ++i)
    if (hasOld[i]) moveFile(w.old[i], w.files[i]);
  // A name saved for the first time, killed between its moves: the files in place so far and
  // the staged rest are the whole new save.
  size_t placed = 0;
  while (placed < w.files.size() && hasReal[placed] && !hasStaged[placed]) ++placed;
  bool whole = !anyOld;
  for (size_t i = placed; i < w.files.size(); ++i) whole = whole && !hasReal[i] && hasStaged[i];
  for (size_t i = 0; i < w.files.size(); ++i)
    if (whole && hasStaged[i])
      moveFile(w.staged[i], w.files[i]);
    else
      removeFile(w.staged[i]);
}

}  // namespace

bool SlotNameUsable(std::string_view name) {
  // Departure: Slot names.
  // A name that begins with a dot makes hidden files, which the load list never shows.
  if (name.empty() || name.front() == '.') return false;
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

std::string SlotFile(std::string_view name, std::string_view extension) {
  return Game().DatFolder + std::string(name) + std::string(extension);
}

// Departure: A save slot is written whole or not at all.
bool SaveSlot(std::string_view name) {
  if (!SlotNameUsable(name) || name.size() > kSlotNameMax) return false;
  fs::path folder;
  std::array<std::string, 3> names;
  for (size_t i = 0; i < names.size(); ++i) {
    const fs::path file = sys::resolvePath(SlotFile(name, kSlotExtensions[i]));
    std::error_code ec;
    // A folder of that name is not the slot's to replace.
    if (fs::exists(file, ec) && !isFile(file)) return false;
    folder = file.parent_path();
    names[i] = file.filename().string();
  }
  const SaveWork w = saveWork(folder, sys::newWorkFileName(), names);
  // The record is there before any other work file and goes after the last.
  if (!sys::writeFileAtomic(w.record.string(), recordText(names))) return false;
  bool written = true;
  for (size_t i = 0; written && i < w.files.size(); ++i) written = kWriters[i](w.staged[i].string());
  const bool saved = written && swapIn(w);
  if (!written)
    for (const fs::path& p : w.staged) removeFile(p);
  // A file that could not be moved back keeps the record, for the next start to mend the slot.
  bool workLeft = false;
  for (size_t i = 0; i < w.files.size(); ++i) workLeft = workLeft || isFile(w.staged[i]) || isFile(w.old[i]);
  if (!workLeft) removeFile(w.record);
  // Saved is said only once the swap is on the disk.
  sys::syncFolder(Game().DatFolder);
  return saved;
}

// Departure: A damaged slot is refused, not half loaded.
SlotStatus CheckSlot(std::string_view name) {
  if (!SlotNameUsable(name)) return SlotStatus::Missing;
  // Departure: A slot file that is there but no file cannot be read.
  // A pipe, a device or a folder of a file's name is there: such a slot cannot be read.
  for (const char* ext : kSlotExtensions) {
    std::error_code ec;
    if (!fs::exists(sys::resolvePath(SlotFile(name, ext)), ec)) return SlotStatus::Missing;
  }
  for (size_t i = 0; i < kCheckers.size(); ++i)
    if (!kCheckers[i](SlotFile(name, kSlotExtensions[i]))) return SlotStatus::Damaged;
  return SlotStatus::Ok;
}

SlotStatus LoadSlot(std::string_view name) {
  SlotStatus status = CheckSlot(name);
  if (status != SlotStatus::Ok) return status;
  // The files were checked a moment ago; should one go in between, the game goes back whole.
  GameData before = Game();
  for (size_t i = 0; i < kReaders.size(); ++i) {
    if (!kReaders[i](SlotFile(name, kSlotExtensions[i]))) {
      Game() = std::move(before);
      Hooks().DrawMap();
      return SlotStatus::Damaged;
    }
  }
  return SlotStatus::Ok;
}

void DeleteSlot(std::string_view name) {
  if (!SlotNameUsable(name)) return;
  for (const char* ext : kSlotExtensions) removeFile(sys::resolvePath(SlotFile(name, ext)));
}

// Departure: A save slot is written whole or not at all.
int RecoverSlots() {
  const fs::path folder = sys::resolvePath(Game().DatFolder);
  std::vector<std::string> works;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (!file.ends_with(kRecordEnd)) continue;
    const std::string work = file.substr(0, file.size() - kRecordEnd.size());
    if (sys::staleWorkFileName(work)) works.push_back(work);
  }
  int mended = 0;
  for (const std::string& work : works) {
    std::array<std::string, 3> names;
    // A record that names no slot's files leaves its work files to the player.
    if (!readRecord(folder / (work + std::string(kRecordEnd)), names)) continue;
    const SaveWork w = saveWork(folder, work, names);
    recoverSlot(w);
    removeFile(w.record);
    ++mended;
  }
  return mended;
}
