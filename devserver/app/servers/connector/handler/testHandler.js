'use strict';
// Routes for tests only: they answer 403 unless the server was started with --test.
const pushToSessions = require('../../../../lib/pushToSessions');

function TestHandler(app) {
  this._app = app;
}

function allowed(app, next) {
  if (app.get('testRoutes')) {
    return true;
  }
  next(null, {code: 403, errMsg: 'test routes need devserver/start --test'});
  return false;
}

// Replies, then pushes {route, body} of the request to this same connection.
TestHandler.prototype.pushToMe = function pushToMe(message, session, next) {
  if (!allowed(this._app, next)) {
    return;
  }
  const route = message && message.route;
  if (typeof route !== 'string' || route === '') {
    next(null, {code: 500, errMsg: 'pushToMe needs a route'});
    return;
  }
  const body = message.body && typeof message.body === 'object' ? message.body : {};
  next(null, {code: 200});
  setImmediate(() => pushToSessions(this._app, route, body, [session.id]));
};

// Replies, then closes this connection with a kick package.
TestHandler.prototype.kickMe = function kickMe(message, session, next) {
  if (!allowed(this._app, next)) {
    return;
  }
  next(null, {code: 200});
  const reason = message && typeof message.reason === 'string' ? message.reason : 'kick';
  setImmediate(() => this._app.get('sessionService').kickBySessionId(session.id, reason));
};


module.exports = (app) => new TestHandler(app);
