/*
 * Implements a scrolling list whose items, selection (listIndex_) and first shown line (top_) live
 * in ListBox. Inserts and removals shift listIndex_ so it keeps pointing at the same item, and
 * they clamp top_. Every change of selection goes through select, which scrolls the item into view
 * and raises Click. Mouse, keys and wheel become select or setTopIndex calls. render draws whole
 * lines and a scroll bar from the same lineHeight and visibleLines metrics. FileListBox refills
 * the list from a folder, filtered by matchesPattern.
 */
#include "ui/list_box.h"

#include <algorithm>
#include <filesystem>

#include "gfx/blit.h"
#include "gfx/text.h"
#include "sys/path.h"
#include "ui/toolkit.h"

namespace ui {

namespace {
constexpr int kBarWidth = 16;

// Folds ASCII capitals only; other bytes pass through unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// star remembers the last '*' and resume the text position it began at. On a mismatch the '*'
// swallows one more character and matching retries from there. "*.dat" on "a.DAT" first fails at
// 'a', then matches from ".DAT" with case ignored.
bool wildcard(const char* p, const char* s) {
  // Iterative matching with one backtrack point: linear enough for file names.
  const char *star = nullptr, *resume = nullptr;
  while (*s) {
    if (*p == '?' || (*p && *p != '*' && lower(*p) == lower(*s))) {
      ++p;
      ++s;
    } else if (*p == '*') {
      star = p++;
      resume = s;
    } else if (star) {
      p = star + 1;
      s = ++resume;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  return *p == 0;
}
}  // namespace

// Compares case-folded bytes; a prefix sorts first ("ab" before "abc"), and names equal but for
// case ("A", "a") give 0.
int compareListText(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(lower(a[i])), y = static_cast<unsigned char>(lower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

bool matchesPattern(const std::string& name, const std::string& patterns) {
  size_t start = 0;
  // The <= lets the segment after the last ';' be read. Once end reaches the string's size, start
  // passes it and the loop ends. An empty pattern string matches nothing.
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string p = patterns.substr(start, end - start);
    // An all-space segment becomes empty here and is skipped.
    p.erase(0, p.find_first_not_of(' '));
    p.erase(p.find_last_not_of(' ') + 1);
    if (!p.empty()) {
      // "*.*" is every name, with or without a dot, as on the platform.
      if (p == "*.*" || p == "*") return true;
      if (wildcard(p.c_str(), name.c_str())) return true;
      // "*." matches names without an extension.
      if (p.size() >= 2 && p.back() == '.' && name.find('.') == std::string::npos &&
          wildcard(p.substr(0, p.size() - 1).c_str(), name.c_str()))
        return true;
    }
    start = end + 1;
  }
  return false;
}

// Defaults to 120 by 100 pixels.
ListBox::ListBox(Window* w, std::string name) : DrawnControl(w, std::move(name)) {
  Control::setBackColor(kWindowColor);
  move(0, 0, 120, 100);
}

void ListBox::addItem(const std::string& text, int index) {
  int n = listCount();
  if (sorted_) {
    // After every equal item: items added with the same text keep their order.
    auto it = std::upper_bound(items_.begin(), items_.end(), text,
                               [](const std::string& t, const std::string& i) { return compareListText(t, i) < 0; });
    // upper_bound's comparator takes the new text first; the position found is after all items
    // comparing equal.
    index = static_cast<int>(it - items_.begin());
  } else if (index < 0 || index > n) {
    index = n;
  }
  items_.insert(items_.begin() + index, text);
  newIndex_ = index;
  // The selection follows its item: selected 2, insert at 1, now selected 3. No selection (-1) is
  // never shifted.
  if (listIndex_ >= index) ++listIndex_;
  redraw();
}

void ListBox::removeItem(int index) {
  if (index < 0 || index >= listCount()) return;
  items_.erase(items_.begin() + index);
  if (listIndex_ == index)
    listIndex_ = -1;
  else if (listIndex_ > index)
    --listIndex_;
  // The last line may scroll to the bottom of the view but never past it.
  top_ = std::clamp(top_, 0, std::max(0, listCount() - visibleLines()));
  redraw();
}

void ListBox::clear() {
  items_.clear();
  listIndex_ = -1;
  newIndex_ = -1;
  top_ = 0;
  redraw();
}

std::string ListBox::list(int index) const {
  if (index < 0 || index >= listCount()) return "";
  return items_[static_cast<size_t>(index)];
}

void ListBox::setListIndex(int index) {
  // -1 is accepted and clears the selection; other out-of-range values are ignored.
  if (index < -1 || index >= listCount()) return;
  select(index);
}

void ListBox::select(int index) {
  if (index == listIndex_) return;
  listIndex_ = index;
  if (index >= 0) scrollTo(index);
  redraw();
  // Click is raised for every real change, including a change to -1.
  if (Click) Click();
}

void ListBox::scrollTo(int index) {
  int lines = visibleLines();
  if (index < top_) top_ = index;
  // With 5 lines shown, top 0 and index 7, top becomes 3 so item 7 is the last line shown.
  if (index >= top_ + lines) top_ = index - lines + 1;
  top_ = std::clamp(top_, 0, std::max(0, listCount() - lines));
}

void ListBox::setTopIndex(int index) {
  top_ = std::clamp(index, 0, std::max(0, listCount() - visibleLines()));
  redraw();
}

void ListBox::setSorted(bool s) {
  sorted_ = s;
  if (s) {
    // The selected text is kept so the selection can be found again after the items move.
    std::string selected = listIndex_ >= 0 ? text() : "";
    std::stable_sort(items_.begin(), items_.end(),
                     [](const std::string& a, const std::string& b) { return compareListText(a, b) < 0; });
    // When several items equal the selected text, the loop leaves the selection on the last of
    // them. Turning sorting off leaves the order as it is.
    if (listIndex_ >= 0)
      for (int i = 0; i < listCount(); ++i)
        if (items_[static_cast<size_t>(i)] == selected) listIndex_ = i;
    redraw();
  }
}

// At least 1, so the divisions in visibleLines and the hit tests never divide by zero.
int ListBox::lineHeight() const { return std::max(1, gfx::Font::open(font_)->height()); }
// The 4 pixels are the 2-pixel border above and below; at least one line always counts as visible.
int ListBox::visibleLines() const { return std::max(1, (height() - 4) / lineHeight()); }

void ListBox::handleMouseDown(int button, int shift, int x, int y) {
  if (button == kLeftButton) {
    // The bar is the kBarWidth strip inside the right border, present only when not all items fit.
    if (hasScrollBar() && x >= width() - 2 - kBarWidth) {
      int lines = visibleLines();
      if (y < 2 + kBarWidth) {
        arrowHeld_ = -1;
        setTopIndex(top_ - 1);
      } else if (y >= height() - 2 - kBarWidth) {
        arrowHeld_ = 1;
        setTopIndex(top_ + 1);
      } else {
        // The track: a page towards the pointer.
        int track = height() - 4 - 2 * kBarWidth;
        // The thumb's top is estimated from top_'s share of all items. A click above it pages up
        // and a click below pages down.
        int thumb = 2 + kBarWidth + track * top_ / std::max(1, listCount());
        setTopIndex(top_ + (y < thumb ? -lines : lines));
      }
    } else {
      // Rows are counted from the 2-pixel border. Clicks below the last item do nothing.
      int i = top_ + (y - 2) / lineHeight();
      // A click on the selected item is announced again, as the platform's list did.
      if (y >= 2 && i < listCount()) {
        // select returns early for the current item, so Click is raised here directly.
        if (i == listIndex_ && Click)
          Click();
        else
          select(i);
      }
    }
  }
  Control::handleMouseDown(button, shift, x, y);
}

void ListBox::handleMouseMove(int button, int shift, int x, int y) {
  // Dragging over the items moves the selection with the pointer.
  if ((button & kLeftButton) && hasCapture() && !arrowHeld_ && listCount() > 0 &&
      !(hasScrollBar() && x >= width() - 2 - kBarWidth)) {
    int i = top_ + (y - 2) / lineHeight();
    // Dragging above the items targets the line before top_, so select's scrolling moves the view
    // up one line per move event. Dragging below works the same way, downwards.
    if (y < 2) i = top_ - 1;
    select(std::clamp(i, 0, listCount() - 1));
  }
  Control::handleMouseMove(button, shift, x, y);
}

void ListBox::handleMouseUp(int button, int shift, int x, int y) {
  arrowHeld_ = 0;
  Control::handleMouseUp(button, shift, x, y);
}

void ListBox::handleKeyDown(int& key, int shift) {
  // The base handler may consume the key by setting it to 0.
  Control::handleKeyDown(key, shift);
  int n = listCount();
  if (key == 0 || n == 0) return;
  int lines = visibleLines();
  int at = listIndex_;
  switch (key) {
    // From no selection (-1), Up and Down both land on item 0.
    case kVkUp: at = std::max(0, at - 1); break;
    case kVkDown: at = std::min(n - 1, at + 1); break;
    case kVkHome: at = 0; break;
    case kVkEnd: at = n - 1; break;
    case kVkPrior: at = std::max(0, at - lines + 1); break;
    // A page is one line less than the view: with 5 lines shown, PageDown from 2 selects 6. max(0,
    // at) makes PageDown from -1 start at 0.
    case kVkNext: at = std::min(n - 1, std::max(0, at) + lines - 1); break;
    default: return;
  }
  select(at);
}

// The selected line's colours depend on focus, so both focus changes repaint.
void ListBox::handleGotFocus() {
  redraw();
  Control::handleGotFocus();
}

void ListBox::handleLostFocus() {
  redraw();
  Control::handleLostFocus();
}

void ListBox::render(gfx::Surface& face) {
  int w = width(), h = height(), lh = lineHeight();
  bool bar = hasScrollBar();
  int right = w - 2 - (bar ? kBarWidth : 0);
  face.setClip(gfx::Region::fromRect({2, 2, right, h - 2}));
  // A disabled list keeps its selection but draws all text grey.
  gfx::Color fg = effectivelyEnabled() ? foreColor() : kGrayTextColor;
  // Whole lines only, as the platform's lists showed them.
  for (int i = top_, y = 2; i < listCount() && y + lh <= h - 2; ++i, y += lh) {
    gfx::Rect line{2, y, right, y + lh};
    bool sel = i == listIndex_;
    // Without focus the selected line keeps a face-coloured bar and normal text colour.
    if (sel) gfx::fillRect(face, line, hasFocus() ? kHighlightColor : kFaceColor);
    face.textColor = sel && hasFocus() ? gfx::kWhite : fg;
    gfx::drawText(face, items_[static_cast<size_t>(i)], gfx::Rect{4, y, right, y + lh},
                  gfx::kDtLeft | gfx::kDtSingleLine);
    if (sel && hasFocus()) drawFocusRect(face, line);
  }
  face.setClip(std::nullopt);
  if (bar) {
    int bx = w - 2 - kBarWidth;
    gfx::fillRect(face, {bx, 2, w - 2, h - 2}, kLightColor);
    gfx::Rect up = gfx::Rect::xywh(bx, 2, kBarWidth, kBarWidth);
    gfx::Rect down = gfx::Rect::xywh(bx, h - 2 - kBarWidth, kBarWidth, kBarWidth);
    for (const auto& r : {up, down}) {
      gfx::fillRect(face, r, kFaceColor);
      drawEdge(face, r, false);
    }
    // Arrow heads: small triangles, pointing up and down.
    for (int i = 0; i < 4; ++i) {
      // Row i spans 1+2i pixels, giving widths 1, 3, 5 and 7. Up's rows widen downward so its
      // point is on top; down's rows run the other way.
      gfx::fillRect(face, {bx + 8 - i, up.top + 6 + i, bx + 9 + i, up.top + 7 + i}, gfx::kBlack);
      gfx::fillRect(face, {bx + 8 - i, down.top + 9 - i, bx + 9 + i, down.top + 10 - i}, gfx::kBlack);
    }
    int track = h - 4 - 2 * kBarWidth;
    int n = std::max(1, listCount());
    // The thumb is the visible share of the track, at least 8 pixels. Its top moves from the
    // track's top to its bottom as top_ goes from 0 to its maximum. With height 100 the track is
    // 64: 20 items with 5 shown give a 16-pixel thumb, and top_ 15 puts it at 66, just above the
    // down arrow.
    int thumbH = std::max(8, track * visibleLines() / n);
    int thumbY = 2 + kBarWidth + (track - thumbH) * top_ / std::max(1, listCount() - visibleLines());
    gfx::Rect thumb = gfx::Rect::xywh(bx, thumbY, kBarWidth, thumbH);
    gfx::fillRect(face, thumb, kFaceColor);
    drawEdge(face, thumb, false);
  }
  drawEdge(face, face.bounds(), true);
}

FileListBox::FileListBox(Window* w, std::string name) : ListBox(w, std::move(name)) {}

void FileListBox::setPath(const std::string& gamePath) {
  path_ = gamePath;
  refresh();
}

void FileListBox::setPattern(const std::string& p) {
  pattern_ = p;
  refresh();
}

void FileListBox::refresh() {
  clear();
  std::vector<std::string> names;
  std::error_code ec;
  // An empty path means the current folder.
  std::filesystem::path dir = sys::resolvePath(path_.empty() ? "." : path_);
  // Errors are taken through error codes: a folder that cannot be read leaves the list empty
  // instead of throwing.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (!it->is_regular_file(fe)) continue;
    std::string n = it->path().filename().string();
    if (n.empty() || n[0] == '.') continue;  // hidden files are not listed
    if (matchesPattern(n, pattern_)) names.push_back(n);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    int c = compareListText(a, b);
    // Names equal but for case are ordered by their bytes, so the result does not depend on the
    // folder's order.
    return c != 0 ? c < 0 : a < b;
  });
  // Going through addItem also keeps the list in order when it is sorted.
  for (const auto& n : names) addItem(n);
  Control::refresh();
}

}  // namespace ui
