'use strict';
// Tournament rooms with the start of their running tournament, who plays in
// which room with how many points, and every player's finished tournaments.
const {fixture} = require('./fixtures');

// Seats of a room made from the fixtures, besides its simulated players.
const ROOM_CAPACITY = 100;

// When the tournament running at now in a fixture room began: the fixture
// gives the time left (open rooms) or the time to the start (rooms between
// tournaments).
function fixtureStart(room, now) {
  return room.status === 1 ? now - (room.duration - room.leftTimeToEnd) : now + room.leftTimeToStart;
}

class TournamentStore {
  constructor(db, now = Date.now()) {
    db.exec(`CREATE TABLE IF NOT EXISTS rooms (
        id TEXT PRIMARY KEY, record TEXT NOT NULL, capacity INTEGER NOT NULL);
      CREATE TABLE IF NOT EXISTS room_rounds (
        room_id TEXT PRIMARY KEY, started_at INTEGER NOT NULL);
      CREATE TABLE IF NOT EXISTS room_members (
        device_id TEXT PRIMARY KEY, room_id TEXT NOT NULL, points INTEGER NOT NULL);
      CREATE TABLE IF NOT EXISTS history (
        id INTEGER PRIMARY KEY AUTOINCREMENT, device_id TEXT NOT NULL, record TEXT NOT NULL)`);
    this._rooms = db.prepare('SELECT id FROM rooms ORDER BY rowid');
    this._room = db.prepare(`SELECT record, capacity, started_at AS startedAt FROM rooms
      JOIN room_rounds ON room_rounds.room_id = rooms.id WHERE id = ?`);
    this._putRoom = db.prepare('INSERT OR REPLACE INTO rooms (id, record, capacity) VALUES (?, ?, ?)');
    this._seedRoom = db.prepare('INSERT OR IGNORE INTO rooms (id, record, capacity) VALUES (?, ?, ?)');
    this._putStart = db.prepare('INSERT OR REPLACE INTO room_rounds (room_id, started_at) VALUES (?, ?)');
    this._seedStart = db.prepare('INSERT OR IGNORE INTO room_rounds (room_id, started_at) VALUES (?, ?)');
    this._members = db.prepare(
      'SELECT device_id AS deviceId, points FROM room_members WHERE room_id = ? ORDER BY points DESC, device_id');
    this._membership = db.prepare(
      'SELECT room_id AS roomId, points FROM room_members WHERE device_id = ?');
    this._join = db.prepare(
      'INSERT OR REPLACE INTO room_members (device_id, room_id, points) VALUES (?, ?, 0)');
    this._leave = db.prepare('DELETE FROM room_members WHERE device_id = ?');
    this._addPoints = db.prepare('UPDATE room_members SET points = points + ? WHERE device_id = ?');
    this._history = db.prepare('SELECT id, record FROM history WHERE device_id = ? ORDER BY id DESC');
    this._historyEntry = db.prepare('SELECT record FROM history WHERE device_id = ? AND id = ?');
    this._addHistory = db.prepare('INSERT INTO history (device_id, record) VALUES (?, ?)');
    this._saveHistory = db.prepare('UPDATE history SET record = ? WHERE device_id = ? AND id = ?');
    for (const room of fixture('tournament_rooms').rooms) {
      this._seedRoom.run(room.id, JSON.stringify(room), ROOM_CAPACITY + room.playerNumber);
      this._seedStart.run(room.id, fixtureStart(room, now));
    }
    // A room kept by an older store, from before rooms had rounds, starts its first one now.
    db.prepare('INSERT OR IGNORE INTO room_rounds (room_id, started_at) SELECT id, ? FROM rooms').run(now);
  }

  // Every room id, in the order the rooms were added.
  roomIds() {
    return this._rooms.all().map((row) => row.id);
  }

  // {record, capacity, startedAt, members} of room id, or null. The record
  // is the room as it was set up: its "playerNumber" counts its simulated
  // players, "duration" and "rest" the length of a tournament and of the
  // wait before the next; startedAt is when the tournament under way (or
  // the next one) starts.
  room(id) {
    const row = this._room.get(id);
    if (!row) {
      return null;
    }
    return {record: JSON.parse(row.record), capacity: row.capacity, startedAt: row.startedAt,
      members: this._members.all(id)};
  }

  // Adds room, or replaces the one with its id, its first tournament
  // starting at startedAt; capacity counts every seat.
  putRoom(record, capacity, startedAt) {
    this._putRoom.run(record.id, JSON.stringify(record), capacity);
    this._putStart.run(record.id, startedAt);
  }

  // The next tournament of room id starts at startedAt.
  restart(id, startedAt) {
    this._putStart.run(id, startedAt);
  }

  // {roomId, points} of the room deviceId plays in, or null.
  membership(deviceId) {
    return this._membership.get(deviceId) || null;
  }

  // Puts deviceId in roomId with no points, leaving any other room.
  join(deviceId, roomId) {
    this._join.run(deviceId, roomId);
  }

  leave(deviceId) {
    this._leave.run(deviceId);
  }

  addPoints(deviceId, points) {
    this._addPoints.run(points, deviceId);
  }

  // The finished tournaments of deviceId, latest first, each with its "id".
  history(deviceId) {
    return this._history.all(deviceId).map((row) => ({id: row.id, ...JSON.parse(row.record)}));
  }

  historyEntry(deviceId, id) {
    const row = this._historyEntry.get(deviceId, id);
    return row ? {id, ...JSON.parse(row.record)} : null;
  }

  // Stores a finished tournament (its keys without "id") and returns its id.
  addHistory(deviceId, entry) {
    return Number(this._addHistory.run(deviceId, JSON.stringify(entry)).lastInsertRowid);
  }

  saveHistory(deviceId, {id, ...entry}) {
    this._saveHistory.run(JSON.stringify(entry), deviceId, id);
  }
}

module.exports = TournamentStore;
