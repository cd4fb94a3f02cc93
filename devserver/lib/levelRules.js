'use strict';
// A reported level follows from the experience and the level table: a level
// is reached only once the experience reaches the level's total. The game
// moves one level a report from the level it shows, so a report may stay
// below what the experience reaches, never above it.
const {levelRow, MAX_LEVEL} = require('./levels');
const {Refused, codes} = require('./replies');

// The reward fields of a level row, by the player field each fills.
const REWARD_FIELDS = {coins: 'bonusCoin', wildSpell: 'bonusBoost2', boost5: 'bonusBoost5',
  bomb: 'bonusBomb'};

// The most a report may credit for reaching level `to` from `from`: of each
// field, the largest among the levels passed, since the game credits one of
// them (the level it reached from the level it showed).
function levelReward(from, to) {
  const reward = {coins: 0, wildSpell: 0, boost5: 0, bomb: 0};
  for (let level = from + 1; level <= to; level += 1) {
    const row = levelRow(level);
    for (const [field, key] of Object.entries(REWARD_FIELDS)) {
      reward[field] = Math.max(reward[field], row[key]);
    }
  }
  return reward;
}

// The reward a report of `xpChange` and `levelChange` may credit `player`;
// Refused when the level it reports does not follow from the experience.
function checkLevel(player, xpChange, levelChange) {
  const level = player.xpLevel + levelChange;
  if (levelChange < 0 || level > MAX_LEVEL) {
    throw new Refused(codes.OUTSIDE_RULES,
      `a level change of ${levelChange} from level ${player.xpLevel}: levels go up to ${MAX_LEVEL}`);
  }
  const experience = player.xp + xpChange;
  if (levelChange > 0 && levelRow(level).userXp > experience) {
    throw new Refused(codes.OUTSIDE_RULES,
      `level ${level} takes ${levelRow(level).userXp} experience, the player has ${experience}`);
  }
  return levelReward(player.xpLevel, level);
}

module.exports = {checkLevel};
