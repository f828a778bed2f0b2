#pragma once
// The classic metrics the windows' layouts were drawn for, on Qt widgets of any style:
// combo boxes with a thin frame and a narrow drop-down arrow, so that a text that fits the
// box in the layout shows whole; frames whose caption sits on their top line, leaving the
// room below it to the controls inside; command buttons whose caption wraps onto further lines
// when it is too wide for one and the button is tall enough; list boxes whose text starts
// a fixed distance inside the list's left edge, so that the byte columns of a fixed-pitch
// list stand exactly under headings placed by the layout.
#include <QProxyStyle>
#include <QPushButton>
#include <QStringList>
#include <QStyledItemDelegate>

namespace zorv::qt {

// The style given to the combo boxes and frames of the windows (one for the whole program).
class ClassicStyle : public QProxyStyle {
  public:
    static ClassicStyle* instance();
    // The drop-down arrow's width for a combo box of this height.
    static int ArrowWidth(int height);
    // The edit field of a combo box of this size: inside a one-pixel frame, left of the arrow.
    static QRect EditField(const QRect& box);

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};

// The lines a caption takes in a box `width` pixels wide, broken where Japanese text may
// break (never before "、" or a closing bracket), as evenly long as that many lines can be;
// one line when it fits.
QStringList WrapCaption(const QFont& font, const QString& caption, int width);

// A command button that draws its caption itself: centred on one line when it fits,
// otherwise wrapped onto as many lines as the button holds.
class CaptionButton : public QPushButton {
  public:
    explicit CaptionButton(QWidget* parent = nullptr) : QPushButton(parent) {}
    // The box the caption is laid out in: the button inside its margin.
    QRect captionRect() const;
    // The caption's lines as drawn.
    QStringList captionLines() const;
    void setCaptionMargin(int pixels) { margin_ = pixels; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int margin_ = 2;
};

// Draws a list's items with their text starting `textInset` pixels inside the list's outer
// left edge (frame included), whatever frame and item margins the style has.
class ListTextDelegate : public QStyledItemDelegate {
  public:
    ListTextDelegate(int textInset, QObject* parent) : QStyledItemDelegate(parent), textInset_(textInset) {}
    // Where an item's text starts, in the coordinates of the list's viewport.
    int textLeft(const QStyleOptionViewItem& option) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    int insetInViewport(const QStyleOptionViewItem& option) const;
    int textInset_;
};

}  // namespace zorv::qt
