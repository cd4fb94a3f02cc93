'use strict';
// What the soak checks, each returning the list of what it found wrong.
const fs = require('fs');
const path = require('path');

const devserver = path.resolve(__dirname, '..', '..', 'devserver');
const Database = require(path.join(devserver, 'node_modules', 'better-sqlite3'));
const runFolder = require(path.join(devserver, 'lib', 'runFolder'));

const LOGIN_ROUTE = 'casino.casinoHandler.enterGame';
const REPORT_ROUTE = 'casino.userHandler.update';
const FINDING = /ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|UndefinedBehaviorSanitizer|ThreadSanitizer/;
// What an interrupted download or unzip leaves: the game cleans it up itself.
// A database's journal files are read with the database itself.
const TEMPORARY = /download-temp-package|\.sqlite-(wal|shm|journal)$/;
const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function sanitizerFindings(output, run) {
  const line = output.split('\n').find((text) => FINDING.test(text));
  return line ? [`run ${run} logged a sanitizer finding: ${line.trim()}`] : [];
}

// The automatic player's JSON line, last of the output, or null.
function jsonReport(output) {
  const lines = output.trim().split('\n').reverse();
  for (const line of lines) {
    if (line.startsWith('{"machine":')) {
      try {
        return JSON.parse(line);
      } catch (error) {
        return null;
      }
    }
  }
  return null;
}

function files(folder) {
  return fs.readdirSync(folder, {withFileTypes: true}).flatMap((entry) => {
    const full = path.join(folder, entry.name);
    if (TEMPORARY.test(entry.name)) {
      return [];
    }
    return entry.isDirectory() ? files(full) : [full];
  });
}

const tail = (bytes, count) => bytes.subarray(Math.max(0, bytes.length - count));

// Why the file cannot be read whole, or null.
function problemOf(file) {
  const extension = path.extname(file).toLowerCase();
  if (extension === '.sqlite') {
    const db = new Database(file, {fileMustExist: true, readonly: true});
    try {
      const result = db.pragma('integrity_check', {simple: true});
      return result === 'ok' ? null : `integrity check: ${result}`;
    } finally {
      db.close();
    }
  }
  const bytes = fs.readFileSync(file);
  if (extension === '.plist') {
    const text = bytes.toString('utf8').trim();
    return text.startsWith('<?xml') && text.endsWith('</plist>') ? null : 'not a whole plist';
  }
  if (['.png', '.jpg', '.jpeg'].includes(extension)) {
    // By what the bytes say: a package may store a PNG under a ".jpg" name.
    if (bytes.subarray(0, 8).equals(PNG_SIGNATURE)) {
      return tail(bytes, 12).includes(Buffer.from('IEND')) ? null : 'not a whole PNG picture';
    }
    const whole = bytes[0] === 0xff && bytes[1] === 0xd8 && tail(bytes, 2).equals(Buffer.from([0xff, 0xd9]));
    return whole ? null : 'not a whole JPEG or PNG picture';
  }
  if (extension === '.json' || extension === '.exportjson') {
    try {
      JSON.parse(bytes.toString('utf8'));
      return null;
    } catch (error) {
      return 'not whole JSON';
    }
  }
  return null;
}

// The writable folder after a kill: each settings database, plist,
// package file and picture opens and reads whole.
function brokenFiles(folder) {
  const found = [];
  for (const file of files(folder)) {
    try {
      const problem = problemOf(file);
      if (problem) {
        found.push(`${path.relative(folder, file)} after a kill: ${problem}`);
      }
    } catch (error) {
      found.push(`${path.relative(folder, file)} after a kill: ${error.message}`);
    }
  }
  return found;
}

// The stored balance against the ledger, what the game showed at its
// logins and at the end, and the reports it sent against those recorded.
function ledgerFindings(stored, shownAtLogins, figures) {
  const found = [];
  const {ledger} = stored;
  if (ledger.length === 0) {
    return ['the server recorded nothing of the player'];
  }
  for (let i = 1; i < ledger.length; i++) {
    if (ledger[i].balance !== ledger[i - 1].balance + ledger[i].change) {
      found.push(`ledger row ${i + 1}: ${ledger[i - 1].balance} + ${ledger[i].change} is not ${ledger[i].balance}`);
    }
  }
  const last = ledger[ledger.length - 1].balance;
  const changes = ledger.reduce((sum, row) => sum + row.change, 0);
  if (stored.coins !== last || changes !== last - ledger[0].balance) {
    found.push(`stored coins ${stored.coins}, ledger balance ${last}, recorded changes ${changes} ` +
      `from ${ledger[0].balance}`);
  }
  // Each start's coins are those of a login the server recorded, in order.
  const logins = ledger.filter((row) => row.route === LOGIN_ROUTE).map((row) => row.balance);
  let at = 0;
  for (const shown of shownAtLogins) {
    while (at < logins.length && logins[at] !== shown) {
      at += 1;
    }
    if (at === logins.length) {
      found.push(`the game showed ${shown} coins at a start; no login was sent that`);
      break;
    }
    at += 1;
  }
  if (figures.coinsShown !== stored.coins) {
    found.push(`the game showed ${figures.coinsShown} coins at the end, the server stores ${stored.coins}`);
  }
  const recorded = ledger.filter((row) => row.route === REPORT_ROUTE).length;
  if (recorded > figures.sent || recorded < figures.accepted) {
    found.push(`the server recorded ${recorded} reports; the game sent ${figures.sent} ` +
      `and saw ${figures.accepted} accepted`);
  }
  figures.recorded = recorded;
  return found;
}

function running(pid) {
  try {
    return !(fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1] || '').startsWith('Z');
  } catch (error) {
    return false;
  }
}

// The game processes started and the server's, all gone.
function processesLeft(gamePids, serverPids, serverDir) {
  const left = gamePids.filter(running).map((pid) => `game ${pid}`)
    .concat(serverPids.filter((pid) => runFolder.isOurs(pid, serverDir)).map((pid) => `server ${pid}`));
  return left.length > 0 ? [`processes left behind: ${left.join(', ')}`] : [];
}

module.exports = {sanitizerFindings, jsonReport, brokenFiles, ledgerFindings, processesLeft};
