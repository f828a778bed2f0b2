#!/usr/bin/env node
// Converts the national bank and branch list of the npm package zengin-code (MIT)
// into the bank and branch master CSV files of the period files.
//
// Run once, by hand, when the list is to be refreshed:
//   cd /tmp && npm pack zengin-code && tar xzf zengin-code-*.tgz
//   node data/tools/zengin_to_csv.js /tmp/package data/master
// It writes banks.csv, branches.csv and ZENGIN-CODE-LICENSE into the output folder and
// prints the counts, which tests/data record. The build itself needs no network.
'use strict';
const fs = require('fs');
const path = require('path');

function csvField(text) {
  const s = text == null ? '' : String(text);
  return /[",\r\n]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
}

function csvLine(fields) {
  return fields.map(csvField).join(',') + '\n';
}

function main() {
  const [packageDir, outDir] = process.argv.slice(2);
  if (!packageDir || !outDir) {
    console.error('usage: zengin_to_csv.js PACKAGE_DIR OUT_DIR');
    process.exit(2);
  }
  const pkg = JSON.parse(fs.readFileSync(path.join(packageDir, 'package.json'), 'utf8'));
  const data = require(path.resolve(packageDir, 'lib', 'zengin-data.js'));

  // Object key order puts integer-like keys first; sort the codes as text.
  const bankCodes = Object.keys(data).sort();
  let banks = csvLine(['銀行コード', '銀行名', '振込銀行名', '使用銀行']);
  let branches = csvLine(['銀行コード', '支店コード', '支店名', '振込支店名', '使用支店']);
  let branchCount = 0;
  for (const code of bankCodes) {
    const bank = data[code];
    if (!/^\d{4}$/.test(code)) throw new Error('bank code not of four digits: ' + code);
    banks += csvLine([code, bank.name, bank.kana, 0]);
    for (const number of Object.keys(bank.branches).sort()) {
      if (!/^\d{3}$/.test(number)) throw new Error('branch number not of three digits: ' + code + number);
      const branch = bank.branches[number];
      branches += csvLine([code, code + number, branch.name, branch.kana, 0]);
      ++branchCount;
    }
  }
  fs.writeFileSync(path.join(outDir, 'banks.csv'), banks);
  fs.writeFileSync(path.join(outDir, 'branches.csv'), branches);
  const licence = fs.readFileSync(path.join(packageDir, 'LICENSE.txt'), 'utf8');
  fs.writeFileSync(path.join(outDir, 'ZENGIN-CODE-LICENSE'),
                   'The bank and branch lists banks.csv and branches.csv are converted from the npm\n' +
                   `package ${pkg.name} ${pkg.version} (${pkg.license}), whose licence follows.\n\n` +
                   licence);
  console.log(`${pkg.name} ${pkg.version}: ${bankCodes.length} banks, ${branchCount} branches`);
}

main();
