-- The sample payroll database of さくら商事: what the payroll program keeps and the journal's
-- salary and bonus runs read through the two saved queries Q_給与明細書 and Q_賞与明細書.
-- Ten people, two of each employment class (雇用形態 1 officer, 2 and 3 employee, 4 and 5
-- part-time), three salary paydays and one bonus payday in the sample's first period. Their
-- sums are the payroll vouchers of the sample journal for those paydays.
--   明細支給27 gross pay, 明細控除8 social insurance, 明細控除6 income tax withheld,
--   明細控除10 resident tax, 児童手当拠出金 the employer's child-and-childcare contribution.
BEGIN;

CREATE TABLE "社員" (
    "社員番号" INTEGER PRIMARY KEY,
    "氏名" TEXT NOT NULL,
    "雇用形態" INTEGER NOT NULL
);

CREATE TABLE "給与明細" (
    rid INTEGER PRIMARY KEY,
    "社員番号" INTEGER NOT NULL REFERENCES "社員",
    "給与支給年月日" DATETEXT NOT NULL CHECK (date("給与支給年月日", '+0 days') IS "給与支給年月日"),
    "明細支給1" INTEGER,
    "明細支給27" INTEGER,
    "明細控除6" INTEGER,
    "明細控除8" INTEGER,
    "明細控除10" INTEGER,
    "児童手当拠出金" INTEGER
);

CREATE TABLE "賞与明細" (
    rid INTEGER PRIMARY KEY,
    "社員番号" INTEGER NOT NULL REFERENCES "社員",
    "賞与支給年月日" DATETEXT NOT NULL CHECK (date("賞与支給年月日", '+0 days') IS "賞与支給年月日"),
    "明細支給27" INTEGER,
    "明細控除6" INTEGER,
    "明細控除8" INTEGER,
    "明細控除10" INTEGER,
    "児童手当拠出金" INTEGER
);

CREATE VIEW "Q_給与明細書" AS
SELECT m.rid, m."給与支給年月日", s."社員番号", s."氏名", s."雇用形態", m."明細支給1", m."明細支給27",
       m."明細控除6", m."明細控除8", m."明細控除10", m."児童手当拠出金"
  FROM "給与明細" m JOIN "社員" s ON s."社員番号" = m."社員番号";

CREATE VIEW "Q_賞与明細書" AS
SELECT m.rid, m."賞与支給年月日", s."社員番号", s."氏名", s."雇用形態", m."明細支給27",
       m."明細控除6", m."明細控除8", m."明細控除10", m."児童手当拠出金"
  FROM "賞与明細" m JOIN "社員" s ON s."社員番号" = m."社員番号";

INSERT INTO "社員" VALUES
    (1, '桜井 花子', 1), (2, '桜井 一郎', 1),
    (3, '山本 健太', 2), (4, '中村 美咲', 2),
    (5, '小林 翔', 3), (6, '加藤 彩', 3),
    (7, '吉田 由美', 4), (8, '山口 大輔', 4),
    (9, '松本 さくら', 5), (10, '井上 拓海', 5);

-- One month's payslips, the same on each of the three paydays.
CREATE TEMP TABLE "月例" ("社員番号", "明細支給27", "明細控除6", "明細控除8", "明細控除10", "児童手当拠出金");
INSERT INTO temp."月例" VALUES
    (1, 300000, 10800, 43200, 15000, 1080),
    (2, 200000, 7200, 28800, 10000, 720),
    (3, 180000, 4500, 26000, 7000, 648),
    (4, 160000, 4000, 23000, 6500, 576),
    (5, 120000, 3000, 17000, 5000, 432),
    (6, 100000, 2500, 14000, 3500, 360),
    (7, 60000, 1800, 0, 0, 0),
    (8, 50000, 1500, 0, 0, 0),
    (9, 40000, 1200, NULL, NULL, NULL),
    (10, 30000, 900, NULL, NULL, NULL);
INSERT INTO "給与明細" ("社員番号", "給与支給年月日", "明細支給1", "明細支給27", "明細控除6", "明細控除8", "明細控除10", "児童手当拠出金")
SELECT m."社員番号", d.day, m."明細支給27", m."明細支給27", m."明細控除6", m."明細控除8", m."明細控除10", m."児童手当拠出金"
  FROM temp."月例" m, (SELECT '2025-04-25' AS day UNION ALL SELECT '2025-05-26' UNION ALL SELECT '2025-06-25') d
 ORDER BY d.day, m."社員番号";
DROP TABLE temp."月例";

-- The summer bonus of the employees.
INSERT INTO "賞与明細" ("社員番号", "賞与支給年月日", "明細支給27", "明細控除6", "明細控除8", "明細控除10", "児童手当拠出金") VALUES
    (3, '2025-07-10', 200000, 8000, 29000, 0, NULL),
    (4, '2025-07-10', 170000, 7000, 25000, 0, NULL),
    (5, '2025-07-10', 130000, 5000, 19000, 0, NULL),
    (6, '2025-07-10', 100000, 4000, 15000, 0, NULL);

COMMIT;
