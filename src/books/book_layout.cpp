/*
 * Places the column headings over the books' lists, styles the books' windows, titles and lists,
 * and keeps a list's place across a refill. ColumnHeadings turns a BookLayout into byte offsets
 * and widths. PlaceHeadings converts these to twips at kTwipsPerByte each from kListLeft.
 */
#include "books/book_layout.h"

#include "shell/window_look.h"

namespace zorv::books {

namespace {

Label& PlaceHeading(ControlArray<Label>& labels, int top, int left, const Heading& h) {
    // A heading at offset 13, 34 bytes wide, over a list at 120 starts at 120 + 60 + 1170 = 1350
    // and is 3060 twips wide, 255 high.
    Label& label =
        labels.Add(h.index, {left + 60 + h.offset * kTwipsPerByte, top, h.width * kTwipsPerByte, 255});
    StyleColumnHeading(label, h.caption);
    return label;
}

}  // namespace

std::vector<Heading> ColumnHeadings(const BookLayout& layout, const std::vector<int>& indexes,
                                    const std::vector<const char*>& captions) {
    std::vector<Heading> headings;
    int offset = 0;
    // The headings stop at the shortest of the layout, the indexes and the captions. Offsets add
    // gaps and widths as BookLayout::Offset does.
    for (size_t i = 0; i < layout.columns().size() && i < indexes.size() && i < captions.size(); ++i) {
        const BookLayout::Column& c = layout.columns()[i];
        offset += c.gap;
        headings.push_back({indexes[i], captions[i], offset, c.width});
        offset += c.width;
    }
    return headings;
}

void PlaceHeadings(ControlArray<Label>& labels, TabControl& tabs, int page, int top,
                   const std::vector<Heading>& headings) {
    for (const Heading& h : headings) PlaceHeading(labels, top, kListLeft, h).SetContainer(tabs, page);
}

void SetUpBookWindow(Window& window, const std::string& caption) {
    window.setCaption(caption);
    window.setWindowState(WindowState::Maximized);
    window.setKeyPreview(true);
    window.setDesignSize(15360, 11400);
}

void StyleBookTitle(Label& title, const std::string& caption) {
    title.setCaption(caption);
    title.setFont("ＭＳ Ｐゴシック", 12, true);
    title.setForeColor(colors::Blue);
    title.setAlignment(Alignment::Center);
}

void StyleBookList(ListBox& list) {
    list.setFont("ＭＳ ゴシック", 9);
    list.setBackColor(colors::ButtonFace);
}

ListPlace::ListPlace(ListBox& list)
    : list_(&list), selected_(list.ListIndex()), selectedText_(list.Text()), top_(list.TopIndex()) {}

void ListPlace::Restore() const {
    // The selection returns only when the same index still reads the same text, without raising a
    // click. The top line is set only when it was below the first.
    if (selected_ >= 0 && list_->List(selected_) == selectedText_) list_->SelectWithoutClick(selected_);
    if (top_ > 0) list_->setTopIndex(top_);
}

}  // namespace zorv::books
