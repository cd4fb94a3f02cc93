'use strict';
// The shop lists and the purchases the store reports.
const playerRoute = require('../../../../lib/playerRoute');
const {codes, ok, failure, text} = require('../../../../lib/replies');
const values = require('../../../../lib/playerValues');
const catalogue = require('../../../../lib/shopCatalogue');
const storeKey = require('../../../../lib/storeKey');
const playSession = require('../../../../lib/playSession');

// The store's purchaseState of a completed payment.
const PURCHASED = 0;

function PurchaseHandler(app) {
  this._app = app;
}

for (const route of catalogue.shopRoutes) {
  PurchaseHandler.prototype[route] = playerRoute(() => ok(catalogue.shopList(route)));
}

// The signed purchase data, or the reason it cannot be applied.
function readPurchase(key, signedData, signature, transactionId, sku) {
  if (!storeKey.verify(key, signedData, signature)) {
    return {refused: 'the purchase data is not signed by the store'};
  }
  let purchase;
  try {
    purchase = JSON.parse(signedData);
  } catch (error) {
    return {refused: 'the signed purchase data is not JSON'};
  }
  if (purchase.orderId !== transactionId || purchase.productId !== sku) {
    return {refused: 'the signed purchase data is for another order or product'};
  }
  if (purchase.purchaseState !== PURCHASED || typeof purchase.purchaseToken !== 'string'
    || purchase.purchaseToken === '') {
    return {refused: 'the signed purchase data is not a completed payment'};
  }
  return {purchase};
}

// Credits a product of the catalogue, never the items the game lists, once
// its purchase data is verified: 200 applied, 503 applied before (same order
// id or token), 505 no such product, 507 not verified. A wheel respin
// bought lets the wheel be spun again. Every reply echoes the action and
// the transaction id.
PurchaseHandler.prototype.applyPurchase = playerRoute(({app, store, deviceId, message}) => {
  const transactionId = text(message, 'transactionId');
  const sku = text(message, 'sku');
  const action = text(message, 'action');
  const security = message.security && typeof message.security === 'object' ? message.security : {};
  const signedData = text(security, 'signedData');
  const signature = text(security, 'signature');
  const known = catalogue.findOffer(sku);
  if (!known) {
    return {...failure(codes.NOT_FOUND, `the catalogue has no product "${sku}"`), action, transactionId,
      sku};
  }
  const echo = {action, transactionId, sku, category: known.category, realPrice: known.offer.realPrice};
  const {purchase, refused} = readPurchase(app.get('storeKey'), signedData, signature, transactionId, sku);
  if (refused) {
    return {...failure(codes.NOT_VERIFIED, refused), ...echo};
  }
  return store.transaction(() => {
    const player = store.find(deviceId);
    const now = Date.now();
    if (!store.purchases.record({orderId: transactionId, purchaseToken: purchase.purchaseToken,
      deviceId, sku, time: now})) {
      return {...failure(codes.ALREADY_APPLIED, 'this purchase was applied before'), ...echo,
        user: values.view(player, now)};
    }
    for (const item of known.offer.items) {
      values.credit(player, item.objType, item.objCount);
    }
    player.lastPurchaseTime = now;
    store.save(player);
    const state = store.state(deviceId);
    store.saveState(deviceId, {...state, play: playSession.afterPurchase(playSession.playOf(state),
      known.category)});
    return ok({...echo, user: values.view(player, now)});
  });
});

module.exports = (app) => new PurchaseHandler(app);
