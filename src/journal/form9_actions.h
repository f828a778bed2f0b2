#pragma once
// The automatic journals and the journal book print that Form9's buttons start. Each runs to
// its end (asking its own confirmation) and tells the window whether the journal may have
// changed, so that the window reopens it and refills its list.
namespace zorv {

class Form9;

enum class JournalActionResult {
    Unavailable,  // the function is not part of this build
    Declined,     // the user declined, or the run was refused before anything happened
    Done,         // carried out: the window reopens its journal
};

JournalActionResult RunJournalBookPrint(Form9& window);    // 印刷
JournalActionResult RunSalaryJournals(Form9& window);      // 役員報酬、給与仕訳自動登録
JournalActionResult RunMonthEndTaxJournal(Form9& window);  // 月末消費税仕訳登録（内税）
JournalActionResult RunBonusJournals(Form9& window);       // 賞与仕訳自動登録

}  // namespace zorv
