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

}  // namespace zorv
