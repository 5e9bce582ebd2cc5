// The ad packages of the examples in headless Chromium: each zip from
// sitelarks-cli package, unzipped and opened from file://, plays its banner,
// and a click on the item that goes to a web address opens the page's click
// tag in a new window (window.open is intercepted) instead of the address.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync, execFileSync } = require('node:child_process');
const h = require('./helpers.js');

const cards = ['01-text-banner', '02-two-scenes', '03-leaderboard'];
const profiles = ['cm360', 'ad-manager', 'google-ads', 'iab'];

const root = h.tempDir('sitelarks-adpackage-');
let browser;

// Packages the card; the report, whatever its rules say (exit 0 or 1).
function packageCard(orv, profile, zip) {
  const run = spawnSync(h.CLI, ['package', orv, zip, '--profile', profile, '--json'],
    { encoding: 'utf8', env: Object.assign({ QT_QPA_PLATFORM: 'offscreen' }, process.env) });
  assert.ok(run.status === 0 || run.status === 1, run.stderr);
  return JSON.parse(run.stdout);
}

// In the page: clicks the shown items, and after a click that changes the
// scene the items of that scene, until a click opens a window; answers the
// windows opened by that click.
function findExit() {
  const p = window.SitelarksPlayers[0];
  p.pause();
  const replay = clicks => { p.restart(); for (const [x, y] of clicks) { p.click(x, y); p.step(); } };
  const queue = [[]];
  while (queue.length) {
    const clicks = queue.shift();
    replay(clicks);
    const scene = p.state().scene;
    for (const item of p.state().items.filter(i => i.shown)) {
      replay(clicks);
      window.opened = [];
      p.click(item.x, item.y);
      if (window.opened.length) return window.opened;
      p.step();
      if (clicks.length < 2 && p.state().scene !== scene) queue.push(clicks.concat([[item.x, item.y]]));
    }
  }
  return window.opened;
}

test.before(async () => {
  browser = await h.launchChromium();
});

test.after(async () => {
  if (browser) await browser.close();
  fs.rmSync(root, { recursive: true, force: true });
});

for (const card of cards) {
  for (const profile of profiles) {
    test(`${card} packaged for ${profile} plays from file:// and exits through its click tag`, async () => {
      const folder = path.join(root, `${card}-${profile}`);
      fs.mkdirSync(folder);
      const zip = folder + '.zip';
      const report = packageCard(path.join(h.EXAMPLES, card + '.orv'), profile, zip);
      execFileSync('unzip', ['-q', zip, '-d', folder]);
      assert.deepStrictEqual(fs.readdirSync(folder).sort(), report.files.slice().sort());

      const context = await browser.newContext({ deviceScaleFactor: 1, viewport: { width: 800, height: 200 } });
      await context.addInitScript(() => {
        window.opened = [];
        window.open = (url, target) => { window.opened.push([url, target]); return null; };
      });
      await context.addInitScript(`window.findExit = ${findExit.toString()};`);
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', e => errors.push(String(e)));
      await page.goto('file://' + path.join(folder, 'index.html'));
      await page.waitForFunction(() => window.SitelarksPlayers && window.SitelarksPlayers.length > 0);
      await page.evaluate(() => window.SitelarksPlayers[0].ready);

      // The banner plays by itself.
      const first = await page.evaluate(() => window.SitelarksPlayers[0].state().frame);
      await page.waitForFunction(f => window.SitelarksPlayers[0].state().frame > f + 5, first);

      // Clicks through the card until one opens a window.
      const exit = report.clickTags[0];
      assert.ok(exit, 'the example has a web address');
      const opened = await page.evaluate(findExit);
      const declared = await page.evaluate(name => window[name], exit.clickTag);
      const prefix = profile === 'ad-manager' ? '%%CLICK_URL_UNESC%%' : '';
      assert.strictEqual(declared, prefix + exit.url);
      assert.deepStrictEqual(opened, [[exit.url, '_blank']]);
      // A served click tag is opened as the network wrote it.
      const served = await page.evaluate(name => {
        window[name] = 'https://adclick.invalid/click?u=1';
        return window.findExit();
      }, exit.clickTag);
      assert.deepStrictEqual(served, [['https://adclick.invalid/click?u=1', '_blank']]);
      // A click tag that would run script is not opened.
      const script = await page.evaluate(name => {
        window[name] = 'javascript:alert(1)';
        return window.findExit();
      }, exit.clickTag);
      assert.deepStrictEqual(script, []);
      assert.deepStrictEqual(errors, []);
      await context.close();
    });
  }
}
