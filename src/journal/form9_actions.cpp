/*
 * Each of the four actions returns Unavailable at once without touching the window it is given, so
 * none of them asks, prints or writes anything.
 */
#include "journal/form9_actions.h"

#include "journal/form9.h"

namespace zorv {

JournalActionResult RunJournalBookPrint(Form9&) {
    return JournalActionResult::Unavailable;
}
JournalActionResult RunSalaryJournals(Form9&) {
    return JournalActionResult::Unavailable;
}
JournalActionResult RunMonthEndTaxJournal(Form9&) {
    return JournalActionResult::Unavailable;
}
JournalActionResult RunBonusJournals(Form9&) {
    return JournalActionResult::Unavailable;
}

}  // namespace zorv
