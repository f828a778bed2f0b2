#pragma once
// The control kinds of the window model and control arrays.
//
// Setting a property by program fires what the user's change fires: a new Text fires
// Change; a new ListIndex, an option button's Value becoming true or a check box's new
// Value fires Click. Setting a property to the value it already has fires nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"

namespace zorv {

// A control with a caption (label, button, check box, option button, frame).
class CaptionedControl : public Control {
  public:
    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& caption);

  protected:
    using Control::Control;

  private:
    std::string caption_;
};

class Label : public CaptionedControl {
  public:
    Label(Window& window, std::string name, int index = -1);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    bool BorderStyle() const { return border_; }  // a single border
    void setBorderStyle(bool single);

  private:
    Alignment alignment_ = Alignment::Left;
    bool border_ = false;
};

class TextBox : public Control {
  public:
    TextBox(Window& window, std::string name, int index = -1);
    const std::string& Text() const { return text_; }
    // Fires Change when the text differs; the caret goes to the start.
    void setText(const std::string& text);
    // Selection in characters (not bytes) of the text.
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void setSelStart(int start);
    void setSelLength(int length);
    // The whole text selected, as a box selects it when it gains the focus.
    void SelectAll();
    std::string SelText() const;
    bool Locked() const { return locked_; }
    void setLocked(bool locked);
    int MaxLength() const { return maxLength_; }  // 0: no limit
    void setMaxLength(int n) { maxLength_ = n; }
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);

    // The user's edit (front end and tests): ignored when locked or disabled.
    void UserEdit(const std::string& text);
    // The user's selection (front end): no event.
    void UserSelect(int start, int length);

  private:
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool locked_ = false;
    int maxLength_ = 0;
    Alignment alignment_ = Alignment::Left;
};

// The items of a combo or list box with their ItemData and the selected index.
class ListControl : public Control {
  public:
    int ListCount() const { return static_cast<int>(items_.size()); }
    // The item text; empty for an index outside the list.
    std::string List(int i) const;
    void setList(int i, const std::string& text);
    // Adds at the end, or before `index` when given; NewIndex tells where.
    void AddItem(const std::string& text, int index = -1);
    // Room for `count` items in all, made at once for a list about to be filled line by line.
    void ReserveItems(std::size_t count);
    void RemoveItem(int index);
    void Clear();
    // A run of lines at once: `count` removed from `index`, or `texts` put in before `index`.
    void RemoveItems(int index, int count);
    void InsertItems(int index, const std::vector<std::string>& texts);
    int NewIndex() const { return newIndex_; }
    // What the last change of the items was, for a front end that follows the lines it shows: a
    // run of lines inserted, removed or replaced, or anything else (Reset).
    struct ItemsChange {
        enum class Kind { Reset, Inserted, Removed, Replaced } kind = Kind::Reset;
        int index = 0, count = 0;
    };
    const ItemsChange& LastItemsChange() const { return lastChange_; }
    long ItemData(int i) const;
    void setItemData(int i, long data);
    // -1: nothing selected. Setting another valid index fires Click; an index outside the
    // list is ignored.
    int ListIndex() const { return listIndex_; }
    void setListIndex(int index);
    // The window's own selection that recalls nothing: as setListIndex, without Click (a list
    // showing again the line of what the window holds, or a recall the user declined).
    void SelectWithoutClick(int index);

    // The user's choice of an item (front end and tests). A list box fires Click for every
    // user click on a line, also on the line already selected (a click chooses that line
    // again); a program's own ListIndex change fires only on a change.
    void UserSelect(int index);

  protected:
    ListControl(Window& window, ControlKind kind, std::string name, int index);
    // Called when ListIndex changed, before Click fires.
    virtual void listIndexChanged() {}
    // Called by Clear after the items went.
    virtual void itemsCleared() {}
    // True when a user's choice of the item already selected fires Click again.
    virtual bool clickRepeats() const { return false; }
    // True when the user may not choose an item now (a locked combo box).
    virtual bool choiceLocked() const { return false; }

    // The items' texts, packed: list lines are laid out in columns padded with blanks, so a run
    // of blanks is kept as its length (a journal list holds hundreds of thousands of lines).
    // Stored bytes go to chunks that never move; a replaced or removed text leaves its bytes
    // behind until the store is packed again.
    class ItemTexts {
      public:
        struct Place {
            std::uint32_t chunk = 0;
            std::uint32_t offset = 0;
            std::uint32_t length = 0;  // stored bytes
        };
        Place Add(std::string_view text);
        Place AddStored(std::string_view stored);
        std::string Text(const Place& place) const;
        std::string_view Stored(const Place& place) const;
        std::size_t StoredBytes() const { return storedBytes_; }
        void Clear();

      private:
        char* Room(std::size_t bytes);  // at least `bytes` free at the end of the last chunk
        Place Taken(std::size_t bytes);  // the next `bytes` of the last chunk, now used
        std::vector<std::unique_ptr<char[]>> chunks_;
        std::size_t used_ = 0;      // bytes used of the last chunk
        std::size_t capacity_ = 0;  // its size
        std::size_t storedBytes_ = 0;
    };
    struct Item {
        ItemTexts::Place text;
        long data = 0;
    };
    std::string ItemText(int i) const { return texts_.Text(items_[i].text); }
    void ForgetText(const Item& item);  // packs the store when most of it is left behind
    void PackTextsIfWasteful(const Item* leaving = nullptr);
    void ItemsChanged(ItemsChange::Kind kind, int index, int count);
    std::vector<Item> items_;
    ItemTexts texts_;
    std::size_t liveBytes_ = 0;  // stored bytes of the items' texts
    int listIndex_ = -1;
    int newIndex_ = -1;
    ItemsChange lastChange_;
};

class ComboBox : public ListControl {
  public:
    enum class Style { DropDownCombo, DropDownList };

    ComboBox(Window& window, std::string name, int index = -1);
    Style style() const { return style_; }
    void setStyle(Style s);

    // An editable combo's text, or the selected item's text of a drop-down list.
    const std::string& Text() const { return text_; }
    // Editable: sets the text and fires Change (ListIndex becomes the item of that exact
    // text, or -1). Drop-down list: selects the item of that text (or none for an empty
    // text) as setListIndex does; a text that is no item is ignored.
    void setText(const std::string& text);
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    void setSelStart(int start);
    void setSelLength(int length);
    void SelectAll();  // as TextBox::SelectAll
    bool Locked() const { return locked_; }
    void setLocked(bool locked);

    // The user's typing in an editable combo (front end and tests).
    void UserEdit(const std::string& text);
    void UserSelectText(int start, int length);

  protected:
    void listIndexChanged() override;
    // Clear empties the text as well (without Change).
    void itemsCleared() override;
    bool choiceLocked() const override { return locked_; }

  private:
    Style style_ = Style::DropDownCombo;
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool locked_ = false;
};

class ListBox : public ListControl {
  public:
    ListBox(Window& window, std::string name, int index = -1);
    // The selected item's text.
    std::string Text() const { return List(listIndex_); }
    // The line at the top of the list as shown; 0 after Clear. Set by program, the list scrolls
    // there (as far as it reaches).
    int TopIndex() const { return topIndex_; }
    void setTopIndex(int i);
    // The line the list shows at its top after the user (or the view itself) scrolled it (front
    // end): no event.
    void UserScroll(int top);

  protected:
    bool clickRepeats() const override { return true; }
    void itemsCleared() override { topIndex_ = 0; }

  private:
    int topIndex_ = 0;
};

class CommandButton : public CaptionedControl {
  public:
    CommandButton(Window& window, std::string name, int index = -1);
    // A picture shown on the button: a picture of data/ by its name there, "images/….png"
    // (carried in the program; empty: none).
    const std::string& Picture() const { return picture_; }
    void setPicture(const std::string& picture);
    // Pressing the button by program fires Click (as setting Value = True does).
    void Press();
    void UserClick() override;

  private:
    std::string picture_;
};

class CheckBox : public CaptionedControl {
  public:
    enum { Unchecked = 0, Checked = 1, Grayed = 2 };
    CheckBox(Window& window, std::string name, int index = -1);
    int Value() const { return value_; }
    // Fires Click when the value changes.
    void setValue(int value);
    // A locked box takes the focus but no click of the user's (as a locked text box takes no
    // typing); the program still sets its value.
    bool Locked() const { return locked_; }
    void setLocked(bool locked);
    // The user toggles it (Checked <-> Unchecked).
    void UserClick() override;

  private:
    int value_ = Unchecked;
    bool locked_ = false;
};

// Option buttons form a group per container (the window, a frame, a tab page): setting one
// true clears the others of its group (without events) and fires its Click.
class OptionButton : public CaptionedControl {
  public:
    OptionButton(Window& window, std::string name, int index = -1);
    bool Value() const { return value_; }
    void setValue(bool value);
    // As a check box's.
    bool Locked() const { return locked_; }
    void setLocked(bool locked);
    void UserClick() override;

  private:
    bool value_ = false;
    bool locked_ = false;
};

class Frame : public CaptionedControl {
  public:
    Frame(Window& window, std::string name, int index = -1);

  private:
};

// A picture that takes clicks.
class Image : public Control {
  public:
    Image(Window& window, std::string name, int index = -1);
    // A picture of data/ by its name there, "images/….png" (carried in the program; empty: none).
    const std::string& Picture() const { return picture_; }
    void setPicture(const std::string& picture);
    bool Stretch() const { return stretch_; }
    void setStretch(bool s) { stretch_ = s; }

  private:
    std::string picture_;
    bool stretch_ = false;
};

// A straight line from (X1, Y1) to (X2, Y2) in twips of its container.
class Line : public Control {
  public:
    Line(Window& window, std::string name, int index = -1);
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    void setEnds(int x1, int y1, int x2, int y2);
    Color BorderColor() const { return ForeColor(); }
    int BorderWidth() const { return borderWidth_; }
    void setBorderWidth(int w);

  private:
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int borderWidth_ = 1;
};

// A tab control with numbered pages; controls are put on a page with
// control.SetContainer(tabControl, page). Changing the page (by program or user) fires
// Click with the page left in PreviousTab().
class TabControl : public Control {
  public:
    TabControl(Window& window, std::string name, int index = -1);
    int Tabs() const { return static_cast<int>(captions_.size()); }
    void setTabs(int n);
    std::string TabCaption(int page) const;
    void setTabCaption(int page, const std::string& caption);
    int Tab() const { return tab_; }
    void setTab(int page);
    int PreviousTab() const { return previousTab_; }
    void UserSelectTab(int page);

  private:
    std::vector<std::string> captions_;
    int tab_ = 0;
    int previousTab_ = 0;
};

// A control array: elements by arbitrary index (`Text8[10]`), one handler for all that
// receives the index. Handlers wired on the array reach elements added later as well.
template <class T>
class ControlArray {
  public:
    ControlArray(Window& window, std::string name) : window_(window), name_(std::move(name)) {}
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    // Creates the element of this index at this place (twips).
    T& Add(int index, const Geometry& geometry = {}) {
        auto element = std::make_unique<T>(window_, name_, index);
        element->Move(geometry);
        T& e = *element;
        elements_[index] = std::move(element);
        wire(e);
        return e;
    }

    T& operator[](int index) { return *elements_.at(index); }
    const T& operator[](int index) const { return *elements_.at(index); }
    bool Exists(int index) const { return elements_.count(index) != 0; }
    int Count() const { return static_cast<int>(elements_.size()); }
    int LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    const std::string& Name() const { return name_; }

    // Iteration in index order: for (auto& [i, c] : Text8) ...
    class Iterator {
      public:
        using Inner = typename std::map<int, std::unique_ptr<T>>::iterator;
        explicit Iterator(Inner it) : it_(it) {}
        std::pair<int, T&> operator*() const { return {it_->first, *it_->second}; }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return it_ != o.it_; }

      private:
        Inner it_;
    };
    Iterator begin() { return Iterator(elements_.begin()); }
    Iterator end() { return Iterator(elements_.end()); }

    template <class W>
    void OnClick(void (W::*handler)(int Index)) {
        click_ = bind<W>(handler);
        rewire();
    }
    template <class W>
    void OnDblClick(void (W::*handler)(int Index)) {
        dblClick_ = bind<W>(handler);
        rewire();
    }
    template <class W>
    void OnChange(void (W::*handler)(int Index)) {
        change_ = bind<W>(handler);
        rewire();
    }
    template <class W>
    void OnGotFocus(void (W::*handler)(int Index)) {
        gotFocus_ = bind<W>(handler);
        rewire();
    }
    template <class W>
    void OnLostFocus(void (W::*handler)(int Index)) {
        lostFocus_ = bind<W>(handler);
        rewire();
    }
    template <class W>
    void OnKeyDown(void (W::*handler)(int Index, int& KeyCode, int Shift)) {
        W* w = &static_cast<W&>(window_);
        keyDown_ = [w, handler](int i, int& k, int s) { (w->*handler)(i, k, s); };
        rewire();
    }
    template <class W>
    void OnKeyPress(void (W::*handler)(int Index, int& KeyAscii)) {
        W* w = &static_cast<W&>(window_);
        keyPress_ = [w, handler](int i, int& k) { (w->*handler)(i, k); };
        rewire();
    }

  private:
    using Handler = std::function<void(int)>;

    template <class W>
    Handler bind(void (W::*handler)(int)) {
        W* w = &static_cast<W&>(window_);
        return [w, handler](int i) { (w->*handler)(i); };
    }
    static std::function<void()> at(const Handler& h, int i) {
        if (!h) return {};
        return [h, i] { h(i); };
    }
    void wire(T& e) {
        int i = e.Index();
        e.click = at(click_, i);
        e.dblClick = at(dblClick_, i);
        e.change = at(change_, i);
        e.gotFocus = at(gotFocus_, i);
        e.lostFocus = at(lostFocus_, i);
        if (keyDown_) {
            auto h = keyDown_;
            e.keyDown = [h, i](int& k, int s) { h(i, k, s); };
        }
        if (keyPress_) {
            auto h = keyPress_;
            e.keyPress = [h, i](int& k) { h(i, k); };
        }
    }
    void rewire() {
        for (auto& [i, e] : elements_) wire(*e);
    }

    Window& window_;
    std::string name_;
    std::map<int, std::unique_ptr<T>> elements_;
    Handler click_, dblClick_, change_, gotFocus_, lostFocus_;
    std::function<void(int, int&, int)> keyDown_;
    std::function<void(int, int&)> keyPress_;
};

}  // namespace zorv
