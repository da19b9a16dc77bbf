#!/usr/bin/env bash
# Fails when a C++ file of src/, tests/, bench/ or tools/ differs from what clang-format makes of it
# with the style in .clang-format. Another version of clang-format formats some lines otherwise, so
# the check asks for Debian 12's, version 14 (the package clang-format), and fails without it.
# To mend a file: clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
want=14
tool=""
for candidate in "clang-format-$want" clang-format; do
  if command -v "$candidate" >/dev/null; then
    tool=$candidate
    break
  fi
done
if [ -z "$tool" ]; then
  echo "clang-format $want is missing: install Debian's package clang-format (scripts/install-deps.sh --tests)"
  exit 1
fi
version=$("$tool" --version | sed -nE 's/.*version ([0-9]+)\..*/\1/p')
if [ "$version" != "$want" ]; then
  echo "$tool is version ${version:-unknown}; the check needs version $want (Debian 12's package clang-format)"
  exit 1
fi
folders=(src tests bench tools)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}")
else
  mapfile -t files < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "no C++ files found under ${folders[*]}"
  exit 1
fi
if ! "$tool" --dry-run --Werror "${files[@]}"; then
  echo "formatting differs from .clang-format: run $tool -i on the files named above"
  exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
