// Shared by the player's tests: the built command line, exporting a card,
// the parameters of an exported page, and runs of both players.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const player = require('../sitelarks-player.js');

const CLI = process.env.SITELARKS_CLI || path.join(__dirname, '../../build/bin/sitelarks-cli');
const EXAMPLES = process.env.SITELARKS_EXAMPLES || path.join(__dirname, '../../build/examples');
const FIXTURES = process.env.SITELARKS_PLAYER_FIXTURES || path.join(__dirname, '../../build/player-fixtures');

function cli(args, options) {
  return execFileSync(CLI, args, Object.assign({ encoding: 'utf8', env: Object.assign({ QT_QPA_PLATFORM: 'offscreen' }, process.env), maxBuffer: 1 << 28 }, options));
}

function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// Exports card.orv into a new folder; answers the folder holding the page.
function exportCard(orv, into) {
  const base = path.basename(orv, '.orv');
  const root = into || tempDir('sitelarks-player-');
  cli(['export', orv, path.join(root, base + '.orv')]);
  const folder = path.join(root, base);
  return { folder, page: path.join(folder, base + '.html') };
}

const entities = s => s.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&amp;/g, '&');

// The Card and TextSizes parameters of a page, as a browser hands them over.
function pageParams(html) {
  const read = name => {
    const m = new RegExp('<param name\\s*=\\s*"' + name + '"\\s*value\\s*=\\s*"([^"]*)"', 'i').exec(html);
    return m ? entities(m[1]) : null;
  };
  const sizes = read('TextSizes');
  return { description: read('Card'), sizes: sizes ? sizes.split(';').map(s => s.split(',').map(Number)) : null };
}

function clickArgs(clicks) {
  return (clicks || []).flatMap(c => ['--click', `${c[0]},${c[1]}@${c[2]}`]);
}

// sitelarks-cli trace: one state per tick, frames + 1 in all.
function traceStates(orv, frames, clicks) {
  const out = cli(['trace', orv, '--frames', String(frames), ...clickArgs(clicks)]);
  return out.trim().split('\n').map(line => JSON.parse(line));
}

// The player's engine on the same ticks and clicks.
function playerStates(params, frames, clicks) {
  const card = player.parseCard(params.description, params.sizes, null);
  const engine = new player.TEngine(card, {});
  const states = [];
  for (let tick = 0; tick <= frames; ++tick) {
    if (tick > 0) { engine.takeEvents(); engine.tick(); }
    for (const c of clicks || []) if (c[2] === tick) engine.click(c[0], c[1]);
    states.push(engine.state());
  }
  return states;
}

// The first tick at which two runs differ, described, or null.
function firstDifference(expected, actual) {
  const n = Math.max(expected.length, actual.length);
  for (let i = 0; i < n; ++i) {
    const a = JSON.stringify(expected[i]), b = JSON.stringify(actual[i]);
    if (a !== b) return `tick ${i}:\n  trace:  ${a}\n  player: ${b}`;
  }
  return null;
}

module.exports = { CLI, EXAMPLES, FIXTURES, cli, tempDir, exportCard, pageParams, traceStates, playerStates, firstDifference, player };
