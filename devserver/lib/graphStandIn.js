'use strict';
// A local stand-in of the social network's Graph service, mounted under
// "/graph/" on the gate's HTTP port: the signed-in person ("me"), friends,
// the application's scores, the person's own score (read and posted), app
// requests received and their deletion, and profile pictures. The access
// token is the person's id. State lives in memory, fresh at every start.
const {URL, URLSearchParams} = require('url');
const people = require('./graphPeople.json');
const {solidPng, colourOf} = require('./pngPicture');

const PREFIX = '/graph/';
const MAX_BODY = 64 * 1024;
const MAX_PICTURE_SIDE = 512;
const DEFAULT_PICTURE_SIDE = 50;
const FRIEND_FIELDS = ['id', 'name', 'installed', 'first_name', 'last_name'];

function sendJson(response, status, body) {
  response.writeHead(status, {'Content-Type': 'application/json'});
  response.end(JSON.stringify(body));
}

function sendError(response, status, message, code = 100, type = 'GraphMethodException') {
  sendJson(response, status, {error: {message, type, code}});
}

function readForm(request) {
  return new Promise((resolve, reject) => {
    let body = '';
    request.setEncoding('utf8');
    request.on('data', (part) => {
      body += part;
      if (body.length > MAX_BODY) {
        reject(new Error('body too large'));
        request.destroy();
      }
    });
    request.on('end', () => resolve(new URLSearchParams(body)));
    request.on('error', reject);
  });
}

function pictureSide(text) {
  if (text === null) {
    return DEFAULT_PICTURE_SIDE;
  }
  const side = Number(text);
  return Number.isInteger(side) && side > 0 ? Math.min(side, MAX_PICTURE_SIDE) : DEFAULT_PICTURE_SIDE;
}

class GraphStandIn {
  constructor(seed = people) {
    this.appId = seed.appId;
    this.application = {id: seed.appId, name: seed.appName};
    this.users = new Map(seed.users.map((user) => [user.id, {installed: true, ...user}]));
    this.scores = new Map(seed.users.filter((u) => u.score !== undefined).map((u) => [u.id, u.score]));
    this.requests = new Map(seed.requests.map((r) => [r.id, {...r}]));
  }

  // Serves the request when its path is under "/graph/"; false otherwise.
  handle(request, response) {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (!url.pathname.startsWith(PREFIX)) {
      return false;
    }
    let segments;
    try {
      segments = url.pathname.slice(PREFIX.length).split('/').map(decodeURIComponent);
    } catch (error) {
      sendError(response, 400, `Malformed path ${url.pathname}`);
      return true;
    }
    const read = request.method === 'POST' ? readForm(request) : Promise.resolve(url.searchParams);
    read.then((form) => this.route(request.method, segments, url.searchParams, form, response))
      .catch((error) => sendError(response, 400, error.message));
    return true;
  }

  route(method, segments, query, form, response) {
    if (method === 'GET' && segments.length === 2 && segments[1] === 'picture') {
      this.picture(segments[0], query, response);
      return;
    }
    const me = this.users.get(form.get('access_token') || query.get('access_token') || '');
    if (!me) {
      sendError(response, 401, 'An active access token is required', 190, 'OAuthException');
      return;
    }
    const key = `${method} ${segments.join('/')}`;
    if (key === 'GET me') {
      sendJson(response, 200, this.profile(me));
    } else if (key === 'GET me/friends') {
      sendJson(response, 200, {data: this.friends(me, query.get('fields'))});
    } else if (key === `GET ${this.appId}/scores`) {
      sendJson(response, 200, {data: this.appScores(me)});
    } else if (key === 'GET me/scores') {
      sendJson(response, 200, {data: this.scores.has(me.id) ? [this.scoreEntry(me.id)] : []});
    } else if (key === 'POST me/scores') {
      this.postScore(me, form.get('score'), response);
    } else if (key === 'GET me/apprequests') {
      sendJson(response, 200, {data: this.received(me)});
    } else if (method === 'DELETE' && segments.length === 1) {
      this.deleteRequest(me, segments[0], response);
    } else {
      sendError(response, 404, `Unsupported ${method} request to ${segments.join('/')}`);
    }
  }

  profile(user) {
    const {id, name, first_name, last_name, email} = user;
    return {id, name, first_name, last_name, email};
  }

  brief(id) {
    const user = this.users.get(id);
    return {id, name: user ? user.name : ''};
  }

  friends(me, fields) {
    const wanted = fields ? fields.split(',') : FRIEND_FIELDS;
    return me.friends.map((id) => this.users.get(id)).filter(Boolean).map((friend) => {
      const entry = {id: friend.id};
      for (const field of wanted) {
        if (field in friend && field !== 'friends' && field !== 'email') {
          entry[field] = friend[field];
        }
      }
      return entry;
    });
  }

  scoreEntry(id) {
    return {user: this.brief(id), score: this.scores.get(id), application: this.application};
  }

  // The person's and the friends' scores, highest first.
  appScores(me) {
    return [me.id, ...me.friends].filter((id) => this.scores.has(id))
      .sort((a, b) => this.scores.get(b) - this.scores.get(a)).map((id) => this.scoreEntry(id));
  }

  postScore(me, text, response) {
    const score = Number(text);
    if (text === null || !/^[0-9]+$/.test(text) || !Number.isSafeInteger(score)) {
      sendError(response, 400, `(#100) score must be a whole number, not "${text}"`);
      return;
    }
    this.scores.set(me.id, score);
    sendJson(response, 200, {success: true});
  }

  received(me) {
    return [...this.requests.values()].filter((r) => r.to === me.id).map((r) => {
      const entry = {id: r.id, application: this.application, from: this.brief(r.from), to: this.brief(r.to),
        message: r.message, data: r.data};
      if (r.action_type) {
        entry.action_type = r.action_type;
      }
      return entry;
    });
  }

  deleteRequest(me, id, response) {
    const stored = this.requests.get(id);
    if (!stored || stored.to !== me.id) {
      sendError(response, 404, `(#803) No request ${id} for this person`, 803);
      return;
    }
    this.requests.delete(id);
    sendJson(response, 200, {success: true});
  }

  picture(id, query, response) {
    if (!/^[0-9]+$/.test(id) || !this.users.has(id)) {
      sendError(response, 404, `No picture for ${id}`);
      return;
    }
    const png = solidPng(pictureSide(query.get('width')), pictureSide(query.get('height')), colourOf(id));
    response.writeHead(200, {'Content-Type': 'image/png', 'Content-Length': png.length});
    response.end(png);
  }
}

module.exports = {GraphStandIn, PREFIX};
