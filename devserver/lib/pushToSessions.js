'use strict';
// Pushes one message to sessions of this connector, by session id, in the same
// form as the framework's channel pushes.
function pushToSessions(app, route, body, sessionIds, callback) {
  const options = {type: 'push', userOptions: {}, isPush: true};
  app.components.__connector__.send(null, route, body, sessionIds, options,
    (error) => callback && callback(error));
}

module.exports = pushToSessions;
