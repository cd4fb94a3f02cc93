'use strict';
// The "res_version" of each machine package: the game fetches a package
// again only when the catalogue's version is above the one it installed, so
// a package whose bytes changed must get a higher version. The run folder
// keeps each package's digest and version, so an unchanged package keeps
// its version across restarts. A new version is never below the day's
// floor, the days since 2025-01-01 plus one hundredth (725.01, then 725.02
// for a second change that day), so that a fresh run folder on a later day
// still passes what a game installed from an older one. Versions keep at
// most six significant digits, as the game stores them ("%g"), until the
// floor reaches 10000 in 2052.
const crypto = require('crypto');
const fs = require('fs');
const {writeAtomically} = require('./runFolder');

const EPOCH = Date.UTC(2025, 0, 1);
const DAY_MS = 24 * 60 * 60 * 1000;
// Versions are counted in hundredths, so that no sum drifts.
const STEPS = 100;

function digest(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex');
}

function readRecord(file) {
  try {
    const record = JSON.parse(fs.readFileSync(file, 'utf8'));
    return record && typeof record === 'object' && !Array.isArray(record) ? record : {};
  } catch (error) {
    return {};
  }
}

// The version of a package whose digest is new, in hundredths.
function raised(previous, now) {
  const floor = Math.floor((now - EPOCH) / DAY_MS) * STEPS;
  const before = Number.isFinite(previous) ? Math.round(previous * STEPS) : 0;
  return Math.max(before, floor) + 1;
}

// `packages` maps a tag to its bytes; returns a map from tag to version and
// keeps the record in `recordFile`.
function packageVersions(packages, recordFile, now = Date.now()) {
  const record = readRecord(recordFile);
  const versions = new Map();
  for (const [tag, bytes] of packages) {
    const sum = digest(bytes);
    const known = record[tag];
    if (!known || known.digest !== sum || !Number.isFinite(known.version)) {
      record[tag] = {digest: sum, version: raised(known && known.version, now) / STEPS};
    }
    versions.set(tag, record[tag].version);
  }
  writeAtomically(recordFile, `${JSON.stringify(record, null, 1)}\n`);
  return versions;
}

module.exports = {packageVersions};
