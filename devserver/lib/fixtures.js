'use strict';
// The reply fixtures the game's own tests use, so the server answers with the
// same values the client is tested on.
const fs = require('fs');
const path = require('path');

const fixturesDir = path.resolve(__dirname, '..', '..', 'tests', 'fixtures');
const cache = new Map();

// Returns a fresh copy of the whole reply in tests/fixtures/<name>.json; the
// caller may change it.
function fixture(name) {
  if (!cache.has(name)) {
    cache.set(name, fs.readFileSync(path.join(fixturesDir, `${name}.json`), 'utf8'));
  }
  return JSON.parse(cache.get(name));
}

module.exports = {fixture, fixturesDir};
