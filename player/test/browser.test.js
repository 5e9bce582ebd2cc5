// The exported examples in headless Chromium (Debian's /usr/bin/chromium,
// driven by playwright-core), loaded from file:// and from a local http://
// server: seeking through window.SitelarksPlayers gives the state of
// sitelarks-cli trace, and the canvas shows the picture of sitelarks-cli
// frame: pictures, animations, background and border exactly; text within a
// tolerance, as browser and Qt rasterise fonts differently (measured as the
// share of pixels inside a text's area that differ by more than 64 in some
// channel).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const h = require('./helpers.js');

const TEXT_TOLERANCE = 0.25;
const cards = {
  '01-text-banner': [0, 7, 40, 90],
  '02-two-scenes': [0, 12, 45, 77],
  '03-leaderboard': [0, 20, 61, 150],
};
// The fixture of the five text effects, at frames where each shows.
const textFrames = [0, 3, 9, 17, 30];

const root = h.tempDir('sitelarks-browser-');
let browser, server, base;

test.before(async () => {
  for (const card of Object.keys(cards)) h.exportCard(path.join(h.EXAMPLES, card + '.orv'), root);
  h.exportCard(path.join(h.FIXTURES, 'texts.orv'), root);
  server = http.createServer((req, res) => {
    const file = path.join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname));
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) { res.writeHead(404); res.end(); return; }
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.gif': 'image/gif', '.wav': 'audio/wav' };
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise(done => server.listen(0, '127.0.0.1', done));
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await h.launchChromium();
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) await new Promise(done => server.close(done));
  fs.rmSync(root, { recursive: true, force: true });
});

async function open(url, options) {
  const context = await browser.newContext(Object.assign({ deviceScaleFactor: 1, viewport: { width: 800, height: 200 } }, options));
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(String(e)));
  await page.goto(url);
  await page.waitForFunction(() => window.SitelarksPlayers && window.SitelarksPlayers.length > 0);
  await page.evaluate(() => window.SitelarksPlayers[0].ready);
  return { page, context, errors };
}

// Where the text items are drawn, grown by what their effects may add.
async function textAreas(page) {
  return page.evaluate(() => {
    const p = window.SitelarksPlayers[0];
    return p.engine.items().filter(i => i.shown && i.gfx.kind === 'text').map(i => {
      const t = i.gfx, grow = t.pixels * (t.wave ? 3 : 1);
      return { blink: t.blink, left: i.x - i.halfW - grow, top: i.y - i.halfH - grow,
        right: i.x - i.halfW + t.w + grow + (t.bungee ? 31 * t.lines.join('').length : 0), bottom: i.y - i.halfH + t.h + grow };
    });
  });
}

function compare(expected, actual, areas) {
  assert.strictEqual(actual.width, expected.width);
  assert.strictEqual(actual.height, expected.height);
  const inArea = (x, y) => areas.find(a => x >= a.left && x < a.right && y >= a.top && y < a.bottom);
  let exactWrong = 0;
  const textStats = areas.map(() => ({ pixels: 0, wrong: 0 }));
  for (let y = 0; y < expected.height; ++y) {
    for (let x = 0; x < expected.width; ++x) {
      const o = (y * expected.width + x) * 4;
      let most = 0;
      for (let c = 0; c < 3; ++c) most = Math.max(most, Math.abs(expected.pixels[o + c] - actual.pixels[o + c]));
      const area = inArea(x, y);
      if (!area) { if (most !== 0) ++exactWrong; continue; }
      const s = textStats[areas.indexOf(area)];
      s.pixels++;
      if (most > 64) s.wrong++;
    }
  }
  return { exactWrong, text: textStats.map((s, i) => ({ blink: areas[i].blink, share: s.pixels ? s.wrong / s.pixels : 0 })) };
}

// Seeks the page's player to each frame: its state must be the trace's, its
// canvas the picture of sitelarks-cli frame.
async function compareFrames(t, url, orv, frames, name) {
  const { page: tab, context, errors } = await open(url);
  try {
    const trace = h.traceStates(orv, Math.max(...frames), []);
    for (const frame of frames) {
      const state = await tab.evaluate(f => { const p = window.SitelarksPlayers[0]; p.seekTo(f); return p.state(); }, frame);
      assert.strictEqual(h.firstDifference([trace[frame]].map(s => Object.assign({}, s, { events: [] })),
        [Object.assign({}, state, { events: [] })]), null);
      const bytes = await tab.locator('canvas.sitelarks-card').screenshot();
      const png = path.join(root, `${name}-${frame}.png`);
      h.cli(['frame', orv, png, '--frame', String(frame)]);
      const result = compare(h.decodePng(fs.readFileSync(png)), h.decodePng(bytes), await textAreas(tab));
      if (process.env.SITELARKS_PLAYER_SHOTS) {
        fs.writeFileSync(path.join(process.env.SITELARKS_PLAYER_SHOTS, `${name}-${frame}.png`), bytes);
        fs.copyFileSync(png, path.join(process.env.SITELARKS_PLAYER_SHOTS, `${name}-${frame}-cli.png`));
      }
      t.diagnostic(`${name} frame ${frame}: text pixels off ${result.text.map(x => (x.blink ? 'blink ' : '') + (x.share * 100).toFixed(1) + '%').join(', ')}`);
      assert.strictEqual(result.exactWrong, 0, `frame ${frame}: pixels outside the texts differ`);
      for (const x of result.text)
        if (!x.blink) assert.ok(x.share <= TEXT_TOLERANCE, `frame ${frame}: ${Math.round(x.share * 100)}% of a text's pixels differ`);
    }
    assert.deepStrictEqual(errors, []);
  } finally {
    await context.close();
  }
}

for (const [card, frames] of Object.entries(cards)) {
  for (const scheme of ['file', 'http']) {
    test(`${card} from ${scheme}:// shows the frames of sitelarks-cli frame`, async (t) => {
      const page = path.join(root, card, card + '.html');
      const url = scheme === 'file' ? 'file://' + page : base + card + '/' + card + '.html';
      await compareFrames(t, url, path.join(h.EXAMPLES, card + '.orv'), frames, `${card}-${scheme}`);
    });
  }
}

test('the five text effects are drawn as the editor draws them', async (t) => {
  await compareFrames(t, 'file://' + path.join(root, 'texts', 'texts.html'), path.join(h.FIXTURES, 'texts.orv'),
    textFrames, 'texts');
});

test('clicks, the keyboard and a go-to-web-address action through the page interface', async () => {
  const card = '02-two-scenes';
  const orv = path.join(h.EXAMPLES, card + '.orv');
  const { page, context, errors } = await open('file://' + path.join(root, card, card + '.html'));
  try {
    // step() after pause() and restart(), click(x, y) against --click X,Y@F
    const clicks = [[380, 44, 10], [48, 30, 25]];
    const trace = h.traceStates(orv, 40, clicks);
    const states = await page.evaluate(clicks => {
      const p = window.SitelarksPlayers[0];
      p.restart();
      const out = [p.state()];
      for (let tick = 1; tick <= 40; ++tick) {
        p.step();
        for (const c of clicks) if (c[2] === tick) p.click(c[0], c[1]);
        out.push(p.state());
      }
      return out;
    }, clicks);
    assert.strictEqual(h.firstDifference(trace, states), null);

    const label = await page.locator('canvas.sitelarks-card').getAttribute('aria-label');
    assert.match(label, /Spring Sale/);
    await page.evaluate(() => window.SitelarksPlayers[0].restart());
    await page.locator('canvas.sitelarks-card').focus();
    await page.keyboard.press('Enter');
    assert.strictEqual(await page.evaluate(() => window.SitelarksPlayers[0].state().scene), 'Scene 2');
    // the thank-you text opens its address in the action's target, after the page had its say
    const opened = await page.evaluate(() => new Promise(done => {
      const p = window.SitelarksPlayers[0];
      p.addEventListener('url', e => { e.preventDefault(); done(e.detail); }, { once: true });
      p.click(234, 30);
    }));
    assert.deepStrictEqual(opened, { url: 'https://example.com/spring', target: '_blank' });
    assert.deepStrictEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a damaged description shows a plain message on the canvas and throws nothing', async () => {
  const card = '01-text-banner';
  const html = fs.readFileSync(path.join(root, card, card + '.html'), 'utf8');
  const damaged = path.join(root, card, 'damaged.html');
  fs.writeFileSync(damaged, html.replace(/(<param name = "Card" value = ")([^"]*)"/, (m, a, b) => a + b.slice(0, 40) + '"'));
  const { page, context, errors } = await open('file://' + damaged);
  try {
    assert.strictEqual(await page.evaluate(() => window.SitelarksPlayers[0].state()), null);
    assert.match(await page.locator('canvas').getAttribute('aria-label'), /cannot be shown/);
    const shot = h.decodePng(await page.locator('canvas').screenshot());
    let dark = 0;
    for (let i = 0; i < shot.pixels.length; i += 4) if (shot.pixels[i] < 128) ++dark;
    assert.ok(dark > 50, 'no message drawn');
    await page.evaluate(() => { const p = window.SitelarksPlayers[0]; p.play(); p.step(); p.click(1, 1); p.seekTo(5); });
    assert.deepStrictEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('high-density screens get a sharper canvas; reduced motion holds after the first lap', async () => {
  const card = '01-text-banner';
  const { page, context } = await open('file://' + path.join(root, card, card + '.html'),
    { deviceScaleFactor: 2, reducedMotion: 'reduce' });
  try {
    const size = await page.evaluate(() => { const c = document.querySelector('canvas'); return [c.width, c.height, c.style.width]; });
    assert.deepStrictEqual(size, [936, 120, '468px']);
    await page.evaluate(() => new Promise(done => setTimeout(done, 3500)));
    const a = await page.evaluate(() => window.SitelarksPlayers[0].state().frame);
    await page.evaluate(() => new Promise(done => setTimeout(done, 500)));
    const b = await page.evaluate(() => window.SitelarksPlayers[0].state().frame);
    assert.ok(a > 0 && a === b, `frames ${a} then ${b}`);
  } finally {
    await context.close();
  }
});

test('the hand pointer over clickable items, sound after the first click, a pause out of view and in a hidden tab', async (t) => {
  const card = '02-two-scenes';
  const { page, context, errors } = await open('file://' + path.join(root, card, card + '.html'));
  try {
    const canvas = page.locator('canvas.sitelarks-card');
    await page.evaluate(() => { const p = window.SitelarksPlayers[0]; p.restart(); p.play(); });
    await page.mouse.move(380, 44); // the next button
    await page.waitForFunction(() => document.querySelector('canvas').style.cursor === 'pointer');
    await page.mouse.move(120, 50);
    await page.waitForFunction(() => document.querySelector('canvas').style.cursor === 'default');

    // The plane's chime at frame 12 stays silent before any click; after one it plays the WAV copy.
    const before = await page.evaluate(() => { const p = window.SitelarksPlayers[0]; p.seekTo(11); p.step(); return [p.state().events, p.audio]; });
    assert.deepStrictEqual(before, [['play chime.wav'], null]);
    await canvas.click({ position: { x: 120, y: 50 } });
    const src = await page.evaluate(() => { const p = window.SitelarksPlayers[0]; p.seekTo(11); p.step(); return p.audio && p.audio.src; });
    assert.match(src || '', /\/chime\.wav$/);
    // the browser reads the copy (it refuses the .au)
    await page.waitForFunction(() => { const a = window.SitelarksPlayers[0].audio; return a && (a.readyState >= 3 || a.error); });
    assert.strictEqual(await page.evaluate(() => window.SitelarksPlayers[0].audio.error), null);

    // Scrolled out of view the clock stops, and goes on where it stopped.
    await page.evaluate(() => { document.body.style.height = '5000px'; window.SitelarksPlayers[0].play(); });
    await page.evaluate(() => new Promise(done => setTimeout(done, 300)));
    await page.evaluate(() => window.scrollTo(0, 3000));
    await page.evaluate(() => new Promise(done => setTimeout(done, 300)));
    const a = await page.evaluate(() => window.SitelarksPlayers[0].state().frame);
    await page.evaluate(() => new Promise(done => setTimeout(done, 500)));
    const b = await page.evaluate(() => window.SitelarksPlayers[0].state().frame);
    assert.strictEqual(a, b, 'the card played on out of view');
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.evaluate(() => new Promise(done => setTimeout(done, 500)));
    const c = await page.evaluate(() => window.SitelarksPlayers[0].state().frame);
    assert.ok(c > b, `frames ${b} then ${c} after coming back`);

    // A hidden tab too (headless Chromium never hides its tabs: the page is told so).
    const hide = hidden => page.evaluate(hidden => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const frameAfter = ms => page.evaluate(ms => new Promise(done => setTimeout(() => done(window.SitelarksPlayers[0].state().frame), ms)), ms);
    await hide(true);
    const d = await frameAfter(100), e = await frameAfter(500);
    assert.strictEqual(d, e, 'the card played on in a hidden tab');
    await hide(false);
    const f = await frameAfter(500);
    assert.ok(f > e && f < e + 25, `frames ${e} then ${f}: it goes on where it stopped`);
    assert.deepStrictEqual(errors, []);
  } finally {
    await context.close();
  }
});

test('a page without TextSizes measures its texts in the browser and still plays', async () => {
  const card = '02-two-scenes';
  const html = fs.readFileSync(path.join(root, card, card + '.html'), 'utf8');
  const bare = path.join(root, card, 'bare.html');
  fs.writeFileSync(bare, html.replace(/<param name = "TextSizes"[^>]*>\r?\n/, ''));
  const { page, context, errors } = await open('file://' + bare);
  try {
    const trace = h.traceStates(path.join(h.EXAMPLES, card + '.orv'), 30, []);
    const state = await page.evaluate(() => { const p = window.SitelarksPlayers[0]; p.seekTo(30); return p.state(); });
    assert.strictEqual(state.items.length, trace[30].items.length);
    state.items.forEach((item, i) => {
      const expected = trace[30].items[i];
      assert.strictEqual(item.name, expected.name);
      // the block's centre from the browser's measure: a few pixels at most
      assert.ok(Math.abs(item.x - expected.x) <= 3 && Math.abs(item.y - expected.y) <= 3,
        `${item.name} at ${item.x},${item.y}, the editor has ${expected.x},${expected.y}`);
    });
    assert.deepStrictEqual(errors, []);
  } finally {
    await context.close();
  }
});
