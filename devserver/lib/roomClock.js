'use strict';
// The casino backend's clock of the tournament rooms: once a second (and
// before every tournament request) the rooms whose tournament has ended are
// settled, and each real player of theirs who is connected is pushed
// "onBalanceRoom". A player's connector is the one of their last
// tournament request.
const tournament = require('./tournament');

const TICK_MS = 1000;

// deviceId -> the frontend (connector) server id of its session.
const frontends = new Map();

function push(app, deviceId, body) {
  const sid = frontends.get(deviceId);
  if (!sid) {
    return;
  }
  app.get('channelService').pushMessageByUids('onBalanceRoom', body, [{uid: deviceId, sid}], {}, (error) => {
    if (error) {
      console.error(`devserver onBalanceRoom push: ${error.message}`);
    }
  });
}

// Remembers where deviceId is connected, for its settlement pushes.
function seen(deviceId, session) {
  if (session && session.frontendId) {
    frontends.set(deviceId, session.frontendId);
  }
}

// Settles what has ended by now; the pushes go out after the transaction.
function settle(app, store, now = Date.now()) {
  const pushes = tournament.settleEnded(store, now);
  setImmediate(() => pushes.forEach((settled) => push(app, settled.deviceId, settled.push)));
}

function start(app) {
  const store = app.get('playerStore');
  setInterval(() => {
    try {
      settle(app, store);
    } catch (error) {
      console.error(`devserver room clock: ${error.stack || error}`);
    }
  }, TICK_MS).unref();
}

module.exports = {start, settle, seen, push};
