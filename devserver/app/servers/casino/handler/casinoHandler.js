'use strict';
const fs = require('fs');
const path = require('path');
const {fixture} = require('../../../../lib/fixtures');
const {commonConfigure} = require('../../../../lib/catalogue');
const {codes, failure, ok} = require('../../../../lib/replies');
const values = require('../../../../lib/playerValues');
const {answerRefusal} = require('../../../../lib/refusalLog');

// The oldest game revision this server still serves.
const MINIMUM_REVISION = 1235;

function CasinoHandler(app) {
  this._app = app;
}

// The last step of the login: the player record (created on the device's
// first login), the machine catalogue and the level table. 501 asks for a
// newer game, 502 says the server is under maintenance (a file
// "maintenance" in the run folder).
CasinoHandler.prototype.enterGame = function enterGame(message, session, next) {
  const refuse = (reply) => answerRefusal(this._app, 'casino.casinoHandler.enterGame', session.uid, next,
    reply);
  if (!session.uid) {
    refuse(failure(codes.BAD_REQUEST, 'enterGame needs connector.entryHandler.entry first'));
    return;
  }
  const revision = message && message.revision;
  if (!Number.isInteger(revision) || revision < MINIMUM_REVISION) {
    refuse(failure(codes.OUT_OF_DATE, `revision ${revision} is too old: update the game`));
    return;
  }
  if (fs.existsSync(path.join(this._app.get('runFolder').root, 'maintenance'))) {
    refuse(failure(codes.MAINTENANCE, 'the server is under maintenance'));
    return;
  }
  const now = Date.now();
  const user = this._app.get('playerStore').login(session.uid, session.get('facebookId'), now);
  next(null, ok({
    user: values.view(user, now),
    commonConfigure: commonConfigure(this._app.get('runFolder')),
    levels: fixture('levels').levels,
  }));
};

module.exports = (app) => new CasinoHandler(app);
