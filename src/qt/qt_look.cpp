/*
 * Bends Qt's drawing toward the classic layouts. A proxy style narrows the combo box arrow and
 * moves a frame's caption onto its top line; a push button wraps and paints its own caption; a
 * delegate paints list text from a fixed inset. Each painter lets the style draw the background,
 * frame, selection and focus with the text emptied, then draws the text itself. paintEvent gets
 * its lines from captionLines, so the lines measured are the lines drawn.
 */
#include "qt/qt_look.h"

#include <qdrawutil.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTextLayout>
#include <algorithm>

namespace zorv::qt {

ClassicStyle* ClassicStyle::instance() {
    // Built on the first call only and owned by qApp, so every caller gets the same style and qApp
    // must exist before the first call.
    static ClassicStyle* style = [] {
        auto* s = new ClassicStyle;  // over the application's style
        s->setParent(qApp);
        return s;
    }();
    return style;
}

int ClassicStyle::ArrowWidth(int height) {
    // Half the height plus one, never under 9: a box 21 high gets an arrow 11 wide, and a box 14
    // high gets 9.
    return std::max(9, height / 2 + 1);
}

QRect ClassicStyle::EditField(const QRect& box) {
    int arrow = ArrowWidth(box.height());
    // A 100×21 box gives an 11-pixel arrow and an edit field at (1,1), 87×19 in size; the width
    // and height stop at 0 for tiny boxes.
    return {box.left() + 1, box.top() + 1, std::max(0, box.width() - arrow - 2),
            std::max(0, box.height() - 2)};
}

QRect ClassicStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                   const QWidget* widget) const {
    if (control == CC_ComboBox && option) {
        const QRect box = option->rect;
        if (sub == SC_ComboBoxArrow) {
            int arrow = ArrowWidth(box.height());
            return visualRect(option->direction, box,
                              QRect(box.right() - arrow + 1, box.top(), arrow, box.height()));
        }
        if (sub == SC_ComboBoxEditField) return visualRect(option->direction, box, EditField(box));
    }
    if (control == CC_GroupBox && option) {
        // The caption on the top line, a little in from the left; the line at its middle.
        const QRect box = option->rect;
        const int height = option->fontMetrics.height();
        if (sub == SC_GroupBoxLabel) {
            auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
            int width = group ? option->fontMetrics.horizontalAdvance(group->text) : 0;
            // The label starts half a line height plus 2 in from the left, 8 pixels for a 12-pixel
            // line, and is as wide as the text's advance.
            return visualRect(option->direction, box,
                              QRect(box.left() + height / 2 + 2, box.top(), width, height));
        }
        // The frame line runs through the middle of the caption; the contents start a full line
        // below the top, inside the 1-pixel edge.
        if (sub == SC_GroupBoxFrame) return box.adjusted(0, height / 2, 0, 0);
        if (sub == SC_GroupBoxContents) return box.adjusted(1, height, -1, -1);
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

void ClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    // Frames with a check box in the caption, and all other controls, keep the base style's
    // drawing.
    if (control != CC_GroupBox || !group || (group->subControls & SC_GroupBoxCheckBox)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // An etched line all round (the style's own frame would keep room for a caption above it).
    qDrawShadeRect(painter, subControlRect(CC_GroupBox, group, SC_GroupBoxFrame, widget), group->palette,
                   true);
    if (group->text.isEmpty()) return;
    const QRect label = subControlRect(CC_GroupBox, group, SC_GroupBoxLabel, widget);
    // Widened 2 pixels on each side so the frame line stops short of the caption's first and last
    // glyphs.
    painter->fillRect(label.adjusted(-2, 0, 2, 0), group->palette.window());  // the line behind it
    drawItemText(painter, label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, group->palette,
                 group->state & State_Enabled, group->text, QPalette::WindowText);
}

namespace {

// Breaks at word boundaries, or anywhere when a word is too long for the width, and trims each
// line's surrounding spaces; a width under 1 counts as 1.
QStringList BreakLines(const QFont& font, const QString& text, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

}  // namespace

QStringList WrapCaption(const QFont& font, const QString& caption, int width) {
    QStringList lines = BreakLines(font, caption, width);
    if (lines.size() < 2) return lines;
    // The narrowest width that needs no more lines: the lines come out evenly long
    // ("賞与仕訳" / "自動登録" rather than "賞与仕訳自動登" / "録").
    int narrow = 1, wide = width;
    // A binary search over widths 1..width for the smallest one that gives no more lines. width
    // itself qualifies, so the result never exceeds it. Each step lays the caption out again,
    // about seven layouts for a width of 100.
    while (narrow < wide) {
        int mid = (narrow + wide) / 2;
        if (BreakLines(font, caption, mid).size() <= lines.size())
            wide = mid;
        else
            narrow = mid + 1;
    }
    return BreakLines(font, caption, wide);
}

QRect CaptionButton::captionRect() const {
    return rect().adjusted(margin_, margin_, -margin_, -margin_);
}

QStringList CaptionButton::captionLines() const {
    return WrapCaption(font(), text(), captionRect().width());
}

void CaptionButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // A button with an icon is drawn wholly by the style.
    if (!option.icon.isNull()) {
        painter.drawControl(QStyle::CE_PushButton, option);
        return;
    }
    option.text.clear();  // the frame and the focus from the style, the caption from here
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect box = captionRect();
    const QStringList lines = captionLines();
    const int lineHeight = fontMetrics().height();
    // Centred as a block; a caption taller than the button keeps its first lines in view.
    int top = box.top() + std::max(0, (box.height() - lineHeight * static_cast<int>(lines.size())) / 2);
    for (const QString& line : lines) {
        // Each line is centred across the whole button, not just the caption box, so the margin
        // only decides where lines break.
        style()->drawItemText(&painter, QRect(rect().left(), top, rect().width(), lineHeight),
                              Qt::AlignCenter, palette(), isEnabled(), line, QPalette::ButtonText);
        top += lineHeight;
    }
}

int ListTextDelegate::insetInViewport(const QStyleOptionViewItem& option) const {
    auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // The inset is measured from the list's outer edge, but items are painted in viewport
    // coordinates. Subtracting the viewport's left offset, which is the frame, gives the same text
    // column under any frame: an inset of 4 with a 2-pixel frame is 2 pixels into the viewport.
    return textInset_ - (view ? view->viewport()->geometry().left() : 0);
}

int ListTextDelegate::textLeft(const QStyleOptionViewItem& option) const {
    return option.rect.left() + insetInViewport(option);
}

void ListTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();  // the background, selection and focus from the style, the text from here
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    // Picks the palette group as the style would, so the text colour follows disabled, active and
    // inactive windows.
    QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                 : (item.state & QStyle::State_Active) ? QPalette::Active
                                                                       : QPalette::Inactive;
    QRect box = item.rect;
    box.setLeft(textLeft(option));
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(
        group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

QSize ListTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // As much room after the text as before it.
    int width = 2 * insetInViewport(option) + QFontMetrics(item.font).horizontalAdvance(item.text);
    return {std::max(size.width(), width), size.height()};
}

}  // namespace zorv::qt
