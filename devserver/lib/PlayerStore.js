'use strict';
// Player records by device id, in SQLite so they survive a restart. A record
// is kept as the JSON of the "user" map the client reads.
const fs = require('fs');
const path = require('path');
const Database = require('better-sqlite3');
const {fixture} = require('./fixtures');

class PlayerStore {
  // Opens (creating when missing) the store in the folder dataDir.
  constructor(dataDir) {
    fs.mkdirSync(dataDir, {recursive: true});
    this._db = new Database(path.join(dataDir, 'players.sqlite'));
    this._db.pragma('journal_mode = WAL');
    this._db.pragma('synchronous = FULL');
    this._db.exec(`CREATE TABLE IF NOT EXISTS players (
      device_id TEXT PRIMARY KEY, record TEXT NOT NULL)`);
    this._select = this._db.prepare('SELECT record FROM players WHERE device_id = ?');
    this._insert = this._db.prepare('INSERT INTO players (device_id, record) VALUES (?, ?)');
    this._update = this._db.prepare('UPDATE players SET record = ? WHERE device_id = ?');
  }

  // Returns the player of deviceId, or null.
  find(deviceId) {
    const row = this._select.get(deviceId);
    return row ? JSON.parse(row.record) : null;
  }

  // Records a login: the first one of a device creates its player from the
  // fixture player; every one sets lastLoginTime. Returns the stored record.
  login(deviceId, facebookId, now = Date.now()) {
    return this._db.transaction(() => {
      let player = this.find(deviceId);
      if (!player) {
        player = {...fixture('login_user').user, deviceId, facebookId: facebookId || '',
          facebookEmail: '', createTime: now};
        this._insert.run(deviceId, JSON.stringify(player));
      } else if (facebookId) {
        player.facebookId = facebookId;
      }
      player.lastLoginTime = now;
      this.save(player);
      return player;
    })();
  }

  save(player) {
    this._update.run(JSON.stringify(player), player.deviceId);
  }

  close() {
    this._db.close();
  }
}

module.exports = PlayerStore;
