'use strict';
// Tournament rooms as races on a store of their own, with the clock given:
// the phases of a room, the simulated players, points for spins, and the
// settlement at a tournament's end.
const test = require('node:test');
const assert = require('node:assert/strict');
const {temporaryDir} = require('./devserverRun');
const PlayerStore = require('../lib/PlayerStore');
const tournament = require('../lib/tournament');
const {fixture} = require('../lib/fixtures');

const T0 = Date.UTC(2025, 5, 1, 12);
const MINUTE = 60000;

// A store with a room "race" of `bots` simulated players whose first
// tournament (duration 10 min, rest 1 min) starts at T0, and `players` devices logged in.
function race({bots = 4, players = [], record = {}} = {}) {
  const store = new PlayerStore(temporaryDir());
  const room = {...fixture('tournament_rooms').rooms[0], id: 'race', status: 1, duration: 10 * MINUTE,
    rest: MINUTE, playerNumber: bots, prizePool: 1000000, prizeRankEnd: 3, ...record};
  store.tournaments.putRoom(room, 50, T0);
  for (const deviceId of players) {
    store.login(deviceId, '', T0);
  }
  return store;
}
const roomAt = (store, now) => tournament.publicRecord(store.tournaments.room('race'), now);

test('a room runs its tournament, rests, then runs the next; maintenance stands still', () => {
  const store = race();
  const cases = [
    ['before the start', T0 - 5000, {status: 2, leftTimeToEnd: 0, leftTimeToStart: 5000}],
    ['at the start', T0, {status: 1, leftTimeToEnd: 10 * MINUTE, leftTimeToStart: 0}],
    ['under way', T0 + 4 * MINUTE, {status: 1, leftTimeToEnd: 6 * MINUTE, leftTimeToStart: 0}],
    ['ended, not yet settled', T0 + 10 * MINUTE, {status: 2, leftTimeToEnd: 0, leftTimeToStart: 0}],
  ];
  for (const [what, now, expected] of cases) {
    const {status, leftTimeToEnd, leftTimeToStart} = roomAt(store, now);
    assert.deepEqual({status, leftTimeToEnd, leftTimeToStart}, expected, what);
  }
  tournament.settleEnded(store, T0 + 10 * MINUTE + 1000);
  assert.deepEqual([roomAt(store, T0 + 10 * MINUTE + 1000).status,
    roomAt(store, T0 + 10 * MINUTE + 1000).leftTimeToStart], [2, MINUTE - 1000], 'resting');
  assert.equal(roomAt(store, T0 + 11 * MINUTE).status, 1, 'the next tournament');

  const still = race({record: {status: 0}});
  assert.deepEqual([roomAt(still, T0 + 90 * MINUTE).status, roomAt(still, T0).leftTimeToEnd], [0, 0]);
  assert.deepEqual(tournament.settleEnded(still, T0 + 90 * MINUTE), []);
});

test('simulated players fill the seats, gain points while the tournament runs and overtake one another', () => {
  const store = race({bots: 6, players: ['dev-a']});
  store.tournaments.join('dev-a', 'race');
  const ranked = (now) => tournament.roomView(store, 'dev-a', now).users.filter((user) => !user.me);
  assert.equal(roomAt(store, T0).playerNumber, 7);
  assert.ok(ranked(T0).every((user) => user.points === 0));
  let overtaken = false;
  let before = ranked(T0);
  for (let now = T0 + 5000; now <= T0 + 10 * MINUTE; now += 5000) {
    const after = ranked(now);
    for (const user of after) {
      const earlier = before.find((other) => other.userId === user.userId);
      assert.ok(user.points >= earlier.points, 'points never go down');
      overtaken = overtaken || (user.rank < earlier.rank);
    }
    before = after;
  }
  assert.ok(overtaken, 'the standings move');
  assert.deepEqual(ranked(T0 + 10 * MINUTE).map((u) => u.points), ranked(T0 + 20 * MINUTE).map((u) => u.points),
    'nothing is earned after the end');
});

test('a spin counts as points only in a running tournament of the room\'s machine', () => {
  const store = race({bots: 0, players: ['dev-a']});
  store.tournaments.join('dev-a', 'race');
  const cases = [
    ['the room\'s machine, running', 'oz', T0 + MINUTE, 500, 500],
    ['another machine', 'vegas', T0 + MINUTE, 700, 500],
    ['after the end', 'oz', T0 + 10 * MINUTE, 900, 500],
  ];
  for (const [what, theme, now, win, points] of cases) {
    const reply = tournament.pointsForSpin(store, 'dev-a', theme, win, now);
    assert.equal(store.tournaments.membership('dev-a').points, points, what);
    assert.equal('room' in reply, points === 500 && theme === 'oz' && now < T0 + 10 * MINUTE, what);
  }
});

test('the end settles every real player once, records it and frees the room for the next tournament', () => {
  const store = race({bots: 2, players: ['dev-a', 'dev-b']});
  store.tournaments.join('dev-a', 'race');
  store.tournaments.join('dev-b', 'race');
  tournament.pointsForSpin(store, 'dev-a', 'oz', 9000000, T0 + MINUTE);
  tournament.pointsForSpin(store, 'dev-b', 'oz', 1, T0 + MINUTE);
  assert.deepEqual(tournament.settleEnded(store, T0 + 10 * MINUTE - 1), [], 'not before the end');

  const pushes = tournament.settleEnded(store, T0 + 10 * MINUTE + 200);
  assert.deepEqual(pushes.map((p) => p.deviceId).sort(), ['dev-a', 'dev-b']);
  const first = pushes.find((p) => p.deviceId === 'dev-a').push;
  assert.deepEqual([first.roomLivingId, first.rank, first.points, first.prize], ['race', 1, 9000000, 400000]);
  const [entry] = store.tournaments.history('dev-a');
  assert.deepEqual(entry, {id: first.historyId, tag: 'oz', rank: 1, prize: 400000, endTime: T0 + 10 * MINUTE,
    claimed: false});
  assert.equal(store.tournaments.membership('dev-a'), null, 'out of the room');
  assert.deepEqual(tournament.settleEnded(store, T0 + 10 * MINUTE + 500), [], 'settled once');
  assert.equal(roomAt(store, T0 + 11 * MINUTE).playerNumber, 2);
});

test('tournaments missed while the server was away are skipped, not settled', () => {
  const store = race({players: ['dev-a']});
  store.tournaments.join('dev-a', 'race');
  // Starts every eleven minutes: the one of minute 33 runs at 38.5.
  const now = T0 + 38 * MINUTE + 30000;
  const pushes = tournament.settleEnded(store, now);
  assert.equal(pushes.length, 1, 'only the tournament the player was in');
  assert.equal(pushes[0].push.historyId, store.tournaments.history('dev-a')[0].id);
  assert.equal(store.tournaments.room('race').startedAt, T0 + 33 * MINUTE);
  assert.deepEqual([roomAt(store, now).status, roomAt(store, now).leftTimeToEnd], [1, 4 * MINUTE + 30000]);
});

test('a room an older store kept without its round is listed again, its first tournament starting now', () => {
  const dir = temporaryDir();
  const Database = require('better-sqlite3');
  const old = new Database(require('node:path').join(dir, 'players.sqlite'));
  old.exec('CREATE TABLE rooms (id TEXT PRIMARY KEY, record TEXT NOT NULL, capacity INTEGER NOT NULL)');
  const room = {...fixture('tournament_rooms').rooms[0], id: 'kept', status: 1, duration: 10 * MINUTE};
  old.prepare('INSERT INTO rooms VALUES (?, ?, ?)').run('kept', JSON.stringify(room), 50);
  old.close();
  const store = new PlayerStore(dir);
  const kept = store.tournaments.room('kept');
  assert.ok(kept, 'the kept room is read');
  assert.equal(tournament.publicRecord(kept, kept.startedAt).status, 1);
});
