'use strict';
// Store purchases already applied, so that none is credited twice.
class PurchaseStore {
  constructor(db) {
    db.exec(`CREATE TABLE IF NOT EXISTS purchases (
      order_id TEXT PRIMARY KEY, purchase_token TEXT NOT NULL UNIQUE, device_id TEXT NOT NULL,
      sku TEXT NOT NULL, time INTEGER NOT NULL)`);
    this._insert = db.prepare(`INSERT OR IGNORE INTO purchases
      (order_id, purchase_token, device_id, sku, time) VALUES (?, ?, ?, ?, ?)`);
  }

  // Records a purchase; false when its order id or its token was recorded before.
  record({orderId, purchaseToken, deviceId, sku, time}) {
    return this._insert.run(orderId, purchaseToken, deviceId, sku, time).changes === 1;
  }
}

module.exports = PurchaseStore;
