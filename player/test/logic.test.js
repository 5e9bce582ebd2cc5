// The player's logic in Node, without a browser: frame by frame it must give
// the state that sitelarks-cli trace gives for the same card, ticks and
// clicks (positions, shown and active items, animation frames, the scene and
// the events of every tick).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./helpers.js');

const exportsDir = h.tempDir('sitelarks-logic-');
test.after(() => fs.rmSync(exportsDir, { recursive: true, force: true }));

function pageOf(orv) {
  return h.pageParams(fs.readFileSync(h.exportCard(orv, exportsDir).page, 'utf8'));
}

// card, ticks, clicks as [x, y, after tick]
const runs = [
  ['examples', '01-text-banner.orv', 400, []],
  ['examples', '01-text-banner.orv', 60, [[335, 43, 5]]],
  ['examples', '02-two-scenes.orv', 400, []],
  // the next button, the way back, the title, the sun (no click events)
  ['examples', '02-two-scenes.orv', 300, [[380, 44, 50], [48, 30, 80], [215, 20, 130], [440, 20, 3]]],
  ['examples', '03-leaderboard.orv', 400, [[662, 68, 10], [662, 68, 11], [100, 45, 30]]],
  ['fixtures', 'paths.orv', 400, []],
  ['fixtures', 'actions.orv', 260, []],
  // a click that adds an item and replaces the clicked one, then clicks on
  // what came in and on the second scene's way back
  ['fixtures', 'actions.orv', 200, [[40, 75, 5], [40, 75, 12], [280, 80, 30], [160, 50, 110]]],
  ['fixtures', 'actions.orv', 20, [[40, 75, 0]]],
  ['fixtures', 'texts.orv', 300, []],
];

for (const [where, file, frames, clicks] of runs) {
  const orv = path.join(where === 'examples' ? h.EXAMPLES : h.FIXTURES, file);
  test(`${file}: ${frames} ticks${clicks.length ? ' with clicks ' + JSON.stringify(clicks) : ''} play as the editor plays them`, () => {
    const expected = h.traceStates(orv, frames, clicks);
    assert.strictEqual(expected.length, frames + 1);
    const actual = h.playerStates(pageOf(orv), frames, clicks);
    assert.strictEqual(h.firstDifference(expected, actual), null);
  });
}

test('the fixture cards run every action and reach their second scene', () => {
  const orv = path.join(h.FIXTURES, 'actions.orv');
  const states = h.playerStates(pageOf(orv), 260, []);
  const events = states.flatMap(s => s.events);
  for (const kind of ['play ', 'loop ', 'stop', 'color ', 'scene Scene 2', 'scene Scene 1'])
    assert.ok(events.some(e => e.startsWith(kind)), `no "${kind}" event in ${JSON.stringify(events)}`);
  assert.ok(states.some(s => s.items.some(i => !i.shown && i.active)), 'nothing was hidden');
});

test('a damaged or truncated description is refused with a message, never half read', () => {
  const { description, sizes } = pageOf(path.join(h.EXAMPLES, '02-two-scenes.orv'));
  const cut = description.slice(0, Math.floor(description.length / 2));
  assert.throws(() => h.player.parseCard(cut, sizes, null), /card description/);
  assert.throws(() => h.player.parseCard(description.replace(';S;', ';X;'), sizes, null), /card description/);
  assert.throws(() => h.player.parseCard('', null, null), /card description/);
  assert.throws(() => h.player.parseCard(description + ';7', sizes, null), /card description/);
});

test('a text that looks like markup stays a text', () => {
  const orv = path.join(h.EXAMPLES, '01-text-banner.orv');
  const page = pageOf(orv);
  const card = h.player.parseCard(page.description.split('SITELARKS').join('<img src=x onerror=alert(1)>'), page.sizes, null);
  assert.strictEqual(card.scenes[0].items[0].gfx.lines[0], '<img src=x onerror=alert(1)>');
});
