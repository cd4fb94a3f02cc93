'use strict';
// The shop lists and the purchases the store reports.
const playerRoute = require('../../../../lib/playerRoute');
const {codes, ok, failure, text, BadRequest} = require('../../../../lib/replies');
const values = require('../../../../lib/playerValues');
const catalogue = require('../../../../lib/shopCatalogue');
const storeKey = require('../../../../lib/storeKey');

// The store's purchaseState of a completed payment.
const PURCHASED = 0;

function PurchaseHandler(app) {
  this._app = app;
}

for (const route of catalogue.shopRoutes) {
  PurchaseHandler.prototype[route] = playerRoute(() => ok(catalogue.shopList(route)));
}

// The items the game reported with a product the catalogue does not know.
function reportedItems(message) {
  const items = message.items === undefined ? [] : message.items;
  if (!Array.isArray(items) || !items.every((item) => item && Number.isInteger(item.objType)
    && Number.isInteger(item.objCount))) {
    throw new BadRequest('"items" must be a list of {objType, objCount} integers');
  }
  return items;
}

// The signed purchase data, or the reason it cannot be applied.
function readPurchase(key, security, transactionId, sku) {
  const signedData = text(security, 'signedData');
  if (!storeKey.verify(key, signedData, text(security, 'signature'))) {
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

// Verifies the store's signature, then credits the product's items once:
// 200 applied, 503 applied before (same order id or token), 507 not verified.
// Every reply echoes the action and the transaction id.
PurchaseHandler.prototype.applyPurchase = playerRoute(({app, store, deviceId, message}) => {
  const transactionId = text(message, 'transactionId');
  const sku = text(message, 'sku');
  const action = text(message, 'action');
  const security = message.security && typeof message.security === 'object' ? message.security : {};
  const known = catalogue.findOffer(sku);
  const items = known ? known.offer.items : reportedItems(message);
  const echo = {action, transactionId, sku, category: known ? known.category : 'other',
    realPrice: known ? known.offer.realPrice : 0};
  const {purchase, refused} = readPurchase(app.get('storeKey'), security, transactionId, sku);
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
    for (const item of items) {
      values.credit(player, item.objType, item.objCount);
    }
    player.lastPurchaseTime = now;
    store.save(player);
    return ok({...echo, user: values.view(player, now)});
  });
});

module.exports = (app) => new PurchaseHandler(app);
