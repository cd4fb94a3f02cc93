'use strict';
// What the server remembers of a player's play between reports, so that it
// knows what the next one may carry: the bet of the last paid spin, the
// coins won since (what the double-win game stakes), whether the last spin
// may be followed by a bonus game or wheel prize, and the wheel respins the
// player bought. Kept in the player's state as "play".
const {Refused, codes} = require('./replies');

// The store categories of the respins, by the wheel each spins again.
const COLLECT_WHEEL = 'megawheel';
const RESPIN_CATEGORIES = {megaBonusWheelRespin: COLLECT_WHEEL, sopWheelRespin: 'sop'};
// The double-win game multiplies its stake by 4 a right guess, five guesses at most.
const LARGEST_GAMBLE_FACTOR = 4 ** 5;

function playOf(state) {
  const play = state.play || {};
  return {lastPaidBet: 0, sessionWin: 0, prizeDue: false, ...play,
    respins: {[COLLECT_WHEEL]: 0, sop: 0, ...play.respins}};
}

// After an accepted spin: a paid one (at `bet`) starts a new session.
function afterSpin(play, {paidBet, win}) {
  return {...play, lastPaidBet: paidBet || play.lastPaidBet,
    sessionWin: (paidBet ? 0 : play.sessionWin) + win, prizeDue: true};
}

// After an accepted prize reported under `theme`: the bonus game or spell
// wheel of the last spin, or a wheel respin the player bought; the collect
// wheel of the lobby is spun again only when bought. Refused when none is due.
function afterPrize(play, theme, win) {
  const bonus = play.prizeDue && theme !== COLLECT_WHEEL;
  if (!bonus && !(play.respins[theme] > 0)) {
    throw new Refused(codes.NOT_AVAILABLE, `no bonus game or wheel spin of "${theme}" is due`);
  }
  if (bonus) {
    return {...play, prizeDue: false, sessionWin: play.sessionWin + win};
  }
  return {...play, respins: {...play.respins, [theme]: play.respins[theme] - 1},
    sessionWin: play.sessionWin + (theme === COLLECT_WHEEL ? 0 : win)};
}

// After the double-win game: `change` is its net coin change, of the
// session's win at most times what five right guesses make of it.
function afterGamble(play, change) {
  const stake = play.sessionWin;
  if (stake <= 0) {
    throw new Refused(codes.NOT_AVAILABLE, 'no spin session has won coins to stake');
  }
  if (change < -stake || change > stake * (LARGEST_GAMBLE_FACTOR - 1)) {
    throw new Refused(codes.OUTSIDE_RULES,
      `a gamble of ${stake} changes the coins by ${-stake} to ${stake * (LARGEST_GAMBLE_FACTOR - 1)}`);
  }
  return {...play, sessionWin: 0};
}

// After a purchase of the store category `category`: a respin is owed.
function afterPurchase(play, category) {
  const wheel = RESPIN_CATEGORIES[category];
  return wheel ? {...play, respins: {...play.respins, [wheel]: play.respins[wheel] + 1}} : play;
}

module.exports = {playOf, afterSpin, afterPrize, afterGamble, afterPurchase, COLLECT_WHEEL};
