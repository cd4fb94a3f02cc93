'use strict';
// The player's own values: spins and prizes, the collect bonus, the daily
// bonus and system gift, rewarded videos, the social binding, the tables.
const playerRoute = require('../../../../lib/playerRoute');
const {codes, ok, integers, amounts, text, Refused, BadRequest} = require('../../../../lib/replies');
const values = require('../../../../lib/playerValues');
const dailyBonus = require('../../../../lib/dailyBonus');
const {levelRow} = require('../../../../lib/levels');
const {commonConfigure} = require('../../../../lib/catalogue');
const tournament = require('../../../../lib/tournament');
const spinReport = require('../../../../lib/spinReport');
const playSession = require('../../../../lib/playSession');
const rewardRules = require('../../../../lib/rewardRules');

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

// The limits of a reward's fields, paying `coins` and the given spells.
const limits = (changes, coins, spells = {}) => ({coins: [changes.coins, coins],
  wildSpell: [changes.wildSpell, spells.wildSpell || 0], boost5: [changes.boost5, spells.boost5 || 0],
  bomb: [changes.bomb, spells.bomb || 0]});

// In one transaction: check(player, state) returns the changes to apply (or
// refuses by throwing), the changes are applied, and with `after`(player,
// state) run, the player and the state are saved; answers reply(player).
function change(store, deviceId, check, reply, after = () => {}) {
  return store.transaction(() => {
    const player = store.find(deviceId);
    const state = store.state(deviceId);
    values.applyChanges(player, check(player, state));
    after(player, state);
    store.save(player);
    store.saveState(deviceId, state);
    return reply(player);
  });
}

const spinReply = (player) => ok(values.spinValues(player));
const playerReply = (player) => ok(values.view(player));

function notAvailable(what) {
  return new Refused(codes.NOT_AVAILABLE, what);
}

// A spin, bonus game or wheel prize, or the double-win game, within the
// rules (spinReport). Played in a tournament room on its machine, the
// accepted win counts as points and the reply carries the room.
UserHandler.prototype.update = playerRoute(({store, deviceId, message}) => {
  const report = spinReport.read(message);
  return change(store, deviceId, (player, state) => {
    const {play, changes} = spinReport.check(player, playSession.playOf(state), report);
    state.play = play;
    return changes;
  }, (player) => ({
    ...spinReply(player),
    ...tournament.pointsForSpin(store, deviceId, report.theme, Math.max(0, report.winCoin)),
  }));
});

// The lobby's collect bonus, once its period has passed, of the level's
// collect coins (or what the collect wheel pays at its turn).
UserHandler.prototype.collect = playerRoute(({store, deviceId, message}) => {
  const changes = rewardChanges(message);
  return change(store, deviceId, (player) => {
    if (values.view(player).collectCoinLeftTime > 0) {
      throw notAvailable('the collect bonus is not due yet');
    }
    rewardRules.checkAmounts('the collect bonus', limits(changes, rewardRules.collectTop(player)));
    return changes;
  }, playerReply, (player) => {
    player.lastCollectCoinTime = Date.now();
    player.collectCoinCount = player.collectCoinCount >= rewardRules.WHEEL_COLLECT_COUNT ? 0
      : player.collectCoinCount + 1;
  });
});

// The day of the daily bonus that waits, with that day's reward at most.
UserHandler.prototype.collectDailyBonus = playerRoute(({store, deviceId, message}) => {
  const changes = rewardChanges(message);
  return change(store, deviceId, (player) => {
    if (player.dailyBonusCount < 0) {
      throw notAvailable('no daily bonus is waiting');
    }
    const reward = dailyBonus.rewardOf(player);
    rewardRules.checkAmounts(`day ${player.dailyBonusCount} of the daily bonus`,
      limits(changes, reward.coins, reward));
    return changes;
  }, spinReply, (player, state) => dailyBonus.take(player, state, Date.now()));
});

UserHandler.prototype.collectSystemGift = playerRoute(({store, deviceId, message}) => {
  const {coinChange} = integers(message, ['coinChange']);
  return change(store, deviceId, (player) => {
    if (values.view(player).presentGiftLeftTime > 0) {
      throw notAvailable('the system gift is not due yet');
    }
    rewardRules.checkAmounts('the system gift',
      {coins: [coinChange, rewardRules.systemGiftTop(player.xpLevel)]});
    return {coins: coinChange};
  }, playerReply, (player) => {
    player.lastPresentGiftTime = Date.now();
  });
});

UserHandler.prototype.earnFreeCoin = playerRoute(({store, deviceId, message}) => {
  const {coinChange} = amounts(message, ['coinChange']);
  return change(store, deviceId, (player) => {
    rewardRules.checkAmounts('a rewarded video',
      {coins: [coinChange, rewardRules.freeCoinsTop(player.xpLevel)]});
    return {coins: coinChange};
  }, spinReply);
});

UserHandler.prototype.earnFreeSpell = playerRoute(({store, deviceId, message}) => {
  const {type, count} = integers(message, ['type', 'count']);
  const field = SPELL_FIELDS[type];
  if (!field) {
    throw new BadRequest(`"type" ${type} is not a spell`);
  }
  return change(store, deviceId, () => {
    rewardRules.checkAmounts('a rewarded video', {[field]: [count, rewardRules.FREE_SPELL_COUNT]});
    return {[field]: count};
  }, spinReply);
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
  const topList = top.map((row, index) => entry(row.deviceId, row.player, index + 1));
  return ok(myRank === null ? {topList} : {topList, myRank: [entry(deviceId, me, myRank)]});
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
