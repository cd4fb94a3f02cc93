'use strict';
// The player store's requests: one transaction each, and the coin ledger
// written with the changes it records.
const test = require('node:test');
const assert = require('node:assert/strict');
const {temporaryDir} = require('./devserverRun');
const playerRoute = require('../lib/playerRoute');
const PlayerStore = require('../lib/PlayerStore');

const LOGIN = 'casino.casinoHandler.enterGame';

// Runs the route as the framework would, for the logged-in deviceId.
function call(route, store, deviceId, message) {
  let reply;
  route.call({_app: {get: () => store, getServerId: () => 'casino-test'}}, message, {uid: deviceId},
    (error, answer) => { reply = answer; });
  return reply;
}

function spend(coins, failAfterSaving = false) {
  return playerRoute(({store, deviceId}) => {
    const player = store.find(deviceId);
    player.coins -= coins;
    store.save(player);
    store.saveState(deviceId, {spent: coins});
    if (failAfterSaving) {
      throw new Error('the request fails half-way');
    }
    return {code: 200, coins: player.coins};
  });
}

test('a request that fails half-way changes nothing it had changed', () => {
  const store = new PlayerStore(temporaryDir());
  const start = store.login('device-1', '').coins;

  const failed = call(spend(300, true), store, 'device-1', {__route__: 'casino.userHandler.update'});

  assert.equal(failed.code, 500);
  assert.equal(store.find('device-1').coins, start);
  assert.deepEqual(store.state('device-1'), {});
  assert.deepEqual(store.ledger('device-1'), [{route: LOGIN, change: 0, balance: start}]);
  store.close();
});

test('the ledger holds each login and each save of a request with the balance after it', () => {
  const store = new PlayerStore(temporaryDir());
  const start = store.login('device-1', '').coins;
  call(spend(300), store, 'device-1', {__route__: 'casino.userHandler.update'});
  call(spend(0), store, 'device-1', {__route__: 'casino.userHandler.update'});
  call(spend(-50), store, 'device-1', {__route__: 'casino.userHandler.collect'});
  store.login('device-1', '');

  assert.deepEqual(store.ledger('device-1'), [
    {route: LOGIN, change: 0, balance: start},
    {route: 'casino.userHandler.update', change: -300, balance: start - 300},
    {route: 'casino.userHandler.update', change: 0, balance: start - 300},
    {route: 'casino.userHandler.collect', change: 50, balance: start - 250},
    {route: LOGIN, change: 0, balance: start - 250},
  ]);
  store.close();
});

test('the leaderboard ranks only the players bound to a social account', () => {
  const store = new PlayerStore(temporaryDir());
  for (const [deviceId, facebookId, xpLevel] of [['device-a', '', 50], ['device-b', 'fb-b', 30],
    ['device-c', 'fb-c', 40]]) {
    store.save({...store.login(deviceId, facebookId), xpLevel});
  }

  const {top, myRank} = store.leaders('device-b', 20);

  assert.deepEqual(top.map((row) => [row.deviceId, row.player.facebookId]),
    [['device-c', 'fb-c'], ['device-b', 'fb-b']]);
  assert.equal(myRank, 2);
  assert.equal(store.leaders('device-a', 20).myRank, null, 'a player without a social account has no rank');
  store.close();
});
