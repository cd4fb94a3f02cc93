'use strict';
// Signs purchase data with the store's private test key, as the store does.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const {fixturesDir} = require('../lib/fixtures');

const privateKey = crypto.createPrivateKey(
  fs.readFileSync(path.join(fixturesDir, 'store', 'private.pem'), 'utf8'));

let serial = 0;

// A completed payment of sku, as the store's signed purchase data.
function purchaseData(sku, fields = {}) {
  serial += 1;
  const id = `${process.pid}.${Date.now()}.${serial}`;
  return {orderId: `GPA.${id}`, packageName: 'com.kelvo.slots', productId: sku,
    purchaseTime: Date.now(), purchaseState: 0, purchaseToken: `token.${id}`, ...fields};
}

// The applyPurchase body the game sends for the signed text of purchase.
function applyBody(purchase, {signedData = JSON.stringify(purchase), signature} = {}) {
  return {
    transactionId: purchase.orderId,
    security: {signedData,
      signature: signature || crypto.sign('sha1', Buffer.from(signedData), privateKey).toString('base64')},
    channel: 'android',
    sku: purchase.productId,
    action: 'APPLY_ACTION_PURCHASE',
  };
}

module.exports = {purchaseData, applyBody};
