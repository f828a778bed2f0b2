#pragma once
// A window of the system: a class deriving from Window with its controls as members,
//
//   class Form9 : public Window {
//   public:
//       explicit Form9(WindowContext& context);
//       void Form_Load() override;
//       void Command1_Click(int Index);
//       void Text8_LostFocus(int Index);
//   private:
//       ControlArray<TextBox> Text8{*this, "Text8"};
//       ControlArray<CommandButton> Command1{*this, "Command1"};
//       ListBox List2{*this, "List2"};
//   };
//
// The constructor places the controls (Add/Move with twips, captions, fonts) and wires the
// handlers once (`Command1.OnClick(&Form9::Command1_Click)`); Form_Load runs when the
// window manager loads the window.
//
// Focus: the window owns its focus. A focus change fires LostFocus on the old control,
// then GotFocus on the new one. Focus changes that a LostFocus handler asks for (a box
// that refuses its input and calls SetFocus on itself) are applied when the handler
// returns, without firing LostFocus of the control that was about to get the focus (it
// never had it); GotFocus then fires on where the focus ends. So two neighbouring boxes
// that both refuse their input cannot ping-pong. GotFocus handlers that move the focus
// start a new change after the current one ends.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/host.h"

namespace zorv {

class WindowManager;

// What a window is created with: everything outside it that it may reach.
struct WindowContext {
    Host& host;
    WindowManager& windows;
};

enum class WindowState { Normal, Maximized };

// The first line of the message for a failure that an event handler left unanswered.
inline constexpr const char* kEventFailedMessage = "処理を完了できませんでした。";

// What changed on a window; the front end follows.
enum class WindowProperty { Caption, Focus, Geometry };

class WindowObserver {
  public:
    virtual ~WindowObserver() = default;
    virtual void windowChanged(Window& window, WindowProperty property) = 0;
};

class Window {
  public:
    Window(WindowContext& context, std::string formName);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // The key the window manager knows it by ("Form9").
    const std::string& FormName() const { return formName_; }
    WindowContext& context() const { return context_; }
    Host& host() const { return context_.host; }
    WindowManager& windows() const { return context_.windows; }

    const std::string& Caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }
    WindowState windowState() const { return windowState_; }
    void setWindowState(WindowState s) { windowState_ = s; }
    // The design size in twips (the client area the layout was made for).
    int Width() const { return width_; }
    int Height() const { return height_; }
    void setDesignSize(int width, int height);
    Color BackColor() const { return backColor_; }
    void setBackColor(Color c) { backColor_ = c; }

    // The control that has the focus (nullptr: none).
    Control* ActiveControl() const { return active_; }
    // Every control of the window in creation order.
    const std::vector<Control*>& Controls() const { return controls_; }
    // A control by qualified name ("Text8(3)", "List2"); nullptr when there is none.
    Control* FindControl(const std::string& qualifiedName) const;

    // Closes the window (its "終了"); safe inside its own handlers.
    void Unload();

    // The file the window works on, as its load opened it (a function window's period file);
    // empty for a window that opens none.
    virtual std::string WorkingFile() const { return {}; }
    // Whether the window holds typing not yet stored: what the user would lose if it closed now.
    virtual bool HoldsUnstoredTyping() const { return false; }

    // Simulated keys, delivered to the focused control after the current event returns:
    // "{TAB}", "+{TAB}" (Shift+Tab), "{ENTER}", "{ESC}" and plain characters.
    void SendKeys(const std::string& keys);

    // Events of the window itself (override what the window handles).
    virtual void Form_Load() {}
    // Runs once per load, after Form_Load, when the window stands shown (in the front end,
    // on the screen): what a window tells the user on opening is said over the window itself.
    virtual void Form_Shown() {}
    virtual void Form_Unload() {}
    // Runs whenever the window comes to the front: after its load, when it is shown again while
    // loaded, and when the user activates it among the open windows. Activated inside one of its
    // own events (a message box over it has closed), it runs once that event has ended.
    virtual void Form_Activate() {}
    virtual void Form_KeyDown(int& KeyCode, int Shift) {
        (void)KeyCode;
        (void)Shift;
    }
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }

    // --- The user's side (front end and tests) ---
    // The window comes to the front (window manager and front end): Form_Activate.
    void UserActivate();
    // The user puts the focus on a control (click or Tab).
    void UserFocus(Control& control);
    // A key pressed while `ActiveControl` has the focus: KeyDown (the window's first when
    // KeyPreview is on), then KeyPress for keys that give a character (`keyAscii` > 0),
    // then the key's own work: Tab / Shift+Tab move the focus in tab order. Returns the
    // KeyAscii left after the handlers (0: the key was eaten), or 0 when no character.
    int UserKey(int keyCode, int shift = 0, int keyAscii = 0);
    // Types text into the focused text box or editable combo as a user would: one
    // KeyPress per character; characters not eaten are appended.
    void UserType(const std::string& text);
    // The next / previous control in tab order that can take the focus.
    Control* NextInTabOrder(Control* from, bool backwards = false) const;

    // Runs `body` as one event: simulated keys and unloads wait until the outermost event
    // ends. Every event the model fires goes through here. An exception that leaves the
    // outermost event is shown as a message (kEventFailedMessage and its text) and the window
    // goes on; one that leaves Form_Load reaches the caller of WindowManager::Show.
    void Dispatch(const std::function<void()>& body);
    bool InFocusChange() const { return inFocusChange_; }

    void setObserver(WindowObserver* observer) { observer_ = observer; }
    WindowObserver* observer() const { return observer_; }

  protected:
    // Shortcuts the windows' code uses.
    MsgResult MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                     const std::string& title = {}, MsgIcon icon = MsgIcon::None) {
        return host().MsgBox(text, buttons, title, icon);
    }
    void Beep() { host().Beep(); }
    DateTime Now() { return host().Now(); }
    // An OK message on what the window met while it loads (with a beep first when `beep`): held
    // until the window stands shown and said then, over it, before Form_Shown, in the order
    // said; said at once when the window stands already.
    void MsgBoxOverWindow(const std::string& text, MsgIcon icon, bool beep = false);

  private:
    struct HeldMessage {
        std::string text;
        MsgIcon icon;
        bool beep;
    };
    // Says the messages held during the load (the window manager, once the window stands).
    void SayHeldMessages();
    void Say(const HeldMessage& message);
    std::vector<HeldMessage> heldMessages_;

    friend class Control;
    friend class WindowManager;
    void registerControl(Control* c);
    void unregisterControl(Control* c);
    void requestFocus(Control* target);
    void setActive(Control* c);
    void afterEvent();
    void appendToActive(const std::string& chars);
    int nextTabIndex_ = 0;

    WindowContext& context_;
    std::string formName_;
    std::string caption_;
    bool keyPreview_ = false;
    WindowState windowState_ = WindowState::Maximized;
    int width_ = 15360;
    int height_ = 11520;
    Color backColor_ = colors::ButtonFace;
    std::vector<Control*> controls_;
    Control* active_ = nullptr;

    bool inFocusChange_ = false;
    bool inLostFocus_ = false;
    Control* redirect_ = nullptr;
    bool redirected_ = false;
    std::deque<Control*> focusQueue_;

    int depth_ = 0;
    struct SimulatedKey {
        int code;
        int shift;
        int ascii;
    };
    std::deque<SimulatedKey> keyQueue_;
    bool flushing_ = false;
    bool unloadRequested_ = false;
    bool activationPending_ = false;  // activated inside an event: Form_Activate when it ends
    bool loading_ = false;  // Form_Load runs (set by the window manager)
    WindowObserver* observer_ = nullptr;
};

}  // namespace zorv
