-- The period file: one SQLite database per company and fiscal period ("…第N期.mdb").
--
-- Storage conventions (the recordset layer converts on write and reads them back):
--   DATETEXT      a date as 'YYYY-MM-DD' text (ordering by text is ordering by date); Null for none
--   DATETIMETEXT  a date and time as 'YYYY-MM-DD HH:MM:SS'
--   BOOLINT       a yes/no flag as 0 or 1; views test "<> 0"
--   INTEGER       whole yen and whole numbers, checked to the signed 32-bit (or 16-bit) range
--   TEXT          texts and codes (codes keep their leading zeros); comparison is exact (BINARY)
--
-- Every base table has the surrogate key rid. The saved queries (Q_…) are views; each exposes
-- the rid of its main table, and the views that the windows write through carry INSTEAD OF
-- triggers. Codes are soft references: there are no foreign keys, and names are looked up with
-- outer, first-match look-ups so that a missing or duplicated code never drops or repeats a row.
--
-- zorv_views tells the recordset layer, per view, the base table behind it (where new rids are
-- allocated) and the order its rows are read in; the layer applies that order explicitly.

PRAGMA foreign_keys = ON;

CREATE TABLE zorv_views (
    view_name TEXT PRIMARY KEY,
    base_table TEXT NOT NULL,
    order_by TEXT NOT NULL
);

-- The settings record: exactly one row (rid 1). No defaults: a new period file brings its row.
CREATE TABLE "会計設定" (
    rid INTEGER PRIMARY KEY CHECK (rid = 1),
    "法人番号" TEXT,
    "フリガナ" TEXT,
    "事業所名" TEXT,
    "郵便番号" TEXT,
    "住所1" TEXT,
    "住所2" TEXT,
    "電話番号" TEXT,
    "FAX番号" TEXT,
    "事業種目" TEXT,
    "所轄税務署" TEXT,
    "事業主役職名" TEXT,
    "事業主氏名" TEXT,
    "会社Eメール" TEXT,
    "会計年度" INTEGER CHECK ("会計年度" IS NULL OR (typeof("会計年度") = 'integer' AND "会計年度" BETWEEN -2147483648 AND 2147483647)),
    "会計期間開始日" DATETEXT CHECK ("会計期間開始日" IS NULL OR date("会計期間開始日", '+0 days') IS "会計期間開始日"),
    "会計期間終了日" DATETEXT CHECK ("会計期間終了日" IS NULL OR date("会計期間終了日", '+0 days') IS "会計期間終了日"),
    "決算報告日" DATETEXT CHECK ("決算報告日" IS NULL OR date("決算報告日", '+0 days') IS "決算報告日"),
    "期首現金残高" INTEGER CHECK ("期首現金残高" IS NULL OR (typeof("期首現金残高") = 'integer' AND "期首現金残高" BETWEEN -2147483648 AND 2147483647)),
    "期首預金残高" INTEGER CHECK ("期首預金残高" IS NULL OR (typeof("期首預金残高") = 'integer' AND "期首預金残高" BETWEEN -2147483648 AND 2147483647)),
    "申告区分" TEXT,
    "処理方法" TEXT,
    "消費税計算" BOOLINT CHECK ("消費税計算" IS NULL OR "消費税計算" IN (0, 1)),
    "端数処理" TEXT,
    "業種" INTEGER CHECK ("業種" IS NULL OR (typeof("業種") = 'integer' AND "業種" BETWEEN -2147483648 AND 2147483647)),
    "負記号" BOOLINT CHECK ("負記号" IS NULL OR "負記号" IN (0, 1)),
    "決算書用紙B5" BOOLINT CHECK ("決算書用紙B5" IS NULL OR "決算書用紙B5" IN (0, 1)),
    "帳票用紙B5" BOOLINT CHECK ("帳票用紙B5" IS NULL OR "帳票用紙B5" IN (0, 1)),
    "金額単位" TEXT,
    "元号" BOOLINT CHECK ("元号" IS NULL OR "元号" IN (0, 1))
);

-- The deposit kinds offered for the company's bank accounts.
CREATE TABLE "預金種別" (
    rid INTEGER PRIMARY KEY,
    "種別" TEXT,
    UNIQUE ("種別")
);

-- The journal: one row per voucher line. (伝票番号, 追番) may repeat.
CREATE TABLE "T_仕訳" (
    rid INTEGER PRIMARY KEY,
    "伝票番号" TEXT,
    "追番" INTEGER CHECK ("追番" IS NULL OR (typeof("追番") = 'integer' AND "追番" BETWEEN -32768 AND 32767)),
    "日付" DATETEXT CHECK ("日付" IS NULL OR date("日付", '+0 days') IS "日付"),
    "摘要" TEXT,
    "取引先" TEXT,
    "借方コード" TEXT,
    "貸方コード" TEXT,
    "入金" INTEGER CHECK ("入金" IS NULL OR (typeof("入金") = 'integer' AND "入金" BETWEEN -2147483648 AND 2147483647)),
    "出金" INTEGER CHECK ("出金" IS NULL OR (typeof("出金") = 'integer' AND "出金" BETWEEN -2147483648 AND 2147483647)),
    "銀行コード" TEXT,
    "支店コード" TEXT,
    "決算仕訳" BOOLINT NOT NULL DEFAULT 0 CHECK ("決算仕訳" IN (0, 1))
);

-- Voucher lines as they stood before an update or delete (no amounts).
CREATE TABLE "T_仕訳変更履歴" (
    rid INTEGER PRIMARY KEY,
    "変更日" DATETIMETEXT NOT NULL CHECK ("変更日" IS NULL OR datetime("変更日", '+0 days') IS "変更日"),
    "変更理由" TEXT,
    "伝票番号" TEXT,
    "日付" DATETEXT CHECK ("日付" IS NULL OR date("日付", '+0 days') IS "日付"),
    "摘要" TEXT,
    "取引先" TEXT,
    "借方コード" TEXT,
    "貸方コード" TEXT,
    "銀行コード" TEXT,
    "支店コード" TEXT,
    "追番" INTEGER CHECK ("追番" IS NULL OR (typeof("追番") = 'integer' AND "追番" BETWEEN -32768 AND 32767))
);

-- Template journals, ordinary and closing (決算仕訳). Empty amounts stay Null.
CREATE TABLE "T_仕訳定型" (
    rid INTEGER PRIMARY KEY,
    "仕訳ID" TEXT,
    "追番" INTEGER CHECK ("追番" IS NULL OR (typeof("追番") = 'integer' AND "追番" BETWEEN -32768 AND 32767)),
    "摘要" TEXT,
    "取引先" TEXT,
    "借方コード" TEXT,
    "貸方コード" TEXT,
    "入金" INTEGER CHECK ("入金" IS NULL OR (typeof("入金") = 'integer' AND "入金" BETWEEN -2147483648 AND 2147483647)),
    "出金" INTEGER CHECK ("出金" IS NULL OR (typeof("出金") = 'integer' AND "出金" BETWEEN -2147483648 AND 2147483647)),
    "銀行コード" TEXT,
    "支店コード" TEXT,
    "決算仕訳" BOOLINT NOT NULL DEFAULT 0 CHECK ("決算仕訳" IN (0, 1)),
    "表示順位" TEXT
);

-- The chart of accounts. Codes are unique and never empty; amounts default to 0.
CREATE TABLE "T_勘定科目" (
    rid INTEGER PRIMARY KEY,
    "勘定科目コード" TEXT NOT NULL UNIQUE CHECK ("勘定科目コード" <> ''),
    "勘定科目名" TEXT,
    "大分類" TEXT,
    "中分類" TEXT,
    "小分類" TEXT,
    "借貸区分" INTEGER CHECK ("借貸区分" IS NULL OR (typeof("借貸区分") = 'integer' AND "借貸区分" BETWEEN -2147483648 AND 2147483647)),
    "相方有無" BOOLINT NOT NULL DEFAULT 0 CHECK ("相方有無" IN (0, 1)),
    "適用" BOOLINT NOT NULL DEFAULT 0 CHECK ("適用" IN (0, 1)),
    "消費税" BOOLINT NOT NULL DEFAULT 0 CHECK ("消費税" IN (0, 1)),
    "簡易課税" BOOLINT NOT NULL DEFAULT 0 CHECK ("簡易課税" IN (0, 1)),
    "名称変更不可" BOOLINT NOT NULL DEFAULT 0 CHECK ("名称変更不可" IN (0, 1)),
    "内容" TEXT,
    "期首残高" INTEGER DEFAULT 0 CHECK ("期首残高" IS NULL OR (typeof("期首残高") = 'integer' AND "期首残高" BETWEEN -2147483648 AND 2147483647)),
    "現在残高" INTEGER DEFAULT 0 CHECK ("現在残高" IS NULL OR (typeof("現在残高") = 'integer' AND "現在残高" BETWEEN -2147483648 AND 2147483647)),
    "借方合計" INTEGER DEFAULT 0 CHECK ("借方合計" IS NULL OR (typeof("借方合計") = 'integer' AND "借方合計" BETWEEN -2147483648 AND 2147483647)),
    "貸方合計" INTEGER DEFAULT 0 CHECK ("貸方合計" IS NULL OR (typeof("貸方合計") = 'integer' AND "貸方合計" BETWEEN -2147483648 AND 2147483647)),
    "期末貸借合計" INTEGER DEFAULT 0 CHECK ("期末貸借合計" IS NULL OR (typeof("期末貸借合計") = 'integer' AND "期末貸借合計" BETWEEN -2147483648 AND 2147483647)),
    "期末残高" INTEGER DEFAULT 0 CHECK ("期末残高" IS NULL OR (typeof("期末残高") = 'integer' AND "期末残高" BETWEEN -2147483648 AND 2147483647)),
    "前年決算残高" INTEGER DEFAULT 0 CHECK ("前年決算残高" IS NULL OR (typeof("前年決算残高") = 'integer' AND "前年決算残高" BETWEEN -2147483648 AND 2147483647)),
    "前2決算残高" INTEGER DEFAULT 0 CHECK ("前2決算残高" IS NULL OR (typeof("前2決算残高") = 'integer' AND "前2決算残高" BETWEEN -2147483648 AND 2147483647)),
    "前3決算残高" INTEGER DEFAULT 0 CHECK ("前3決算残高" IS NULL OR (typeof("前3決算残高") = 'integer' AND "前3決算残高" BETWEEN -2147483648 AND 2147483647)),
    "前4決算残高" INTEGER DEFAULT 0 CHECK ("前4決算残高" IS NULL OR (typeof("前4決算残高") = 'integer' AND "前4決算残高" BETWEEN -2147483648 AND 2147483647)),
    "前5決算残高" INTEGER DEFAULT 0 CHECK ("前5決算残高" IS NULL OR (typeof("前5決算残高") = 'integer' AND "前5決算残高" BETWEEN -2147483648 AND 2147483647)),
    "予算管理" INTEGER DEFAULT 0 CHECK ("予算管理" IS NULL OR (typeof("予算管理") = 'integer' AND "予算管理" BETWEEN -2147483648 AND 2147483647)),
    "標準勘定科目名" TEXT,
    "販売業勘定科目名" TEXT,
    "製造業勘定科目名" TEXT,
    "建設業勘定科目名" TEXT,
    "運送業勘定科目名" TEXT,
    "医療勘定科目名" TEXT,
    "農業勘定科目名" TEXT,
    "標準使用" BOOLINT NOT NULL DEFAULT 0 CHECK ("標準使用" IN (0, 1)),
    "販売使用" BOOLINT NOT NULL DEFAULT 0 CHECK ("販売使用" IN (0, 1)),
    "製造使用" BOOLINT NOT NULL DEFAULT 0 CHECK ("製造使用" IN (0, 1)),
    "建設使用" BOOLINT NOT NULL DEFAULT 0 CHECK ("建設使用" IN (0, 1)),
    "運送使用" BOOLINT NOT NULL DEFAULT 0 CHECK ("運送使用" IN (0, 1)),
    "医療使用" BOOLINT NOT NULL DEFAULT 0 CHECK ("医療使用" IN (0, 1)),
    "農業使用" BOOLINT NOT NULL DEFAULT 0 CHECK ("農業使用" IN (0, 1))
);

-- The credit-side copy of seven chart fields, rebuilt whole by the setup.
CREATE TABLE "T_勘定科目2" (
    rid INTEGER PRIMARY KEY,
    "勘定科目コード2" TEXT UNIQUE,
    "勘定科目名2" TEXT,
    "消費税2" BOOLINT NOT NULL DEFAULT 0 CHECK ("消費税2" IN (0, 1)),
    "簡易課税2" BOOLINT NOT NULL DEFAULT 0 CHECK ("簡易課税2" IN (0, 1)),
    "大分類2" TEXT,
    "中分類2" TEXT,
    "小分類2" TEXT
);

-- Consumption-tax rates; a rate applies on and after its 日付. Null 簡易税率 counts as 0.
CREATE TABLE "T_消費税率" (
    rid INTEGER PRIMARY KEY,
    "日付" DATETEXT CHECK ("日付" IS NULL OR date("日付", '+0 days') IS "日付"),
    "税率" INTEGER CHECK ("税率" IS NULL OR (typeof("税率") = 'integer' AND "税率" BETWEEN -32768 AND 32767)),
    "簡易税率" INTEGER CHECK ("簡易税率" IS NULL OR (typeof("簡易税率") = 'integer' AND "簡易税率" BETWEEN -32768 AND 32767))
);

-- Japanese eras by first day.
CREATE TABLE "T_年号" (
    rid INTEGER PRIMARY KEY,
    "年号" DATETEXT NOT NULL UNIQUE CHECK ("年号" IS NULL OR date("年号", '+0 days') IS "年号"),
    "和暦名称" TEXT NOT NULL
);

-- The bank master. Codes are not unique (a bank code may be edited into a duplicate).
CREATE TABLE "T_銀行" (
    rid INTEGER PRIMARY KEY,
    "銀行コード" TEXT,
    "銀行名" TEXT,
    "振込銀行名" TEXT,
    "使用銀行" BOOLINT NOT NULL DEFAULT 0 CHECK ("使用銀行" IN (0, 1))
);

-- The branch master: 支店コード is the bank code followed by the branch number.
CREATE TABLE "T_支店" (
    rid INTEGER PRIMARY KEY,
    "銀行コード" TEXT,
    "支店コード" TEXT,
    "支店名" TEXT,
    "振込支店名" TEXT,
    "使用支店" BOOLINT NOT NULL DEFAULT 0 CHECK ("使用支店" IN (0, 1))
);

-- The company's bank accounts; duplicates are accepted.
CREATE TABLE "T_取引銀行" (
    rid INTEGER PRIMARY KEY,
    "no" INTEGER CHECK ("no" IS NULL OR (typeof("no") = 'integer' AND "no" BETWEEN -32768 AND 32767)),
    "銀行コード" TEXT,
    "支店コード" TEXT,
    "種別" TEXT,
    "期首残高" INTEGER DEFAULT 0 CHECK ("期首残高" IS NULL OR (typeof("期首残高") = 'integer' AND "期首残高" BETWEEN -2147483648 AND 2147483647)),
    "現残高" INTEGER DEFAULT 0 CHECK ("現残高" IS NULL OR (typeof("現残高") = 'integer' AND "現残高" BETWEEN -2147483648 AND 2147483647)),
    "期末残高" INTEGER DEFAULT 0 CHECK ("期末残高" IS NULL OR (typeof("期末残高") = 'integer' AND "期末残高" BETWEEN -2147483648 AND 2147483647))
);

-- Customers and suppliers; names may repeat or be empty.
CREATE TABLE "T_取引先" (
    rid INTEGER PRIMARY KEY,
    "取引先名" TEXT,
    "取引内容" TEXT,
    "取引先ランク" TEXT,
    "締日" INTEGER DEFAULT 0 CHECK ("締日" IS NULL OR (typeof("締日") = 'integer' AND "締日" BETWEEN -2147483648 AND 2147483647)),
    "支払日" INTEGER DEFAULT 0 CHECK ("支払日" IS NULL OR (typeof("支払日") = 'integer' AND "支払日" BETWEEN -2147483648 AND 2147483647)),
    "住所" TEXT,
    "代表者" TEXT,
    "電話番号" TEXT,
    "メールアドレス" TEXT
);

-- The fixed-asset register. No defaults: a number left empty stays Null.
CREATE TABLE "T_固定資産" (
    rid INTEGER PRIMARY KEY,
    "管理番号" TEXT,
    "名称" TEXT,
    "数量" INTEGER CHECK ("数量" IS NULL OR (typeof("数量") = 'integer' AND "数量" BETWEEN -2147483648 AND 2147483647)),
    "勘定科目コード" TEXT,
    "取得年月日" DATETEXT CHECK ("取得年月日" IS NULL OR date("取得年月日", '+0 days') IS "取得年月日"),
    "取得価格" INTEGER CHECK ("取得価格" IS NULL OR (typeof("取得価格") = 'integer' AND "取得価格" BETWEEN -2147483648 AND 2147483647)),
    "償却方法" TEXT,
    "耐用年数" INTEGER CHECK ("耐用年数" IS NULL OR (typeof("耐用年数") = 'integer' AND "耐用年数" BETWEEN -32768 AND 32767)),
    "償却率" REAL,
    "残存価格" INTEGER CHECK ("残存価格" IS NULL OR (typeof("残存価格") = 'integer' AND "残存価格" BETWEEN -2147483648 AND 2147483647)),
    "保証率" REAL,
    "減価償却費" INTEGER CHECK ("減価償却費" IS NULL OR (typeof("減価償却費") = 'integer' AND "減価償却費" BETWEEN -2147483648 AND 2147483647)),
    "使用部署名" TEXT,
    "備考" TEXT
);

-- The lease-asset register.
CREATE TABLE "T_リース資産" (
    rid INTEGER PRIMARY KEY,
    "契約番号" TEXT,
    "資産名称" TEXT,
    "勘定科目コード" TEXT,
    "取得年月日" DATETEXT CHECK ("取得年月日" IS NULL OR date("取得年月日", '+0 days') IS "取得年月日"),
    "購入日" DATETEXT CHECK ("購入日" IS NULL OR date("購入日", '+0 days') IS "購入日"),
    "購入金額" INTEGER CHECK ("購入金額" IS NULL OR (typeof("購入金額") = 'integer' AND "購入金額" BETWEEN -2147483648 AND 2147483647)),
    "支払総額" INTEGER CHECK ("支払総額" IS NULL OR (typeof("支払総額") = 'integer' AND "支払総額" BETWEEN -2147483648 AND 2147483647)),
    "リース回数" INTEGER CHECK ("リース回数" IS NULL OR (typeof("リース回数") = 'integer' AND "リース回数" BETWEEN -2147483648 AND 2147483647)),
    "月リース料金" INTEGER CHECK ("月リース料金" IS NULL OR (typeof("月リース料金") = 'integer' AND "月リース料金" BETWEEN -2147483648 AND 2147483647)),
    "月支払利息" INTEGER CHECK ("月支払利息" IS NULL OR (typeof("月支払利息") = 'integer' AND "月支払利息" BETWEEN -2147483648 AND 2147483647)),
    "減価償却費" INTEGER CHECK ("減価償却費" IS NULL OR (typeof("減価償却費") = 'integer' AND "減価償却費" BETWEEN -2147483648 AND 2147483647)),
    "リース会社" TEXT,
    "使用部署" TEXT,
    "備考" TEXT
);

-- The journal's reading order with every field of the row after it: Q_仕訳台帳 and the windows
-- that walk it read the journal in order from this index alone, never jumping to the table.
CREATE INDEX "T_仕訳_order" ON "T_仕訳" ("日付", "伝票番号", "追番", rid, "摘要", "取引先", "借方コード",
    "貸方コード", "入金", "出金", "銀行コード", "支店コード", "決算仕訳");
CREATE INDEX "T_仕訳_伝票番号" ON "T_仕訳" ("伝票番号");
CREATE INDEX "T_仕訳_借方コード" ON "T_仕訳" ("借方コード");
CREATE INDEX "T_仕訳_貸方コード" ON "T_仕訳" ("貸方コード");
-- The closing rows alone, in the closing journal's order: the closing window and 決算処理 find
-- the few closing rows without walking the whole journal.
CREATE INDEX "T_仕訳_決算仕訳" ON "T_仕訳" ("日付", "伝票番号", "追番") WHERE "決算仕訳" <> 0;
CREATE INDEX "T_仕訳_bank" ON "T_仕訳" ("銀行コード", "支店コード", "日付", "伝票番号", "追番");
CREATE INDEX "T_仕訳変更履歴_日付" ON "T_仕訳変更履歴" ("日付");
CREATE INDEX "T_仕訳定型_order" ON "T_仕訳定型" ("仕訳ID", "追番");
CREATE INDEX "T_銀行_銀行コード" ON "T_銀行" ("銀行コード");
CREATE INDEX "T_支店_支店コード" ON "T_支店" ("支店コード");
CREATE INDEX "T_支店_銀行コード" ON "T_支店" ("銀行コード");

-- The journal with the debit account's and credit account's names and classes and the bank and branch names.
-- A bank or branch name is the one of the first row (lowest rid) with the line's code: each code's
-- first row is picked once (min(rid) gives its other columns from that row) and joined, which is
-- cheaper than a look-up per journal line.
CREATE VIEW "Q_仕訳台帳" AS
SELECT j.rid, j."伝票番号", j."追番", j."日付", j."摘要", j."取引先", j."借方コード", j."貸方コード", j."入金", j."出金", j."銀行コード", j."支店コード", j."決算仕訳",
       a."勘定科目名", a."小分類", a."消費税", a."簡易課税", a."借貸区分",
       c."勘定科目名2", c."小分類2", c."消費税2", c."簡易課税2",
       b."銀行名" AS "銀行名",
       s."支店名" AS "支店名"
  FROM "T_仕訳" j
  LEFT JOIN "T_勘定科目" a ON a."勘定科目コード" = j."借方コード"
  LEFT JOIN "T_勘定科目2" c ON c."勘定科目コード2" = j."貸方コード"
  LEFT JOIN (SELECT "銀行コード", "銀行名", min(rid) FROM "T_銀行" GROUP BY "銀行コード") b ON b."銀行コード" = j."銀行コード"
  LEFT JOIN (SELECT "支店コード", "支店名", min(rid) FROM "T_支店" GROUP BY "支店コード") s ON s."支店コード" = j."支店コード"
 ORDER BY j."日付", j."伝票番号", j."追番", j.rid;
INSERT INTO zorv_views VALUES ('Q_仕訳台帳', 'T_仕訳', '"日付", "伝票番号", "追番", rid');

-- The journal's closing entries; a row added here is a journal row with 決算仕訳 set.
CREATE VIEW "Q_決算仕訳台帳" AS
SELECT * FROM "Q_仕訳台帳" WHERE "決算仕訳" <> 0
 ORDER BY "日付", "伝票番号", "追番", rid;
INSERT INTO zorv_views VALUES ('Q_決算仕訳台帳', 'T_仕訳', '"日付", "伝票番号", "追番", rid');

-- The cash book's lines: journal lines whose debit or credit account is the first account named 現金. Closing rows included.
CREATE VIEW "Q_現金出納帳" AS
SELECT * FROM "Q_仕訳台帳"
 WHERE "借方コード" = (SELECT "勘定科目コード" FROM "Q_勘定科目コード表" WHERE "勘定科目名" = '現金'
          ORDER BY sort1, sort2, sort3, "勘定科目コード" LIMIT 1)
    OR "貸方コード" = (SELECT "勘定科目コード" FROM "Q_勘定科目コード表" WHERE "勘定科目名" = '現金'
          ORDER BY sort1, sort2, sort3, "勘定科目コード" LIMIT 1)
 ORDER BY "日付", "伝票番号", "追番", rid;
INSERT INTO zorv_views VALUES ('Q_現金出納帳', 'T_仕訳', '"日付", "伝票番号", "追番", rid');

-- The bank books' lines: journal lines naming a bank and a branch, grouped by bank account. Closing rows included.
CREATE VIEW "Q_取引銀行仕訳" AS
SELECT * FROM "Q_仕訳台帳" WHERE "銀行コード" <> '' AND "支店コード" <> ''
 ORDER BY "銀行コード", "支店コード", "日付", "伝票番号", "追番", rid;
INSERT INTO zorv_views VALUES ('Q_取引銀行仕訳', 'T_仕訳', '"銀行コード", "支店コード", "日付", "伝票番号", "追番", rid');

-- The change history, in the order it was written.
CREATE VIEW "Q_仕訳変更履歴" AS
SELECT h.rid, h."変更日", h."変更理由", h."伝票番号", h."日付", h."摘要", h."取引先", h."借方コード", h."貸方コード", h."銀行コード", h."支店コード", h."追番" FROM "T_仕訳変更履歴" h ORDER BY h.rid;
INSERT INTO zorv_views VALUES ('Q_仕訳変更履歴', 'T_仕訳変更履歴', 'rid');

-- Template journals. A template's rows stay adjacent in 追番 order; templates with a display priority
-- (the smallest non-empty 表示順位 among their rows, sort1) come first, then by 仕訳ID.
CREATE VIEW "Q_仕訳定型台帳" AS
SELECT t.rid, t."仕訳ID", t."追番", t."摘要", t."取引先", t."借方コード", t."貸方コード", t."入金", t."出金", t."銀行コード", t."支店コード", t."決算仕訳", t."表示順位",
       a."勘定科目名", c."勘定科目名2",
       (SELECT b."銀行名" FROM "T_銀行" b WHERE b."銀行コード" = t."銀行コード" ORDER BY b.rid LIMIT 1) AS "銀行名",
       (SELECT s."支店名" FROM "T_支店" s WHERE s."支店コード" = t."支店コード" ORDER BY s.rid LIMIT 1) AS "支店名",
       min(NULLIF(t."表示順位", '')) OVER (PARTITION BY t."仕訳ID") AS sort1
  FROM "T_仕訳定型" t
  LEFT JOIN "T_勘定科目" a ON a."勘定科目コード" = t."借方コード"
  LEFT JOIN "T_勘定科目2" c ON c."勘定科目コード2" = t."貸方コード"
 ORDER BY sort1 IS NULL, sort1, t."仕訳ID", t."追番", t.rid;
INSERT INTO zorv_views VALUES ('Q_仕訳定型台帳', 'T_仕訳定型', 'sort1 IS NULL, sort1, "仕訳ID", "追番", rid');

-- Closing templates.
CREATE VIEW "Q_決算仕訳定型台帳" AS
SELECT * FROM "Q_仕訳定型台帳" WHERE "決算仕訳" <> 0
 ORDER BY sort1 IS NULL, sort1, "仕訳ID", "追番", rid;
INSERT INTO zorv_views VALUES ('Q_決算仕訳定型台帳', 'T_仕訳定型', 'sort1 IS NULL, sort1, "仕訳ID", "追番", rid');

-- The chart in class order: the rows of one 大分類 together, within it those of one 中分類, within that
-- those of one 小分類. Each run is placed by the smallest code it holds (sort1, sort2, sort3), so the
-- shipped chart, coded in class order, reads in code order, and an added account stays in its run.
CREATE VIEW "Q_勘定科目コード表" AS
SELECT a.rid, a."勘定科目コード", a."勘定科目名", a."大分類", a."中分類", a."小分類", a."借貸区分", a."相方有無", a."適用", a."消費税", a."簡易課税", a."名称変更不可", a."内容", a."期首残高", a."現在残高", a."借方合計", a."貸方合計", a."期末貸借合計", a."期末残高", a."前年決算残高", a."前2決算残高", a."前3決算残高", a."前4決算残高", a."前5決算残高", a."予算管理", a."標準勘定科目名", a."販売業勘定科目名", a."製造業勘定科目名", a."建設業勘定科目名", a."運送業勘定科目名", a."医療勘定科目名", a."農業勘定科目名", a."標準使用", a."販売使用", a."製造使用", a."建設使用", a."運送使用", a."医療使用", a."農業使用",
       min(a."勘定科目コード") OVER (PARTITION BY a."大分類") AS sort1,
       min(a."勘定科目コード") OVER (PARTITION BY a."大分類", a."中分類") AS sort2,
       min(a."勘定科目コード") OVER (PARTITION BY a."大分類", a."中分類", a."小分類") AS sort3
  FROM "T_勘定科目" a
 ORDER BY sort1, sort2, sort3, "勘定科目コード";
INSERT INTO zorv_views VALUES ('Q_勘定科目コード表', 'T_勘定科目', 'sort1, sort2, sort3, "勘定科目コード"');

-- The credit-side copy of the chart.
CREATE VIEW "Q_勘定科目コード表2" AS
SELECT c.rid, c."勘定科目コード2", c."勘定科目名2", c."消費税2", c."簡易課税2", c."大分類2", c."中分類2", c."小分類2" FROM "T_勘定科目2" c ORDER BY c."勘定科目コード2", c.rid;
INSERT INTO zorv_views VALUES ('Q_勘定科目コード表2', 'T_勘定科目2', '"勘定科目コード2", rid');

-- The accounts in use, in the chart's class order (the sort keys are taken over the whole chart).
CREATE VIEW "Q_使用勘定科目表" AS
SELECT * FROM "Q_勘定科目コード表" WHERE "適用" <> 0
 ORDER BY sort1, sort2, sort3, "勘定科目コード";
INSERT INTO zorv_views VALUES ('Q_使用勘定科目表', 'T_勘定科目', 'sort1, sort2, sort3, "勘定科目コード"');

-- Tax rates by effective date.
CREATE VIEW "Q_消費税率" AS
SELECT r.rid, r."日付", r."税率", r."簡易税率" FROM "T_消費税率" r ORDER BY r."日付", r.rid;
INSERT INTO zorv_views VALUES ('Q_消費税率', 'T_消費税率', '"日付", rid');

-- The eras, oldest first.
CREATE VIEW "Q_年号コード" AS
SELECT e.rid, e."年号", e."和暦名称" FROM "T_年号" e ORDER BY e."年号";
INSERT INTO zorv_views VALUES ('Q_年号コード', 'T_年号', '"年号"');

-- The bank master.
CREATE VIEW "Q_銀行コードﾏｽﾀｰ" AS
SELECT b.rid, b."銀行コード", b."銀行名", b."振込銀行名", b."使用銀行" FROM "T_銀行" b ORDER BY b."銀行コード", b.rid;
INSERT INTO zorv_views VALUES ('Q_銀行コードﾏｽﾀｰ', 'T_銀行', '"銀行コード", rid');

-- The branch master: the branches of one bank together, in ascending branch number (1000 after 999).
CREATE VIEW "Q_支店コードﾏｽﾀｰ" AS
SELECT s.rid, s."銀行コード", s."支店コード",
       (SELECT b."銀行名" FROM "T_銀行" b WHERE b."銀行コード" = s."銀行コード" ORDER BY b.rid LIMIT 1) AS "銀行名",
       s."支店名", s."振込支店名", s."使用支店"
  FROM "T_支店" s
 ORDER BY s."銀行コード", CAST(substr(s."支店コード", length(s."銀行コード") + 1) AS INTEGER), s."支店コード", s.rid;
INSERT INTO zorv_views VALUES ('Q_支店コードﾏｽﾀｰ', 'T_支店', '"銀行コード", CAST(substr("支店コード", length("銀行コード") + 1) AS INTEGER), "支店コード", rid');

-- The banks in use.
CREATE VIEW "Q_使用銀行" AS
SELECT b.rid, b."銀行名", b."銀行コード" FROM "T_銀行" b WHERE b."使用銀行" <> 0 ORDER BY b."銀行コード", b.rid;
INSERT INTO zorv_views VALUES ('Q_使用銀行', 'T_銀行', '"銀行コード", rid');

-- The branches in use.
CREATE VIEW "Q_使用銀行支店" AS
SELECT s.rid, s."支店名", s."支店コード", s."銀行コード" FROM "T_支店" s WHERE s."使用支店" <> 0
 ORDER BY s."銀行コード", CAST(substr(s."支店コード", length(s."銀行コード") + 1) AS INTEGER), s."支店コード", s.rid;
INSERT INTO zorv_views VALUES ('Q_使用銀行支店', 'T_支店', '"銀行コード", CAST(substr("支店コード", length("銀行コード") + 1) AS INTEGER), "支店コード", rid');

-- The company's bank accounts in registration order, with the bank and branch names (Null when missing).
CREATE VIEW "Q_取引銀行" AS
SELECT k.rid, k."no", k."銀行コード", k."支店コード", k."種別", k."期首残高", k."現残高", k."期末残高",
       (SELECT b."銀行名" FROM "T_銀行" b WHERE b."銀行コード" = k."銀行コード" ORDER BY b.rid LIMIT 1) AS "銀行名",
       (SELECT s."支店名" FROM "T_支店" s WHERE s."支店コード" = k."支店コード" ORDER BY s.rid LIMIT 1) AS "支店名"
  FROM "T_取引銀行" k ORDER BY k.rid;
INSERT INTO zorv_views VALUES ('Q_取引銀行', 'T_取引銀行', 'rid');

-- Customers and suppliers.
CREATE VIEW "Q_取引先管理" AS
SELECT p.rid, p."取引先名", p."取引内容", p."取引先ランク", p."締日", p."支払日", p."住所", p."代表者", p."電話番号", p."メールアドレス" FROM "T_取引先" p ORDER BY p.rid;
INSERT INTO zorv_views VALUES ('Q_取引先管理', 'T_取引先', 'rid');

-- The fixed-asset register with the account name.
CREATE VIEW "Q_固定資産台帳" AS
SELECT f.rid, f."管理番号", f."名称", f."数量", f."勘定科目コード", a."勘定科目名", f."取得年月日", f."取得価格", f."償却方法", f."耐用年数", f."償却率", f."残存価格", f."保証率", f."減価償却費", f."使用部署名", f."備考"
  FROM "T_固定資産" f LEFT JOIN "T_勘定科目" a ON a."勘定科目コード" = f."勘定科目コード"
 ORDER BY f.rid;
INSERT INTO zorv_views VALUES ('Q_固定資産台帳', 'T_固定資産', 'rid');

-- The lease register with the account name and the print columns derived from the stored ones.
CREATE VIEW "Q_リース資産管理" AS
SELECT l.rid, l."契約番号", l."資産名称", l."勘定科目コード", a."勘定科目名", l."取得年月日", l."購入日", l."購入金額", l."支払総額", l."リース回数", l."月リース料金", l."月支払利息", l."減価償却費", l."リース会社", l."使用部署", l."備考",
       l."資産名称" AS "物件名称", l."リース回数" / 12 AS "リース期間", l."支払総額" AS "総額",
       l."月リース料金" AS "リース料", l."購入日" AS "開始日"
  FROM "T_リース資産" l LEFT JOIN "T_勘定科目" a ON a."勘定科目コード" = l."勘定科目コード"
 ORDER BY l.rid;
INSERT INTO zorv_views VALUES ('Q_リース資産管理', 'T_リース資産', 'rid');

-- Writes through Q_仕訳台帳 land in T_仕訳.
CREATE TRIGGER "Q_仕訳台帳_insert" INSTEAD OF INSERT ON "Q_仕訳台帳"
BEGIN
    INSERT INTO "T_仕訳" (rid, "伝票番号", "追番", "日付", "摘要", "取引先", "借方コード", "貸方コード", "入金", "出金", "銀行コード", "支店コード", "決算仕訳")
    VALUES (NEW.rid, NEW."伝票番号", NEW."追番", NEW."日付", NEW."摘要", NEW."取引先", NEW."借方コード", NEW."貸方コード", NEW."入金", NEW."出金", NEW."銀行コード", NEW."支店コード", COALESCE(NEW."決算仕訳", 0));
END;
CREATE TRIGGER "Q_仕訳台帳_update" INSTEAD OF UPDATE ON "Q_仕訳台帳"
BEGIN
    SELECT RAISE(ABORT, 'read-only column of Q_仕訳台帳 changed') WHERE NEW.rid IS NOT OLD.rid OR NEW."勘定科目名" IS NOT OLD."勘定科目名" OR NEW."小分類" IS NOT OLD."小分類" OR NEW."消費税" IS NOT OLD."消費税" OR NEW."簡易課税" IS NOT OLD."簡易課税" OR NEW."借貸区分" IS NOT OLD."借貸区分" OR NEW."勘定科目名2" IS NOT OLD."勘定科目名2" OR NEW."小分類2" IS NOT OLD."小分類2" OR NEW."消費税2" IS NOT OLD."消費税2" OR NEW."簡易課税2" IS NOT OLD."簡易課税2" OR NEW."銀行名" IS NOT OLD."銀行名" OR NEW."支店名" IS NOT OLD."支店名";
    UPDATE "T_仕訳" SET
        "伝票番号" = NEW."伝票番号",
        "追番" = NEW."追番",
        "日付" = NEW."日付",
        "摘要" = NEW."摘要",
        "取引先" = NEW."取引先",
        "借方コード" = NEW."借方コード",
        "貸方コード" = NEW."貸方コード",
        "入金" = NEW."入金",
        "出金" = NEW."出金",
        "銀行コード" = NEW."銀行コード",
        "支店コード" = NEW."支店コード",
        "決算仕訳" = NEW."決算仕訳"
     WHERE rid = OLD.rid;
END;
CREATE TRIGGER "Q_仕訳台帳_delete" INSTEAD OF DELETE ON "Q_仕訳台帳"
BEGIN
    DELETE FROM "T_仕訳" WHERE rid = OLD.rid;
END;

-- Writes through Q_決算仕訳台帳 land in T_仕訳.
CREATE TRIGGER "Q_決算仕訳台帳_insert" INSTEAD OF INSERT ON "Q_決算仕訳台帳"
BEGIN
    INSERT INTO "T_仕訳" (rid, "伝票番号", "追番", "日付", "摘要", "取引先", "借方コード", "貸方コード", "入金", "出金", "銀行コード", "支店コード", "決算仕訳")
    VALUES (NEW.rid, NEW."伝票番号", NEW."追番", NEW."日付", NEW."摘要", NEW."取引先", NEW."借方コード", NEW."貸方コード", NEW."入金", NEW."出金", NEW."銀行コード", NEW."支店コード", COALESCE(NEW."決算仕訳", 1));
END;
CREATE TRIGGER "Q_決算仕訳台帳_update" INSTEAD OF UPDATE ON "Q_決算仕訳台帳"
BEGIN
    SELECT RAISE(ABORT, 'read-only column of Q_決算仕訳台帳 changed') WHERE NEW.rid IS NOT OLD.rid OR NEW."勘定科目名" IS NOT OLD."勘定科目名" OR NEW."小分類" IS NOT OLD."小分類" OR NEW."消費税" IS NOT OLD."消費税" OR NEW."簡易課税" IS NOT OLD."簡易課税" OR NEW."借貸区分" IS NOT OLD."借貸区分" OR NEW."勘定科目名2" IS NOT OLD."勘定科目名2" OR NEW."小分類2" IS NOT OLD."小分類2" OR NEW."消費税2" IS NOT OLD."消費税2" OR NEW."簡易課税2" IS NOT OLD."簡易課税2" OR NEW."銀行名" IS NOT OLD."銀行名" OR NEW."支店名" IS NOT OLD."支店名";
    UPDATE "T_仕訳" SET
        "伝票番号" = NEW."伝票番号",
        "追番" = NEW."追番",
        "日付" = NEW."日付",
        "摘要" = NEW."摘要",
        "取引先" = NEW."取引先",
        "借方コード" = NEW."借方コード",
        "貸方コード" = NEW."貸方コード",
        "入金" = NEW."入金",
        "出金" = NEW."出金",
        "銀行コード" = NEW."銀行コード",
        "支店コード" = NEW."支店コード",
        "決算仕訳" = NEW."決算仕訳"
     WHERE rid = OLD.rid;
END;
CREATE TRIGGER "Q_決算仕訳台帳_delete" INSTEAD OF DELETE ON "Q_決算仕訳台帳"
BEGIN
    DELETE FROM "T_仕訳" WHERE rid = OLD.rid;
END;

-- Writes through Q_取引銀行仕訳 land in T_仕訳.
CREATE TRIGGER "Q_取引銀行仕訳_delete" INSTEAD OF DELETE ON "Q_取引銀行仕訳"
BEGIN
    DELETE FROM "T_仕訳" WHERE rid = OLD.rid;
END;

-- Writes through Q_仕訳変更履歴 land in T_仕訳変更履歴.
CREATE TRIGGER "Q_仕訳変更履歴_insert" INSTEAD OF INSERT ON "Q_仕訳変更履歴"
BEGIN
    INSERT INTO "T_仕訳変更履歴" (rid, "変更日", "変更理由", "伝票番号", "日付", "摘要", "取引先", "借方コード", "貸方コード", "銀行コード", "支店コード", "追番")
    VALUES (NEW.rid, NEW."変更日", NEW."変更理由", NEW."伝票番号", NEW."日付", NEW."摘要", NEW."取引先", NEW."借方コード", NEW."貸方コード", NEW."銀行コード", NEW."支店コード", NEW."追番");
END;
CREATE TRIGGER "Q_仕訳変更履歴_delete" INSTEAD OF DELETE ON "Q_仕訳変更履歴"
BEGIN
    DELETE FROM "T_仕訳変更履歴" WHERE rid = OLD.rid;
END;

-- Writes through Q_仕訳定型台帳 land in T_仕訳定型.
CREATE TRIGGER "Q_仕訳定型台帳_insert" INSTEAD OF INSERT ON "Q_仕訳定型台帳"
BEGIN
    INSERT INTO "T_仕訳定型" (rid, "仕訳ID", "追番", "摘要", "取引先", "借方コード", "貸方コード", "入金", "出金", "銀行コード", "支店コード", "決算仕訳", "表示順位")
    VALUES (NEW.rid, NEW."仕訳ID", NEW."追番", NEW."摘要", NEW."取引先", NEW."借方コード", NEW."貸方コード", NEW."入金", NEW."出金", NEW."銀行コード", NEW."支店コード", COALESCE(NEW."決算仕訳", 0), NEW."表示順位");
END;
CREATE TRIGGER "Q_仕訳定型台帳_update" INSTEAD OF UPDATE ON "Q_仕訳定型台帳"
BEGIN
    SELECT RAISE(ABORT, 'read-only column of Q_仕訳定型台帳 changed') WHERE NEW.rid IS NOT OLD.rid OR NEW."勘定科目名" IS NOT OLD."勘定科目名" OR NEW."勘定科目名2" IS NOT OLD."勘定科目名2" OR NEW."銀行名" IS NOT OLD."銀行名" OR NEW."支店名" IS NOT OLD."支店名" OR NEW."sort1" IS NOT OLD."sort1";
    UPDATE "T_仕訳定型" SET
        "仕訳ID" = NEW."仕訳ID",
        "追番" = NEW."追番",
        "摘要" = NEW."摘要",
        "取引先" = NEW."取引先",
        "借方コード" = NEW."借方コード",
        "貸方コード" = NEW."貸方コード",
        "入金" = NEW."入金",
        "出金" = NEW."出金",
        "銀行コード" = NEW."銀行コード",
        "支店コード" = NEW."支店コード",
        "決算仕訳" = NEW."決算仕訳",
        "表示順位" = NEW."表示順位"
     WHERE rid = OLD.rid;
END;
CREATE TRIGGER "Q_仕訳定型台帳_delete" INSTEAD OF DELETE ON "Q_仕訳定型台帳"
BEGIN
    DELETE FROM "T_仕訳定型" WHERE rid = OLD.rid;
END;

-- Writes through Q_勘定科目コード表 land in T_勘定科目.
CREATE TRIGGER "Q_勘定科目コード表_insert" INSTEAD OF INSERT ON "Q_勘定科目コード表"
BEGIN
    INSERT INTO "T_勘定科目" (rid, "勘定科目コード", "勘定科目名", "大分類", "中分類", "小分類", "借貸区分", "相方有無", "適用", "消費税", "簡易課税", "名称変更不可", "内容", "期首残高", "現在残高", "借方合計", "貸方合計", "期末貸借合計", "期末残高", "前年決算残高", "前2決算残高", "前3決算残高", "前4決算残高", "前5決算残高", "予算管理", "標準勘定科目名", "販売業勘定科目名", "製造業勘定科目名", "建設業勘定科目名", "運送業勘定科目名", "医療勘定科目名", "農業勘定科目名", "標準使用", "販売使用", "製造使用", "建設使用", "運送使用", "医療使用", "農業使用")
    VALUES (NEW.rid, NEW."勘定科目コード", NEW."勘定科目名", NEW."大分類", NEW."中分類", NEW."小分類", NEW."借貸区分", COALESCE(NEW."相方有無", 0), COALESCE(NEW."適用", 0), COALESCE(NEW."消費税", 0), COALESCE(NEW."簡易課税", 0), COALESCE(NEW."名称変更不可", 0), NEW."内容", COALESCE(NEW."期首残高", 0), COALESCE(NEW."現在残高", 0), COALESCE(NEW."借方合計", 0), COALESCE(NEW."貸方合計", 0), COALESCE(NEW."期末貸借合計", 0), COALESCE(NEW."期末残高", 0), COALESCE(NEW."前年決算残高", 0), COALESCE(NEW."前2決算残高", 0), COALESCE(NEW."前3決算残高", 0), COALESCE(NEW."前4決算残高", 0), COALESCE(NEW."前5決算残高", 0), COALESCE(NEW."予算管理", 0), NEW."標準勘定科目名", NEW."販売業勘定科目名", NEW."製造業勘定科目名", NEW."建設業勘定科目名", NEW."運送業勘定科目名", NEW."医療勘定科目名", NEW."農業勘定科目名", COALESCE(NEW."標準使用", 0), COALESCE(NEW."販売使用", 0), COALESCE(NEW."製造使用", 0), COALESCE(NEW."建設使用", 0), COALESCE(NEW."運送使用", 0), COALESCE(NEW."医療使用", 0), COALESCE(NEW."農業使用", 0));
END;
CREATE TRIGGER "Q_勘定科目コード表_update" INSTEAD OF UPDATE ON "Q_勘定科目コード表"
BEGIN
    SELECT RAISE(ABORT, 'read-only column of Q_勘定科目コード表 changed') WHERE NEW.rid IS NOT OLD.rid OR NEW."sort1" IS NOT OLD."sort1" OR NEW."sort2" IS NOT OLD."sort2" OR NEW."sort3" IS NOT OLD."sort3";
    UPDATE "T_勘定科目" SET
        "勘定科目コード" = NEW."勘定科目コード",
        "勘定科目名" = NEW."勘定科目名",
        "大分類" = NEW."大分類",
        "中分類" = NEW."中分類",
        "小分類" = NEW."小分類",
        "借貸区分" = NEW."借貸区分",
        "相方有無" = NEW."相方有無",
        "適用" = NEW."適用",
        "消費税" = NEW."消費税",
        "簡易課税" = NEW."簡易課税",
        "名称変更不可" = NEW."名称変更不可",
        "内容" = NEW."内容",
        "期首残高" = NEW."期首残高",
        "現在残高" = NEW."現在残高",
        "借方合計" = NEW."借方合計",
        "貸方合計" = NEW."貸方合計",
        "期末貸借合計" = NEW."期末貸借合計",
        "期末残高" = NEW."期末残高",
        "前年決算残高" = NEW."前年決算残高",
        "前2決算残高" = NEW."前2決算残高",
        "前3決算残高" = NEW."前3決算残高",
        "前4決算残高" = NEW."前4決算残高",
        "前5決算残高" = NEW."前5決算残高",
        "予算管理" = NEW."予算管理",
        "標準勘定科目名" = NEW."標準勘定科目名",
        "販売業勘定科目名" = NEW."販売業勘定科目名",
        "製造業勘定科目名" = NEW."製造業勘定科目名",
        "建設業勘定科目名" = NEW."建設業勘定科目名",
        "運送業勘定科目名" = NEW."運送業勘定科目名",
        "医療勘定科目名" = NEW."医療勘定科目名",
        "農業勘定科目名" = NEW."農業勘定科目名",
        "標準使用" = NEW."標準使用",
        "販売使用" = NEW."販売使用",
        "製造使用" = NEW."製造使用",
        "建設使用" = NEW."建設使用",
        "運送使用" = NEW."運送使用",
        "医療使用" = NEW."医療使用",
        "農業使用" = NEW."農業使用"
     WHERE rid = OLD.rid;
END;
CREATE TRIGGER "Q_勘定科目コード表_delete" INSTEAD OF DELETE ON "Q_勘定科目コード表"
BEGIN
    DELETE FROM "T_勘定科目" WHERE rid = OLD.rid;
END;

-- Writes through Q_勘定科目コード表2 land in T_勘定科目2.
CREATE TRIGGER "Q_勘定科目コード表2_insert" INSTEAD OF INSERT ON "Q_勘定科目コード表2"
BEGIN
    INSERT INTO "T_勘定科目2" (rid, "勘定科目コード2", "勘定科目名2", "消費税2", "簡易課税2", "大分類2", "中分類2", "小分類2")
    VALUES (NEW.rid, NEW."勘定科目コード2", NEW."勘定科目名2", COALESCE(NEW."消費税2", 0), COALESCE(NEW."簡易課税2", 0), NEW."大分類2", NEW."中分類2", NEW."小分類2");
END;
CREATE TRIGGER "Q_勘定科目コード表2_delete" INSTEAD OF DELETE ON "Q_勘定科目コード表2"
BEGIN
    DELETE FROM "T_勘定科目2" WHERE rid = OLD.rid;
END;

-- Writes through Q_使用勘定科目表 land in T_勘定科目.
CREATE TRIGGER "Q_使用勘定科目表_update" INSTEAD OF UPDATE ON "Q_使用勘定科目表"
BEGIN
    SELECT RAISE(ABORT, 'read-only column of Q_使用勘定科目表 changed') WHERE NEW.rid IS NOT OLD.rid OR NEW."sort1" IS NOT OLD."sort1" OR NEW."sort2" IS NOT OLD."sort2" OR NEW."sort3" IS NOT OLD."sort3";
    UPDATE "T_勘定科目" SET
        "勘定科目コード" = NEW."勘定科目コード",
        "勘定科目名" = NEW."勘定科目名",
        "大分類" = NEW."大分類",
        "中分類" = NEW."中分類",
        "小分類" = NEW."小分類",
        "借貸区分" = NEW."借貸区分",
        "相方有無" = NEW."相方有無",
        "適用" = NEW."適用",
        "消費税" = NEW."消費税",
        "簡易課税" = NEW."簡易課税",
        "名称変更不可" = NEW."名称変更不可",
        "内容" = NEW."内容",
        "期首残高" = NEW."期首残高",
        "現在残高" = NEW."現在残高",
        "借方合計" = NEW."借方合計",
        "貸方合計" = NEW."貸方合計",
        "期末貸借合計" = NEW."期末貸借合計",
        "期末残高" = NEW."期末残高",
        "前年決算残高" = NEW."前年決算残高",
        "前2決算残高" = NEW."前2決算残高",
        "前3決算残高" = NEW."前3決算残高",
        "前4決算残高" = NEW."前4決算残高",
        "前5決算残高" = NEW."前5決算残高",
        "予算管理" = NEW."予算管理",
        "標準勘定科目名" = NEW."標準勘定科目名",
        "販売業勘定科目名" = NEW."販売業勘定科目名",
        "製造業勘定科目名" = NEW."製造業勘定科目名",
        "建設業勘定科目名" = NEW."建設業勘定科目名",
        "運送業勘定科目名" = NEW."運送業勘定科目名",
        "医療勘定科目名" = NEW."医療勘定科目名",
        "農業勘定科目名" = NEW."農業勘定科目名",
        "標準使用" = NEW."標準使用",
        "販売使用" = NEW."販売使用",
        "製造使用" = NEW."製造使用",
        "建設使用" = NEW."建設使用",
        "運送使用" = NEW."運送使用",
        "医療使用" = NEW."医療使用",
        "農業使用" = NEW."農業使用"
     WHERE rid = OLD.rid;
END;

-- Writes through Q_消費税率 land in T_消費税率.
CREATE TRIGGER "Q_消費税率_insert" INSTEAD OF INSERT ON "Q_消費税率"
BEGIN
    INSERT INTO "T_消費税率" (rid, "日付", "税率", "簡易税率")
    VALUES (NEW.rid, NEW."日付", NEW."税率", NEW."簡易税率");
END;
CREATE TRIGGER "Q_消費税率_delete" INSTEAD OF DELETE ON "Q_消費税率"
BEGIN
    DELETE FROM "T_消費税率" WHERE rid = OLD.rid;
END;

-- Writes through Q_銀行コードﾏｽﾀｰ land in T_銀行.
CREATE TRIGGER "Q_銀行コードﾏｽﾀｰ_insert" INSTEAD OF INSERT ON "Q_銀行コードﾏｽﾀｰ"
BEGIN
    INSERT INTO "T_銀行" (rid, "銀行コード", "銀行名", "振込銀行名", "使用銀行")
    VALUES (NEW.rid, NEW."銀行コード", NEW."銀行名", NEW."振込銀行名", COALESCE(NEW."使用銀行", 0));
END;
CREATE TRIGGER "Q_銀行コードﾏｽﾀｰ_update" INSTEAD OF UPDATE ON "Q_銀行コードﾏｽﾀｰ"
BEGIN
    SELECT RAISE(ABORT, 'read-only column of Q_銀行コードﾏｽﾀｰ changed') WHERE NEW.rid IS NOT OLD.rid;
    UPDATE "T_銀行" SET
        "銀行コード" = NEW."銀行コード",
        "銀行名" = NEW."銀行名",
        "振込銀行名" = NEW."振込銀行名",
        "使用銀行" = NEW."使用銀行"
     WHERE rid = OLD.rid;
END;
CREATE TRIGGER "Q_銀行コードﾏｽﾀｰ_delete" INSTEAD OF DELETE ON "Q_銀行コードﾏｽﾀｰ"
BEGIN
    DELETE FROM "T_銀行" WHERE rid = OLD.rid;
END;

-- Writes through Q_支店コードﾏｽﾀｰ land in T_支店.
CREATE TRIGGER "Q_支店コードﾏｽﾀｰ_insert" INSTEAD OF INSERT ON "Q_支店コードﾏｽﾀｰ"
BEGIN
    INSERT INTO "T_支店" (rid, "銀行コード", "支店コード", "支店名", "振込支店名", "使用支店")
    VALUES (NEW.rid, NEW."銀行コード", NEW."支店コード", NEW."支店名", NEW."振込支店名", COALESCE(NEW."使用支店", 0));
END;
CREATE TRIGGER "Q_支店コードﾏｽﾀｰ_update" INSTEAD OF UPDATE ON "Q_支店コードﾏｽﾀｰ"
BEGIN
    SELECT RAISE(ABORT, 'read-only column of Q_支店コードﾏｽﾀｰ changed') WHERE NEW.rid IS NOT OLD.rid OR NEW."銀行名" IS NOT OLD."銀行名";
    UPDATE "T_支店" SET
        "銀行コード" = NEW."銀行コード",
        "支店コード" = NEW."支店コード",
        "支店名" = NEW."支店名",
        "振込支店名" = NEW."振込支店名",
        "使用支店" = NEW."使用支店"
     WHERE rid = OLD.rid;
END;
CREATE TRIGGER "Q_支店コードﾏｽﾀｰ_delete" INSTEAD OF DELETE ON "Q_支店コードﾏｽﾀｰ"
BEGIN
    DELETE FROM "T_支店" WHERE rid = OLD.rid;
END;

-- Writes through Q_取引銀行 land in T_取引銀行.
CREATE TRIGGER "Q_取引銀行_insert" INSTEAD OF INSERT ON "Q_取引銀行"
BEGIN
    INSERT INTO "T_取引銀行" (rid, "no", "銀行コード", "支店コード", "種別", "期首残高", "現残高", "期末残高")
    VALUES (NEW.rid, NEW."no", NEW."銀行コード", NEW."支店コード", NEW."種別", COALESCE(NEW."期首残高", 0), COALESCE(NEW."現残高", 0), COALESCE(NEW."期末残高", 0));
END;
CREATE TRIGGER "Q_取引銀行_update" INSTEAD OF UPDATE ON "Q_取引銀行"
BEGIN
    SELECT RAISE(ABORT, 'read-only column of Q_取引銀行 changed') WHERE NEW.rid IS NOT OLD.rid OR NEW."銀行名" IS NOT OLD."銀行名" OR NEW."支店名" IS NOT OLD."支店名";
    UPDATE "T_取引銀行" SET
        "no" = NEW."no",
        "銀行コード" = NEW."銀行コード",
        "支店コード" = NEW."支店コード",
        "種別" = NEW."種別",
        "期首残高" = NEW."期首残高",
        "現残高" = NEW."現残高",
        "期末残高" = NEW."期末残高"
     WHERE rid = OLD.rid;
END;
CREATE TRIGGER "Q_取引銀行_delete" INSTEAD OF DELETE ON "Q_取引銀行"
BEGIN
    DELETE FROM "T_取引銀行" WHERE rid = OLD.rid;
END;

-- Writes through Q_取引先管理 land in T_取引先.
CREATE TRIGGER "Q_取引先管理_insert" INSTEAD OF INSERT ON "Q_取引先管理"
BEGIN
    INSERT INTO "T_取引先" (rid, "取引先名", "取引内容", "取引先ランク", "締日", "支払日", "住所", "代表者", "電話番号", "メールアドレス")
    VALUES (NEW.rid, NEW."取引先名", NEW."取引内容", NEW."取引先ランク", COALESCE(NEW."締日", 0), COALESCE(NEW."支払日", 0), NEW."住所", NEW."代表者", NEW."電話番号", NEW."メールアドレス");
END;
CREATE TRIGGER "Q_取引先管理_update" INSTEAD OF UPDATE ON "Q_取引先管理"
BEGIN
    SELECT RAISE(ABORT, 'read-only column of Q_取引先管理 changed') WHERE NEW.rid IS NOT OLD.rid;
    UPDATE "T_取引先" SET
        "取引先名" = NEW."取引先名",
        "取引内容" = NEW."取引内容",
        "取引先ランク" = NEW."取引先ランク",
        "締日" = NEW."締日",
        "支払日" = NEW."支払日",
        "住所" = NEW."住所",
        "代表者" = NEW."代表者",
        "電話番号" = NEW."電話番号",
        "メールアドレス" = NEW."メールアドレス"
     WHERE rid = OLD.rid;
END;
CREATE TRIGGER "Q_取引先管理_delete" INSTEAD OF DELETE ON "Q_取引先管理"
BEGIN
    DELETE FROM "T_取引先" WHERE rid = OLD.rid;
END;

-- Writes through Q_固定資産台帳 land in T_固定資産.
CREATE TRIGGER "Q_固定資産台帳_insert" INSTEAD OF INSERT ON "Q_固定資産台帳"
BEGIN
    INSERT INTO "T_固定資産" (rid, "管理番号", "名称", "数量", "勘定科目コード", "取得年月日", "取得価格", "償却方法", "耐用年数", "償却率", "残存価格", "保証率", "減価償却費", "使用部署名", "備考")
    VALUES (NEW.rid, NEW."管理番号", NEW."名称", NEW."数量", NEW."勘定科目コード", NEW."取得年月日", NEW."取得価格", NEW."償却方法", NEW."耐用年数", NEW."償却率", NEW."残存価格", NEW."保証率", NEW."減価償却費", NEW."使用部署名", NEW."備考");
END;
CREATE TRIGGER "Q_固定資産台帳_update" INSTEAD OF UPDATE ON "Q_固定資産台帳"
BEGIN
    SELECT RAISE(ABORT, 'read-only column of Q_固定資産台帳 changed') WHERE NEW.rid IS NOT OLD.rid OR NEW."勘定科目名" IS NOT OLD."勘定科目名";
    UPDATE "T_固定資産" SET
        "管理番号" = NEW."管理番号",
        "名称" = NEW."名称",
        "数量" = NEW."数量",
        "勘定科目コード" = NEW."勘定科目コード",
        "取得年月日" = NEW."取得年月日",
        "取得価格" = NEW."取得価格",
        "償却方法" = NEW."償却方法",
        "耐用年数" = NEW."耐用年数",
        "償却率" = NEW."償却率",
        "残存価格" = NEW."残存価格",
        "保証率" = NEW."保証率",
        "減価償却費" = NEW."減価償却費",
        "使用部署名" = NEW."使用部署名",
        "備考" = NEW."備考"
     WHERE rid = OLD.rid;
END;
CREATE TRIGGER "Q_固定資産台帳_delete" INSTEAD OF DELETE ON "Q_固定資産台帳"
BEGIN
    DELETE FROM "T_固定資産" WHERE rid = OLD.rid;
END;

-- Writes through Q_リース資産管理 land in T_リース資産.
CREATE TRIGGER "Q_リース資産管理_insert" INSTEAD OF INSERT ON "Q_リース資産管理"
BEGIN
    INSERT INTO "T_リース資産" (rid, "契約番号", "資産名称", "勘定科目コード", "取得年月日", "購入日", "購入金額", "支払総額", "リース回数", "月リース料金", "月支払利息", "減価償却費", "リース会社", "使用部署", "備考")
    VALUES (NEW.rid, NEW."契約番号", NEW."資産名称", NEW."勘定科目コード", NEW."取得年月日", NEW."購入日", NEW."購入金額", NEW."支払総額", NEW."リース回数", NEW."月リース料金", NEW."月支払利息", NEW."減価償却費", NEW."リース会社", NEW."使用部署", NEW."備考");
END;
CREATE TRIGGER "Q_リース資産管理_update" INSTEAD OF UPDATE ON "Q_リース資産管理"
BEGIN
    SELECT RAISE(ABORT, 'read-only column of Q_リース資産管理 changed') WHERE NEW.rid IS NOT OLD.rid OR NEW."勘定科目名" IS NOT OLD."勘定科目名" OR NEW."物件名称" IS NOT OLD."物件名称" OR NEW."リース期間" IS NOT OLD."リース期間" OR NEW."総額" IS NOT OLD."総額" OR NEW."リース料" IS NOT OLD."リース料" OR NEW."開始日" IS NOT OLD."開始日";
    UPDATE "T_リース資産" SET
        "契約番号" = NEW."契約番号",
        "資産名称" = NEW."資産名称",
        "勘定科目コード" = NEW."勘定科目コード",
        "取得年月日" = NEW."取得年月日",
        "購入日" = NEW."購入日",
        "購入金額" = NEW."購入金額",
        "支払総額" = NEW."支払総額",
        "リース回数" = NEW."リース回数",
        "月リース料金" = NEW."月リース料金",
        "月支払利息" = NEW."月支払利息",
        "減価償却費" = NEW."減価償却費",
        "リース会社" = NEW."リース会社",
        "使用部署" = NEW."使用部署",
        "備考" = NEW."備考"
     WHERE rid = OLD.rid;
END;
CREATE TRIGGER "Q_リース資産管理_delete" INSTEAD OF DELETE ON "Q_リース資産管理"
BEGIN
    DELETE FROM "T_リース資産" WHERE rid = OLD.rid;
END;
