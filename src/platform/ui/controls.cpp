/*
 * Implements the concrete controls on top of Control. These are captioned controls, text and combo
 * boxes with character-based selection over UTF-8 text, list controls that keep item texts in a
 * compact chunked store, buttons, check and option boxes, images, lines and tab controls. Setters
 * change the model, notify the observer and fire change or click. The User* calls make the same
 * change only after enabled, locked and focus checks; otherwise they only ask the front end to
 * redraw the model's value. List texts are stored with blank runs compressed, and repacked once
 * dead bytes outweigh live ones.
 */
#include "platform/ui/controls.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/memory/huge_pages.h"
#include "platform/ui/window.h"

namespace zorv {

namespace {

// Characters of a UTF-8 text (selections count characters, as the user sees them).
int CharCount(const std::string& s) {
    int n = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "aé", three bytes,
    // counts 2.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Byte offset of character `chars` (clamped to the end).
size_t ByteOffset(const std::string& s, int chars) {
    size_t i = 0;
    // Each step passes one lead byte and then its continuation bytes. On "aé" with chars 1 it
    // stops at byte 1; with chars 5 it stops at the size, 3.
    for (int n = 0; i < s.size() && n < chars; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

void ClampSelection(const std::string& text, int& start, int& length) {
    int n = CharCount(text);
    // Start is clamped first so n - start is never negative. For a text of 4 characters, start 6
    // and length 2 become start 4 and length 0.
    start = std::clamp(start, 0, n);
    length = std::clamp(length, 0, n - start);
}

}  // namespace

void CaptionedControl::setCaption(const std::string& caption) {
    setProperty(caption_, caption, ControlProperty::Text);
}

// --- Label ---

Label::Label(Window& window, std::string name, int index)
    : CaptionedControl(window, ControlKind::Label, std::move(name), index) {
    setBackColor(colors::ButtonFace);
}

void Label::setAlignment(Alignment a) {
    setProperty(alignment_, a, ControlProperty::Alignment);
}

void Label::setBorderStyle(bool single) {
    // The border change is reported as Alignment.
    setProperty(border_, single, ControlProperty::Alignment);
}

// --- TextBox ---

TextBox::TextBox(Window& window, std::string name, int index)
    : Control(window, ControlKind::TextBox, std::move(name), index) {}

void TextBox::setText(const std::string& text) {
    // An unchanged text sends no notice and fires no Change.
    if (text == text_) return;
    text_ = text;
    // A programmatic set puts the caret at the start. It fires change even while locked or
    // disabled; only UserEdit checks those.
    selStart_ = 0;
    selLength_ = 0;
    changed(ControlProperty::Text);
    fire(change);
}

void TextBox::setSelStart(int start) {
    selStart_ = start;
    // The length is dropped first so clamping the new start is not limited by an old length.
    selLength_ = 0;
    ClampSelection(text_, selStart_, selLength_);
    changed(ControlProperty::Selection);
}

void TextBox::setSelLength(int length) {
    selLength_ = length;
    // Clamped against the current start: a 5-character text with start 3 and length 10 gives
    // length 2.
    ClampSelection(text_, selStart_, selLength_);
    changed(ControlProperty::Selection);
}

void TextBox::SelectAll() {
    // The start goes first because setSelStart zeroes the length.
    setSelStart(0);
    setSelLength(CharCount(text_));
}

std::string TextBox::SelText() const {
    // Character positions become byte offsets, so a multi-byte character is never split.
    size_t from = ByteOffset(text_, selStart_);
    size_t to = ByteOffset(text_, selStart_ + selLength_);
    return text_.substr(from, to - from);
}

void TextBox::setLocked(bool locked) {
    setProperty(locked_, locked, ControlProperty::Locked);
}

void TextBox::setAlignment(Alignment a) {
    setProperty(alignment_, a, ControlProperty::Alignment);
}

void TextBox::UserEdit(const std::string& text) {
    if (locked_ || !EffectivelyEnabled()) {
        changed(ControlProperty::Text);  // the front end shows the model's text again
        return;
    }
    // The limit counts characters; an over-long edit is refused whole rather than cut.
    if (maxLength_ > 0 && CharCount(text) > maxLength_) {
        changed(ControlProperty::Text);
        return;
    }
    if (text == text_) return;
    text_ = text;
    // The caret goes to the end of the user's text. No Text notice is sent, because the widget
    // already shows that text.
    selStart_ = CharCount(text_);
    selLength_ = 0;
    fire(change);
}

void TextBox::UserSelect(int start, int length) {
    // The widget's own selection is recorded without a notice, since it came from the widget.
    ClampSelection(text_, start, length);
    selStart_ = start;
    selLength_ = length;
}

// --- ListControl ---

ListControl::ListControl(Window& window, ControlKind kind, std::string name, int index)
    : Control(window, kind, std::move(name), index) {}

namespace {

// A run of blanks is kept as kRunMark and its length; kRunMark itself as kRunMark and 0.
constexpr char kRunMark = '\x01';
// Runs of one or two blanks are copied as they stand, since a mark and length would take as many
// bytes.
constexpr std::size_t kShortestRun = 3;
// The length must fit one byte. A longer run is stored as several marks by the loop in Add.
constexpr std::size_t kLongestRun = 255;

// Where the next run of kShortestRun blanks or more, or the next kRunMark, begins in
// [at, end); end when there is none. A shorter run stays in the text as it is. A list line
// is a hundred bytes or more, so it is looked at sixteen bytes at a time where the machine can.
const char* NextRunOrMark(const char* at, const char* end) {
    static_assert(kShortestRun == 3, "the sixteen-byte search looks for three blanks");
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i mark = _mm_set1_epi8(kRunMark);
    while (end - at >= 18) {  // sixteen starts, each with the two bytes after it
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
        const __m128i third = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 2));
        // A lane is set where its byte and the two bytes after it are all blanks.
        const __m128i runs = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(first, blank), _mm_cmpeq_epi8(second, blank)),
                                           _mm_cmpeq_epi8(third, blank));
        const int found = _mm_movemask_epi8(_mm_or_si128(runs, _mm_cmpeq_epi8(first, mark)));
        // The lowest set bit is the earliest start in these sixteen that holds a run or the mark.
        if (found != 0) return at + __builtin_ctz(static_cast<unsigned>(found));
        at += 16;
    }
#endif
    // The byte-wise loop covers the last bytes, and the whole range where SSE2 is not available.
    for (; at < end; ++at) {
        if (*at == kRunMark) return at;
        if (*at == ' ' && end - at >= 3 && at[1] == ' ' && at[2] == ' ') return at;
    }
    return end;
}

// The length of the run of blanks that begins at `at` (at least kShortestRun), kLongestRun at most.
std::size_t BlankRun(const char* at, const char* end) {
    // The caller has already found three blanks, so counting begins at three.
    std::size_t run = kShortestRun;
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    while (run < kLongestRun && end - (at + run) >= 16) {
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + run));
        // Bits mark the non-blank bytes among the next sixteen; the lowest one ends the run.
        const auto others = static_cast<unsigned>(~_mm_movemask_epi8(_mm_cmpeq_epi8(next, blank)) & 0xFFFF);
        if (others != 0) return std::min(run + static_cast<std::size_t>(__builtin_ctz(others)), kLongestRun);
        run += 16;
    }
#endif
    while (at + run < end && at[run] == ' ' && run < kLongestRun) ++run;
    return std::min(run, kLongestRun);
}
// Chunks start at 1 KiB and double up to 8 MiB.
constexpr std::size_t kFirstChunkBytes = 1024;
constexpr std::size_t kLargestChunkBytes = std::size_t{1} << 23;  // holds whole huge pages

}  // namespace

ListControl::ItemTexts::Place ListControl::ItemTexts::Add(std::string_view text) {
    // Written straight into the chunk: the stored form is never longer than twice the text.
    char* const begin = Room(2 * text.size());
    char* out = begin;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char* stop = NextRunOrMark(at, end);
        // Plain bytes before the run or mark are copied unchanged.
        std::memcpy(out, at, static_cast<std::size_t>(stop - at));
        out += stop - at;
        at = stop;
        if (at == end) break;
        // A literal kRunMark is escaped as the mark followed by 0, which Text turns back into the
        // mark.
        if (*at == kRunMark) {
            *out++ = kRunMark;
            *out++ = '\0';
            ++at;
            continue;
        }
        const std::size_t run = BlankRun(at, end);
        *out++ = kRunMark;
        *out++ = static_cast<char>(run);
        at += run;
    }
    // Only the bytes actually written are taken, so the rest of the reserved room serves the next
    // item.
    return Taken(static_cast<std::size_t>(out - begin));
}

ListControl::ItemTexts::Place ListControl::ItemTexts::AddStored(std::string_view stored) {
    // An already-encoded form is copied unchanged; repacking uses this.
    if (!stored.empty()) std::memcpy(Room(stored.size()), stored.data(), stored.size());
    return Taken(stored.size());
}

char* ListControl::ItemTexts::Room(std::size_t bytes) {
    if (chunks_.empty() || used_ + bytes > capacity_) {
        // The new chunk doubles the last capacity up to the limit, and is never smaller than the
        // request. A first request for 3,000 bytes gets a 3,000-byte chunk. Old chunks are kept,
        // so Places into them stay valid, and their unused tails stay unused.
        capacity_ = std::max(chunks_.empty() ? kFirstChunkBytes : std::min(capacity_ * 2, kLargestChunkBytes), bytes);
        // The bytes are left uninitialised; only bytes written through Add or AddStored are ever
        // read back through a Place.
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(capacity_));
        AdviseHugePages(chunks_.back().get(), capacity_);
        used_ = 0;
    }
    return chunks_.back().get() + used_;
}

ListControl::ItemTexts::Place ListControl::ItemTexts::Taken(std::size_t bytes) {
    // A Place is the chunk index, byte offset and length, each held in 32 bits.
    Place place{static_cast<std::uint32_t>(chunks_.size() - 1), static_cast<std::uint32_t>(used_),
                static_cast<std::uint32_t>(bytes)};
    used_ += bytes;
    // storedBytes_ keeps every byte ever written, including those of replaced or removed items.
    // PackTextsIfWasteful compares it with the live bytes.
    storedBytes_ += bytes;
    return place;
}

std::string_view ListControl::ItemTexts::Stored(const Place& place) const {
    // An empty text may belong to no chunk, so it is never indexed.
    if (place.length == 0) return {};
    return std::string_view(chunks_[place.chunk].get() + place.offset, place.length);
}

std::string ListControl::ItemTexts::Text(const Place& place) const {
    std::string_view stored = Stored(place);
    std::string text;
    text.reserve(stored.size() * 2);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] != kRunMark) {
            text += stored[i];
        } else {
            // The byte after a mark is the run length; 0 stands for the literal mark.
            const auto run = static_cast<unsigned char>(stored[++i]);
            if (run == 0)
                text += kRunMark;
            else
                text.append(run, ' ');
        }
    }
    return text;
}

void ListControl::ItemTexts::Clear() {
    chunks_.clear();
    used_ = capacity_ = storedBytes_ = 0;
}

std::string ListControl::List(int i) const {
    // An index out of range gives the empty text instead of failing.
    if (i < 0 || i >= ListCount()) return {};
    return ItemText(i);
}

void ListControl::ForgetText(const Item& item) {
    liveBytes_ -= item.text.length;
    // The item about to be rewritten is passed along so that its old bytes stay out of any
    // repacked store.
    PackTextsIfWasteful(&item);
}

void ListControl::PackTextsIfWasteful(const Item* leaving) {
    // Repacks only when stored bytes reach twice the live bytes plus 64 KiB; with 100,000 live
    // bytes that is at 265,536 stored. Every kept item's encoded bytes are copied into a fresh
    // store and its Place renumbered.
    if (texts_.StoredBytes() < 2 * liveBytes_ + 65536) return;
    ItemTexts packed;
    for (Item& kept : items_)
        if (&kept != leaving) kept.text = packed.AddStored(texts_.Stored(kept.text));
    texts_ = std::move(packed);
}

void ListControl::ItemsChanged(ItemsChange::Kind kind, int index, int count) {
    lastChange_ = ItemsChange{kind, index, count};
    changed(ControlProperty::Items);
}

void ListControl::setList(int i, const std::string& text) {
    if (i < 0 || i >= ListCount()) return;
    ForgetText(items_[i]);
    // The new text is added after ForgetText, because a repack there has already left this item's
    // old text out.
    items_[i].text = texts_.Add(text);
    liveBytes_ += items_[i].text.length;
    ItemsChanged(ItemsChange::Kind::Replaced, i, 1);
    // Rewriting the selected item lets a subclass refresh what it shows for the selection.
    if (i == listIndex_) listIndexChanged();
}

void ListControl::ReserveItems(std::size_t count) {
    items_.reserve(count);
    AdviseHugePages(items_.data(), items_.capacity() * sizeof(Item));
}

void ListControl::AddItem(const std::string& text, int index) {
    // Any index out of range, -1 included, appends.
    if (index < 0 || index > ListCount()) index = ListCount();
    items_.insert(items_.begin() + index, Item{texts_.Add(text), 0});
    liveBytes_ += items_[index].text.length;
    newIndex_ = index;
    // A selection at or after the insert point moves down one so it stays on the same item.
    if (listIndex_ >= index) ++listIndex_;
    ItemsChanged(ItemsChange::Kind::Inserted, index, 1);
}

void ListControl::InsertItems(int index, const std::vector<std::string>& texts) {
    if (index < 0 || index > ListCount() || texts.empty()) return;
    std::vector<Item> added;
    added.reserve(texts.size());
    for (const std::string& text : texts) {
        added.push_back(Item{texts_.Add(text), 0});
        liveBytes_ += added.back().text.length;
    }
    items_.insert(items_.begin() + index, added.begin(), added.end());
    const int count = static_cast<int>(texts.size());
    // newIndex_ ends on the last inserted item.
    newIndex_ = index + count - 1;
    const bool moved = listIndex_ >= index;
    if (moved) listIndex_ += count;
    ItemsChanged(ItemsChange::Kind::Inserted, index, count);
    // The ListIndex notice follows the Items notice, so the observer learns of the new items
    // before the moved selection.
    if (moved) changed(ControlProperty::ListIndex);
}

void ListControl::RemoveItem(int index) {
    RemoveItems(index, 1);
}

void ListControl::RemoveItems(int index, int count) {
    // The whole range must lie within the list, or nothing is removed.
    if (index < 0 || count <= 0 || index + count > ListCount()) return;
    for (int i = index; i < index + count; ++i) liveBytes_ -= items_[i].text.length;
    items_.erase(items_.begin() + index, items_.begin() + index + count);
    // The removed items are already erased, so the repack needs no leaving item.
    PackTextsIfWasteful();
    ItemsChanged(ItemsChange::Kind::Removed, index, count);
    // A selection inside the removed range becomes -1. One after it shifts back: removing 2 items
    // at 3 moves selection 7 to 5.
    if (listIndex_ >= index && listIndex_ < index + count) {
        listIndex_ = -1;
        changed(ControlProperty::ListIndex);
        listIndexChanged();
    } else if (listIndex_ >= index + count) {
        listIndex_ -= count;
        changed(ControlProperty::ListIndex);
    }
}

void ListControl::Clear() {
    bool hadSelection = listIndex_ != -1;
    items_.clear();
    // Clearing returns the item array's memory, and texts_.Clear frees every chunk.
    items_.shrink_to_fit();
    texts_.Clear();
    liveBytes_ = 0;
    listIndex_ = -1;
    newIndex_ = -1;
    ItemsChanged(ItemsChange::Kind::Reset, 0, 0);
    if (hadSelection) changed(ControlProperty::ListIndex);
    // itemsCleared lets a subclass empty what it shows, as ComboBox does with its text.
    itemsCleared();
}

long ListControl::ItemData(int i) const {
    if (i < 0 || i >= ListCount()) return 0;
    return items_[i].data;
}

void ListControl::setItemData(int i, long data) {
    if (i < 0 || i >= ListCount()) return;
    items_[i].data = data;
}

void ListControl::setListIndex(int index) {
    // -1 means no selection; choosing the current index again changes nothing and fires no click.
    if (index < -1 || index >= ListCount() || index == listIndex_) return;
    listIndex_ = index;
    changed(ControlProperty::ListIndex);
    listIndexChanged();
    fire(click);
}

void ListControl::SelectWithoutClick(int index) {
    if (index < -1 || index >= ListCount() || index == listIndex_) return;
    listIndex_ = index;
    changed(ControlProperty::ListIndex);
    listIndexChanged();
}

void ListControl::UserSelect(int index) {
    if (!EffectivelyEnabled()) return;
    // A locked choice ignores the user and only redraws.
    if (choiceLocked()) {
        changed(ControlProperty::ListIndex);  // the widget shows the model's choice again
        return;
    }
    if (Focusable() && !HasFocus()) {
        window().UserFocus(*this);
        if (!HasFocus()) {
            changed(ControlProperty::ListIndex);  // refused: the widget shows the model again
            return;
        }
    }
    // Choosing the current item again keeps ListIndex; only a subclass whose clickRepeats is true
    // fires click once more.
    if (index >= 0 && index == listIndex_ && index < ListCount()) {
        if (clickRepeats()) fire(click);
        return;
    }
    setListIndex(index);
}

// --- ComboBox ---

ComboBox::ComboBox(Window& window, std::string name, int index)
    : ListControl(window, ControlKind::ComboBox, std::move(name), index) {}

void ComboBox::setStyle(Style s) {
    setProperty(style_, s, ControlProperty::Items);
}

void ComboBox::setText(const std::string& text) {
    // A drop-down list can only pick an existing item by its text; unknown non-empty text is
    // ignored.
    if (style_ == Style::DropDownList) {
        if (text.empty()) {
            setListIndex(-1);
            return;
        }
        for (int i = 0; i < ListCount(); ++i)
            if (ItemText(i) == text) {
                setListIndex(i);
                return;
            }
        return;
    }
    if (text == text_) return;
    text_ = text;
    selStart_ = 0;
    selLength_ = 0;
    // The first item equal to the text becomes the selection, or -1. It is set directly, so no
    // click fires.
    int match = -1;
    for (int i = 0; i < ListCount() && match < 0; ++i)
        if (ItemText(i) == text) match = i;
    if (match != listIndex_) {
        listIndex_ = match;
        changed(ControlProperty::ListIndex);
    }
    changed(ControlProperty::Text);
    fire(change);
}

void ComboBox::listIndexChanged() {
    std::string text = List(listIndex_);
    // With no selection, an editable combo keeps the typed text, while a drop-down list empties
    // it.
    if (listIndex_ < 0 && style_ == Style::DropDownCombo) return;  // the typed text stays
    if (text == text_) return;
    text_ = text;
    selStart_ = 0;
    selLength_ = 0;
    changed(ControlProperty::Text);
}

void ComboBox::itemsCleared() {
    if (text_.empty()) return;
    text_.clear();
    selStart_ = 0;
    selLength_ = 0;
    changed(ControlProperty::Text);
}

void ComboBox::setSelStart(int start) {
    selStart_ = start;
    selLength_ = 0;
    ClampSelection(text_, selStart_, selLength_);
    changed(ControlProperty::Selection);
}

void ComboBox::setSelLength(int length) {
    selLength_ = length;
    ClampSelection(text_, selStart_, selLength_);
    changed(ControlProperty::Selection);
}

void ComboBox::SelectAll() {
    setSelStart(0);
    setSelLength(CharCount(text_));
}

void ComboBox::setLocked(bool locked) {
    setProperty(locked_, locked, ControlProperty::Locked);
}

void ComboBox::UserEdit(const std::string& text) {
    if (style_ == Style::DropDownList || locked_ || !EffectivelyEnabled()) {
        changed(ControlProperty::Text);
        return;
    }
    if (text == text_) return;
    // setText does the matching, the notices and the change event; the caret then goes to the end.
    setText(text);
    selStart_ = CharCount(text_);
}

void ComboBox::UserSelectText(int start, int length) {
    ClampSelection(text_, start, length);
    selStart_ = start;
    selLength_ = length;
}

// --- ListBox ---

ListBox::ListBox(Window& window, std::string name, int index)
    : ListControl(window, ControlKind::ListBox, std::move(name), index) {
    setFont("ＭＳ ゴシック", 9);
}

void ListBox::setTopIndex(int i) {
    // The top index is clamped to the items, or 0 for an empty list.
    topIndex_ = std::clamp(i, 0, std::max(0, ListCount() - 1));
    changed(ControlProperty::ListIndex);
}

void ListBox::UserScroll(int top) {
    // The widget's scroll is recorded without a notice.
    topIndex_ = std::clamp(top, 0, std::max(0, ListCount() - 1));
}

// --- CommandButton ---

CommandButton::CommandButton(Window& window, std::string name, int index)
    : CaptionedControl(window, ControlKind::CommandButton, std::move(name), index) {
    setBackColor(colors::ButtonFace);
}

void CommandButton::setPicture(const std::string& picture) {
    setProperty(picture_, picture, ControlProperty::Picture);
}

void CommandButton::Press() {
    fire(click);
}

void CommandButton::UserClick() {
    Control::UserClick();
}

// --- CheckBox ---

CheckBox::CheckBox(Window& window, std::string name, int index)
    : CaptionedControl(window, ControlKind::CheckBox, std::move(name), index) {
    setBackColor(colors::ButtonFace);
}

void CheckBox::setValue(int value) {
    // Values outside Unchecked..Grayed, and the current value, are ignored.
    if (value < Unchecked || value > Grayed || value == value_) return;
    value_ = value;
    changed(ControlProperty::Value);
    fire(click);
}

void CheckBox::setLocked(bool locked) {
    setProperty(locked_, locked, ControlProperty::Locked);
}

void CheckBox::UserClick() {
    if (!EffectivelyEnabled() || !EffectivelyVisible()) return;
    // The focus always moves here first. A refused move or a locked box only redraws.
    window().UserFocus(*this);
    if (!HasFocus() || locked_) {  // the front end shows the model's value again
        changed(ControlProperty::Value);
        return;
    }
    // A user click toggles between Checked and Unchecked; Grayed turns into Checked.
    setValue(value_ == Checked ? Unchecked : Checked);
}

// --- OptionButton ---

OptionButton::OptionButton(Window& window, std::string name, int index)
    : CaptionedControl(window, ControlKind::OptionButton, std::move(name), index) {
    setBackColor(colors::ButtonFace);
}

void OptionButton::setValue(bool value) {
    if (value == value_) return;
    value_ = value;
    changed(ControlProperty::Value);
    // Clearing an option fires no click.
    if (!value) return;
    // The group is every option button with the same container and page. The others are cleared
    // without their own click; only this button's click fires.
    for (Control* c : window().Controls()) {
        if (c == this || c->Kind() != ControlKind::OptionButton) continue;
        auto* other = static_cast<OptionButton*>(c);
        if (other->Container() == Container() && other->ContainerPage() == ContainerPage() && other->value_) {
            other->value_ = false;
            other->changed(ControlProperty::Value);
        }
    }
    fire(click);
}

void OptionButton::setLocked(bool locked) {
    setProperty(locked_, locked, ControlProperty::Locked);
}

void OptionButton::UserClick() {
    if (!EffectivelyEnabled() || !EffectivelyVisible()) return;
    window().UserFocus(*this);
    if (!HasFocus() || locked_) {  // the front end shows the model's value again
        changed(ControlProperty::Value);
        return;
    }
    setValue(true);
}

// --- Frame, Image, Line ---

Frame::Frame(Window& window, std::string name, int index)
    : CaptionedControl(window, ControlKind::Frame, std::move(name), index) {
    setBackColor(colors::ButtonFace);
}

Image::Image(Window& window, std::string name, int index)
    : Control(window, ControlKind::Image, std::move(name), index) {}

void Image::setPicture(const std::string& picture) {
    setProperty(picture_, picture, ControlProperty::Picture);
}

Line::Line(Window& window, std::string name, int index)
    : Control(window, ControlKind::Line, std::move(name), index) {}

void Line::setEnds(int x1, int y1, int x2, int y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    // The geometry is the inclusive box of both ends: ends (100,50) and (40,50) give left 40, top
    // 50, width 61, height 1.
    Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
    changed(ControlProperty::Line);
}

void Line::setBorderWidth(int w) {
    // Widths below 1 become 1.
    borderWidth_ = std::max(1, w);
    changed(ControlProperty::Line);
}

// --- TabControl ---

TabControl::TabControl(Window& window, std::string name, int index)
    : Control(window, ControlKind::TabControl, std::move(name), index) {
    setBackColor(colors::ButtonFace);
    // Tab stop is switched off here, though the control stays focusable.
    setTabStop(false);
}

void TabControl::setTabs(int n) {
    // A negative count leaves no tabs.
    captions_.resize(std::max(0, n));
    changed(ControlProperty::Tab);
}

std::string TabControl::TabCaption(int page) const {
    if (page < 0 || page >= Tabs()) return {};
    return captions_[page];
}

void TabControl::setTabCaption(int page, const std::string& caption) {
    if (page < 0) return;
    // Naming a page past the end adds empty captions up to it.
    if (page >= Tabs()) captions_.resize(page + 1);
    captions_[page] = caption;
    changed(ControlProperty::Tab);
}

void TabControl::setTab(int page) {
    if (page < 0 || page >= Tabs() || page == tab_) return;
    // previousTab_ keeps the page being left.
    previousTab_ = tab_;
    tab_ = page;
    changed(ControlProperty::Tab);
    // Controls on the pages change their shown state.
    for (Control* c : window().Controls())
        if (c->Container() == this) c->changed(ControlProperty::Visible);
    fire(click);
}

void TabControl::UserSelectTab(int page) {
    if (!EffectivelyEnabled()) {
        // A disabled tab control only redraws its current page.
        changed(ControlProperty::Tab);
        return;
    }
    setTab(page);
}

}  // namespace zorv
