'use strict';
// The level table of the fixtures. Past its last row the table goes on with
// the experience step growing as it grew at the end, so a player never runs
// out of levels on this server.
const {fixture} = require('./fixtures');

const MAX_LEVEL = 1000;
const rows = fixture('levels').levels;

// The row of level (1 to MAX_LEVEL), or null.
function levelRow(level) {
  if (!Number.isInteger(level) || level < 1 || level > MAX_LEVEL) {
    return null;
  }
  if (level <= rows.length) {
    return {...rows[level - 1]};
  }
  const last = rows[rows.length - 1];
  const growth = last.userXpDiff - rows[rows.length - 2].userXpDiff;
  const past = level - last.userLevel;
  const userXpDiff = last.userXpDiff + past * growth;
  const userXp = last.userXp + past * last.userXpDiff + (growth * past * (past + 1)) / 2;
  return {...last, userLevel: level, userXp, userXpDiff};
}

module.exports = {levelRow, MAX_LEVEL};
