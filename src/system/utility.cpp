/*
 * Shared helpers: a paced wait and 101 stop-watch marks held as file-scope state that ResetWaits
 * clears, chance tests that draw on Rnd so a ScriptedRandom can fix their outcome, typed readers
 * over a parsed sys::Profile, and text helpers for fields, padded numbers and colour tags.
 */
#include "system/utility.h"

#include <array>
#include <cctype>
#include <cmath>

#include "sys/clock.h"
#include "sys/path.h"
#include "sys/profile.h"
#include "sys/text.h"
#include "system/random.h"
#include "ui/wait.h"

namespace {

// Counter readings with the clock they were taken on; 0 = no mark. A mark of another clock
// (a test installed a new one) counts as none.
struct Mark {
  int64_t tick = 0;
  uint64_t epoch = 0;
  // A mark taken on another clock epoch reads as 0, as if it had never been set.
  int64_t get() const { return epoch == sys::clockEpoch() ? tick : 0; }
  void set(int64_t t) { tick = t, epoch = sys::clockEpoch(); }
};
ui::PacedWait gWait;
std::array<Mark, 101> gStopMarks{};

}  // namespace

void WaitSec(Fixed seconds) { gWait(seconds); }

void ResetWaits() {
  gWait = {};
  gStopMarks = {};
}

std::string StopWatch(int32_t index, bool start) {
  sys::Clock& clock = sys::clock();
  int64_t now = clock.now();
  // Departure: Helpers refuse what would crash them.
  if (index < 0 || index >= static_cast<int32_t>(gStopMarks.size())) return "";
  if (start) {
    gStopMarks[index].set(now);
    return "";
  }
  // An unset or stale mark becomes now, so the result is only the moment until the second
  // clock.now() read below.
  int64_t mark = gStopMarks[index].get();
  if (mark == 0) mark = now;
  double seconds = static_cast<double>(clock.now() - mark) / static_cast<double>(clock.frequency());
  return sys::format(seconds, "0.0000000");
}

// Floors r times the count of whole numbers in the range, then adds: low 1, high 6, add 0 and r
// 0.5 give floor(3 + 1) = 4.
int32_t RandomRange(int32_t low, int32_t high, int32_t add) {
  double r = Rnd();
  double span = static_cast<double>(high) - low + 1;
  return sys::clampInt(static_cast<int64_t>(std::floor(r * span + low)) + add);
}

// n runs from 1 to 1000; r 0.25 and percent 30 give n 251, then 7530, remainder 30, and 30 < 30 is
// false.
bool RandomPercent(double percent) {
  double r = Rnd();
  double n = std::floor(r * 1000) + 1;
  // The remainder of whole numbers: the product is rounded (half to even) before the modulo.
  double m = std::fmod(std::nearbyint(n * percent), 100.0);
  return m < percent;
}

// k is n in hundredths; n 4 gives k 400, so the test holds for r below 0.25.
bool RandomOneIn(double n) {
  if (n == 0) return false;
  double k = std::nearbyint(n * 100);
  return std::floor(Rnd() * k) < 100;
}

std::string ReadIni(const sys::Profile& file, std::string_view section, std::string_view key) {
  return file.get(section, key);
}

std::string ReadIni(const sys::Profile& file, std::string_view section, std::string_view key, std::string& value) {
  value = ReadIni(file, section, key);
  return value;
}

std::string ReadIni(const sys::Profile& file, std::string_view section, std::string_view key, int32_t& value) {
  std::string text = ReadIni(file, section, key);
  auto n = sys::parseNumber(text);
  // Numbers that would round outside 32 bits are refused, and value is left unchanged.
  if (!n || *n >= 2147483647.5 || *n < -2147483648.5) return "";
  value = sys::roundInt(*n);
  return text;
}

std::string ReadIni(const sys::Profile& file, std::string_view section, std::string_view key, Fixed& value) {
  std::string text = ReadIni(file, section, key);
  auto n = sys::parseNumber(text);
  // Magnitudes from 9.2e14 up are refused before Fixed::fromDouble sees them.
  if (!n || std::fabs(*n) >= 9.2e14) return "";
  value = Fixed::fromDouble(*n);
  return text;
}

std::string ReadIni(const sys::Profile& file, std::string_view section, std::string_view key, bool& value) {
  std::string text = ReadIni(file, section, key);
  // TRUE and FALSE match in any case; other text is read as a number, nonzero meaning true.
  std::string upper = sys::strConv(text, sys::kUpperCase);
  if (upper == "TRUE") {
    value = true;
  } else if (upper == "FALSE") {
    value = false;
  } else if (auto n = sys::parseNumber(text)) {
    value = *n != 0;
  } else {
    return "";
  }
  return text;
}

int32_t WriteIni(std::string_view file, std::string_view section, std::string_view key, std::string_view value) {
  return sys::writeProfileString(file, section, key, value) ? 1 : 0;
}

bool FileExists(std::string_view path) { return sys::fileExists(path); }

// "a,b,c" with index 2 and "," gives "b", index 4 gives "", and with an empty delimiter the whole
// text is field 1.
std::string GetField(std::string_view text, int32_t index, std::string_view delimiter) {
  if (index < 1) return "";
  if (delimiter.empty()) return index == 1 ? std::string(text) : std::string();
  size_t start = 0;
  for (int32_t i = 1; i < index; ++i) {
    size_t at = text.find(delimiter, start);
    if (at == std::string_view::npos) return "";
    start = at + delimiter.size();
  }
  size_t end = text.find(delimiter, start);
  if (end == std::string_view::npos) end = text.size();
  return std::string(text.substr(start, end - start));
}

std::string FormatNum(std::string_view value, int32_t width, int32_t conv) {
  std::string text;
  if (auto n = sys::parseNumber(value)) {
    text = sys::format(*n, "0");
    // Five spaces are added, then the rightmost width characters are kept: "42" at width 4 gives "
    // 42", and "123456" gives "3456".
    if (width > 0) {
      text = "     " + text;
      if (text.size() > static_cast<size_t>(width)) text = text.substr(text.size() - static_cast<size_t>(width));
    }
  } else {
    text = sys::format(sys::val(value), "0");
  }
  return conv != 0 ? sys::strConv(text, conv) : text;
}

bool IsColorTags(std::string_view s) {
  constexpr size_t kTag = 7;  // "{1&0AF}"
  // The text must be whole 7-byte tags, so an empty text or an uneven length fails at once.
  if (s.empty() || s.size() % kTag != 0) return false;
  for (size_t at = 0; at < s.size(); at += kTag) {
    const std::string_view tag = s.substr(at, kTag);
    if (tag[0] != '{' || tag[1] < '1' || tag[1] > '3' || tag[2] != '&' || tag[6] != '}') return false;
    for (size_t i = 3; i < 6; ++i)
      if (!std::isxdigit(static_cast<unsigned char>(tag[i]))) return false;
  }
  return true;
}

std::string AsPlainText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '{')
      out += "｛";
    else if (c == '}')
      out += "｝";
    else
      out += c;
  }
  return out;
}
