// Paths behave as on the platform the game was made for: "\" separates folders, names match
// without regard to letter case, and trailing blanks or dots of a name are ignored.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sys {

// The real path for a path written the game's way. Each existing component is matched
// case-insensitively (ASCII letters), ignoring trailing blanks and dots; a missing
// component is kept as written, minus those trailing blanks and dots.
std::filesystem::path resolvePath(std::string_view gamePath);

// True when the file or folder exists (after resolvePath).
bool fileExists(std::string_view gamePath);

// The folder written with exactly one separator at its end; "" (the current folder) stays "".
std::string withTrailingSeparator(std::string folder);

// The folder that holds the running program, with a trailing "/".
std::string appFolder();
// Tests point the program's folder elsewhere; "" restores the real one.
void setAppFolderForTests(std::string folder);

// Reads a whole file of at most `maxBytes` bytes; false when it cannot be read (missing, no
// permission), is larger, or is no regular file (a folder, a pipe, a device): those are never
// opened, so a read never waits on a writer. Each kind of file has a bound that no real one of
// its kind comes near, so a huge file costs no memory. On failure `why` says which, for a log:
// "not found", "too large", "not a regular file" or "unreadable".
bool readFile(std::string_view gamePath, std::string& out, size_t maxBytes, std::string* why = nullptr);
// Writes a whole file through a work file beside it and a rename, so that a failed write never
// leaves a half-written file in place of a good one: the work file is made anew under a name
// nobody can guess (never through a link planted there), and is on the disk before the rename,
// which is on the disk before the answer, so neither a power cut nor a link loses a file.
// False on any failure.
bool writeFileAtomic(std::string_view gamePath, std::string_view contents);
// Puts a folder's entries on the disk, so that the renames made in it last through a power cut.
// Errors are ignored.
void syncFolder(std::string_view gameFolder);
// Tests make every writeFileAtomic after the next `writesBefore` fail with this error, as a
// read-only or full disk does, before anything is written; 0 writes again.
void setWriteErrorForTests(int error, int writesBefore = 0);
// A name for a new work file of this process, hidden, in a shape no player gives a file: a fixed
// mark, the process id and random letters. Others who keep work files beside the game's (a slot
// save) add their own ending to it.
std::string newWorkFileName();
// True when `name` is exactly such a name, of a process that has ended.
bool staleWorkFileName(std::string_view name);
// Deletes the work files writeFileAtomic left in a folder when a write was killed half way:
// only files named by newWorkFileName, of processes that are gone. Answers how many went;
// errors are ignored.
int removeStaleWorkFiles(std::string_view gameFolder);

}  // namespace sys
