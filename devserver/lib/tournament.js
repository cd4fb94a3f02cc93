'use strict';
// Standings and prizes of a tournament room. Every room has the players of
// the fixture room besides the real players who joined it; a real player's
// points are the coins won on the room's machine since joining.
const crypto = require('crypto');
const {fixture} = require('./fixtures');

const listedPlayers = fixture('room_information').users.filter((user) => !user.me);
// Shares of the prize pool for ranks 1, 2 and 3; the rest is split among the
// other prize ranks.
const TOP_SHARES = [0.4, 0.2, 0.1];
const STANDINGS_SHOWN = 10;

// Pool, first rank and last rank of each prize band.
function prizeBands(room) {
  const bands = TOP_SHARES.map((share, index) => ({rankStart: index + 1, rankEnd: index + 1,
    prize: Math.floor(room.prizePool * share)}));
  const rest = room.prizeRankEnd - TOP_SHARES.length;
  if (rest > 0) {
    const share = 1 - TOP_SHARES.reduce((sum, s) => sum + s, 0);
    bands.push({rankStart: TOP_SHARES.length + 1, rankEnd: room.prizeRankEnd,
      prize: Math.floor((room.prizePool * share) / rest)});
  }
  return bands.filter((band) => band.rankStart <= room.prizeRankEnd);
}

function prizeForRank(room, rank) {
  const band = prizeBands(room).find((b) => rank >= b.rankStart && rank <= b.rankEnd);
  return band ? band.prize : 0;
}

// A stable player number for a device, apart from the listed players' numbers.
function userIdOf(deviceId) {
  return 100000 + crypto.createHash('sha1').update(deviceId).digest().readUInt32BE(0) % 900000;
}

// Every player of room ranked by points, each as the game's player map.
function rankAll(room, deviceId, nameOf) {
  const members = room.members.map((member) => {
    const userId = userIdOf(member.deviceId);
    const name = nameOf(member.deviceId);
    return {userId, points: member.points, avatar: userId % 16, facebookId: name.facebookId,
      facebookName: name.facebookName, playerName: `Guest ${userId}`,
      me: member.deviceId === deviceId};
  });
  return [...listedPlayers, ...members].sort((a, b) => b.points - a.points)
    .map((player, index) => ({...player, rank: index + 1,
      prize: prizeForRank(room.record, index + 1)}));
}

// The room deviceId plays in as {room, users, me} (me: the player's own
// ranked entry), or null when it plays in none.
function roomView(store, deviceId) {
  const membership = store.tournaments.membership(deviceId);
  const room = membership && store.tournaments.room(membership.roomId);
  if (!room) {
    return null;
  }
  const nameOf = (id) => ({facebookId: (store.find(id) || {}).facebookId || '',
    facebookName: store.state(id).facebookName || ''});
  const all = rankAll(room, deviceId, nameOf);
  const me = all.find((player) => player.me);
  const shown = all.slice(0, STANDINGS_SHOWN);
  return {room: room.record, users: me.rank > STANDINGS_SHOWN ? [...shown, me] : shown, me};
}

// A spin won win coins on the machine theme: in a room of that machine the
// win counts as points, and the spin reply carries {room, users}.
function pointsForSpin(store, deviceId, theme, win) {
  const before = roomView(store, deviceId);
  if (!before || before.room.tag !== theme) {
    return {};
  }
  store.tournaments.addPoints(deviceId, win);
  const {room, users} = roomView(store, deviceId);
  return {room, users};
}

module.exports = {prizeBands, roomView, pointsForSpin};
