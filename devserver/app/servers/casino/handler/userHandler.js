'use strict';
// The player's own values: spins and prizes, the collect bonus, the daily
// bonus and system gift, rewarded videos, the social binding, the tables.
const playerRoute = require('../../../../lib/playerRoute');
const {codes, ok, failure, integers, amounts, text, BadRequest} = require('../../../../lib/replies');
const values = require('../../../../lib/playerValues');
const dailyBonus = require('../../../../lib/dailyBonus');
const {levelRow} = require('../../../../lib/levels');
const {commonConfigure} = require('../../../../lib/catalogue');
const tournament = require('../../../../lib/tournament');

// Coins paid once, when an account is first bound to a social account.
const BIND_BONUS_COINS = 10000;
const LEADERBOARD_SIZE = 20;
const MAX_REQUESTED_LEVELS = 100;
const SPELL_FIELDS = {10002: 'bomb', 10004: 'boost5', 10009: 'wildSpell'};

function UserHandler(app) {
  this._app = app;
}

// Reads {coinChange, wildSpellChange, boost5Change, bombChange} of message.
function rewardChanges(message) {
  const c = integers(message, ['coinChange', 'wildSpellChange', 'boost5Change', 'bombChange']);
  return {coins: c.coinChange, wildSpell: c.wildSpellChange, boost5: c.boost5Change,
    bomb: c.bombChange};
}

// Applies changes to the player; then rule(player), which may refuse with a
// reply or change the player further; then saves it and answers
// reply(player). 504 when the coins would go below 0.
function change(store, deviceId, changes, reply, rule = () => null) {
  return store.transaction(() => {
    const player = store.find(deviceId);
    if (!values.applyChanges(player, changes)) {
      return failure(codes.NOT_ENOUGH_COINS, `${player.coins} coins cannot pay ${-changes.coins}`);
    }
    const refused = rule(player);
    if (refused) {
      return refused;
    }
    store.save(player);
    return reply(player);
  });
}

const spinReply = (player) => ok(values.spinValues(player));
const playerReply = (player) => ok(values.view(player));

// A spin, bonus game or wheel prize. Played in a tournament room on its
// machine, the win counts as points and the reply carries the room.
UserHandler.prototype.update = playerRoute(({store, deviceId, message}) => {
  const c = {...integers(message, ['xpChange', 'levelChange', 'wildSpellChange', 'boost5Change',
    'bombChange', 'currentBet', 'totalBet']), ...amounts(message, ['coinChange', 'winCoin'])};
  const theme = text(message, 'theme');
  const changes = {coins: c.coinChange, xp: c.xpChange, level: c.levelChange,
    wildSpell: c.wildSpellChange, boost5: c.boost5Change, bomb: c.bombChange};
  return change(store, deviceId, changes, (player) => ({
    ...spinReply(player),
    ...tournament.pointsForSpin(store, deviceId, theme, Math.max(0, c.winCoin)),
  }));
});

UserHandler.prototype.collect = playerRoute(({store, deviceId, message}) =>
  change(store, deviceId, rewardChanges(message), playerReply, (player) => {
    player.lastCollectCoinTime = Date.now();
    player.collectCoinCount = player.collectCoinCount >= 4 ? 0 : player.collectCoinCount + 1;
  }));

UserHandler.prototype.collectDailyBonus = playerRoute(({store, deviceId, message}) =>
  change(store, deviceId, rewardChanges(message), spinReply, (player) => {
    const state = store.state(deviceId);
    if (!dailyBonus.take(player, state, Date.now())) {
      return failure(codes.NOT_AVAILABLE, 'no daily bonus is waiting');
    }
    store.saveState(deviceId, state);
    return null;
  }));

UserHandler.prototype.collectSystemGift = playerRoute(({store, deviceId, message}) => {
  const {coinChange} = integers(message, ['coinChange']);
  return change(store, deviceId, {coins: Math.max(0, coinChange)}, playerReply, (player) => {
    if (values.view(player).presentGiftLeftTime > 0) {
      return failure(codes.NOT_AVAILABLE, 'the system gift is not due yet');
    }
    player.lastPresentGiftTime = Date.now();
    return null;
  });
});

UserHandler.prototype.earnFreeCoin = playerRoute(({store, deviceId, message}) => {
  const {coinChange} = integers(message, ['coinChange']);
  return change(store, deviceId, {coins: Math.max(0, coinChange)}, spinReply);
});

UserHandler.prototype.earnFreeSpell = playerRoute(({store, deviceId, message}) => {
  const {type, count} = integers(message, ['type', 'count']);
  const field = SPELL_FIELDS[type];
  if (!field) {
    throw new BadRequest(`"type" ${type} is not a spell`);
  }
  return change(store, deviceId, {[field]: Math.max(0, count)}, spinReply);
});

// Binds the social account. The first binding pays a bonus; binding another
// account than the one bound asks the game to log in again.
UserHandler.prototype.bindFacebook = playerRoute(({store, deviceId, message}) => {
  const facebookId = text(message, 'facebookId');
  if (facebookId === '') {
    throw new BadRequest('"facebookId" must not be empty');
  }
  const email = typeof message.facebookEmail === 'string' ? message.facebookEmail : '';
  const name = typeof message.facebookName === 'string' ? message.facebookName : '';
  return store.transaction(() => {
    const player = store.find(deviceId);
    const bonus = player.facebookId === '' ? BIND_BONUS_COINS : 0;
    const reconnect = player.facebookId !== '' && player.facebookId !== facebookId ? 1 : 0;
    Object.assign(player, {facebookId, facebookEmail: email});
    values.credit(player, 10001, bonus);
    store.save(player);
    store.saveState(deviceId, {...store.state(deviceId), facebookName: name});
    return {...playerReply(player), reconnect, bindFacebookBonusCoin: bonus};
  });
});

UserHandler.prototype.getUserInformation = playerRoute(({store, deviceId}) =>
  ok({user: values.view(store.find(deviceId))}));

// The rows of the requested levels that exist, in the order asked.
UserHandler.prototype.getLevelInformation = playerRoute(({message}) => {
  const requested = message.requestLevels;
  if (!Array.isArray(requested) || requested.length > MAX_REQUESTED_LEVELS) {
    throw new BadRequest(`"requestLevels" must be a list of at most ${MAX_REQUESTED_LEVELS} levels`);
  }
  return ok({levels: requested.map(levelRow).filter(Boolean)});
});

UserHandler.prototype.getLeaderBoard = playerRoute(({store, deviceId}) => {
  const {top, myRank} = store.leaders(deviceId, LEADERBOARD_SIZE);
  const entry = (id, player, rank) => ({facebookId: player.facebookId, level: player.xpLevel,
    rank, facebookName: store.state(id).facebookName || ''});
  const me = store.find(deviceId);
  return ok({topList: top.map((row, index) => entry(row.deviceId, row.player, index + 1)),
    myRank: [entry(deviceId, me, myRank)]});
});

UserHandler.prototype.getCommonConfigure = playerRoute(({app}) =>
  ok({commonConfigure: commonConfigure(app.get('runFolder'))}));

UserHandler.prototype.updateRegistrationInfo = playerRoute(({store, deviceId, message}) => {
  const platform = text(message, 'platform');
  const registrationId = text(message, 'registrationId');
  store.saveState(deviceId, {...store.state(deviceId), platform, registrationId});
  return ok();
});

module.exports = (app) => new UserHandler(app);
