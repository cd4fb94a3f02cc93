'use strict';
// Tournament rooms as races. A room runs tournaments of its "duration", one
// after another with a "rest" between them; its seats are filled by
// simulated players whose points grow while a tournament runs, beside the
// real players who joined it, whose points are the coins they win on the
// room's machine. When a tournament ends the room settles by itself: every
// real player is ranked, the tournament goes into their history, they leave
// the room, and each connected one is pushed "onBalanceRoom".
const crypto = require('crypto');

// The wait between two tournaments of a room that names none.
const REST_MS = 60000;
// Shares of the prize pool for ranks 1, 2 and 3; the rest is split among the
// other prize ranks.
const TOP_SHARES = [0.4, 0.2, 0.1];
const STANDINGS_SHOWN = 10;
// Simulated players earn between these many points a second, in bursts.
const SIM_RATE_MIN = 100;
const SIM_RATE_MAX = 3000;
const SIM_BURST = 0.8;
const SIM_NAMES = ['Ansel', 'Brisa', 'Corvin', 'Dalia', 'Eamon', 'Fenna', 'Gideon', 'Hollis', 'Ines',
  'Jory', 'Kesta', 'Lorcan', 'Maren', 'Niall', 'Odile', 'Perrin'];
const SIM_AVATARS = 8;
const STATUS = {MAINTENANCE: 0, OPEN: 1, BETWEEN: 2};

// A number in [0, 1) fixed by the words.
function fraction(...words) {
  return crypto.createHash('sha1').update(words.join(':')).digest().readUInt32BE(0) / 0x100000000;
}

// A stable player number for a device, apart from the simulated players' numbers.
function userIdOf(deviceId) {
  return 100000 + Math.floor(fraction(deviceId) * 900000);
}

const restOf = (record) => (Number.isInteger(record.rest) && record.rest >= 0 ? record.rest : REST_MS);

// Whether the room's clock runs: rooms in maintenance (and statuses the
// game shows without details) stand still with what they were set up with.
const clocked = (record) => record.status === STATUS.OPEN || record.status === STATUS.BETWEEN;

// {status, leftTimeToEnd, leftTimeToStart} of room at now; status OPEN
// while a tournament runs, BETWEEN before it starts and once it has ended.
function phase(room, now) {
  const {record, startedAt} = room;
  if (!clocked(record)) {
    return {status: record.status, leftTimeToEnd: 0, leftTimeToStart: 0};
  }
  const elapsed = now - startedAt;
  if (elapsed < 0) {
    return {status: STATUS.BETWEEN, leftTimeToEnd: 0, leftTimeToStart: -elapsed};
  }
  if (elapsed < record.duration) {
    return {status: STATUS.OPEN, leftTimeToEnd: record.duration - elapsed, leftTimeToStart: 0};
  }
  return {status: STATUS.BETWEEN, leftTimeToEnd: 0, leftTimeToStart: 0};
}

// The room as the game reads it at now.
function publicRecord(room, now) {
  const {rest, ...record} = room.record;
  return {...record, ...phase(room, now), playerNumber: record.playerNumber + room.members.length};
}

// Pool, first rank and last rank of each prize band.
function prizeBands(record) {
  const bands = TOP_SHARES.map((share, index) => ({rankStart: index + 1, rankEnd: index + 1,
    prize: Math.floor(record.prizePool * share)}));
  const rest = record.prizeRankEnd - TOP_SHARES.length;
  if (rest > 0) {
    const share = 1 - TOP_SHARES.reduce((sum, s) => sum + s, 0);
    bands.push({rankStart: TOP_SHARES.length + 1, rankEnd: record.prizeRankEnd,
      prize: Math.floor((record.prizePool * share) / rest)});
  }
  return bands.filter((band) => band.rankStart <= record.prizeRankEnd);
}

function prizeForRank(record, rank) {
  const band = prizeBands(record).find((b) => rank >= b.rankStart && rank <= b.rankEnd);
  return band ? band.prize : 0;
}

// The simulated players of room at now, with their points in the running
// tournament: each earns at a rate of its own, faster and slower in turn,
// never losing points, so that they overtake one another.
function simulatedPlayers(room, now) {
  const {record, startedAt} = room;
  const seconds = Math.min(Math.max(now - startedAt, 0), record.duration) / 1000;
  return Array.from({length: record.playerNumber}, (unused, index) => {
    const seed = (name) => fraction(record.id, startedAt, index, name);
    const rate = SIM_RATE_MIN + seed('rate') * (SIM_RATE_MAX - SIM_RATE_MIN);
    const pace = 0.05 + seed('pace') * 0.2;
    const points = Math.floor(rate * (seconds + (SIM_BURST * Math.sin(pace * seconds)) / pace));
    const userId = 90000 + index;
    const named = seed('named') < 0.5;
    return {userId, points, avatar: userId % SIM_AVATARS, facebookId: '',
      facebookName: named ? `${SIM_NAMES[index % SIM_NAMES.length]} ${String.fromCharCode(65 + (index % 26))}.` : '',
      playerName: `Guest ${userId}`, me: false};
  });
}

// Every player of room at now ranked by points, each as the game's player
// map; real players go before simulated ones on equal points.
function standings(room, now, deviceId, nameOf) {
  const members = room.members.map((member) => {
    const userId = userIdOf(member.deviceId);
    const name = nameOf(member.deviceId);
    return {userId, points: member.points, avatar: userId % SIM_AVATARS, facebookId: name.facebookId,
      facebookName: name.facebookName, playerName: `Guest ${userId}`, me: member.deviceId === deviceId,
      deviceId: member.deviceId};
  });
  return [...members, ...simulatedPlayers(room, now)]
    .map((player, order) => ({player, order}))
    .sort((a, b) => b.player.points - a.player.points || a.order - b.order)
    .map(({player}, index) => ({...player, rank: index + 1, prize: prizeForRank(room.record, index + 1)}));
}

const withoutDevice = ({deviceId, ...player}) => player;

function namesIn(store) {
  return (id) => ({facebookId: (store.find(id) || {}).facebookId || '',
    facebookName: store.state(id).facebookName || ''});
}

// The room deviceId plays in as {room, users, me} (me: the player's own
// ranked entry), or null when it plays in none.
function roomView(store, deviceId, now = Date.now()) {
  const membership = store.tournaments.membership(deviceId);
  const room = membership && store.tournaments.room(membership.roomId);
  if (!room) {
    return null;
  }
  const all = standings(room, now, deviceId, namesIn(store)).map(withoutDevice);
  const me = all.find((player) => player.me);
  const shown = all.slice(0, STANDINGS_SHOWN);
  return {room: publicRecord(room, now), users: me.rank > STANDINGS_SHOWN ? [...shown, me] : shown, me};
}

// A spin won win coins on the machine theme: in a running tournament of that
// machine the win counts as points, and the spin reply carries {room, users}.
function pointsForSpin(store, deviceId, theme, win, now = Date.now()) {
  const before = roomView(store, deviceId, now);
  if (!before || before.room.tag !== theme || before.room.status !== STATUS.OPEN) {
    return {};
  }
  store.tournaments.addPoints(deviceId, win);
  const {room, users} = roomView(store, deviceId, now);
  return {room, users};
}

// Records the tournament of the real player `entry` (a ranked standing) of
// room, takes them out of it, and returns their settlement push.
function settlePlayer(store, room, entry, endTime) {
  const {rank, points, prize, deviceId} = entry;
  const historyId = store.tournaments.addHistory(deviceId,
    {tag: room.record.tag, rank, prize, endTime, claimed: false});
  store.tournaments.leave(deviceId);
  return {deviceId, push: {roomLivingId: room.record.id, points, historyId, rank, prize}};
}

// Settles every room whose tournament has ended by now and starts its next
// one; returns the pushes [{deviceId, push}] for its real players.
function settleEnded(store, now = Date.now()) {
  return store.transaction(() => {
    const pushes = [];
    for (const id of store.tournaments.roomIds()) {
      const room = store.tournaments.room(id);
      if (!room || !clocked(room.record) || now < room.startedAt + room.record.duration) {
        continue;
      }
      const endTime = room.startedAt + room.record.duration;
      for (const entry of standings(room, endTime, null, namesIn(store))) {
        if (entry.deviceId) {
          pushes.push(settlePlayer(store, room, entry, endTime));
        }
      }
      // Tournaments no one could have played while the server was away are skipped.
      const period = room.record.duration + restOf(room.record);
      const missed = Math.floor((now - endTime) / period);
      store.tournaments.restart(id, room.startedAt + period * (missed + 1));
    }
    return pushes;
  });
}

// Ends the tournament of deviceId alone, now, at its standing: its
// settlement push, or null when it plays in no room.
function settleNow(store, deviceId, now = Date.now()) {
  return store.transaction(() => {
    const membership = store.tournaments.membership(deviceId);
    const room = membership && store.tournaments.room(membership.roomId);
    if (!room) {
      return null;
    }
    const entry = standings(room, now, deviceId, namesIn(store)).find((player) => player.me);
    return settlePlayer(store, room, entry, now).push;
  });
}

module.exports = {STATUS, prizeBands, phase, publicRecord, roomView, pointsForSpin, settleEnded, settleNow};
