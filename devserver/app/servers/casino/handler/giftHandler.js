'use strict';
// Gifts between friends: the app requests the game received become gifts,
// which are listed and collected; the friends gifted today are remembered.
const playerRoute = require('../../../../lib/playerRoute');
const {codes, ok, failure, serverId, BadRequest} = require('../../../../lib/replies');
const values = require('../../../../lib/playerValues');
const {refusalOf} = require('../../../../lib/giftRules');

const MAX_LIST = 500;
const GIFT_TEXTS = ['requestId', 'senderFacebookId', 'senderFacebookName', 'receiverFacebookId'];

function GiftHandler(app) {
  this._app = app;
}

function list(message, key, isElement, what) {
  const items = message[key];
  if (!Array.isArray(items) || items.length > MAX_LIST || !items.every(isElement)) {
    throw new BadRequest(`"${key}" must be a list of at most ${MAX_LIST} ${what}`);
  }
  return items;
}

const isText = (item) => typeof item === 'string';
const isGift = (item) => item !== null && typeof item === 'object'
  && GIFT_TEXTS.every((key) => isText(item[key]))
  && Number.isInteger(item.objType) && Number.isInteger(item.objCount);

GiftHandler.prototype.listGifts = playerRoute(({store, deviceId}) =>
  ok({gifts: store.gifts.list(deviceId)}));

// Stores each app request that is a gift the player may keep (giftRules)
// as a gift, once per request id, and answers the gift ids, so the game can
// delete the requests it handed over; the others stay requests and are
// logged. When none may be kept the request is refused.
GiftHandler.prototype.saveGifts = playerRoute(({store, deviceId, message, logRefusal}) => {
  const gifts = list(message, 'gifts', isGift, 'gifts');
  return store.transaction(() => {
    const player = store.find(deviceId);
    const refusals = gifts.map((gift) => refusalOf(player, gift));
    const kept = gifts.filter((gift, index) => !refusals[index]);
    const refused = refusals.filter(Boolean);
    if (kept.length === 0 && refused.length > 0) {
      throw refused[0];
    }
    refused.forEach((refusal) => logRefusal(failure(refusal.code, refusal.message)));
    return ok({savedGifts: kept.map(({requestId, ...gift}) => ({
      giftId: store.gifts.add(deviceId, {objType: gift.objType, objCount: gift.objCount,
        senderFacebookId: gift.senderFacebookId, senderFacebookName: gift.senderFacebookName,
        receiverFacebookId: gift.receiverFacebookId}, requestId),
      requestId,
    }))});
  });
});

// Credits a gift and removes it; a free-spin gift is only removed, the game
// plays the spins.
GiftHandler.prototype.collectGift = playerRoute(({store, deviceId, message}) => {
  const giftId = serverId(message, 'giftId');
  return store.transaction(() => {
    const gift = store.gifts.take(deviceId, giftId);
    if (!gift) {
      return failure(codes.NOT_FOUND, `the player has no gift ${giftId}`);
    }
    const player = store.find(deviceId);
    values.credit(player, gift.objType, gift.objCount);
    store.save(player);
    return {...ok(values.view(player)), giftId};
  });
});

GiftHandler.prototype.getGiftedFacebookIds = playerRoute(({store, deviceId}) =>
  ok({facebookIds: store.gifts.giftedIds(deviceId, Date.now() - values.DAY_MS)}));

GiftHandler.prototype.appendGiftedFacebookIds = playerRoute(({store, deviceId, message}) => {
  const ids = list(message, 'appendFacebookIds', isText, 'social ids');
  store.transaction(() => store.gifts.addGiftedIds(deviceId, ids, Date.now()));
  return ok({appendFacebookIds: ids});
});

module.exports = (app) => new GiftHandler(app);
