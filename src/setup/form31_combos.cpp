// Form31: the choice lists, filled once at load, and the select-on-focus behaviour of the
// boxes.
#include <string>
#include <vector>

#include "journal/voucher_rows.h"
#include "platform/text/format.h"
#include "setup/form31.h"
#include "setup/setup_lists.h"
#include "shell/shared_routines.h"
#include "shell/shared_state.h"

namespace zorv {

using namespace setup;

// Fills each choice list of the window. Bank, branch and template account lists go through their
// own helpers; deposit kinds come from depositKinds_; day, term and rank lists are fixed; the same
// customer names go to all kTemplateLines Combo11 boxes.
void Form31::FillSetupCombos() {
    FillBankChoiceLists();
    FillTemplateAccountCombos();
    SetItems(Combo2[2], ColumnTexts(*depositKinds_, "種別"));
    SetItems(Combo10[1], DayItems(31));
    SetItems(Combo10[2], {"30日後", "60日後", "90日後"});
    SetItems(Combo10[3], {"A", "B", "C"});
    const std::vector<std::string> customers = ColumnTexts(*customers_, "取引先名");
    for (int i = 0; i < kTemplateLines; ++i) SetItems(Combo11[i], customers);

    // All year ranges count from the clock's current year. The start year's range begins one year
    // earlier than the end and report date ranges.
    const int thisYear = Now().date.year;
    SetItems(Combo12[0], YearItems(thisYear - 1, thisYear));
    SetItems(Combo13[0], YearItems(thisYear, thisYear + 1));
    SetItems(Combo3[0], YearItems(thisYear, thisYear + 1));
    for (ComboBox* months : {&Combo12[1], &Combo13[1], &Combo3[1]}) SetItems(*months, MonthItems());
    // The day lists follow the stored dates' months; a date not stored yet offers 31 days.
    const Date start = settings_->DateField("会計期間開始日");
    const Date end = settings_->DateField("会計期間終了日");
    SetItems(Combo12[2], DayItems(DaysOrFullMonth(start)));
    SetItems(Combo13[2], DayItems(DaysOrFullMonth(end)));
    // The report date's day list follows the stored end date's month, not a stored report date.
    SetItems(Combo3[2], DayItems(DaysOrFullMonth(end)));

    // Each of the kRateRows rate rows gets the same year range, from this year to four years on,
    // plus a month list and a 31-day list.
    for (int i = 0; i < kRateRows; ++i) {
        SetItems(Combo14[i], YearItems(thisYear, thisYear + 4));
        SetItems(Combo15[i], MonthItems());
        SetItems(Combo16[i], DayItems(31));
    }
    // Combo4 is cleared before its nine entries, 1 to 9, are added, so a second call does not add
    // them twice.
    Combo4.Clear();
    for (int n = 1; n <= 9; ++n) Combo4.AddItem(std::to_string(n));
}

// Names are read once from the in-use recordsets and shared by Combo2 and every template line. The
// branch list holds every branch name in use, whatever its bank, so Command8_Click has to find the
// branch among the chosen bank's branches.
void Form31::FillBankChoiceLists() {
    const std::vector<std::string> banks = ColumnTexts(*banksInUse_, "銀行名");
    const std::vector<std::string> branches = ColumnTexts(*branchesInUse_, "支店名");
    SetItems(Combo2[0], banks);
    SetItems(Combo2[1], branches);
    for (int i = 0; i < kTemplateLines; ++i) SetItems(Combo8[i], banks);
    for (int i = 0; i < kTemplateLines; ++i) SetItems(Combo9[i], branches);
}

// One read of accountsInUse_ gives the debit names to Combo1 and the credit names to Combo7 on
// each template line.
void Form31::FillTemplateAccountCombos() {
    const AccountNamesBySide accounts = ReadAccountNamesBySide(*accountsInUse_);
    for (int i = 0; i < kTemplateLines; ++i) {
        SetItems(Combo1[i], accounts.debit);
        SetItems(Combo7[i], accounts.credit);
    }
}

// --- Focus ---

void Form31::WireFocusHandlers() {
    // Only the arrays wired here select their text on focus; Combo10, Combo4, Combo15 and Combo16
    // get no handler here.
    Text1.OnGotFocus(&Form31::Text1_GotFocus);
    Text2.OnGotFocus(&Form31::Text2_GotFocus);
    Text3.OnGotFocus(&Form31::Text3_GotFocus);
    Text4.OnGotFocus(&Form31::Text4_GotFocus);
    Text5.OnGotFocus(&Form31::Text5_GotFocus);
    Text6.OnGotFocus(&Form31::Text6_GotFocus);
    Text7.OnGotFocus(&Form31::Text7_GotFocus);
    Text8.OnGotFocus(&Form31::Text8_GotFocus);
    Text9.OnGotFocus(&Form31::Text9_GotFocus);
    Text10.OnGotFocus(&Form31::Text10_GotFocus);
    Text11.OnGotFocus(&Form31::Text11_GotFocus);
    Text12.OnGotFocus(&Form31::Text12_GotFocus);
    Combo1.OnGotFocus(&Form31::Combo1_GotFocus);
    Combo2.OnGotFocus(&Form31::Combo2_GotFocus);
    Combo3.OnGotFocus(&Form31::Combo3_GotFocus);
    Combo7.OnGotFocus(&Form31::Combo7_GotFocus);
    Combo8.OnGotFocus(&Form31::Combo8_GotFocus);
    Combo9.OnGotFocus(&Form31::Combo9_GotFocus);
    Combo11.OnGotFocus(&Form31::Combo11_GotFocus);
    Combo12.OnGotFocus(&Form31::Combo12_GotFocus);
    Combo13.OnGotFocus(&Form31::Combo13_GotFocus);
    Combo14.OnGotFocus(&Form31::Combo14_GotFocus);
}

namespace {

bool Editing() {
    // The flag is read at each focus, so a handler follows edit mode as it stands when the box is
    // entered, not as it stood at load.
    return Shared().EditEnabled;
}

// The variants: a text box selects while editing; a combo box selects (always, while
// editing, or while editing and not empty) and then takes the focus again.
void SelectWhileEditing(TextBox& box) {
    if (Editing()) box.SelectAll();
}
void SelectAndRefocus(ComboBox& box, bool when) {
    // With `when` false the box keeps its text unselected and the focus is not set again.
    if (!when) return;
    box.SelectAll();
    box.SetFocus();
}

}  // namespace

void Form31::Text1_GotFocus(int Index) {
    SelectWhileEditing(Text1[Index]);
}
void Form31::Text2_GotFocus(int Index) {
    SelectWhileEditing(Text2[Index]);
}
void Form31::Text3_GotFocus(int Index) {
    SelectWhileEditing(Text3[Index]);
}
void Form31::Text4_GotFocus(int Index) {
    SelectWhileEditing(Text4[Index]);
}
void Form31::Text5_GotFocus(int Index) {
    SelectWhileEditing(Text5[Index]);
}
void Form31::Text6_GotFocus(int Index) {
    SelectWhileEditing(Text6[Index]);
}
void Form31::Text7_GotFocus(int Index) {
    SelectWhileEditing(Text7[Index]);
}
void Form31::Text8_GotFocus(int Index) {
    // The box at kTotal is never selected, even while editing; every other index selects while
    // editing.
    if (Index != kTotal) SelectWhileEditing(Text8[Index]);
}
void Form31::Text9_GotFocus(int Index) {
    if (Index != kTotal) SelectWhileEditing(Text9[Index]);
}
void Form31::Text10_GotFocus(int Index) {
    SelectWhileEditing(Text10[Index]);
}
void Form31::Text11_GotFocus(int Index) {
    SelectWhileEditing(Text11[Index]);
}
void Form31::Text12_GotFocus(int Index) {
    SelectWhileEditing(Text12[Index]);
}
void Form31::Combo11_GotFocus(int Index) {
    // Unlike the other combo handlers, Combo11 selects while editing without setting the focus
    // again.
    if (Editing()) Combo11[Index].SelectAll();
}
void Form31::Combo8_GotFocus(int Index) {
    // Combo8 selects and takes the focus again whether or not edit mode is on.
    SelectAndRefocus(Combo8[Index], true);
}
void Form31::Combo12_GotFocus(int Index) {
    SelectAndRefocus(Combo12[Index], Editing());
}
void Form31::Combo13_GotFocus(int Index) {
    SelectAndRefocus(Combo13[Index], Editing());
}
void Form31::Combo3_GotFocus(int Index) {
    SelectAndRefocus(Combo3[Index], Editing());
}
void Form31::Combo14_GotFocus(int Index) {
    SelectAndRefocus(Combo14[Index], Editing());
}
void Form31::Combo2_GotFocus(int Index) {
    SelectAndRefocus(Combo2[Index], Editing());
}
void Form31::Combo9_GotFocus(int Index) {
    SelectAndRefocus(Combo9[Index], Editing());
}
void Form31::Combo1_GotFocus(int Index) {
    // Combo1 and Combo7 are selected only while editing and only when they already hold a name; an
    // empty box is left as it is.
    SelectAndRefocus(Combo1[Index], Editing() && !Combo1[Index].Text().empty());
}
void Form31::Combo7_GotFocus(int Index) {
    SelectAndRefocus(Combo7[Index], Editing() && !Combo7[Index].Text().empty());
}

}  // namespace zorv
