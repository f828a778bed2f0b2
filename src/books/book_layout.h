#pragma once
// The look the books' and the ledger's lists share: fixed-pitch lists on the button face and
// white-on-blue headings placed over the columns of the list line.
#include <string>
#include <vector>

#include "books/book_columns.h"
#include "platform/ui/controls.h"
#include "platform/ui/window.h"

namespace zorv::books {

// Left edge of the lists on their tab page, in twips.
inline constexpr int kListLeft = 120;
// One code-page-932 byte of "ＭＳ ゴシック" 9 point, in twips.
inline constexpr int kTwipsPerByte = 90;

struct Heading {
    int index;  // the Label2 element
    std::string caption;
    int offset;  // first byte of its column in the list line
    int width;   // the column's width in bytes
};

// One heading over each column of `layout`, in its order: the Label2 elements and captions.
std::vector<Heading> ColumnHeadings(const BookLayout& layout, const std::vector<int>& indexes,
                                    const std::vector<const char*>& captions);

// Creates the heading labels over a list that starts at kListLeft on `page` of `tabs`.
void PlaceHeadings(ControlArray<Label>& labels, TabControl& tabs, int page, int top,
                   const std::vector<Heading>& headings);

// A books window: `caption`, maximised, with key preview, on the 15360 x 11400 design.
void SetUpBookWindow(Window& window, const std::string& caption);
// The blue, bold, centred title at the top of a books window.
void StyleBookTitle(Label& title, const std::string& caption);

// The font and colour of a book list.
void StyleBookList(ListBox& list);

// Where the user left a list (its selected line and the line at its top), put back once the
// list is filled again: the scroll as far as the list still reaches, the selection only on a
// line that reads as it did.
class ListPlace {
  public:
    explicit ListPlace(ListBox& list);
    void Restore() const;

  private:
    ListBox* list_;
    int selected_;
    std::string selectedText_;
    int top_;
};

}  // namespace zorv::books
