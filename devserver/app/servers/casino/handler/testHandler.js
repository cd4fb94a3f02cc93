'use strict';
// Backend routes for tests only: they answer 403 unless the server was
// started with --test.
const playerRoute = require('../../../../lib/playerRoute');
const {codes, ok, failure, integers, text} = require('../../../../lib/replies');
const tournament = require('../../../../lib/tournament');
const roomClock = require('../../../../lib/roomClock');
const {fixture} = require('../../../../lib/fixtures');
const values = require('../../../../lib/playerValues');
const playSession = require('../../../../lib/playSession');

function TestHandler(app) {
  this._app = app;
}

function testRoute(handle) {
  const route = playerRoute(handle);
  return function allowedRoute(message, session, next) {
    if (!this._app.get('testRoutes')) {
      next(null, failure(codes.FORBIDDEN, 'test routes need devserver/start --test'));
      return;
    }
    route.call(this, message, session, next);
  };
}

// Adds (or replaces) a room like the first fixture room with the given
// "roomId", "status" and "seats" (every seat, simulated players included).
// Optional: "duration" and "rest" of its tournaments (ms), "bots" simulated
// players (none by default) and "startsIn" (ms) before its first tournament
// starts; without it the first one starts now.
TestHandler.prototype.openRoom = testRoute(({store, message}) => {
  const roomId = text(message, 'roomId');
  const {status, seats} = integers(message, ['status', 'seats']);
  const model = fixture('tournament_rooms').rooms[0];
  const optional = (key, fallback) => (key in message ? integers(message, [key])[key] : fallback);
  const duration = optional('duration', model.duration);
  const room = {...model, id: roomId, status, duration, rest: optional('rest', undefined),
    playerNumber: optional('bots', 0)};
  if (room.rest === undefined) {
    delete room.rest;
  }
  store.tournaments.putRoom(room, seats, Date.now() + optional('startsIn', 0));
  return ok({room: tournament.publicRecord(store.tournaments.room(roomId), Date.now())});
});

// Ends the tournament of the caller's room for the caller alone, now:
// records it in the history at the caller's standing, takes the caller out
// of the room, replies, then pushes the settlement "onBalanceRoom" to the
// caller's connection. The room goes on for its other players.
TestHandler.prototype.balanceRoom = testRoute(({app, store, deviceId, session}) => {
  const settlement = tournament.settleNow(store, deviceId);
  if (!settlement) {
    return failure(codes.NOT_IN_ROOM, 'the player is in no tournament room');
  }
  roomClock.seen(deviceId, session);
  setImmediate(() => roomClock.push(app, deviceId, settlement));
  return ok(settlement);
});

// Makes the caller's collect bonus due now, as if its period had passed;
// replies with the player as the game reads it.
TestHandler.prototype.makeCollectDue = testRoute(({store, deviceId}) => store.transaction(() => {
  const player = store.find(deviceId);
  player.lastCollectCoinTime = Date.now() - values.COLLECT_PERIOD_MS;
  store.save(player);
  return ok({user: values.view(player)});
}));

// Owes the caller a bonus game or spell-wheel prize, as if its last spin had won one.
TestHandler.prototype.makePrizeDue = testRoute(({store, deviceId}) => {
  const state = store.state(deviceId);
  store.saveState(deviceId, {...state, play: {...playSession.playOf(state), prizeDue: true}});
  return ok({});
});

// Owes the caller one spin again of the wheel "wheel" ("megawheel" or "sop"),
// as if the player had bought it.
TestHandler.prototype.oweWheelRespin = testRoute(({store, deviceId, message}) => {
  const category = {megawheel: 'megaBonusWheelRespin', sop: 'sopWheelRespin'}[text(message, 'wheel')];
  if (!category) {
    return failure(codes.BAD_REQUEST, '"wheel" is megawheel or sop');
  }
  const state = store.state(deviceId);
  store.saveState(deviceId, {...state, play: playSession.afterPurchase(playSession.playOf(state), category)});
  return ok({});
});

module.exports = (app) => new TestHandler(app);
