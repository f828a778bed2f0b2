#pragma once
// The base of every control of the window model: name and index, geometry in twips, font,
// colours, enabled/visible, tab order, the container it sits in, and its event slots.
// Controls are members of their window and are created with it; the front end watches them
// through a ControlObserver and reports the user's actions through the User* calls.
#include <cstdint>
#include <functional>
#include <string>

namespace zorv {

class Window;

enum class ControlKind {
    Label,
    TextBox,
    ComboBox,
    ListBox,
    CommandButton,
    CheckBox,
    OptionButton,
    Frame,
    Image,
    Line,
    TabControl,
};

// Position and size in twips (1,440 to the inch), relative to the container.
struct Geometry {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const Geometry&) const = default;
};

struct Font {
    std::string Name = "ＭＳ Ｐゴシック";
    double Size = 9;
    bool Bold = false;
    bool operator==(const Font&) const = default;
};

enum class Alignment { Left, Right, Center };

// 0xRRGGBB.
using Color = std::uint32_t;
namespace colors {
inline constexpr Color Black = 0x000000;
inline constexpr Color White = 0xFFFFFF;
inline constexpr Color Blue = 0x0000FF;
inline constexpr Color Red = 0xFF0000;
inline constexpr Color LightGrey = 0xE0E0E0;   // shaded grid lines, total boxes
inline constexpr Color ButtonFace = 0xF0F0F0;  // the system's button-face colour
inline constexpr Color WindowBackground = 0xFFFFFF;
}  // namespace colors

// What changed on a control; the front end refreshes that part of the widget.
enum class ControlProperty {
    Text,  // Text or Caption
    Enabled,
    Visible,
    Geometry,
    Font,
    Colors,
    Alignment,
    Locked,
    Selection,  // SelStart / SelLength
    Items,      // list items added, removed, changed or cleared
    ListIndex,
    Value,  // check box, option button
    Tab,    // tab control: current page or page captions
    Picture,
    Line,  // a line's end points or border
};

class Control;

class ControlObserver {
  public:
    virtual ~ControlObserver() = default;
    virtual void controlChanged(Control& control, ControlProperty property) = 0;
};

// Key codes the windows use (the same numbers as the keyboard's virtual-key codes).
namespace keys {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;
// Shift bits of KeyDown.
inline constexpr int ShiftMask = 1;
inline constexpr int CtrlMask = 2;
inline constexpr int AltMask = 4;
}  // namespace keys

class Control {
  public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    ControlKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    // The array index, or -1 for a control that is not part of an array.
    int Index() const { return index_; }
    // "Text8(3)" for an array element, "List2" for a single control.
    std::string QualifiedName() const;
    Window& window() const { return window_; }

    // The frame or tab control it sits in (nullptr: the window itself); the tab page when
    // the container is a tab control.
    Control* Container() const { return container_; }
    int ContainerPage() const { return containerPage_; }
    void SetContainer(Control& container, int tabPage = -1);

    const Geometry& geometry() const { return geometry_; }
    void Move(int left, int top, int width, int height);
    void Move(const Geometry& g) { Move(g.Left, g.Top, g.Width, g.Height); }
    int Left() const { return geometry_.Left; }
    int Top() const { return geometry_.Top; }
    int Width() const { return geometry_.Width; }
    int Height() const { return geometry_.Height; }

    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);

    const Font& font() const { return font_; }
    void setFont(const Font& font);
    void setFont(const std::string& name, double size, bool bold = false) { setFont(Font{name, size, bold}); }

    Color ForeColor() const { return foreColor_; }
    void setForeColor(Color c);
    Color BackColor() const { return backColor_; }
    void setBackColor(Color c);

    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int tabIndex);
    bool TabStop() const { return tabStop_; }
    void setTabStop(bool tabStop) { tabStop_ = tabStop; }

    // Free data of the window's own.
    std::string Tag;

    // Moves the window's focus here (LostFocus on the old control, then GotFocus here).
    // Does nothing for a control that cannot take the focus now.
    void SetFocus();
    bool HasFocus() const;
    // Whether this kind of control takes the focus at all.
    bool Focusable() const;
    // Whether it can take the focus now: focusable, enabled and visible with all its
    // containers, and on the current page of a tab control it sits in.
    bool CanFocus() const;
    // Visible and on a shown tab page, with all containers.
    bool EffectivelyVisible() const;
    bool EffectivelyEnabled() const;

    // Event slots. Windows wire them through the typed On* helpers of the control and of
    // ControlArray; the front end and tests only fire them through the User* calls.
    std::function<void()> click, dblClick, change, gotFocus, lostFocus;
    std::function<void(int& KeyCode, int Shift)> keyDown;
    std::function<void(int& KeyAscii)> keyPress;

    // Typed wiring of the events to member functions of the window:
    //   Command2.OnClick(&Form1::Command2_Click);
    // (ControlArray has the same calls for handlers that take the index.)
    template <class W>
    void OnClick(void (W::*handler)()) {
        click = bind0<W>(handler);
    }
    template <class W>
    void OnDblClick(void (W::*handler)()) {
        dblClick = bind0<W>(handler);
    }
    template <class W>
    void OnChange(void (W::*handler)()) {
        change = bind0<W>(handler);
    }
    template <class W>
    void OnGotFocus(void (W::*handler)()) {
        gotFocus = bind0<W>(handler);
    }
    template <class W>
    void OnLostFocus(void (W::*handler)()) {
        lostFocus = bind0<W>(handler);
    }
    template <class W>
    void OnKeyDown(void (W::*handler)(int& KeyCode, int Shift)) {
        W* w = &owner<W>();
        keyDown = [w, handler](int& k, int s) { (w->*handler)(k, s); };
    }
    template <class W>
    void OnKeyPress(void (W::*handler)(int& KeyAscii)) {
        W* w = &owner<W>();
        keyPress = [w, handler](int& k) { (w->*handler)(k); };
    }

    // The user's actions (front end and tests). UserClick moves the focus here first when
    // the control takes it; a click whose focus move is refused (a LostFocus handler put
    // the focus back elsewhere) is not delivered.
    virtual void UserClick();
    void UserDblClick();

    void setObserver(ControlObserver* observer) { observer_ = observer; }
    ControlObserver* observer() const { return observer_; }

    // Tells the observer that a property changed (the front end refreshes it).
    void changed(ControlProperty property);

  protected:
    Control(Window& window, ControlKind kind, std::string name, int index);
    // Runs an event handler as one event of the window (see Window::Dispatch).
    void fire(const std::function<void()>& handler);
    // A property setter's work: stores `value` and tells the observer, when it differs.
    template <class T>
    void setProperty(T& field, const T& value, ControlProperty property) {
        if (field == value) return;
        field = value;
        changed(property);
    }

    template <class W>
    W& owner() const {
        return static_cast<W&>(window_);
    }

  private:
    template <class W>
    std::function<void()> bind0(void (W::*handler)()) {
        W* w = &owner<W>();
        return [w, handler] { (w->*handler)(); };
    }

    friend class Window;
    Window& window_;
    ControlKind kind_;
    std::string name_;
    int index_;
    Control* container_ = nullptr;
    int containerPage_ = -1;
    Geometry geometry_;
    bool enabled_ = true;
    bool visible_ = true;
    Font font_;
    Color foreColor_ = colors::Black;
    Color backColor_ = colors::WindowBackground;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    ControlObserver* observer_ = nullptr;
};

}  // namespace zorv
