'use strict';
// One line in the server's log for every request the server refuses, naming
// the route, the device and the reason. The texts come from the client, so
// each is cut to a short prefix: a long device id or field cannot make a
// long line.
const SHOWN_CHARACTERS = 120;

function short(value) {
  const textValue = value === undefined ? '(none)' : String(value);
  return textValue.length <= SHOWN_CHARACTERS ? textValue
    : `${textValue.slice(0, SHOWN_CHARACTERS)}... (${textValue.length - SHOWN_CHARACTERS} more characters)`;
}

// Logs the refusal `reply` ({code, errMsg}) of `route` asked by `deviceId`.
function logRefusal(serverId, route, deviceId, reply) {
  console.warn(`devserver ${serverId}: refused ${short(route)} of device ${short(deviceId)}: ` +
    `${reply.code} ${short(reply.errMsg)}`);
}

// Answers a request of the login chain with the refusal `reply`, logged.
function answerRefusal(app, route, deviceId, next, reply) {
  logRefusal(app.getServerId(), route, deviceId, reply);
  next(null, reply);
}

module.exports = {logRefusal, answerRefusal};
