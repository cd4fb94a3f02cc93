'use strict';
// Package versions: kept while the bytes stay, raised when they change,
// never below the day's floor, and readable by the game's "%g" texts.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {temporaryDir} = require('./devserverRun');
const {packageVersions} = require('../lib/packageVersions');

const day = (n) => Date.UTC(2025, 0, 1) + n * 24 * 60 * 60 * 1000 + 5 * 60 * 60 * 1000;
const packages = (entries) => new Map(Object.entries(entries).map(([tag, text]) => [tag, Buffer.from(text)]));

test('versions follow the bytes across runs, days and a fresh record', () => {
  const record = path.join(temporaryDir(), 'versions.json');
  const cases = [
    ['a first run', {oz: 'a', vegas: 'b'}, day(725), {oz: 725.01, vegas: 725.01}],
    ['unchanged bytes the same day', {oz: 'a', vegas: 'b'}, day(725), {oz: 725.01, vegas: 725.01}],
    ['one package changed the same day', {oz: 'a2', vegas: 'b'}, day(725), {oz: 725.02, vegas: 725.01}],
    ['unchanged bytes a later day', {oz: 'a2', vegas: 'b'}, day(900), {oz: 725.02, vegas: 725.01}],
    ['a change a later day', {oz: 'a3', vegas: 'b'}, day(900), {oz: 900.01, vegas: 725.01}],
    ['a clock that went back', {oz: 'a4', vegas: 'b'}, day(10), {oz: 900.02, vegas: 725.01}],
    ['a new machine', {oz: 'a4', vegas: 'b', ocean: 'c'}, day(901), {oz: 900.02, vegas: 725.01, ocean: 901.01}],
  ];
  for (const [what, bytes, now, expected] of cases) {
    assert.deepEqual(Object.fromEntries(packageVersions(packages(bytes), record, now)), expected, what);
  }
});

test('a fresh or broken record starts at the day\'s floor, above what an older run folder gave', () => {
  for (const text of [null, 'not json', '[]', '{"oz": {"digest": "x", "version": "high"}}']) {
    const record = path.join(temporaryDir(), 'versions.json');
    if (text !== null) {
      fs.writeFileSync(record, text);
    }
    assert.deepEqual(Object.fromEntries(packageVersions(packages({oz: 'a'}), record, day(800))), {oz: 800.01},
      String(text));
  }
});

test('every version survives the game\'s six-digit text and float', () => {
  const record = path.join(temporaryDir(), 'versions.json');
  let previous = 0;
  for (let change = 0; change < 150; change++) {
    const version = packageVersions(packages({oz: `bytes ${change}`}), record, day(9998)).get('oz');
    const stored = Math.fround(Number(Math.fround(version).toPrecision(6)));
    assert.equal(stored, Math.fround(version), `${version}`);
    assert.ok(stored > previous, `${version} after ${previous}`);
    previous = stored;
  }
});
