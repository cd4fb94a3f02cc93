'use strict';
const pushToSessions = require('../../../../lib/pushToSessions');
const {answerRefusal} = require('../../../../lib/refusalLog');

function EntryHandler(app) {
  this._app = app;
}

// Binds this connection to the device. An earlier connection of the same
// device is told "onKick" and closed: one device plays in one place.
EntryHandler.prototype.entry = function entry(message, session, next) {
  const deviceId = message && message.deviceId;
  const refuse = (errMsg) => answerRefusal(this._app, 'connector.entryHandler.entry', deviceId, next,
    {code: 500, errMsg});
  if (typeof deviceId !== 'string' || deviceId === '') {
    refuse('entry needs a deviceId');
    return;
  }
  if (session.uid && session.uid !== deviceId) {
    refuse(`this connection is logged in as ${session.uid}`);
    return;
  }
  const facebookId = typeof message.facebookId === 'string' ? message.facebookId : '';
  kickOthers(this._app, deviceId, session.id, () => {
    session.bind(deviceId, (bindError) => {
      if (bindError) {
        refuse(`entry failed: ${bindError.message}`);
        return;
      }
      session.set('facebookId', facebookId);
      session.push('facebookId', () => next(null, {code: 200}));
    });
  });
};

// Earlier connections of the device are told "onKick" and closed.
function kickOthers(app, deviceId, ownId, done) {
  const sessionService = app.get('sessionService');
  const others = (sessionService.getByUid(deviceId) || [])
    .map((other) => other.id).filter((id) => id !== ownId);
  if (others.length === 0) {
    done();
    return;
  }
  pushToSessions(app, 'onKick', {reason: 'logged in on another connection'}, others, () => {
    others.forEach((id) => sessionService.kickBySessionId(id, 'logged in elsewhere'));
    done();
  });
}

module.exports = (app) => new EntryHandler(app);
