'use strict';
// The gifts a player has received and not yet collected, and the friends the
// player has sent a gift to lately.
class GiftStore {
  constructor(db) {
    db.exec(`CREATE TABLE IF NOT EXISTS gifts (
        id INTEGER PRIMARY KEY AUTOINCREMENT, device_id TEXT NOT NULL, request_id TEXT,
        record TEXT NOT NULL, UNIQUE (device_id, request_id));
      CREATE TABLE IF NOT EXISTS gifted_ids (
        device_id TEXT NOT NULL, facebook_id TEXT NOT NULL, time INTEGER NOT NULL,
        PRIMARY KEY (device_id, facebook_id))`);
    this._list = db.prepare('SELECT id, record FROM gifts WHERE device_id = ? ORDER BY id');
    this._insert = db.prepare(
      'INSERT OR IGNORE INTO gifts (device_id, request_id, record) VALUES (?, ?, ?)');
    this._byRequest = db.prepare('SELECT id FROM gifts WHERE device_id = ? AND request_id = ?');
    this._one = db.prepare('SELECT record FROM gifts WHERE device_id = ? AND id = ?');
    this._delete = db.prepare('DELETE FROM gifts WHERE device_id = ? AND id = ?');
    this._gifted = db.prepare(
      'SELECT facebook_id FROM gifted_ids WHERE device_id = ? AND time > ? ORDER BY time, facebook_id');
    this._addGifted = db.prepare(
      'INSERT OR REPLACE INTO gifted_ids (device_id, facebook_id, time) VALUES (?, ?, ?)');
  }

  // The gifts of deviceId, oldest first, each with its "id".
  list(deviceId) {
    return this._list.all(deviceId).map((row) => ({id: row.id, ...JSON.parse(row.record)}));
  }

  // Stores a gift and returns its id. A gift of an app request already stored
  // (the same requestId) is not stored again; its id is returned.
  add(deviceId, gift, requestId = null) {
    const result = this._insert.run(deviceId, requestId, JSON.stringify(gift));
    if (result.changes === 1) {
      return Number(result.lastInsertRowid);
    }
    return this._byRequest.get(deviceId, requestId).id;
  }

  // Removes and returns the gift id of deviceId, or null when it has none such.
  take(deviceId, id) {
    const row = this._one.get(deviceId, id);
    if (!row) {
      return null;
    }
    this._delete.run(deviceId, id);
    return {id, ...JSON.parse(row.record)};
  }

  // The friends deviceId has sent a gift to after the time since.
  giftedIds(deviceId, since) {
    return this._gifted.all(deviceId, since).map((row) => row.facebook_id);
  }

  addGiftedIds(deviceId, facebookIds, now) {
    for (const facebookId of facebookIds) {
      this._addGifted.run(deviceId, facebookId, now);
    }
  }
}

module.exports = GiftStore;
