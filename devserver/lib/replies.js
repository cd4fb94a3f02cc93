'use strict';
// Reply codes of the game server. The game reads 200 as success and every
// other code as a failure; the tournament and purchase codes mean more to it.
const codes = {
  OK: 200,
  FORBIDDEN: 403,
  BAD_REQUEST: 500,
  OUT_OF_DATE: 501,
  MAINTENANCE: 502,
  ALREADY_APPLIED: 503,
  NOT_ENOUGH_COINS: 504,
  NOT_FOUND: 505,
  NOT_AVAILABLE: 506,
  NOT_VERIFIED: 507,
  ALREADY_JOINED: 511,
  NOT_IN_ROOM: 512,
  TOURNAMENT_OVER: 513,
  ROOM_FULL: 514,
};

const ok = (fields = {}) => ({code: codes.OK, ...fields});
const failure = (code, errMsg) => ({code, errMsg});

// A request the game would never send; its text names what is wrong.
class BadRequest extends Error {}

// The integer fields of message, or BadRequest naming the first that is not
// a 32-bit integer (the game sends them as such).
function integers(message, keys) {
  const values = {};
  for (const key of keys) {
    const value = message[key];
    if (!Number.isInteger(value) || value < -2147483648 || value > 2147483647) {
      throw new BadRequest(`"${key}" must be a 32-bit integer`);
    }
    values[key] = value;
  }
  return values;
}

// The coin amounts of message, or BadRequest naming the first that is not a
// whole number JSON carries exactly (a bonus prize may pass 32 bits).
function amounts(message, keys) {
  const values = {};
  for (const key of keys) {
    const value = message[key];
    if (!Number.isSafeInteger(value)) {
      throw new BadRequest(`"${key}" must be a whole number of coins`);
    }
    values[key] = value;
  }
  return values;
}

function text(message, key) {
  const value = message[key];
  if (typeof value !== 'string') {
    throw new BadRequest(`"${key}" must be a string`);
  }
  return value;
}

module.exports = {codes, ok, failure, BadRequest, integers, amounts, text};
