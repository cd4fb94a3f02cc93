'use strict';
// Picks the backend of a request by its player, so that one player's records
// are always handled by the same casino server.
const crypto = require('crypto');

function pickByKey(servers, key) {
  const digest = crypto.createHash('sha1').update(String(key)).digest();
  return servers[digest.readUInt32BE(0) % servers.length];
}

function routeByPlayer(session, message, app, callback) {
  const servers = app.getServersByType(message.serverType);
  if (!servers || servers.length === 0) {
    callback(new Error(`no ${message.serverType} server is running`));
    return;
  }
  callback(null, pickByKey(servers, session.uid || session.id).id);
}

module.exports = routeByPlayer;
module.exports.pickByKey = pickByKey;
