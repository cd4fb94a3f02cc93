'use strict';
// Tournament rooms, who plays in which room with how many points, and every
// player's finished tournaments.
const {fixture} = require('./fixtures');

// Seats of a room made from the fixtures, besides the players it lists.
const ROOM_CAPACITY = 100;

class TournamentStore {
  constructor(db) {
    db.exec(`CREATE TABLE IF NOT EXISTS rooms (
        id TEXT PRIMARY KEY, record TEXT NOT NULL, capacity INTEGER NOT NULL);
      CREATE TABLE IF NOT EXISTS room_members (
        device_id TEXT PRIMARY KEY, room_id TEXT NOT NULL, points INTEGER NOT NULL);
      CREATE TABLE IF NOT EXISTS history (
        id INTEGER PRIMARY KEY AUTOINCREMENT, device_id TEXT NOT NULL, record TEXT NOT NULL)`);
    this._rooms = db.prepare('SELECT id FROM rooms ORDER BY rowid');
    this._room = db.prepare('SELECT record, capacity FROM rooms WHERE id = ?');
    this._putRoom = db.prepare('INSERT OR REPLACE INTO rooms (id, record, capacity) VALUES (?, ?, ?)');
    this._seedRoom = db.prepare('INSERT OR IGNORE INTO rooms (id, record, capacity) VALUES (?, ?, ?)');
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
    }
  }

  // Every room, in the order they were added.
  rooms() {
    return this._rooms.all().map((row) => this.room(row.id));
  }

  // {record, capacity, members} of room id, or null. The record's
  // "playerNumber" counts its listed players and the members.
  room(id) {
    const row = this._room.get(id);
    if (!row) {
      return null;
    }
    const record = JSON.parse(row.record);
    const members = this._members.all(id);
    return {record: {...record, playerNumber: record.playerNumber + members.length},
      capacity: row.capacity, members};
  }

  // Adds room, or replaces the one with its id; capacity counts every seat.
  putRoom(record, capacity) {
    this._putRoom.run(record.id, JSON.stringify(record), capacity);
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
