'use strict';
// Backend routes for tests only: they answer 403 unless the server was
// started with --test.
const playerRoute = require('../../../../lib/playerRoute');
const {codes, ok, failure, integers, text} = require('../../../../lib/replies');
const tournament = require('../../../../lib/tournament');
const {fixture} = require('../../../../lib/fixtures');
const values = require('../../../../lib/playerValues');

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
// "roomId", "status" and "seats" (every seat, listed players included).
TestHandler.prototype.openRoom = testRoute(({store, message}) => {
  const roomId = text(message, 'roomId');
  const {status, seats} = integers(message, ['status', 'seats']);
  const room = {...fixture('tournament_rooms').rooms[0], id: roomId, status, playerNumber: 0};
  store.tournaments.putRoom(room, seats);
  return ok({room});
});

// Ends the tournament of the caller's room for the caller: records it in the
// history at the caller's standing, takes the caller out of the room, replies,
// then pushes the settlement "onBalanceRoom" to the caller's connection.
TestHandler.prototype.balanceRoom = testRoute(({app, store, deviceId, session}) => {
  const settlement = store.transaction(() => {
    const view = tournament.roomView(store, deviceId);
    if (!view) {
      return null;
    }
    const {rank, points, prize} = view.me;
    const historyId = store.tournaments.addHistory(deviceId,
      {tag: view.room.tag, rank, prize, endTime: Date.now(), claimed: false});
    store.tournaments.leave(deviceId);
    return {roomLivingId: view.room.id, points, historyId, rank, prize};
  });
  if (!settlement) {
    return failure(codes.NOT_IN_ROOM, 'the player is in no tournament room');
  }
  setImmediate(() => app.get('channelService').pushMessageByUids('onBalanceRoom', settlement,
    [{uid: deviceId, sid: session.frontendId}], {}, (error) => {
      if (error) {
        console.error(`devserver onBalanceRoom push: ${error.message}`);
      }
    }));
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

module.exports = (app) => new TestHandler(app);
