/*
 * Runs a window's event model. Every handler goes through Dispatch, which counts nesting in
 * depth_. Simulated keys, unload requests and deferred activations are acted on by afterEvent only
 * once the outermost event ends. Focus changes go through requestFocus, which queues targets and
 * runs one bounded loop of LostFocus and GotFocus handlers inside a single Dispatch, with
 * redirect_ catching moves asked for during LostFocus. UserKey, UserType and SendKeys turn keys
 * into KeyDown and KeyPress calls and append characters that were not eaten to the focused text
 * box or combo.
 */
#include "platform/ui/window.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/print/printer.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/window_manager.h"

namespace zorv {

Window::Window(WindowContext& context, std::string formName)
    : context_(context), formName_(std::move(formName)) {}

Window::~Window() = default;

void Window::setCaption(const std::string& caption) {
    // Setting the same caption again does not notify the observer.
    if (caption == caption_) return;
    caption_ = caption;
    if (observer_) observer_->windowChanged(*this, WindowProperty::Caption);
}

void Window::setDesignSize(int width, int height) {
    width_ = width;
    height_ = height;
    // Unlike setCaption, this notifies even when the size is unchanged.
    if (observer_) observer_->windowChanged(*this, WindowProperty::Geometry);
}

Control* Window::FindControl(const std::string& qualifiedName) const {
    // Linear search in registration order; if two controls share a name, the first one is
    // returned.
    for (Control* c : controls_)
        if (c->QualifiedName() == qualifiedName) return c;
    return nullptr;
}

void Window::registerControl(Control* c) {
    // Tab indices only grow, so a control registered later always gets a higher index than every
    // control already registered.
    c->tabIndex_ = nextTabIndex_++;
    controls_.push_back(c);
}

void Window::unregisterControl(Control* c) {
    // Every reference the window keeps to the control is dropped, so later focus handling no
    // longer reaches it.
    std::erase(controls_, c);
    if (active_ == c) active_ = nullptr;
    if (redirect_ == c) redirect_ = nullptr;
    std::erase(focusQueue_, c);
}

void Window::Unload() {
    // Inside an event the unload is only recorded; afterEvent performs it when the outermost event
    // ends, so handlers still on the stack run on a loaded window.
    if (depth_ > 0) {
        unloadRequested_ = true;
        return;
    }
    windows().Unload(*this);
}

void Window::SendKeys(const std::string& keys) {
    for (size_t i = 0; i < keys.size();) {
        int shift = 0;
        // A '+' counts as Shift only right before a brace; a '+' anywhere else is sent as a plain
        // character, and Shift never applies to plain characters.
        if (keys[i] == '+' && i + 1 < keys.size() && keys[i + 1] == '{') {
            shift = keys::ShiftMask;
            ++i;
        }
        if (keys[i] == '{') {
            size_t close = keys.find('}', i);
            // An unclosed brace ends parsing; keys queued before it stay queued.
            if (close == std::string::npos) break;
            std::string name = keys.substr(i + 1, close - i - 1);
            i = close + 1;
            // Unknown names inside braces produce no key. ENTER and ESC carry ASCII 13 and 27 so
            // KeyPress sees them; TAB carries none.
            if (name == "TAB")
                keyQueue_.push_back({keys::Tab, shift, 0});
            else if (name == "ENTER")
                keyQueue_.push_back({keys::Return, shift, 13});
            else if (name == "ESC")
                keyQueue_.push_back({keys::Escape, shift, 27});
            continue;
        }
        unsigned char ch = static_cast<unsigned char>(keys[i++]);
        // Letters and digits get the upper-case key code (e.g. 'a' gives 65); other characters get
        // code 0, so only KeyPress fires for them; bytes of 0x80 and above get no ASCII value
        // either.
        int code = std::isalnum(ch) ? std::toupper(ch) : 0;
        keyQueue_.push_back({code, 0, ch < 0x80 ? ch : 0});
    }
    // Outside any event the keys are delivered at once; inside one, the outermost Dispatch
    // delivers them.
    if (depth_ == 0) afterEvent();
}

void Window::MsgBoxOverWindow(const std::string& text, MsgIcon icon, bool beep) {
    const HeldMessage message{text, icon, beep};
    // loading_ is set by the window manager around Form_Load; held messages are said by
    // SayHeldMessages once the window is shown.
    if (loading_)
        heldMessages_.push_back(message);
    else
        Say(message);
}

void Window::SayHeldMessages() {
    // std::exchange takes the list and leaves it empty before the first message is shown, so the
    // loop never walks a vector that is being appended to.
    for (const HeldMessage& m : std::exchange(heldMessages_, {})) Say(m);
}

void Window::Say(const HeldMessage& message) {
    if (message.beep) Beep();
    MsgBox(message.text, MsgButtons::Ok, {}, message.icon);
}

void Window::Dispatch(const std::function<void()>& body) {
    // Only the outermost event outside a load catches failures; nested events and Form_Load let
    // exceptions pass up to the outer Dispatch or to the caller of WindowManager::Show.
    bool outermost = depth_ == 0 && !loading_;
    ++depth_;
    // Leave lowers depth_ whether body returns or throws, so an exception never leaves the count
    // raised.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    };
    if (!outermost) {
        {
            Leave leave{depth_};
            body();
        }
        // This reaches depth 0 only for an event run during the load, which was not outermost only
        // because loading_ was set; its keys are still flushed.
        if (depth_ == 0) afterEvent();
        return;
    }
    // The one place where a failure that a handler did not answer itself ends: the event stops,
    // the user reads why, and the window takes the next event. A load's failure goes on to
    // whoever showed the window, which closes it again.
    std::string failure;
    try {
        Leave leave{depth_};
        body();
    } catch (const ScriptedHostError&) {
        throw;  // a test's script ran out: the test must fail, not read a message
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "不明なエラー";
    }
    if (!failure.empty()) {
        keyQueue_.clear();  // keys the failed handler sent belong to the work it did not finish
        // A print job the handler left half drawn is abandoned: never printed, and never the
        // start of the next job.
        Printer* printer = host().printerIfSetUp();
        if (printer && printer->pagesStarted() > 0) printer->KillDoc();
        host().MsgBox(std::string(kEventFailedMessage) + "\n" + failure, MsgButtons::Ok, {},
                      MsgIcon::Critical);
    }
    // Runs after both success and failure, so pending unloads and activations still happen after a
    // failed event, whose keys were cleared above.
    afterEvent();
}

void Window::afterEvent() {
    // flushing_ blocks re-entry: each key's UserKey runs its own Dispatch, whose afterEvent would
    // otherwise start a second loop over the same queue.
    if (flushing_) return;
    flushing_ = true;
    // An unload asked for by a key's handler stops delivery of the remaining keys.
    while (!keyQueue_.empty() && !unloadRequested_) {
        SimulatedKey key = keyQueue_.front();
        keyQueue_.pop_front();
        int ascii = UserKey(key.code, key.shift, key.ascii);
        // Only printable ASCII left by the handlers is typed: ENTER's 13 and ESC's 27 are never
        // appended, and a handler that sets KeyAscii to 0 eats the key.
        if (ascii >= 0x20 && ascii < 0x7F) appendToActive(std::string(1, static_cast<char>(ascii)));
    }
    flushing_ = false;
    // The unload discards queued keys and any pending activation, so neither reaches the closed
    // window.
    if (unloadRequested_) {
        unloadRequested_ = false;
        keyQueue_.clear();
        activationPending_ = false;
        windows().Unload(*this);  // the object stays alive until the manager collects it
        return;
    }
    // Form_Activate runs as its own event through Dispatch, so its failures are caught and the
    // keys it sends are flushed.
    if (activationPending_ && depth_ == 0) {
        activationPending_ = false;
        Dispatch([this] { Form_Activate(); });
    }
}

void Window::UserActivate() {
    // Inside an event the activation is only recorded; afterEvent runs it.
    if (depth_ > 0) {
        activationPending_ = true;
        return;
    }
    Dispatch([this] { Form_Activate(); });
}

void Window::setActive(Control* c) {
    if (c == active_) return;
    active_ = c;
    if (observer_) observer_->windowChanged(*this, WindowProperty::Focus);
}

void Window::UserFocus(Control& control) {
    // A control that cannot take the focus is ignored and no event fires.
    if (!control.CanFocus()) return;
    requestFocus(&control);
}

void Window::requestFocus(Control* target) {
    if (inLostFocus_) {
        // A LostFocus handler moves the focus: applied when it returns.
        redirect_ = target;
        // redirected_ is kept apart from redirect_ because a null target, meaning focus on
        // nothing, is a valid request.
        redirected_ = true;
        return;
    }
    focusQueue_.push_back(target);
    if (inFocusChange_) return;  // a GotFocus handler: the next change after this one
    inFocusChange_ = true;
    struct Leave {
        bool& flag;
        std::deque<Control*>& queue;
        // The queue is cleared on leaving, even on an exception, so a later change never replays
        // targets from one that failed or hit the step bound.
        ~Leave() {
            flag = false;
            queue.clear();
        }
    } leave{inFocusChange_, focusQueue_};
    Dispatch([this] {
        // A bound on the chain of GotFocus handlers that move the focus on.
        for (int step = 0; step < 64 && !focusQueue_.empty(); ++step) {
            Control* to = focusQueue_.front();
            focusQueue_.pop_front();
            // Targets already focused or no longer focusable are dropped; a null target is allowed
            // and clears the focus.
            if (to == active_ || (to && !to->CanFocus())) continue;
            Control* from = active_;
            // The focus moves before LostFocus runs, so the old control's handler already sees the
            // new ActiveControl.
            setActive(to);
            if (from && from->lostFocus) {
                redirected_ = false;
                redirect_ = nullptr;
                inLostFocus_ = true;
                struct Leave {
                    bool& flag;
                    ~Leave() { flag = false; }
                } leaveLost{inLostFocus_};
                // The handler is copied before the call, so a handler that replaces its own
                // lostFocus does not destroy the function that is running.
                std::function<void()> handler = from->lostFocus;
                handler();
            }
            if (redirected_) {
                redirected_ = false;
                // A redirect to a control that cannot take the focus is dropped, and the original
                // target keeps the focus.
                if (!redirect_ || redirect_->CanFocus()) {
                    to = redirect_;
                    setActive(to);
                }
            }
            // GotFocus fires only where the focus finally rests. For example, if A's LostFocus
            // sets the focus back to A while moving to B, the focus returns to A and A's GotFocus
            // fires, with no LostFocus on B.
            if (to && to == active_ && to->gotFocus) {
                std::function<void()> handler = to->gotFocus;
                handler();
            }
        }
    });
}

Control* Window::NextInTabOrder(Control* from, bool backwards) const {
    std::vector<Control*> stops;
    for (Control* c : controls_) {
        if (!c->TabStop() || !c->CanFocus()) continue;
        if (c->Kind() == ControlKind::OptionButton && !static_cast<OptionButton*>(c)->Value()) {
            // In a group with a chosen option, Tab reaches only the chosen one.
            bool groupHasValue = std::any_of(controls_.begin(), controls_.end(), [c](Control* o) {
                return o->Kind() == ControlKind::OptionButton && o->Container() == c->Container() &&
                       o->ContainerPage() == c->ContainerPage() && static_cast<OptionButton*>(o)->Value();
            });
            // The control that Tab starts from stays a stop even when it is not chosen, so its
            // position can be found below.
            if (groupHasValue && c != from) continue;
        }
        stops.push_back(c);
    }
    if (stops.empty()) return nullptr;
    // stable_sort keeps creation order among equal tab indices.
    std::stable_sort(stops.begin(), stops.end(),
                     [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    auto it = std::find(stops.begin(), stops.end(), from);
    if (it == stops.end()) {
        // From a control outside the tab order: the first stop after its tab index.
        int index = from ? from->TabIndex() : -1;
        if (!backwards) {
            for (Control* c : stops)
                if (c->TabIndex() > index) return c;
            return stops.front();
        }
        for (auto r = stops.rbegin(); r != stops.rend(); ++r)
            if ((*r)->TabIndex() < index || index < 0) return *r;
        return stops.back();
    }
    size_t pos = static_cast<size_t>(it - stops.begin());
    size_t n = stops.size();
    // Wraps around: with 3 stops, forward from position 2 gives 0 and backward from 0 gives 2.
    return stops[backwards ? (pos + n - 1) % n : (pos + 1) % n];
}

int Window::UserKey(int keyCode, int shift, int keyAscii) {
    int left = 0;
    Dispatch([&] {
        Control* control = active_;
        if (keyCode == keys::Tab) {
            // Tab belongs to the window's navigation: no KeyDown or KeyPress.
            Control* next = NextInTabOrder(control, (shift & keys::ShiftMask) != 0);
            if (next) requestFocus(next);
            return;
        }
        int code = keyCode;
        if (code != 0) {
            // Form_KeyDown takes the code by reference; setting it to 0 skips the control's
            // KeyDown.
            if (keyPreview_) Form_KeyDown(code, shift);
            // control == active_ skips the control's handler when the window's handler has moved
            // the focus.
            if (code != 0 && control && control == active_ && control->keyDown) {
                auto handler = control->keyDown;
                handler(code, shift);
            }
        }
        // KeyPress follows the same rule: the window's handler can change or zero ascii before the
        // control sees it, and whatever is left is returned.
        if (keyAscii > 0) {
            int ascii = keyAscii;
            if (keyPreview_) Form_KeyPress(ascii);
            if (ascii != 0 && control && control == active_ && control->keyPress) {
                auto handler = control->keyPress;
                handler(ascii);
            }
            left = ascii;
        }
    });
    return left;
}

void Window::appendToActive(const std::string& chars) {
    if (!active_) return;
    // Only text boxes and combos take typed characters; with no focus, or with any other kind of
    // control, they are dropped.
    if (active_->Kind() == ControlKind::TextBox) {
        auto* box = static_cast<TextBox*>(active_);
        box->UserEdit(box->Text() + chars);
    } else if (active_->Kind() == ControlKind::ComboBox) {
        auto* combo = static_cast<ComboBox*>(active_);
        combo->UserEdit(combo->Text() + chars);
    }
}

void Window::UserType(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        unsigned char ch = static_cast<unsigned char>(text[i]);
        // The lead byte gives the UTF-8 sequence length (0xE3 gives 3 bytes); substr clips a
        // truncated sequence at the end of the text.
        size_t len = ch < 0x80 ? 1 : ch >= 0xF0 ? 4 : ch >= 0xE0 ? 3 : 2;
        std::string character = text.substr(i, len);
        i += len;
        if (ch >= 0x80) {
            appendToActive(character);  // input-method text: no key events
            continue;
        }
        // '\r' becomes the Return key: UserType("a\r") sends key 65 with ASCII 97, then Return
        // with 13, and only the 'a' is appended.
        int code = std::isalnum(ch) ? std::toupper(ch) : (ch == '\r' ? keys::Return : 0);
        int ascii = UserKey(code, 0, ch);
        if (ascii >= 0x20 && ascii < 0x7F) appendToActive(std::string(1, static_cast<char>(ascii)));
    }
}

}  // namespace zorv
