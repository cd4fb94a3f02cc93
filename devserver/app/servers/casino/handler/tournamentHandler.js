'use strict';
// Tournament rooms: the list, joining and leaving, the joined room's
// standings and prizes, and the player's finished tournaments.
const playerRoute = require('../../../../lib/playerRoute');
const {codes, ok, failure, serverId, text} = require('../../../../lib/replies');
const values = require('../../../../lib/playerValues');
const tournament = require('../../../../lib/tournament');

// The room status in which a tournament runs and the room can be joined.
const OPEN = 1;

function TournamentHandler(app) {
  this._app = app;
}

// Runs reply(view) for the room the player plays in; 512 when it plays in none.
function inRoom(store, deviceId, reply) {
  const view = tournament.roomView(store, deviceId);
  return view ? reply(view) : failure(codes.NOT_IN_ROOM, 'the player is in no tournament room');
}

TournamentHandler.prototype.listRooms = playerRoute(({store}) =>
  ok({rooms: store.tournaments.rooms().map((room) => room.record)}));

// 200 joined (leaving any other room), 511 already in this room, 513 no
// tournament runs in it, 514 every seat is taken, 505 no such room.
TournamentHandler.prototype.joinRoom = playerRoute(({store, deviceId, message}) => {
  const roomId = text(message, 'roomId');
  return store.transaction(() => {
    const room = store.tournaments.room(roomId);
    const membership = store.tournaments.membership(deviceId);
    if (!room) {
      return failure(codes.NOT_FOUND, `there is no room "${roomId}"`);
    }
    if (membership && membership.roomId === roomId) {
      return failure(codes.ALREADY_JOINED, 'the player is in this room already');
    }
    if (room.record.status !== OPEN) {
      return failure(codes.TOURNAMENT_OVER, 'no tournament runs in this room now');
    }
    if (room.record.playerNumber >= room.capacity) {
      return failure(codes.ROOM_FULL, 'the room is full');
    }
    store.tournaments.join(deviceId, roomId);
    return ok({room: store.tournaments.room(roomId).record});
  });
});

TournamentHandler.prototype.quitRoom = playerRoute(({store, deviceId}) => {
  store.tournaments.leave(deviceId);
  return ok();
});

TournamentHandler.prototype.getRoomInformation = playerRoute(({store, deviceId}) =>
  inRoom(store, deviceId, ({room, users}) => ok({room, users})));

TournamentHandler.prototype.getRoomTop3 = playerRoute(({store, deviceId}) =>
  inRoom(store, deviceId, ({users}) => ok({users: users.slice(0, 3)})));

TournamentHandler.prototype.getRoomAllPrize = playerRoute(({store, deviceId}) =>
  inRoom(store, deviceId, ({room}) => ok({allPrize: tournament.prizeBands(room)})));

TournamentHandler.prototype.getTournamentHistory = playerRoute(({store, deviceId}) =>
  ok({history: store.tournaments.history(deviceId)}));

TournamentHandler.prototype.getUnclaimedTournamentHistoryCount = playerRoute(
  ({store, deviceId}) => ok({count: store.tournaments.history(deviceId)
    .filter((entry) => !entry.claimed && entry.prize > 0).length}));

// Pays the prize of a finished tournament once; the reply carries the
// player's new values like a spin reply.
TournamentHandler.prototype.claimTournamentPrize = playerRoute(({store, deviceId, message}) => {
  const recordId = serverId(message, 'recordId');
  return store.transaction(() => {
    const entry = store.tournaments.historyEntry(deviceId, recordId);
    if (!entry) {
      return failure(codes.NOT_FOUND, `the player has no tournament ${recordId}`);
    }
    if (entry.claimed) {
      return failure(codes.NOT_AVAILABLE, `the prize of tournament ${recordId} was claimed`);
    }
    const player = store.find(deviceId);
    values.credit(player, 10001, entry.prize);
    store.save(player);
    store.tournaments.saveHistory(deviceId, {...entry, claimed: true});
    return ok(values.spinValues(player));
  });
});

module.exports = (app) => new TournamentHandler(app);
