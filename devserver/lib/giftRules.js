'use strict';
// What a gift between friends may be: one of the five kinds the gifts
// dialog's send page offers, a positive count no larger than the page sends
// of that kind (a gift sent back carries the count it came with), for the
// player who saves it: the receiver of the social network's request.
const {Refused, codes} = require('./replies');

// The send page's count of each kind: free spins, coins, bomb, boost x5, wild.
const SEND_PAGE = {10000: 5, 10001: 100, 10002: 1, 10004: 1, 10009: 1};

// Why `player` may not keep `gift`, as a Refused; null when it may.
function refusalOf(player, gift) {
  const most = SEND_PAGE[gift.objType];
  if (!most) {
    return new Refused(codes.OUTSIDE_RULES,
      `a gift of kind ${gift.objType}: the kinds are ${Object.keys(SEND_PAGE).join(', ')}`);
  }
  if (gift.objCount < 1 || gift.objCount > most) {
    return new Refused(codes.OUTSIDE_RULES,
      `a gift of kind ${gift.objType} holds 1 to ${most}, not ${gift.objCount}`);
  }
  if (player.facebookId === '' || gift.receiverFacebookId !== player.facebookId) {
    return new Refused(codes.NOT_FOUND,
      `the gift's receiver "${gift.receiverFacebookId}" is not this player's social account`);
  }
  return null;
}

module.exports = {refusalOf};
