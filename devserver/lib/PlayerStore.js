'use strict';
// Player records by device id, in SQLite so they survive a restart. A record
// is kept as the JSON of the "user" map the client reads; what the game never
// reads (the daily-bonus ladder, the social name) is kept beside it as state.
// Every save of a player by a request is also written to the coin ledger, in
// the same transaction: the request's route, the change of coins (0 when
// none) and the balance after it; so is every login, as a change of 0 with
// the balance the game is sent. A soak checks the balance, what the game
// showed and the reports it sent against it.
const fs = require('fs');
const path = require('path');
const Database = require('better-sqlite3');
const {fixture} = require('./fixtures');
const {COLLECT_PERIOD_MS, DAY_MS} = require('./playerValues');
const dailyBonus = require('./dailyBonus');
const GiftStore = require('./GiftStore');
const TournamentStore = require('./TournamentStore');
const PurchaseStore = require('./PurchaseStore');

// The route a login is recorded under in the ledger.
const LOGIN_ROUTE = 'casino.casinoHandler.enterGame';

class PlayerStore {
  // Opens (creating when missing) the store in the folder dataDir.
  constructor(dataDir) {
    fs.mkdirSync(dataDir, {recursive: true});
    this._db = new Database(path.join(dataDir, 'players.sqlite'));
    this._db.pragma('journal_mode = WAL');
    // With the write-ahead log a commit survives the process being killed;
    // only a power cut may lose the last ones, which a test peer can afford,
    // and every spin costs a third less.
    this._db.pragma('synchronous = NORMAL');
    this._db.exec(`CREATE TABLE IF NOT EXISTS players (
        device_id TEXT PRIMARY KEY, record TEXT NOT NULL);
      CREATE TABLE IF NOT EXISTS player_state (
        device_id TEXT PRIMARY KEY, state TEXT NOT NULL);
      CREATE TABLE IF NOT EXISTS coin_ledger (
        id INTEGER PRIMARY KEY AUTOINCREMENT, device_id TEXT NOT NULL, route TEXT NOT NULL,
        change INTEGER NOT NULL, balance INTEGER NOT NULL)`);
    this._select = this._db.prepare('SELECT record FROM players WHERE device_id = ?');
    this._insert = this._db.prepare('INSERT INTO players (device_id, record) VALUES (?, ?)');
    this._update = this._db.prepare('UPDATE players SET record = ? WHERE device_id = ?');
    this._record = this._db.prepare(
      'INSERT INTO coin_ledger (device_id, route, change, balance) VALUES (?, ?, ?, ?)');
    // The route of the request being handled, for the ledger.
    this._route = '';
    this._selectState = this._db.prepare('SELECT state FROM player_state WHERE device_id = ?');
    this._saveState = this._db.prepare(
      'INSERT OR REPLACE INTO player_state (device_id, state) VALUES (?, ?)');
    // The leaderboard ranks the players bound to a social account: the game
    // shows an entry without a social id as the gap before the player's own.
    this._top = this._db.prepare(`SELECT device_id AS deviceId, record FROM players
      WHERE json_extract(record, '$.facebookId') != ''
      ORDER BY json_extract(record, '$.xpLevel') DESC, json_extract(record, '$.xp') DESC, device_id
      LIMIT ?`);
    this._ahead = this._db.prepare(`SELECT COUNT(*) AS ahead FROM players
      WHERE json_extract(record, '$.facebookId') != ''
        AND (json_extract(record, '$.xpLevel') > @level
          OR (json_extract(record, '$.xpLevel') = @level AND json_extract(record, '$.xp') > @xp))`);
    this.gifts = new GiftStore(this._db);
    this.tournaments = new TournamentStore(this._db);
    this.purchases = new PurchaseStore(this._db);
  }

  // Runs work() in one transaction and returns its result; one nested in
  // another is a savepoint of it.
  transaction(work) {
    return this._db.transaction(work)();
  }

  // Handles one request of `route`: work() runs in one transaction, so a
  // kill of the server never leaves half of what a request changed.
  request(route, work) {
    this._route = route;
    try {
      return this.transaction(work);
    } finally {
      this._route = '';
    }
  }

  // Returns the player of deviceId, or null.
  find(deviceId) {
    const row = this._select.get(deviceId);
    return row ? JSON.parse(row.record) : null;
  }

  // Records a login: the first one of a device creates its player from the
  // fixture player, with the fixture gifts and tournament history; every one
  // sets lastLoginTime and may offer a daily bonus. Returns the stored record.
  login(deviceId, facebookId, now = Date.now()) {
    return this.transaction(() => {
      let player = this.find(deviceId);
      if (!player) {
        player = this._create(deviceId, facebookId || '', now);
      } else if (facebookId) {
        player.facebookId = facebookId;
      }
      dailyBonus.offer(player, this.state(deviceId), now);
      player.lastLoginTime = now;
      this.save(player);
      this._record.run(deviceId, LOGIN_ROUTE, 0, player.coins);
      return player;
    });
  }

  save(player) {
    const before = this.find(player.deviceId);
    this._update.run(JSON.stringify(player), player.deviceId);
    if (before && this._route !== '') {
      this._record.run(player.deviceId, this._route, player.coins - before.coins, player.coins);
    }
  }

  // The ledger rows of deviceId in the order written: {route, change, balance}.
  ledger(deviceId) {
    return this._db.prepare('SELECT route, change, balance FROM coin_ledger WHERE device_id = ? ORDER BY id')
      .all(deviceId);
  }

  // What the server keeps of deviceId besides its record; {} at first.
  state(deviceId) {
    const row = this._selectState.get(deviceId);
    return row ? JSON.parse(row.state) : {};
  }

  saveState(deviceId, state) {
    this._saveState.run(deviceId, JSON.stringify(state));
  }

  // The limit players of the highest levels bound to a social account, each
  // {deviceId, player}, and the rank of deviceId among them; null for a
  // player not bound to one.
  leaders(deviceId, limit) {
    const top = this._top.all(limit).map((row) => ({deviceId: row.deviceId,
      player: JSON.parse(row.record)}));
    const me = this.find(deviceId);
    const myRank = me.facebookId ? this._ahead.get({level: me.xpLevel, xp: me.xp}).ahead + 1 : null;
    return {top, myRank};
  }

  close() {
    this._db.close();
  }

  // The fixture player's countdowns are kept: its collect bonus and system
  // gift are due as long after creation as the fixture says.
  _create(deviceId, facebookId, now) {
    const model = fixture('login_user').user;
    const player = {...model, deviceId, facebookId, facebookEmail: '', createTime: now,
      lastCollectCoinTime: now - COLLECT_PERIOD_MS + model.collectCoinLeftTime,
      lastPresentGiftTime: now - DAY_MS + model.presentGiftLeftTime};
    this._insert.run(deviceId, JSON.stringify(player));
    for (const {id, ...gift} of fixture('gifts').gifts) {
      this.gifts.add(deviceId, {...gift, receiverFacebookId: facebookId});
    }
    for (const {id, ...entry} of fixture('tournament_history').history.reverse()) {
      this.tournaments.addHistory(deviceId, entry);
    }
    return player;
  }
}

module.exports = PlayerStore;
