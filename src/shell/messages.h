#pragma once
// The messages several windows refuse an entry with, in the system's own words.
namespace zorv {

inline constexpr const char* kUnknownDebit = "借方勘定科目が登録されていません";
inline constexpr const char* kUnknownCredit = "貸方勘定科目が登録されていません";
inline constexpr const char* kNoBank = "銀行名または支店名が設定されていません";
inline constexpr const char* kBadDate = "日付が正しくありません";
inline constexpr const char* kBadNumber = "数値が正しくありません";
inline constexpr const char* kNoAmounts = "金額が入力されていません";
inline constexpr const char* kNoDescriptionOrAccount = "摘要または勘定科目名が設定されていません";
inline constexpr const char* kUnequalLineOne = "1行目の借方、貸方の合計金額が相違します";
// A line between two deposit accounts reaches only the bank book of the bank it names.
inline constexpr const char* kDepositTransfer =
    "借方と貸方の両方が預金の行は登録できません\n"
    "預金から預金への振替は、諸口を使って銀行ごとに1行ずつ、2行で入力してください";
// The last line of an automatic journal's refusal.
inline constexpr const char* kNothingPosted = "仕訳は登録していません。";
// The same line as the journal-entry messages end it (no full stop), after a line break.
inline constexpr const char* kNothingPostedLine = "\n仕訳は登録していません";
// 更新 or 削除 of a register with no line of its list chosen.
inline constexpr const char* kNoLineSelected = "リストボックスが選択されていません";
// A voucher's totals are kept in the range of one amount.
inline constexpr const char* kTotalTooLarge = "合計金額が大きすぎます（2,147,483,647円まで）";

}  // namespace zorv
