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

// A PNG of 8-bit RGB or RGBA (what Qt and Chromium write) as RGBA pixels.
function decodePng(bytes) {
  const zlib = require('node:zlib');
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < bytes.length) {
    const len = bytes.readUInt32BE(at), kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + len);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9];
      if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0) throw new Error('unsupported PNG');
    } else if (kind === 'IDAT') data.push(body);
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const out = Buffer.alloc(width * height * 4), line = Buffer.alloc(stride), prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let v = src[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; ++x) {
      out[(y * width + x) * 4] = line[x * bpp]; out[(y * width + x) * 4 + 1] = line[x * bpp + 1];
      out[(y * width + x) * 4 + 2] = line[x * bpp + 2]; out[(y * width + x) * 4 + 3] = bpp === 4 ? line[x * bpp + 3] : 255;
    }
    line.copy(prev);
  }
  return { width, height, pixels: out };
}

module.exports.decodePng = decodePng;

// Debian's chromium (SITELARKS_CHROMIUM may name another) driven by
// playwright-core, headless, without a sandbox only when run as root.
async function launchChromium() {
  const { chromium } = require('playwright-core');
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--allow-file-access-from-files'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: process.env.SITELARKS_CHROMIUM || '/usr/bin/chromium', args, headless: true });
}
module.exports.launchChromium = launchChromium;
