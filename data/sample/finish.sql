-- Finishes the sample company's period file after its CSV files are imported:
-- opening balances on the chart, the banks and branches in use, and the bank account
-- on the payroll templates. Run by scripts/make_data.sh; the temp tables are its imports.

-- Refuses the build when a row of the opening balances does not name its account.
CREATE TEMP TABLE sample_check (ok INTEGER CHECK (ok));
INSERT INTO sample_check
SELECT count(*) = 0 FROM temp.sample_opening o
WHERE NOT EXISTS (SELECT 1 FROM "T_勘定科目" a
                  WHERE a."勘定科目コード" = o."勘定科目コード" AND a."勘定科目名" = o."勘定科目名");

UPDATE "T_勘定科目"
SET "期首残高" = (SELECT CAST(o."期首残高" AS INTEGER) FROM temp.sample_opening o
                  WHERE o."勘定科目コード" = "T_勘定科目"."勘定科目コード")
WHERE "勘定科目コード" IN (SELECT "勘定科目コード" FROM temp.sample_opening);

-- Every bank and branch in use must exist in the masters.
INSERT INTO sample_check
SELECT count(*) = 0 FROM temp.sample_banks_in_use u
WHERE NOT EXISTS (SELECT 1 FROM "T_支店" b
                  WHERE b."銀行コード" = u."銀行コード" AND b."支店コード" = u."支店コード");

UPDATE "T_銀行" SET "使用銀行" = 1
WHERE "銀行コード" IN (SELECT "銀行コード" FROM temp.sample_banks_in_use);
UPDATE "T_支店" SET "使用支店" = 1
WHERE "支店コード" IN (SELECT "支店コード" FROM temp.sample_banks_in_use);

-- Net pay goes out of the company's first 普通預金 account.
UPDATE "T_仕訳定型"
SET "銀行コード" = (SELECT "銀行コード" FROM "T_取引銀行" WHERE "種別" = '普通預金' ORDER BY rid LIMIT 1),
    "支店コード" = (SELECT "支店コード" FROM "T_取引銀行" WHERE "種別" = '普通預金' ORDER BY rid LIMIT 1)
WHERE "貸方コード" = (SELECT "勘定科目コード" FROM "T_勘定科目" WHERE "勘定科目名" = '普通預金');

DROP TABLE sample_check;
