#include "qt/qt_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/controls.h"
#include "qt/qt_fonts.h"
#include "qt/qt_list_model.h"
#include "qt/qt_list_view.h"
#include "qt/qt_look.h"

namespace zorv::qt {

namespace {

// The line at the top of a list view: its lists scroll line by line.
int TopRow(const QListView& list) {
    return list.verticalScrollBar()->value();
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QColor ToQColor(Color c) {
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

Qt::Alignment ToQtAlignment(Alignment a) {
    switch (a) {
        case Alignment::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Alignment::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case Alignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// A list's text starts this far inside its left edge, frame included: the layouts put the
// headings over a fixed-pitch list's byte columns counting from there.
constexpr int kListTextInsetTwips = 60;
// A command button's caption keeps this margin from the button's edges.
constexpr int kCaptionMarginTwips = 30;

// A line control: draws its segment inside its own box.
class LineWidget : public QWidget {
  public:
    LineWidget(const Line& line, QWidget* parent) : QWidget(parent), line_(line) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    double scale = 1.0;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(ToQColor(line_.BorderColor()), line_.BorderWidth()));
        auto x = [&](int twips) { return (twips - line_.Left()) * scale / 15.0; };
        auto y = [&](int twips) { return (twips - line_.Top()) * scale / 15.0; };
        p.drawLine(QPointF(x(line_.X1()), y(line_.Y1())), QPointF(x(line_.X2()), y(line_.Y2())));
    }

  private:
    const Line& line_;
};

bool IsWindowless(const Control& c) {
    return c.Kind() == ControlKind::Label || c.Kind() == ControlKind::Image || c.Kind() == ControlKind::Line;
}

// A page of a tab control, in the tab control's back colour like the rest of the window.
void AddTabPage(QTabWidget* tabs) {
    auto* page = new QWidget;
    page->setObjectName(tabs->objectName() + "_page" + QString::number(tabs->count()));
    page->setAutoFillBackground(true);
    tabs->addTab(page, QString());
}

// The caption of a control that has one (empty for the others).
std::string CaptionOf(const Control& c) {
    if (auto* captioned = dynamic_cast<const CaptionedControl*>(&c)) return captioned->Caption();
    return {};
}

int QtKeyToKeyCode(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;  // '0'..'9'
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // 'A'..'Z'
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return keys::F1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return keys::Return;
        case Qt::Key_Escape:
            return keys::Escape;
        case Qt::Key_Backspace:
            return keys::Back;
        case Qt::Key_Space:
            return keys::Space;
        case Qt::Key_PageUp:
            return keys::PageUp;
        case Qt::Key_PageDown:
            return keys::PageDown;
        case Qt::Key_End:
            return keys::End;
        case Qt::Key_Home:
            return keys::Home;
        case Qt::Key_Left:
            return keys::Left;
        case Qt::Key_Up:
            return keys::Up;
        case Qt::Key_Right:
            return keys::Right;
        case Qt::Key_Down:
            return keys::Down;
        case Qt::Key_Delete:
            return keys::Delete;
        default:
            return 0;
    }
}

}  // namespace

QtWindow::QtWindow(Window& model, double scale) : model_(&model), scale_(scale) {
    setObjectName(Q(model.FormName()));
    setAccessibleDescription(Q(model.FormName()));
    setWindowTitle(Q(model.Caption()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    canvas_ = new QWidget;
    canvas_->setObjectName(Q(model.FormName()) + "_canvas");
    canvas_->setAutoFillBackground(true);
    QPalette palette = canvas_->palette();
    palette.setColor(QPalette::Window, ToQColor(model.BackColor()));
    canvas_->setPalette(palette);
    canvas_->resize(px(model.Width()), px(model.Height()));
    scroll->setWidget(canvas_);
    layout->addWidget(scroll);

    // Building the widgets is no user's doing: the first page added to a tab control must not
    // turn the model's tab back to page 0.
    ++updating_;
    for (Control* c : model.Controls()) createWidget(*c);
    for (Control* c : model.Controls()) placeInContainer(*c);
    --updating_;
    // Labels, images and lines have no window of their own: they lie beneath every boxed
    // control of their container (a frame overlapping a label shows whole), in their order.
    const auto& controls = model.Controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if (IsWindowless(**it)) widgetFor(**it)->lower();
    for (Control* c : model.Controls()) {
        refreshAll(*c);
        c->setObserver(this);
    }
    model.setObserver(this);
    syncFocus();  // where the window's load put it
    focusConnection_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onQtFocus(now); });
}

QtWindow::~QtWindow() {
    detach();
}

void QtWindow::detach() {
    if (!model_) return;
    disconnect(focusConnection_);
    for (Control* c : model_->Controls())
        if (c->observer() == this) c->setObserver(nullptr);
    if (model_->observer() == this) model_->setObserver(nullptr);
    model_ = nullptr;
}

QSize QtWindow::designSize() const {
    return canvas_->size();
}

QPixmap QtWindow::grabDesignArea() {
    return canvas_->grab();
}

int QtWindow::px(int twips) const {
    return static_cast<int>(std::lround(twips * scale_ / 15.0));
}

QWidget* QtWindow::widgetFor(const Control& control) const {
    auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second;
}

QObject* QtWindow::keyReceiverOf(QWidget* focus) const {
    for (QObject* o = focus; o && o != this; o = o->parent())
        if (controls_.count(o)) return o;
    return nullptr;
}

Control* QtWindow::controlOf(QObject* object) const {
    for (QObject* o = object; o && o != this; o = o->parent()) {
        auto it = controls_.find(o);
        if (it != controls_.end()) return it->second;
    }
    return nullptr;
}

template <class F>
void QtWindow::fromUser(F&& action) {
    if (updating_ || !model_) return;
    action();
}

void QtWindow::createWidget(Control& c) {
    QWidget* w = nullptr;
    switch (c.Kind()) {
        case ControlKind::Label:
        case ControlKind::Image: {
            auto* label = new QLabel(canvas_);
            label->setTextFormat(Qt::PlainText);
            w = label;
            break;
        }
        case ControlKind::TextBox:
            w = new QLineEdit(canvas_);
            break;
        case ControlKind::ComboBox:
            w = new QComboBox(canvas_);
            w->setStyle(ClassicStyle::instance());
            break;
        case ControlKind::ListBox: {
            auto* list = new ListView(canvas_);
            list->setModel(new ListLinesModel(static_cast<const ListControl&>(c), list));
            list->setUniformItemSizes(true);
            list->setItemDelegate(new ListTextDelegate(px(kListTextInsetTwips), list));
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
            w = list;
            break;
        }
        case ControlKind::CommandButton: {
            auto* button = new CaptionButton(canvas_);
            button->setCaptionMargin(px(kCaptionMarginTwips));
            w = button;
            break;
        }
        case ControlKind::CheckBox:
            w = new QCheckBox(canvas_);
            break;
        case ControlKind::OptionButton: {
            auto* radio = new QRadioButton(canvas_);
            radio->setAutoExclusive(false);  // the model keeps the groups
            w = radio;
            break;
        }
        case ControlKind::Frame:
            w = new QGroupBox(canvas_);
            w->setStyle(ClassicStyle::instance());
            break;
        case ControlKind::Line: {
            auto* line = new LineWidget(static_cast<Line&>(c), canvas_);
            line->scale = scale_;
            w = line;
            break;
        }
        case ControlKind::TabControl: {
            auto* tabs = new QTabWidget(canvas_);
            // The pages' controls are placed from the tab control's outer corner: they move
            // whenever the pages' area does (the tab bar's height is known once laid out).
            auto* pages = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
            pages->installEventFilter(this);
            tabPages_[pages] = &c;
            w = tabs;
            break;
        }
    }
    std::string name = c.QualifiedName();
    w->setObjectName(Q(name));
    w->setAccessibleDescription(Q(name));
    widgets_[&c] = w;
    controls_[w] = &c;
    w->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setEditable(true);
        controls_[combo->lineEdit()] = &c;
        combo->lineEdit()->installEventFilter(this);
    }
    if (auto* list = qobject_cast<QListView*>(w)) list->viewport()->installEventFilter(this);
    if (IsWindowless(c) || c.Kind() == ControlKind::Frame)
        w->setFocusPolicy(Qt::NoFocus);
    else
        w->setFocusPolicy(Qt::StrongFocus);
    connectSignals(c, w);
}

void QtWindow::placeInContainer(Control& c) {
    Control* container = c.Container();
    if (!container) return;
    QWidget* parent = widgetFor(*container);
    if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
        int page = std::max(0, c.ContainerPage());
        while (tabs->count() <= page) AddTabPage(tabs);
        parent = tabs->widget(page);
    }
    widgetFor(c)->setParent(parent);
}

void QtWindow::connectSignals(Control& c, QWidget* w) {
    Control* control = &c;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        auto* box = static_cast<TextBox*>(control);
        connect(edit, &QLineEdit::textEdited, this,
                [this, box](const QString& text) { fromUser([&] { box->UserEdit(text.toStdString()); }); });
        connect(edit, &QLineEdit::selectionChanged, this, [this, box, edit] {
            fromUser([&] {
                box->UserSelect(edit->selectionStart(), static_cast<int>(edit->selectedText().size()));
            });
        });
        connect(edit, &QLineEdit::cursorPositionChanged, this, [this, box, edit](int, int pos) {
            fromUser([&] {
                if (!edit->hasSelectedText()) box->UserSelect(pos, 0);
            });
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        auto* model = static_cast<ComboBox*>(control);
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, model](const QString& text) {
            fromUser([&] { model->UserEdit(text.toStdString()); });
        });
        connect(combo, &QComboBox::activated, this, [this, model](int index) {
            fromUser([&] { model->UserSelect(index); });
            refresh(*model, ControlProperty::Text);
        });
    } else if (auto* list = qobject_cast<ListView*>(w)) {
        auto* model = static_cast<ListBox*>(control);
        // Only the user's press or key on the list chooses a line. A current row the view moved
        // by itself (to the first line on gaining the focus with none current, after a refill,
        // by a drag's timer) chooses nothing and runs no handler: the view goes back to the
        // model's line.
        connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, model, list](const QModelIndex& current) {
                    if (list->UserMoving()) fromUser([&] { model->UserSelect(current.row()); });
                    refresh(*model, ControlProperty::ListIndex);
                    // A line the window declined (a recall over typing answered No), or a row
                    // the view moved by itself: the view shows the window's line again also once
                    // the mouse press or focus change that moved it, and its selection of that
                    // line, have ended.
                    if (model_ && model->ListIndex() != current.row())
                        QMetaObject::invokeMethod(
                            this, [this, model] { if (model_) refresh(*model, ControlProperty::ListIndex); },
                            Qt::QueuedConnection);
                });
        // A click on the line already selected changes no row: it chooses that line again.
        connect(list, &QAbstractItemView::clicked, this, [this, model](const QModelIndex& index) {
            const int row = index.row();
            const bool again = pressedOnSelected_ == model && row >= 0 && row == model->ListIndex();
            pressedOnSelected_ = nullptr;
            if (!again) return;
            fromUser([&] { model->UserSelect(row); });
            if (model_) refresh(*model, ControlProperty::ListIndex);
        });
        connect(list, &QAbstractItemView::doubleClicked, this,
                [this, model](const QModelIndex&) { fromUser([&] { model->UserDblClick(); }); });
        // Whoever scrolled the view (the user, a selection kept in sight, a list emptied), the
        // model knows its top line: a window that fills the list again puts it back there.
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, model, list] {
            if (model_) model->UserScroll(TopRow(*list));
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        connect(button, &QAbstractButton::clicked, this, [this, control] {
            fromUser([&] {
                // A click whose focus move a LostFocus handler refused is not delivered.
                if (refusedFocus_ == control && !control->HasFocus()) {
                    refusedFocus_ = nullptr;
                    refresh(*control, ControlProperty::Value);
                    return;
                }
                control->UserClick();
            });
            if (model_) refresh(*control, ControlProperty::Value);
        });
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        auto* model = static_cast<TabControl*>(control);
        connect(tabs, &QTabWidget::currentChanged, this, [this, model](int page) {
            fromUser([&] { model->UserSelectTab(page); });
            if (model_) refresh(*model, ControlProperty::Tab);
        });
    }
}

void QtWindow::refreshAll(Control& c) {
    for (ControlProperty p :
         {ControlProperty::Items, ControlProperty::Text, ControlProperty::Enabled, ControlProperty::Visible,
          ControlProperty::Geometry, ControlProperty::Font, ControlProperty::Colors,
          ControlProperty::Alignment, ControlProperty::Locked, ControlProperty::ListIndex,
          ControlProperty::Value, ControlProperty::Tab, ControlProperty::Picture})
        refresh(c, p);
}

void QtWindow::controlChanged(Control& control, ControlProperty property) {
    refresh(control, property);
}

void QtWindow::fillItems(Control& c) {
    QWidget* w = widgetFor(c);
    // A list box shows the model's own lines: its view only learns what changed.
    if (auto* list = qobject_cast<QListView*>(w)) {
        static_cast<ListLinesModel*>(list->model())->itemsChanged();
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(w);
    if (!combo) return;
    auto& model = static_cast<ListControl&>(c);
    // One item added (AddItem): insert just that one, so that filling a list of n items costs
    // n inserts, not n rebuilds.
    const int added = model.NewIndex();
    if (model.ListCount() == combo->count() + 1 && added >= 0 && added <= combo->count()) {
        combo->insertItem(added, Q(model.List(added)));
        return;
    }
    QStringList items;
    for (int i = 0; i < model.ListCount(); ++i) items << Q(model.List(i));
    combo->clear();
    combo->addItems(items);
}

void QtWindow::refresh(Control& c, ControlProperty property) {
    QWidget* w = widgetFor(c);
    if (!w || !model_) return;
    ++updating_;
    QSignalBlocker block(w);
    switch (property) {
        case ControlProperty::Text: {
            std::string caption = CaptionOf(c);
            if (auto* label = qobject_cast<QLabel*>(w)) {
                if (c.Kind() == ControlKind::Label) label->setText(Q(caption));
            } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                const auto& box = static_cast<const TextBox&>(c);
                if (edit->text() != Q(box.Text())) edit->setText(Q(box.Text()));
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                const auto& model = static_cast<const ComboBox&>(c);
                if (combo->currentText() != Q(model.Text())) combo->setEditText(Q(model.Text()));
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                button->setText(Q(caption));
            } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
                group->setTitle(Q(caption));
            }
            if (!caption.empty() || c.Kind() == ControlKind::Label) w->setAccessibleName(Q(caption));
            break;
        }
        case ControlProperty::Enabled:
            w->setEnabled(c.Enabled());
            break;
        case ControlProperty::Visible:
            w->setVisible(c.Visible());
            break;
        case ControlProperty::Geometry:
        case ControlProperty::Line: {
            QPoint origin;  // of the parent widget, from the container's corner
            if (c.Container() && c.Container()->Kind() == ControlKind::TabControl) {
                auto* pages = widgetFor(*c.Container())
                                  ->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
                origin = pages->mapToParent(pages->contentsRect().topLeft());
            }
            // Edges, not sizes, are converted: boxes that meet in twips meet in pixels.
            int left = px(c.Left()), top = px(c.Top());
            w->setGeometry(left - origin.x(), top - origin.y(), std::max(1, px(c.Left() + c.Width()) - left),
                           std::max(1, px(c.Top() + c.Height()) - top));
            w->update();
            break;
        }
        case ControlProperty::Font:
            w->setFont(MapFont(c.font(), scale_));
            break;
        case ControlProperty::Colors: {
            QPalette palette = w->palette();
            QColor back = ToQColor(c.BackColor());
            QColor fore = ToQColor(c.ForeColor());
            for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
                palette.setColor(role, back);
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(role, fore);
            w->setPalette(palette);
            // Labels and frames paint their own background.
            w->setAutoFillBackground(c.Kind() == ControlKind::Label || c.Kind() == ControlKind::Frame);
            break;
        }
        case ControlProperty::Alignment:
            if (auto* label = qobject_cast<QLabel*>(w)) {
                if (c.Kind() == ControlKind::Label) {
                    const auto& model = static_cast<const Label&>(c);
                    label->setAlignment(ToQtAlignment(model.alignment()));
                    label->setFrameStyle(model.BorderStyle() ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
                }
            } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                edit->setAlignment(ToQtAlignment(static_cast<const TextBox&>(c).alignment()));
            }
            break;
        case ControlProperty::Locked:
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->setReadOnly(static_cast<const TextBox&>(c).Locked());
            if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
                combo->lineEdit()->setReadOnly(static_cast<const ComboBox&>(c).Locked());
            break;
        case ControlProperty::Selection:
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                const auto& box = static_cast<const TextBox&>(c);
                edit->setSelection(box.SelStart(), box.SelLength());
                if (box.SelLength() == 0) edit->setCursorPosition(box.SelStart());
            } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
                const auto& model = static_cast<const ComboBox&>(c);
                combo->lineEdit()->setSelection(model.SelStart(), model.SelLength());
            }
            break;
        case ControlProperty::Items:
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                const auto& model = static_cast<const ComboBox&>(c);
                bool editable = model.style() == ComboBox::Style::DropDownCombo;
                if (combo->isEditable() != editable) {
                    if (combo->lineEdit()) controls_.erase(combo->lineEdit());
                    combo->setEditable(editable);
                    if (editable) {
                        controls_[combo->lineEdit()] = &c;
                        combo->lineEdit()->installEventFilter(this);
                        connectSignals(c, w);
                    }
                }
            }
            if (c.Kind() == ControlKind::ComboBox || c.Kind() == ControlKind::ListBox) {
                fillItems(c);
                --updating_;
                refresh(c, ControlProperty::ListIndex);
                refresh(c, ControlProperty::Text);
                ++updating_;
            }
            break;
        case ControlProperty::ListIndex:
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                const auto& model = static_cast<const ComboBox&>(c);
                combo->setCurrentIndex(model.ListIndex());
                if (combo->isEditable()) combo->setEditText(Q(model.Text()));
            } else if (auto* list = qobject_cast<QListView*>(w)) {
                // Only a change reaches the view: a list being filled line by line keeps its row.
                QItemSelectionModel* selection = list->selectionModel();
                const int row = static_cast<const ListBox&>(c).ListIndex();
                if (row < 0) {
                    if (selection->currentIndex().isValid() || selection->hasSelection()) {
                        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
                        list->clearSelection();
                    }
                } else if (const QModelIndex current = list->model()->index(row, 0);
                           selection->currentIndex() != current || !selection->isSelected(current)) {
                    selection->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
                }
                // A top line the window set: the view follows the user's scrolling into the
                // model, so the two differ only then.
                const int top = static_cast<const ListBox&>(c).TopIndex();
                if (top != TopRow(*list) && top < list->model()->rowCount())
                    list->scrollTo(list->model()->index(top, 0), QAbstractItemView::PositionAtTop);
            }
            break;
        case ControlProperty::Value:
            if (auto* check = qobject_cast<QCheckBox*>(w)) {
                int v = static_cast<const CheckBox&>(c).Value();
                check->setCheckState(v == CheckBox::Checked  ? Qt::Checked
                                     : v == CheckBox::Grayed ? Qt::PartiallyChecked
                                                             : Qt::Unchecked);
            } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                radio->setChecked(static_cast<const OptionButton&>(c).Value());
            }
            break;
        case ControlProperty::Tab:
            if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
                const auto& model = static_cast<const TabControl&>(c);
                while (tabs->count() < model.Tabs()) AddTabPage(tabs);
                for (int i = 0; i < model.Tabs(); ++i) tabs->setTabText(i, Q(model.TabCaption(i)));
                tabs->setCurrentIndex(model.Tab());
            }
            break;
        case ControlProperty::Picture: {
            std::string picture;
            if (c.Kind() == ControlKind::Image) picture = static_cast<const Image&>(c).Picture();
            if (c.Kind() == ControlKind::CommandButton)
                picture = static_cast<const CommandButton&>(c).Picture();
            if (picture.empty()) break;
            // The pictures are the program's own resources, not files of the folder it was built in.
            QPixmap pixmap(Q(":/" + picture));
            if (auto* label = qobject_cast<QLabel*>(w)) {
                label->setPixmap(pixmap);
                label->setScaledContents(static_cast<const Image&>(c).Stretch());
            } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                button->setIcon(QIcon(pixmap));
            }
            break;
        }
    }
    --updating_;
}

void QtWindow::windowChanged(Window& window, WindowProperty property) {
    switch (property) {
        case WindowProperty::Caption:
            setWindowTitle(Q(window.Caption()));
            break;
        case WindowProperty::Focus:
            syncFocus();
            break;
        case WindowProperty::Geometry:
            canvas_->resize(px(window.Width()), px(window.Height()));
            break;
    }
}

void QtWindow::syncFocus() {
    if (!model_ || !model_->ActiveControl()) return;
    QWidget* w = widgetFor(*model_->ActiveControl());
    if (!w || w->hasFocus()) return;
    ++updating_;
    w->setFocus(Qt::OtherFocusReason);
    --updating_;
}

void QtWindow::onQtFocus(QWidget* now) {
    if (!now || !model_ || updating_ || model_->InFocusChange() || QApplication::activeModalWidget()) return;
    Control* control = controlOf(now);
    if (!control || &control->window() != model_) return;
    model_->UserFocus(*control);
    if (!model_) return;
    if (model_->ActiveControl() != control) {
        refusedFocus_ = control;
        syncFocus();
    }
}

// A resized window's layout has placed its scroll areas by now, and each has queued a call to
// show or hide its scroll bars. Made here, before the next paint, so that a window shown
// maximized is painted once at its size, and not again when its bars settle.
void QtWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QAbstractScrollArea* area : findChildren<QAbstractScrollArea*>())
        QCoreApplication::sendPostedEvents(area, QEvent::MetaCall);
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
    if (auto it = tabPages_.find(watched); it != tabPages_.end()) {
        if (model_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            for (Control* c : model_->Controls())
                if (c->Container() == it->second) refresh(*c, ControlProperty::Geometry);
        return QWidget::eventFilter(watched, event);
    }
    Control* control = controlOf(watched);
    if (!control || !model_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress: {
            // A key the focused widget leaves unused travels on to its parents, and a box on a
            // tab page, a combo's text or a control in a frame has a control for a parent: the
            // window hears the key once, where it was pressed.
            if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) {
                if (QObject* receiver = keyReceiverOf(focus); receiver && receiver != watched) return false;
            }
            auto* key = static_cast<QKeyEvent*>(event);
            int shift = 0;
            if (key->modifiers() & Qt::ShiftModifier) shift |= keys::ShiftMask;
            if (key->modifiers() & Qt::ControlModifier) shift |= keys::CtrlMask;
            if (key->modifiers() & Qt::AltModifier) shift |= keys::AltMask;
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                if (key->key() == Qt::Key_Backtab) shift |= keys::ShiftMask;
                model_->UserKey(keys::Tab, shift);
                return true;
            }
            int code = QtKeyToKeyCode(key->key());
            int ascii = 0;
            QString text = key->text();
            if (text.size() == 1 && text[0].unicode() < 0x80) ascii = text[0].unicode();
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) ascii = 13;
            if (code == 0 && ascii == 0) return false;
            int left = model_->UserKey(code, shift, ascii);
            if (!model_ || model_->ActiveControl() != control) return true;  // the focus moved on
            return ascii != 0 && left == 0;                                  // eaten by a handler
        }
        case QEvent::MouseButtonRelease:
            if (control->Kind() == ControlKind::Label || control->Kind() == ControlKind::Image ||
                control->Kind() == ControlKind::Frame) {
                control->UserClick();
                return false;
            }
            break;
        case QEvent::MouseButtonPress:
            if (auto* list = qobject_cast<QListView*>(widgetFor(*control));
                list && watched == list->viewport()) {
                const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                const int row = list->indexAt(at).row();
                const bool selected = row >= 0 && row == static_cast<ListBox*>(control)->ListIndex();
                pressedOnSelected_ = selected ? control : nullptr;
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (control->Kind() != ControlKind::ListBox) control->UserDblClick();
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void QtWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && model_) model_->UserActivate();
}

void QtWindow::closeEvent(QCloseEvent* event) {
    // The window frame's close button is the window's own unload; the front end removes
    // this widget when the model has unloaded.
    event->ignore();
    if (model_) model_->Unload();
}

}  // namespace zorv::qt
