'use strict';
// A casino route that works on the logged-in player. handle({app, store,
// deviceId, message, session}) returns the reply; it runs in one transaction
// of the store, so a request changes all it changes or nothing. A BadRequest
// it throws rolls it back and becomes a 500 naming the fault, so one bad
// body never goes unanswered.
const {codes, failure, BadRequest} = require('./replies');

function playerRoute(handle) {
  return function route(message, session, next) {
    const app = this._app;
    const store = app.get('playerStore');
    if (!session.uid || !store.find(session.uid)) {
      next(null, failure(codes.BAD_REQUEST, 'log in first: casino.casinoHandler.enterGame'));
      return;
    }
    const body = message && typeof message === 'object' ? message : {};
    let reply;
    try {
      reply = store.request(body.__route__ || '',
        () => handle({app, store, deviceId: session.uid, message: body, session}));
    } catch (error) {
      if (!(error instanceof BadRequest)) {
        console.error(`devserver ${app.getServerId()}: ${error.stack || error}`);
      }
      reply = failure(codes.BAD_REQUEST, error.message);
    }
    next(null, reply);
  };
}

module.exports = playerRoute;
