'use strict';
// Tournament rooms: the list, joining and leaving, the joined room's
// standings and prizes, and the player's finished tournaments. Every route
// first settles the tournaments that have ended.
const playerRoute = require('../../../../lib/playerRoute');
const {codes, ok, failure, serverId, text} = require('../../../../lib/replies');
const values = require('../../../../lib/playerValues');
const tournament = require('../../../../lib/tournament');
const roomClock = require('../../../../lib/roomClock');

function TournamentHandler(app) {
  this._app = app;
}

// A route on the rooms as they stand now.
function roomRoute(handle) {
  return playerRoute((context) => {
    roomClock.settle(context.app, context.store);
    roomClock.seen(context.deviceId, context.session);
    return handle(context);
  });
}

// Runs reply(view) for the room the player plays in; 512 when it plays in none.
function inRoom(store, deviceId, reply) {
  const view = tournament.roomView(store, deviceId);
  return view ? reply(view) : failure(codes.NOT_IN_ROOM, 'the player is in no tournament room');
}

TournamentHandler.prototype.listRooms = roomRoute(({store}) => {
  const now = Date.now();
  return ok({rooms: store.tournaments.roomIds()
    .map((id) => tournament.publicRecord(store.tournaments.room(id), now))});
});

// 200 joined (leaving any other room), 511 already in this room, 513 no
// tournament runs in it, 514 every seat is taken, 505 no such room.
TournamentHandler.prototype.joinRoom = roomRoute(({store, deviceId, message}) => {
  const roomId = text(message, 'roomId');
  return store.transaction(() => {
    const now = Date.now();
    const room = store.tournaments.room(roomId);
    const membership = store.tournaments.membership(deviceId);
    if (!room) {
      return failure(codes.NOT_FOUND, `there is no room "${roomId}"`);
    }
    if (membership && membership.roomId === roomId) {
      return failure(codes.ALREADY_JOINED, 'the player is in this room already');
    }
    const record = tournament.publicRecord(room, now);
    if (record.status !== tournament.STATUS.OPEN) {
      return failure(codes.TOURNAMENT_OVER, 'no tournament runs in this room now');
    }
    if (record.playerNumber >= room.capacity) {
      return failure(codes.ROOM_FULL, 'the room is full');
    }
    store.tournaments.join(deviceId, roomId);
    return ok({room: tournament.publicRecord(store.tournaments.room(roomId), now)});
  });
});

TournamentHandler.prototype.quitRoom = roomRoute(({store, deviceId}) => {
  store.tournaments.leave(deviceId);
  return ok();
});

TournamentHandler.prototype.getRoomInformation = roomRoute(({store, deviceId}) =>
  inRoom(store, deviceId, ({room, users}) => ok({room, users})));

TournamentHandler.prototype.getRoomTop3 = roomRoute(({store, deviceId}) =>
  inRoom(store, deviceId, ({users}) => ok({users: users.slice(0, 3)})));

TournamentHandler.prototype.getRoomAllPrize = roomRoute(({store, deviceId}) =>
  inRoom(store, deviceId, ({room}) => ok({allPrize: tournament.prizeBands(room)})));

TournamentHandler.prototype.getTournamentHistory = roomRoute(({store, deviceId}) =>
  ok({history: store.tournaments.history(deviceId)}));

TournamentHandler.prototype.getUnclaimedTournamentHistoryCount = roomRoute(
  ({store, deviceId}) => ok({count: store.tournaments.history(deviceId)
    .filter((entry) => !entry.claimed && entry.prize > 0).length}));

// Pays the prize of a finished tournament once; the reply carries the
// player's new values like a spin reply.
TournamentHandler.prototype.claimTournamentPrize = roomRoute(({store, deviceId, message}) => {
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
