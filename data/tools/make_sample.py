#!/usr/bin/env python3
"""Generates the sample company's first period (株式会社さくら商事, 2025-04-01 to 2026-03-31).

Writes the CSV files of data/sample/ from which scripts/make_data.sh builds
"さくら商事第1期.mdb". The output depends only on this script and on the chart of accounts
in data/master/accounts.csv (accounts are taken by name), so running it again gives the same
files:

    python3 data/tools/make_sample.py

Every journal line carries its amount on both sides (入金 = 出金), as the voucher grid makes
it; taxable lines are followed by their consumption-tax line on 仮払消費税/仮受消費税 as a
tax-exclusive (外税) entry with truncation makes it; every line on a deposit account names the
company bank account it moves.
"""
import csv
import datetime as dt
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MASTER = os.path.join(ROOT, "master")
SAMPLE = os.path.join(ROOT, "sample")

PERIOD_START = dt.date(2025, 4, 1)
PERIOD_END = dt.date(2026, 3, 31)
TAX_RATE = 10  # percent, in force for the whole period

with open(os.path.join(MASTER, "accounts.csv"), encoding="utf-8") as f:
    CHART = {row["勘定科目名"]: row for row in csv.DictReader(f)}


def code(name):
    return CHART[name]["勘定科目コード"]


# The banks and branches the company uses; the first two hold its accounts.
BANKS_IN_USE = [
    ("0009", "0009034"),  # 三井住友 日本橋東: 普通預金, the main account
    ("0001", "0001026"),  # みずほ 八重洲口: 当座預金, for paying suppliers
    ("0005", "0005050"),  # 三菱ＵＦＪ 新宿通: in use, no account yet
]
ACCOUNT_BANK = {"普通預金": BANKS_IN_USE[0], "当座預金": BANKS_IN_USE[1]}
DEPOSITS = ("当座預金", "普通預金", "通知預金")

OPENING = {  # 期首残高 by account name; assets = liabilities + capital
    "現金": 320_000,
    "当座預金": 2_150_000,
    "普通預金": 5_480_000,
    "売掛金": 1_870_000,
    "商品": 1_350_000,
    "前払費用": 120_000,
    "車両運搬具": 1_560_000,
    "工具器具備品": 640_000,
    "敷金": 900_000,
    "買掛金": 1_240_000,
    "未払金": 185_000,
    "預り金": 96_000,
    "長期借入金": 4_800_000,
    "役員借入金": 3_069_000,
    "資本金": 5_000_000,
}

CUSTOMERS = [
    # 取引先名, 取引内容, ランク, 締日, 支払日, 住所, 代表者, 電話番号, メールアドレス
    ("株式会社ひかり商会", "得意先　事務用品", "A", 31, 30, "東京都千代田区神田須田町9-8-1", "光井 一郎", "03-0000-2101", "keiri@hikari-shokai.example"),
    ("株式会社かえでオフィス", "得意先　OA機器", "A", 20, 30, "東京都港区芝浦8-2-5", "楓 真理子", "03-0000-2202", "info@kaede-office.example"),
    ("合同会社つばさ企画", "得意先　販促品", "B", 31, 60, "神奈川県川崎市中原区小杉9-1-1", "翼 健太", "044-000-2303", "tsubasa@tsubasa-kikaku.example"),
    ("山吹工業株式会社", "得意先　消耗品", "B", 31, 30, "埼玉県さいたま市大宮区桜木町9-9", "山吹 誠", "048-000-2404", "soumu@yamabuki-kogyo.example"),
    ("株式会社あおば文具", "仕入先　文具", "A", 31, 30, "東京都台東区蔵前9-3-2", "青葉 修", "03-0000-3101", "order@aoba-bungu.example"),
    ("有限会社みどり事務機", "仕入先　事務機器", "B", 31, 60, "東京都江東区亀戸9-5-7", "緑川 進", "03-0000-3202", "sales@midori-jimuki.example"),
    ("東都不動産株式会社", "事務所賃貸", "C", 0, 0, "東京都中央区八重洲9-1-1", "東 大介", "03-0000-4301", "kanri@toto-fudosan.example"),
]
# Monthly sales (tax excluded) per customer, and the month lag of its payment.
SALES_BASE = {
    "株式会社ひかり商会": (2_100_000, 1),
    "株式会社かえでオフィス": (1_600_000, 1),
    "合同会社つばさ企画": (900_000, 2),
    "山吹工業株式会社": (700_000, 1),
}
PURCHASE_BASE = {"株式会社あおば文具": (2_100_000, 1), "有限会社みどり事務機": (1_200_000, 2)}
# Opening receivables and payables by customer, settled in the first months.
OPENING_RECEIVABLES = {"株式会社ひかり商会": 820_000, "株式会社かえでオフィス": 560_000,
                       "合同会社つばさ企画": 300_000, "山吹工業株式会社": 190_000}
OPENING_PAYABLES = {"株式会社あおば文具": 760_000, "有限会社みどり事務機": 480_000}
LANDLORD = "東都不動産株式会社"

# Monthly payroll: gross and the three deductions (社会保険料, 源泉所得税, 住民税).
PAYROLL = [
    ("役員報酬", 500_000, 72_000, 18_000, 25_000),
    ("給与手当", 560_000, 80_000, 14_000, 22_000),
    ("雑給", 180_000, 0, 5_400, 0),
]
BONUS = [("賞与", 600_000, 88_000, 24_000, 0)]
BONUS_DAYS = [dt.date(2025, 7, 10), dt.date(2025, 12, 10)]
TEMPLATE_TEXT = {"役員報酬": "役員報酬", "給与手当": "給与手当", "雑給": "パート、アルバイト給与", "賞与": "賞与"}
DEDUCTION_TEXT = ["社会保険料預り", "源泉所得税預り", "住民税預り"]


def to_yen(value, digits):
    """Rounds to whole yen at the given place (-2: hundreds), as an integer."""
    return int(round(value, digits))


def business_day(day):
    while day.weekday() >= 5:
        day += dt.timedelta(days=1)
    return day


def month_end(year, month):
    first_next = dt.date(year + month // 12, month % 12 + 1, 1)
    return first_next - dt.timedelta(days=1)


def last_business_day(year, month):
    day = month_end(year, month)
    while day.weekday() >= 5:
        day -= dt.timedelta(days=1)
    return day


def months():
    year, month = PERIOD_START.year, PERIOD_START.month
    while dt.date(year, month, 1) <= PERIOD_END:
        yield year, month
        year, month = (year + 1, 1) if month == 12 else (year, month + 1)


def add_months(year, month, n):
    index = year * 12 + month - 1 + n
    return index // 12, index % 12 + 1


class Journal:
    def __init__(self):
        self.vouchers = []  # (date, number, lines)
        self.count_by_day = {}
        self.balances = {}

    def number(self, day):
        """A voucher number in the shape of Format(Now, "yymmddhhmmss"): one minute apart."""
        n = self.count_by_day.get(day, 0)
        self.count_by_day[day] = n + 1
        hour, minute = 9 + n // 60, n % 60
        return day.strftime("%y%m%d") + f"{hour:02d}{minute:02d}00"

    def post(self, day, lines, number=None):
        """lines: (摘要, 取引先, debit name, credit name, amount); amounts may not be 0."""
        assert PERIOD_START <= day <= PERIOD_END, day
        rows = []
        for text, customer, debit, credit, amount in lines:
            assert amount != 0
            banks = [ACCOUNT_BANK[name] for name in (debit, credit) if name in DEPOSITS]
            assert len(banks) <= 1, "a line names one bank account at most"
            bank, branch = banks[0] if banks else ("", "")
            rows.append((text, customer, code(debit), code(credit), amount, bank, branch))
            self.balances[debit] = self.balances.get(debit, 0) + amount
            self.balances[credit] = self.balances.get(credit, 0) - amount
        self.vouchers.append((day, number or self.number(day), rows))

    def taxable(self, day, text, customer, debit, credit, amount, sale):
        """An item line and its tax line, as the voucher grid adds it for 外税."""
        tax = amount * TAX_RATE // 100
        lines = [(text, customer, debit, credit, amount)]
        if sale:
            lines.append((text, customer, debit, "仮受消費税", tax))
        else:
            lines.append((text, customer, "仮払消費税", credit, tax))
        return lines, amount + tax


def generate():
    rng = random.Random(20250401)
    j = Journal()
    receivable_due = {}  # (year, month, customer) -> amount
    payable_due = {}
    for customer, amount in OPENING_RECEIVABLES.items():
        lag = SALES_BASE[customer][1]
        receivable_due[(2025, 4 + lag - 1, customer)] = amount
    for customer, amount in OPENING_PAYABLES.items():
        lag = PURCHASE_BASE[customer][1]
        payable_due[(2025, 4 + lag - 1, customer)] = amount
    withheld = 96_000  # taxes withheld last month, paid on the 10th
    social = 0  # employee social insurance withheld last month, paid at month end
    loan = OPENING["長期借入金"]

    for year, month in months():
        season = 1.0 + 0.15 * ((month in (3, 9, 12)) - (month in (1, 8)))
        # Cash from the bank when the till runs low.
        if j_balance(j, "現金") < 250_000:
            j.post(business_day(dt.date(year, month, 1)),
                   [("小口現金引出", "", "現金", "普通預金", 150_000)])
        # Withheld income and residence taxes of last month.
        if withheld:
            j.post(business_day(dt.date(year, month, 10)),
                   [("源泉所得税・住民税納付", "", "預り金", "普通預金", withheld)])
        # Sales on account: two invoices per customer.
        for customer, (base, lag) in SALES_BASE.items():
            total = 0
            for day_of_month, share in ((12, 0.45), (26, 0.55)):
                amount = to_yen(base * share * season * rng.uniform(0.85, 1.15), -2)
                lines, gross = j.taxable(business_day(dt.date(year, month, day_of_month)),
                                         "商品売上", customer, "売掛金", "売上高", amount, sale=True)
                j.post(business_day(dt.date(year, month, day_of_month)), lines)
                total += gross
            due = add_months(year, month, lag)
            receivable_due[(*due, customer)] = receivable_due.get((*due, customer), 0) + total
        # Counter sales for cash.
        for day_of_month in (8, 22):
            amount = to_yen(rng.uniform(40_000, 90_000), -2)
            day = business_day(dt.date(year, month, day_of_month))
            lines, _ = j.taxable(day, "店頭売上", "", "現金", "売上高", amount, sale=True)
            j.post(day, lines)
        # Purchases on account.
        for supplier, (base, lag) in PURCHASE_BASE.items():
            total = 0
            for day_of_month, share in ((5, 0.5), (19, 0.5)):
                amount = to_yen(base * share * season * rng.uniform(0.85, 1.15), -2)
                day = business_day(dt.date(year, month, day_of_month))
                lines, gross = j.taxable(day, "商品仕入", supplier, "仕入高", "買掛金", amount, sale=False)
                j.post(day, lines)
                total += gross
            due = add_months(year, month, lag)
            payable_due[(*due, supplier)] = payable_due.get((*due, supplier), 0) + total
        # Payroll on the 25th, in the shape of the automatic salary journal.
        payday = business_day(dt.date(year, month, 25))
        pay_vouchers(j, payday, PAYROLL)
        withheld = sum(p[3] + p[4] for p in PAYROLL)
        social_this_month = sum(p[2] for p in PAYROLL)
        for bonus_day in BONUS_DAYS:
            if (bonus_day.year, bonus_day.month) == (year, month):
                pay_vouchers(j, bonus_day, BONUS)
                withheld += sum(b[3] + b[4] for b in BONUS)
                social_this_month += sum(b[2] for b in BONUS)
        # Rent and the usual monthly expenses.
        rent_day = business_day(dt.date(year, month, 27))
        lines, _ = j.taxable(rent_day, "事務所家賃", LANDLORD, "地代家賃", "普通預金", 180_000, sale=False)
        j.post(rent_day, lines)
        for text, account, low, high, day_of_month in (
            ("電気・水道料金", "水道光熱費", 18_000, 34_000, 15),
            ("電話・インターネット料金", "通信費", 14_000, 19_000, 20),
            ("複合機リース料", "リース料", 30_000, 30_000, 27),
        ):
            day = business_day(dt.date(year, month, day_of_month))
            lines, _ = j.taxable(day, text, "", account, "普通預金", to_yen(rng.uniform(low, high), -1), sale=False)
            j.post(day, lines)
        for text, account, low, high, count in (
            ("電車・バス代", "旅費交通費", 3_000, 12_000, 3),
            ("事務用消耗品", "消耗品費", 2_000, 15_000, 2),
            ("ガソリン代", "車両費", 6_000, 11_000, 2),
            ("宅配便", "荷造運賃", 1_500, 6_000, 2),
            ("得意先との会食", "接待交際費", 8_000, 30_000, 1),
            ("打合せ茶菓代", "会議費", 1_000, 4_000, 1),
            ("業界紙購読料", "新聞図書費", 3_000, 3_000, 1),
        ):
            for _ in range(count):
                day = business_day(dt.date(year, month, rng.randint(2, 26)))
                lines, _ = j.taxable(day, text, "", account, "現金", to_yen(rng.uniform(low, high), -1), sale=False)
                j.post(day, lines)
        # Loan repayment with interest (1.8 % a year on the balance).
        loan_day = business_day(dt.date(year, month, 26))
        interest = loan * 18 // 1000 // 12
        j.post(loan_day, [("長期借入金返済", "", "長期借入金", "普通預金", 100_000),
                          ("借入金利息", "", "支払利息", "普通預金", interest)])
        loan -= 100_000
        # Collections of receivables due this month.
        collect_day = last_business_day(year, month)
        for (due_year, due_month, customer), amount in sorted(receivable_due.items()):
            if (due_year, due_month) == (year, month):
                j.post(collect_day, [("売掛金回収", customer, "普通預金", "売掛金", amount)])
        # Payments of payables due this month from the current account, funded from savings.
        due_now = sorted((s, a) for (y, m, s), a in payable_due.items() if (y, m) == (year, month))
        needed = sum(a for _, a in due_now) + 300_000 - j_balance(j, "当座預金")
        if needed > 0:
            transfer = -(-needed // 500_000) * 500_000
            day = business_day(dt.date(year, month, 20))
            j.post(day, [("当座預金へ資金移動", "", "諸口", "普通預金", transfer),
                         ("普通預金から資金移動", "", "当座預金", "諸口", transfer)])
        pay_day = last_business_day(year, month)
        for supplier, amount in due_now:
            lines, _ = j.taxable(pay_day, "振込手数料", supplier, "支払手数料", "当座預金", 600, sale=False)
            j.post(pay_day, [("買掛金支払", supplier, "買掛金", "当座預金", amount)] + lines)
        # Takings above the till's float go to the bank.
        surplus = j_balance(j, "現金") - 300_000
        if surplus >= 100_000:
            j.post(last_business_day(year, month),
                   [("売上金預入", "", "普通預金", "現金", surplus // 10_000 * 10_000)])
        # Social insurance: the employees' part withheld last month and the employer's part.
        if social:
            day = last_business_day(year, month)
            j.post(day, [("社会保険料納付（本人分）", "", "預り金", "普通預金", social),
                         ("社会保険料納付（会社負担分）", "", "法定福利費", "普通預金", social + social // 20)])
        social = social_this_month

    # Occasional items.
    day = dt.date(2025, 5, 30)
    j.post(day, [("損害保険料（年払）", "", "保険料", "普通預金", 126_000)])
    j.post(dt.date(2025, 5, 26), [("自動車税", "", "租税公課", "現金", 34_500)])
    for day in (dt.date(2025, 6, 16), dt.date(2025, 10, 15), dt.date(2026, 2, 16)):
        lines, _ = j.taxable(day, "チラシ・ウェブ広告", "", "広告宣伝費", "普通預金", 150_000, sale=False)
        j.post(day, lines)
    day = dt.date(2025, 9, 12)
    lines, _ = j.taxable(day, "ノートパソコン購入", "有限会社みどり事務機", "工具器具備品", "普通預金", 280_000, sale=False)
    j.post(day, lines)
    day = dt.date(2025, 11, 14)
    lines, _ = j.taxable(day, "税理士顧問料", "", "支払報酬料", "普通預金", 330_000, sale=False)
    j.post(day, lines)
    j.post(dt.date(2025, 9, 22), [("普通預金利息", "", "普通預金", "受取利息", 1_128)])
    j.post(dt.date(2026, 3, 23), [("普通預金利息", "", "普通預金", "受取利息", 1_304)])
    j.post(dt.date(2025, 8, 8), [("収入印紙", "", "租税公課", "現金", 4_000)])

    for name in ("現金", "普通預金", "当座預金"):
        assert j_balance(j, name) > 0, name
    return j


def j_balance(j, name):
    return OPENING.get(name, 0) + j.balances.get(name, 0)


def pay_vouchers(j, payday, groups):
    """One voucher per group as the automatic salary and bonus journals post them."""
    contribution = 0
    for account, gross, *deductions in groups:
        amounts = [gross - sum(deductions)] + deductions
        lines = []
        for k, amount in enumerate(amounts):
            if amount:
                text = f"{payday.month}月分" + (TEMPLATE_TEXT[account] if k == 0 else DEDUCTION_TEXT[k - 1])
                credit = "普通預金" if k == 0 else "預り金"
                lines.append((text, "", account, credit, amount))
        number = payday.strftime("%y%m%d") + f"{payday.month:02d}" + code(account) + "0"
        j.post(payday, lines, number)
        if account != "雑給":
            contribution += gross * 36 // 10000
    if groups is PAYROLL:
        number = payday.strftime("%y%m%d") + f"{payday.month:02d}" + code("法定福利費") + "1"
        j.post(payday, [(f"{payday.month}月分子供・子育て拠出金", "", "法定福利費", "普通預金", contribution)], number)


SETTINGS_HEADER = ["rid", "法人番号", "フリガナ", "事業所名", "郵便番号", "住所1", "住所2", "電話番号", "FAX番号",
                   "事業種目", "所轄税務署", "事業主役職名", "事業主氏名", "会社Eメール", "会計年度", "会計期間開始日",
                   "会計期間終了日", "決算報告日", "期首現金残高", "期首預金残高", "申告区分", "処理方法", "消費税計算",
                   "端数処理", "業種", "負記号", "決算書用紙B5", "帳票用紙B5", "金額単位", "元号"]


def write(name, header, rows):
    with open(os.path.join(SAMPLE, name), "w", encoding="utf-8", newline="") as f:
        writer = csv.writer(f, lineterminator="\n")
        writer.writerow(header)
        writer.writerows(rows)


def main():
    j = generate()
    j.vouchers.sort(key=lambda v: (v[0], v[1]))
    rows = []
    for day, number, lines in j.vouchers:
        for n, (text, customer, debit, credit, amount, bank, branch) in enumerate(lines, 1):
            rows.append((number, n, day.isoformat(), text, customer, debit, credit, amount, amount, bank, branch, 0))
    write("journal.csv", ["伝票番号", "追番", "日付", "摘要", "取引先", "借方コード", "貸方コード", "入金", "出金",
                          "銀行コード", "支店コード", "決算仕訳"], rows)

    assets = sum(v for k, v in OPENING.items() if CHART[k]["大分類"] == "資産の部")
    others = sum(v for k, v in OPENING.items() if CHART[k]["大分類"] != "資産の部")
    assert assets == others, (assets, others)
    write("opening_balances.csv", ["勘定科目コード", "勘定科目名", "期首残高"],
          sorted((code(name), name, amount) for name, amount in OPENING.items()))

    cash = OPENING["現金"]
    deposits = sum(v for k, v in OPENING.items() if CHART[k]["小分類"] == "現金預金") - cash
    write("settings.csv", SETTINGS_HEADER, [(
        1, "9010001999999", "カブシキガイシャサクラショウジ", "株式会社さくら商事", "103-0028", "東京都中央区八重洲9-9-9",
        "さくらビル5階", "03-0000-1234", "03-0000-1235", "事務用品・OA機器卸売業", "京橋税務署", "代表取締役",
        "桜井 花子", "info@sakura-shoji.example", 1, PERIOD_START.isoformat(), PERIOD_END.isoformat(), "2026-05-31",
        cash, deposits, "3", "1", 1, "1", 0, 1, 0, 0, "円", 1)])
    write("banks_in_use.csv", ["銀行コード", "支店コード"], BANKS_IN_USE)
    write("company_banks.csv", ["no", "銀行コード", "支店コード", "種別", "期首残高", "現残高", "期末残高"],
          [(n, *ACCOUNT_BANK[kind], kind, OPENING[kind], j_balance(j, kind), 0)
           for n, kind in enumerate(("普通預金", "当座預金"), 1)])
    write("customers.csv", ["取引先名", "取引内容", "取引先ランク", "締日", "支払日", "住所", "代表者", "電話番号",
                            "メールアドレス"], CUSTOMERS)
    # 残存価格 and 減価償却費 as the register's calculation from the acquisition gives them for
    # this period: the opening book value and this period's charge, in whole yen.
    write("fixed_assets.csv", ["管理番号", "名称", "数量", "勘定科目コード", "取得年月日", "取得価格", "償却方法",
                               "耐用年数", "償却率", "残存価格", "保証率", "減価償却費", "使用部署名", "備考"], [
        ("A-001", "営業用車両", 1, code("車両運搬具"), "2023-06-15", 2_400_000, "定率法", 6, 33.3, 1_156_578, 9.911,
         385_140, "営業部", ""),
        ("B-001", "複合機", 1, code("工具器具備品"), "2024-04-10", 800_000, "定額法", 5, 20.0, 640_000, "", 160_000,
         "総務部", ""),
        ("B-002", "ノートパソコン", 1, code("工具器具備品"), "2025-09-12", 280_000, "定額法", 4, 25.0, 280_000, "", 40_833,
         "営業部", "当期取得"),
    ])
    print(f"{len(j.vouchers)} vouchers, {len(rows)} lines")


if __name__ == "__main__":
    main()
