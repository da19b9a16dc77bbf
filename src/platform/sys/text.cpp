/*
 * Numbers are formatted by turning the value into a string of decimal digits plus a point
 * position, which parsePattern and formatDigits then round, trim, pad and group by the pattern.
 * Dates are formatted token by token from a broken-down time. strConv walks the text as code
 * points, applies case before width, and encodes each result again with appendUtf8Impl. File text
 * stays as it is when utf8Length accepts every sequence and is otherwise converted from CP932
 * through iconv; nextCodePoint and toCodePoints use the same utf8Length, so every walker treats a
 * malformed byte alike.
 */
#include "sys/text.h"

#include <iconv.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sys {
namespace {

// The byte count follows the code point's range: below 0x80 one byte, below 0x800 two, below
// 0x10000 three, else four; U+3042, for one, gives E3 81 82.
void appendUtf8Impl(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Length of the well-formed UTF-8 sequence at text[i], 0 when there is none.
size_t utf8Length(std::string_view text, size_t i, char32_t* cp = nullptr) {
  // Bytes are read as unsigned so the comparisons with 0x80 and the masks hold where char is
  // signed.
  auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = b(i);
  size_t n;
  char32_t v, min;
  if (c < 0x80) {
    if (cp) *cp = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    // The lead byte sets the length, the payload bits it carries and the smallest code point that
    // length may encode; that minimum is what rejects overlong forms such as C0 80.
    n = 2, v = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, v = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, v = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is malformed, so nothing past the end is read.
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  // Overlong forms, values above U+10FFFF and surrogates all give 0, so callers treat the lead
  // byte as bad.
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  if (cp) *cp = v;
  return n;
}

// ---- number patterns ----

struct Pattern {
  // The prefix is the text before the first pattern character, the suffix everything after the run
  // of them.
  std::string prefix, suffix;
  int intMin = 0;      // '0's before the point
  int decimals = 0;    // '0's and '#'s after the point
  int decMin = 0;      // '0's after the point
  bool point = false;  // a '.' in the pattern
  bool group = false;  // a ',' among the integer digits
};

// Splits the pattern around its run of '0', '#', '.' and ',' characters, so "#,##0.00 pts" gives
// group, intMin 1, decimals 2, decMin 2 and the suffix " pts". A pattern with none of these is all
// prefix.
Pattern parsePattern(std::string_view p) {
  Pattern out;
  size_t begin = p.find_first_of("0#.,");
  if (begin == std::string_view::npos) {
    out.prefix = std::string(p);
    return out;
  }
  size_t end = begin;
  while (end < p.size() && std::string_view("0#.,").find(p[end]) != std::string_view::npos) ++end;
  out.prefix = std::string(p.substr(0, begin));
  out.suffix = std::string(p.substr(end));
  bool afterPoint = false;
  for (char c : p.substr(begin, end - begin)) {
    if (c == '.') {
      if (afterPoint) break;  // a second point ends the number part
      afterPoint = out.point = true;
    } else if (c == ',') {
      // A comma after the point does not turn on grouping.
      if (!afterPoint) out.group = true;
    } else if (afterPoint) {
      ++out.decimals;
      // decMin is the position of the last '0' after the point, so "0.0#0" gives decMin 3 and the
      // '#' between the zeros is always shown too.
      if (c == '0') out.decMin = out.decimals;
    } else if (c == '0') {
      ++out.intMin;
    }
  }
  return out;
}

// digits: the decimal digits of the magnitude, the point after the first `pointPos` of them.
std::string formatDigits(std::string digits, int pointPos, bool negative, const Pattern& pat) {
  // Pads with leading zeros until one digit stands before the point: 0.005 arrives as "5" with
  // pointPos -2 and becomes "0005" with pointPos 1.
  if (pointPos <= 0) {
    digits.insert(0, static_cast<size_t>(1 - pointPos), '0');
    pointPos = 1;
  }
  // Digits that end before the point get zeros: "12" with pointPos 4 becomes "1200".
  if (static_cast<size_t>(pointPos) > digits.size()) digits.append(static_cast<size_t>(pointPos) - digits.size(), '0');
  // cut is the index just past the last decimal the pattern keeps. The first dropped digit decides
  // the rounding, and the rounding is on the magnitude, so halves round away from zero.
  size_t cut = static_cast<size_t>(pointPos + pat.decimals);
  bool roundUp = false;
  if (cut < digits.size()) {
    roundUp = digits[cut] >= '5';
    digits.resize(cut);
  } else {
    digits.append(cut - digits.size(), '0');
  }
  if (roundUp) {
    size_t k = digits.size();
    while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
    if (k == 0) {
      digits.insert(0, 1, '1');
      ++pointPos;
    } else {
      ++digits[k - 1];
    }
  }
  std::string whole = digits.substr(0, static_cast<size_t>(pointPos));
  std::string frac = digits.substr(static_cast<size_t>(pointPos));
  // Leading zeros are stripped and then padded back to intMin, so "#.#" of 0.5 gives ".5" with no
  // whole digit.
  size_t lead = whole.find_first_not_of('0');
  whole = lead == std::string::npos ? std::string() : whole.substr(lead);
  if (whole.size() < static_cast<size_t>(pat.intMin)) whole.insert(0, pat.intMin - whole.size(), '0');
  while (frac.size() > static_cast<size_t>(pat.decMin) && frac.back() == '0') frac.pop_back();
  // Inserts a comma every three digits counted from the right: "1234567" becomes "1,234,567". The
  // break keeps the unsigned k from going below zero.
  if (pat.group && whole.size() > 3) {
    for (size_t k = whole.size() - 3; k > 0; k -= 3) {
      whole.insert(k, 1, ',');
      if (k <= 3) break;
    }
  }
  // The sign is tested on the rounded digits, so -0.0001 under "0.00" gives "0.00" and not
  // "-0.00".
  bool nonzero = digits.find_first_not_of('0') != std::string::npos;
  std::string out;
  if (negative && nonzero) out += '-';
  out += pat.prefix;
  out += whole;
  // The point shows whenever the pattern has decimals, even when every '#' decimal was trimmed:
  // "0.##" of 3 gives "3.".
  if (pat.point && (pat.decimals > 0 || !frac.empty())) {
    out += '.';
    out += frac;
  }
  out += pat.suffix;
  return out;
}

}  // namespace

std::string format(double value, std::string_view pattern) {
  // Infinity and NaN format as zero.
  if (!std::isfinite(value)) value = 0;
  if (pattern.empty()) return toText(value);
  char buf[48];
  // "%.14e" rounds the magnitude to fifteen significant digits before the pattern rounds again.
  // For 1234.5 the exponent is 3, so the point falls after four digits.
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  // "d.dddddddddddddde+XX": fifteen significant digits and the exponent.
  std::string digits;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  return formatDigits(digits, exponent + 1, value < 0, parsePattern(pattern));
}

std::string format(Fixed value, std::string_view pattern) {
  if (pattern.empty()) return toText(value);
  // raw() is split with four digits after the point, so raw 12345 gives 1.2345 and raw 5 gives
  // 0.0005.
  int64_t raw = value.raw();
  // The magnitude of INT64_MIN does not fit; its last digit changes nothing a pattern shows.
  uint64_t mag = raw < 0 ? uint64_t(0) - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  std::string digits = std::to_string(mag);
  return formatDigits(digits, static_cast<int>(digits.size()) - 4, raw < 0, parsePattern(pattern));
}

std::string formatTime(const std::tm& t, std::string_view pattern) {
  std::string out;
  bool afterHour = false;
  auto num = [&](int v, size_t width) {
    std::string s = std::to_string(v);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    out += s;
  };
  for (size_t i = 0; i < pattern.size();) {
    // OR-ing 0x20 lowers ASCII letters, so tokens match in either case. A byte with the high bit
    // set, such as part of "時", is copied and never taken for a token.
    char c = static_cast<char>(pattern[i] | 0x20);
    bool token = c == 'y' || c == 'm' || c == 'd' || c == 'h' || c == 'n' || c == 's';
    if (!token || (pattern[i] & 0x80)) {
      out += pattern[i++];
      continue;
    }
    // A run of one letter forms a single token; two letters or more mean two-digit zero padding.
    size_t n = 1;
    while (i + n < pattern.size() && (pattern[i + n] | 0x20) == c) ++n;
    i += n;
    size_t w = n >= 2 ? 2 : 1;
    switch (c) {
      case 'y':
        // Three or more 'y's give the four-digit year; one or two 'y's give the last two digits.
        if (n >= 3)
          num(t.tm_year + 1900, 4);
        else
          num((t.tm_year + 1900) % 100, 2);
        break;
      // Literal characters skip the update of afterHour, so in "hh:mm" the 'm' still follows the
      // hour and gives minutes: "08:05".
      case 'm': num(afterHour ? t.tm_min : t.tm_mon + 1, w); break;
      case 'd': num(t.tm_mday, w); break;
      case 'h': num(t.tm_hour, w); break;
      case 'n': num(t.tm_min, w); break;
      case 's': num(t.tm_sec, w); break;
    }
    afterHour = c == 'h';
  }
  return out;
}

std::string formatTime(std::time_t t, std::string_view pattern) {
  std::tm local{};
  // localtime_r fills the broken-down local time that the pattern is read from.
  localtime_r(&t, &local);
  return formatTime(local, pattern);
}

// ---- case and width ----

namespace {

// Full-width katakana for U+FF61..U+FF9F.
constexpr char16_t kWideKana[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,
};
// The table must hold one entry for each half-width code point from U+FF61 to U+FF9F, so half -
// 0xFF61 always indexes it.
static_assert(sizeof kWideKana / sizeof kWideKana[0] == 0xFF9F - 0xFF61 + 1);

// The half-width letters that join a following U+FF9E; strConv gives U+FF73 its own result and the
// others the next code point after their full-width form.
bool takesVoicedMark(char32_t half) {
  return half == 0xFF73 || (half >= 0xFF76 && half <= 0xFF84) || (half >= 0xFF8A && half <= 0xFF8E);
}
// With a following U+FF9F these letters take the code point two past their full-width form.
bool takesSemiVoicedMark(char32_t half) { return half >= 0xFF8A && half <= 0xFF8E; }

// Full-width Latin letters differ in case by 0x20 as ASCII does, so one shift serves both.
bool isUpper(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 0xFF21 && c <= 0xFF3A); }
bool isLower(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 0xFF41 && c <= 0xFF5A); }
char32_t toUpper(char32_t c) { return isLower(c) ? c - 0x20 : c; }
char32_t toLower(char32_t c) { return isUpper(c) ? c + 0x20 : c; }
// Proper case starts a word after these, the ideographic blank included.
bool isWordBreak(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0 || c == 0x3000; }

}  // namespace

// Each code point has its case changed first. The word-start test uses the changed character, and
// width is converted last.
std::string strConv(std::string_view text, int flags) {
  std::u32string cps = toCodePoints(text);
  std::string out;
  out.reserve(text.size() * 3);
  // Both case bits set is proper case; flags & 3 picks the case mode.
  int caseFlags = flags & kProperCase;
  bool wordStart = true;
  for (size_t i = 0; i < cps.size(); ++i) {
    char32_t c = cps[i];
    if (caseFlags == kUpperCase)
      c = toUpper(c);
    else if (caseFlags == kLowerCase)
      c = toLower(c);
    else if (caseFlags == kProperCase)
      c = wordStart ? toUpper(c) : toLower(c);
    wordStart = isWordBreak(c);
    // Wide and narrow given together leave the width as it is.
    if ((flags & kWide) && !(flags & kNarrow)) {
      if (c == ' ') {
        c = 0x3000;
      } else if (c > 0x20 && c < 0x7F) {
        // ASCII 0x21 to 0x7E map by one offset onto U+FF01 to U+FF5E.
        c = c - 0x21 + 0xFF01;
      } else if (c >= 0xFF61 && c <= 0xFF9F) {
        char32_t half = c;
        c = kWideKana[half - 0xFF61];
        // Looks one character ahead; a mark that joins its letter is used up by ++i and not
        // written on its own.
        char32_t next = i + 1 < cps.size() ? cps[i + 1] : 0;
        if (next == 0xFF9E && takesVoicedMark(half)) {
          c = half == 0xFF73 ? char32_t{0x30F4} : c + 1;
          ++i;
        } else if (next == 0xFF9F && takesSemiVoicedMark(half)) {
          c += 2;
          ++i;
        }
      }
    } else if ((flags & kNarrow) && !(flags & kWide)) {
      // Only the ideographic blank and U+FF01 to U+FF5E turn narrow; half-width katakana are never
      // produced.
      if (c == 0x3000)
        c = ' ';
      else if (c >= 0xFF01 && c <= 0xFF5E)
        c = c - 0xFF01 + 0x21;
    }
    appendUtf8Impl(out, c);
  }
  return out;
}

// ---- files ----

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  // Only ASCII letters are folded; every other byte, multibyte UTF-8 included, must match exactly.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool isValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    // Empty input is valid; a single bad sequence anywhere makes the whole text invalid.
    size_t n = utf8Length(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Departure: Files as this platform keeps them.
std::string decodeTextFile(std::string_view bytes) {
  // The mark is dropped before the check, so a UTF-8 file with a mark is kept as UTF-8.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (isValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  // iconv_open returns (iconv_t)-1 when this conversion is not available.
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // Without the converter, keep what is readable and mark the rest.
    for (size_t i = 0; i < bytes.size();) {
      size_t n = utf8Length(bytes, i);
      if (n == 0) {
        appendUtf8Impl(out, 0xFFFD);
        n = 1;
      } else {
        out.append(bytes.substr(i, n));
      }
      i += n;
    }
    return out;
  }
  // iconv takes a non-const char**, so the bytes are copied into a writable string.
  std::string in(bytes);
  char* src = in.data();
  size_t left = in.size();
  char buf[4096];
  // Each pass converts as much as fits in buf and appends it before the error is looked at, so
  // output converted before a bad byte is kept.
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, static_cast<size_t>(dst - buf));
    if (r == static_cast<size_t>(-1)) {
      // E2BIG means only that buf is full; the next pass continues from src.
      if (errno == E2BIG) continue;
      // An invalid or cut-off sequence: one replacement character per bad byte.
      appendUtf8Impl(out, 0xFFFD);
      // Any other error (a bad sequence, or one cut off at the end) skips exactly one byte, and
      // the state reset lets conversion go on from the next byte.
      ++src;
      --left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // CR LF counts as one terminator; a lone CR or LF ends a line as well.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // A last line without a terminator is kept; an empty tail adds nothing.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// i must be below text.size(), since utf8Length reads text[i]. Each call advances at least one
// byte, so loops over the text end.
char32_t nextCodePoint(std::string_view text, size_t& i) {
  char32_t c = 0xFFFD;
  size_t n = utf8Length(text, i, &c);
  if (n == 0) {
    c = 0xFFFD;
    n = 1;
  }
  i += n;
  return c;
}

std::u32string toCodePoints(std::string_view text) {
  std::u32string out;
  // Code points never outnumber bytes, so this reserve covers the result.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) out += nextCodePoint(text, i);
  return out;
}

std::string toUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) appendUtf8Impl(out, c);
  return out;
}

}  // namespace sys
