// Sitelarks player: plays a published card on a <canvas> in the browser.
// It reads the card description from the page's Card parameter, rebuilds the
// card's items, and plays them tick by tick with the editor's rules for
// paths, timed and user events, actions, animations and text effects. The
// logic (parse, TEngine) runs in Node as well, for the tests; the rest of the
// file needs a browser. See README.md for the page and script interface.
(function (root) {
'use strict';

const ONE = 65536; // one frame in 16.16 event times
const ENDLESS = 0x7FFFFFFF;
const TICK_MS = 40; // the editor's play timer
const trunc = Math.trunc;
const idiv = (a, b) => trunc(a / b);

// ------------------------------------------------------------ description

// The description is one string of values separated by ";", with '"' and ';'
// written as "/q" and "/c".
function splitDescription(text) {
  return String(text).split(';').map(v => v.replace(/\/[qc]/g, m => (m === '/q' ? '"' : ';')));
}

class TReader {
  constructor(values) { this.v = values; this.at = 0; }
  text() {
    if (this.at >= this.v.length) throw new Error('The card description ends too early');
    return this.v[this.at++];
  }
  int() {
    const t = this.text();
    if (!/^-?\d+$/.test(t.trim())) throw new Error('The card description is damaged');
    return parseInt(t, 10);
  }
  num() {
    const t = this.text();
    const n = Number(t);
    if (t.trim() === '' || !isFinite(n)) throw new Error('The card description is damaged');
    return n;
  }
  char(c) { if (this.text() !== c) throw new Error('The card description is damaged'); }
  count(max) {
    const n = this.int();
    if (n < 0 || n > max) throw new Error('The card description is damaged');
    return n;
  }
}

// Vertical offsets by which the export moved text points down, for pages
// without the TextSizes parameter (rows measured at these pixel sizes,
// straight lines between them).
const BASE_SIZES = [1, 8, 12, 16, 24, 32, 48, 100, 270];
const BASE_ROWS = {
  TimesRoman: [1, 8, 12, 15, 21, 28, 43, 90, 241],
  Helvetica: [1, 8, 12, 15, 21, 29, 45, 90, 244],
  Courier: [1, 6, 12, 14, 20, 27, 37, 80, 225],
};
function windowsBaseline(javaFont, k) {
  const rows = BASE_ROWS[javaFont];
  if (!rows || k < 1 || k > 270) return 0;
  for (let r = 0; r + 1 < BASE_SIZES.length; ++r) {
    const k0 = BASE_SIZES[r], k1 = BASE_SIZES[r + 1];
    if (k <= k1) {
      const span = k1 - k0;
      return rows[r] + idiv(2 * (rows[r + 1] - rows[r]) * (k - k0) + span, 2 * span);
    }
  }
  return 0;
}

const FONT_FAMILIES = {
  TimesRoman: '"Times New Roman", "Liberation Serif", serif',
  Helvetica: 'Arial, "Liberation Sans", sans-serif',
  Courier: '"Courier New", "Liberation Mono", monospace',
  Dialog: '"MS Sans Serif", sans-serif',
};
function fontFamily(name) {
  return FONT_FAMILIES[name] || ('"' + name.replace(/["\\]/g, '') + '", serif');
}

// Parses a description into scenes of items. sizes: the text blocks'
// [width, height, baseline] in the order their records come, or null.
// measure(text) -> [width, height] measures a text when sizes lack it.
function parseCard(description, sizes, measure) {
  const r = new TReader(splitDescription(description));
  const card = { name: r.text(), scenes: [] };
  let textIndex = 0;
  const sceneCount = r.count(1000);
  const sceneList = [];
  for (let s = 0; s < sceneCount; ++s) {
    r.char('S');
    const scene = { name: r.text(), color: r.int(), tile: null, tiled: false, items: [] };
    const tile = r.text();
    scene.tile = tile === '0' ? null : tile;
    scene.tiled = r.int() === 1;
    scene.borderColor = r.int();
    scene.border = r.int();
    const total = r.count(100000) - 1; // the closing item is the last
    const records = r.count(total + 1);
    scene.items = new Array(Math.max(0, total)).fill(null);
    const place = (item) => {
      if (item.pos === total) return; // the closing placeholder
      if (item.pos < 0 || item.pos >= total || scene.items[item.pos]) throw new Error('The card description is damaged');
      scene.items[item.pos] = item;
    };
    const readItem = (addedBy, byUser) => {
      const start = r.at, startText = textIndex;
      const m = { addedBy, byUser };
      // The record names the segments, not the points: a path of m segments
      // has 2m + 1 points, or 2m when its last anchor lacks a control.
      for (const extra of [1, 0]) {
        try { return readItemWith(m, extra); } catch (e) {
          if (extra === 0) throw e;
          r.at = start; textIndex = startText;
        }
      }
      return null;
    };
    const readActions = (owner, n, byUser) => {
      const list = [];
      for (let i = 0; i < n; ++i) {
        r.char('A');
        const type = r.int();
        const a = { type, owner };
        if (type === 1 || type === 2) {
          r.int(); r.int(); r.int();
          a.item = readItem(a, byUser);
          place(a.item);
        } else if (type === 3 || type === 4) {
          a.on = r.int() === 1; a.target = r.int(); r.int();
        } else if (type === 5) {
          r.int(); a.color = r.int(); r.int();
        } else if (type === 6) {
          a.on = r.int() === 1; a.loop = r.int() === 1; a.sound = r.text();
        } else if (type === 7) {
          r.int(); a.scene = r.int(); r.int();
        } else if (type === 8) {
          a.relative = r.int() === 1;
          const len = r.int(), t = r.text();
          if (len < 0 || len > t.length) throw new Error('The card description is damaged');
          a.url = t.slice(0, len); a.target = t.slice(len) || '_self';
        } else {
          throw new Error('The card description has an unknown action');
        }
        list.push(a);
      }
      return list;
    };
    const readItemWith = (m, extra) => {
      const it = Object.assign({}, m);
      const kind = r.text();
      if (kind !== 'T' && kind !== 'G') throw new Error('The card description is damaged');
      it.name = r.text();
      it.pos = r.int();
      it.speed = r.int();
      const segs = r.count(10000);
      const n = segs === 0 ? 1 : 2 * segs + extra;
      const raw = [];
      for (let i = 0; i < n; ++i) raw.push([r.int(), r.int()]);
      const loop = r.int();
      if (loop < -1 || loop > 1) throw new Error('The card description is damaged');
      it.dirType = loop === 1 ? 2 : 0;
      it.loop = loop === -1 ? 0 : -1;
      it.tempo = r.int();
      const groups = r.count(100000);
      it.events = [];
      it.user = [];
      for (let g = 0; g < groups; ++g) {
        const time = r.int();
        const count = r.count(100000);
        if (time === -1) it.user = readActions(it, count, true);
        else it.events.push({ time: time * ONE, actions: readActions(it, count, false) });
      }
      let dx, dy;
      if (kind === 'T') {
        const t = { kind: 'text', lines: [], offsets: [] };
        const lines = r.count(10000);
        for (let i = 0; i < lines; ++i) {
          const line = r.text();
          t.lines.push(line === ' ' ? '' : line);
          t.offsets.push(r.int());
        }
        t.color = r.int(); t.font = r.text(); t.pixels = r.int(); t.style = r.int(); t.spacing = r.int();
        t.blink = r.int() === 1; t.wave = r.int() === 1; t.bungee = r.int() === 1;
        t.typewriter = r.int() === 1; t.zoom = r.int() === 1;
        r.int(); // the old player's baseline
        t.effects = t.blink || t.wave || t.bungee || t.typewriter || t.zoom;
        t.points = Math.round(t.pixels * 3 / 4); // the size in points the pixels came from
        t.delay = it.tempo;
        const size = (sizes && sizes[textIndex]) || null;
        textIndex++;
        const wh = size ? size : measure ? measure(t) : [0, 0];
        t.w = wh[0] | 0; t.h = wh[1] | 0;
        const baseline = size && size.length > 2 ? size[2] : windowsBaseline(t.font, t.pixels);
        dx = idiv(t.w, 2); dy = idiv(t.h, 2) - baseline;
        it.gfx = t;
      } else {
        const g = { kind: 'image', src: r.text() };
        r.int(); r.int();
        g.w = r.int(); g.h = r.int();
        const frames = r.num();
        g.frames = Math.floor(frames);
        g.once = frames !== g.frames;
        if (g.once || g.frames > 1) g.kind = 'anim';
        g.tempo = it.tempo;
        dx = idiv(g.w, 2); dy = idiv(g.h, 2);
        it.gfx = g;
      }
      // The export moved the points to the graphic's top-left corner.
      it.points = raw.map(p => [p[0] + dx, p[1] + dy]);
      it.curve = sampleCurve(it.points);
      it.lengths = curveLengths(it.curve);
      it.pathLength = it.lengths.length ? it.lengths[it.lengths.length - 1] : 0;
      return it;
    };
    for (let i = 0; i < records; ++i) place(readItem(null, false));
    if (r.at !== r.v.length && s === sceneCount - 1) throw new Error('The card description has more than it should');
    if (scene.items.some(x => !x)) throw new Error('The card description lacks items');
    sceneList.push(scene);
  }
  // Actions name items and scenes by their place.
  for (const scene of sceneList) {
    for (const item of scene.items) {
      for (const a of item.events.flatMap(e => e.actions).concat(item.user)) {
        if (a.type === 3 || a.type === 4) a.item = a.target >= 0 ? scene.items[a.target] || null : null;
        if (a.type === 7) a.toScene = sceneList[a.scene] || null;
      }
    }
  }
  card.scenes = sceneList;
  return card;
}

// ------------------------------------------------------------ path arithmetic

// The editor samples its curves in 80-bit extended precision; these few
// operations do the same on BigInt mantissas, so that every sample
// truncates to the same pixel. A value is [mantissa, exponent].
const MANT = 64;
function xround(m, e) {
  const neg = m < 0n; let a = neg ? -m : m;
  const bits = a.toString(2).length;
  if (a !== 0n && bits > MANT) {
    const s = BigInt(bits - MANT);
    const low = a & ((1n << s) - 1n), half = 1n << (s - 1n);
    a >>= s;
    if (low > half || (low === half && (a & 1n))) a += 1n;
    e += Number(s);
  }
  return [neg ? -a : a, e];
}
const xmul = (a, b) => xround(a[0] * b[0], a[1] + b[1]);
function xadd(a, b) {
  const e = Math.min(a[1], b[1]);
  return xround((a[0] << BigInt(a[1] - e)) + (b[0] << BigInt(b[1] - e)), e);
}
const xint = n => [BigInt(n), 0];
function xtrunc(a) {
  const [m, e] = a;
  if (e >= 0) return Number(m << BigInt(e));
  const neg = m < 0n, q = (neg ? -m : m) >> BigInt(-e);
  return Number(neg ? -q : q);
}
let weights = null;
function bezierWeights() {
  if (weights) return weights;
  // 1/12 rounded to 64 bits: 2^130 / 12 with the rest deciding the last bit.
  const num = 1n << 130n, q = num / 12n, rest = num % 12n;
  const bits = q.toString(2).length, s = BigInt(bits - MANT);
  const low = q & ((1n << s) - 1n), half = 1n << (s - 1n);
  let m = q >> s;
  if (low > half || (low === half && (rest !== 0n || (m & 1n)))) m += 1n;
  const step = [m, -130 + Number(s)];
  weights = [];
  for (let i = 0; i <= 12; ++i) {
    const t = xmul(xint(i), step), u = xadd(xint(1), [-t[0], t[1]]);
    const row = [];
    for (let j = 0; j <= 2; ++j) {
      let tp = xint(1), up = xint(1);
      for (let k = 0; k < j; ++k) tp = xmul(tp, t);
      for (let k = 0; k < 2 - j; ++k) up = xmul(up, u);
      row.push(xmul(xmul(xint(j === 1 ? 2 : 1), tp), up));
    }
    weights.push(row);
  }
  return weights;
}
function sampleCurve(points) {
  const segs = points.length > 0 ? idiv(points.length - 1, 2) : 0;
  const curve = [], w = bezierWeights();
  for (let k = 0; k < segs; ++k) {
    for (let i = k === 0 ? 0 : 1; i <= 12; ++i) {
      let x = xint(0), y = xint(0);
      for (let j = 0; j <= 2; ++j) {
        x = xadd(x, xmul(w[i][j], xint(points[2 * k + j][0])));
        y = xadd(y, xmul(w[i][j], xint(points[2 * k + j][1])));
      }
      curve.push([xtrunc(x), xtrunc(y)]);
    }
  }
  return curve;
}
function curveLengths(curve) {
  if (!curve.length) return [];
  const out = [0];
  let sum = 0;
  for (let j = 1; j < curve.length; ++j) {
    const dx = curve[j][0] - curve[j - 1][0], dy = curve[j][1] - curve[j - 1][1];
    sum = Math.min(ENDLESS, sum + trunc(Math.sqrt(dx * dx + dy * dy) * 256));
    out.push(sum);
  }
  return out;
}

// ------------------------------------------------------------ engine

// One card's playback, as the editor's engine plays it. hooks: sound(kind,
// file, loop), url(address, target), opaque(item, x, y) for clicks.
class TEngine {
  constructor(card, hooks) {
    this.card = card;
    this.hooks = hooks || {};
    this.restart();
  }

  restart(sceneIndex) {
    this.scene = this.card.scenes[sceneIndex || 0] || null;
    this.frame = 0;
    this.pending = null;
    this.soundAction = null;
    this.soundName = '';
    this.events = [];
    this.started = false;
    this.begin(true);
  }

  // The start of playback and of every scene: frame 0, its events run.
  begin(firstStart) {
    this.resetStage();
    const items = this.items();
    for (const it of items) { this.resetMotion(it); this.positionAt(it, 0); }
    for (const it of items) this.fireTimed(it, 0, true);
    if (firstStart && this.pending) this.switchScene();
  }

  items() { return this.scene ? this.scene.items : []; }

  resetStage() {
    if (!this.scene) return;
    this.shownColor = this.scene.color;
    this.bgHidden = false;
  }

  report(event) { this.events.push(event); }

  takeEvents() { const e = this.events; this.events = []; return e; }

  tick() {
    if (!this.scene) return;
    ++this.frame;
    const items = this.items();
    for (const it of items) this.fireTimed(it, this.frame, true);
    if (this.pending) this.switchScene();
    else for (const it of items) if (it.active) this.positionAt(it, this.frame);
  }

  click(x, y) {
    const it = this.itemAt(x, y);
    if (it && it.user.length) {
      it.shownBefore = it.shown;
      for (const a of it.user) this.play(a, this.frame * ONE, true);
    }
    if (this.pending) this.switchScene();
  }

  // The topmost shown item at a stage point.
  itemAt(x, y) {
    const items = this.items();
    for (let i = items.length - 1; i >= 0; --i) {
      const it = items[i];
      if (!it.shown) continue;
      const left = it.x - it.halfW, top = it.y - it.halfH;
      if (x < left || y < top || x >= left + it.gfx.w || y >= top + it.gfx.h) continue;
      if (it.gfx.kind === 'text' || !this.hooks.opaque || this.hooks.opaque(it, x - left, y - top)) return it;
    }
    return null;
  }

  switchScene() {
    const scene = this.pending;
    this.pending = null;
    if (!scene) return;
    this.scene = scene;
    this.report('scene ' + scene.name);
    this.frame = 0;
    this.begin(false);
  }

  // The fields of one line of sitelarks-cli trace, in its order.
  state() {
    return {
      events: this.events.slice(),
      frame: this.frame,
      items: this.items().map(it => ({
        active: it.active, anim: it.gfx.kind === 'anim' ? it.animFrame : 0,
        name: it.name, shown: it.shown, x: it.x, y: it.y,
      })),
      scene: this.scene ? this.scene.name : '',
    };
  }

  // ---- items

  resetMotion(it) {
    it.halfW = idiv(it.gfx.w, 2);
    it.halfH = idiv(it.gfx.h, 2);
    it.animFrame = 0;
    it.lap = 0;
    it.step = Math.min(ENDLESS, it.speed * 256);
    it.lapLength = Math.min(ENDLESS, it.pathLength);
    const moves = it.lengths.length > 0 && it.step > 0 && it.lapLength > 0;
    it.moves = moves;
    if (!moves) it.limit = 0;
    else if (it.loop === -1) it.limit = ENDLESS;
    else it.limit = Math.min(ENDLESS, (idiv((it.loop + 1) * it.lapLength, it.step) + 1) * ONE);
    it.curveIndex = 0;
    it.x = it.points.length ? it.points[0][0] : 0;
    it.y = it.points.length ? it.points[0][1] : 0;
    it.offX = it.offY = 0;
    it.forward = true;
    it.active = !it.addedBy;
    it.start = 0;
    it.shown = it.active;
    it.finished = false;
    it.frozen = false;
    it.animOffset = 0;
    it.freezeFrame = 0;
    it.firedFrame = -1;
    const g = it.gfx;
    g.stretch = 0; g.effectPos = 0; g.zoomSize = g.points;
  }

  advance(it, rel) {
    const g = it.gfx;
    if (g.kind === 'anim') {
      const n = g.frames;
      if (n === 0) return;
      let a = it.frozen ? it.freezeFrame : rel - it.animOffset;
      a = idiv(Math.max(a, 0), Math.max(1, g.tempo));
      it.animFrame = g.once && idiv(a, n) >= 1 ? n - 1 : a % n;
    } else if (g.kind === 'text' && g.effects) {
      const d = Math.max(1, g.delay);
      rel = Math.max(0, rel);
      if (g.bungee) { const b = idiv(rel, d) % 60; g.stretch = (b < 30 ? b : 60 - b) + 1; }
      if (g.typewriter || g.wave) g.effectPos = idiv(rel, d) + 1;
      if (g.zoom) {
        const period = 10 * d;
        let q = 2 * (rel % period) / period;
        if (q > 1) q = 2 - q;
        g.zoomSize = Math.max(1, roundEven(q * g.points));
      }
    }
  }

  positionAt(it, frame) {
    const rel = frame - it.start;
    if (rel < 0) return;
    if (it.active) this.advance(it, rel);
    if (it.active && !it.finished) {
      if (!it.moves) return;
      const d = rel * it.step;
      let lap = idiv(d, it.lapLength);
      const rem = d % it.lapLength;
      let atEnd = rem > it.pathLength;
      if (it.loop >= 0 && it.loop < lap) { lap = it.loop; it.finished = true; atEnd = true; }
      it.lap = lap;
      it.forward = !(it.dirType === 2 && lap % 2 === 1);
      if (atEnd) {
        const i = !it.forward || it.dirType === 1 ? 0 : it.curve.length - 1;
        it.curveIndex = i;
        it.x = it.curve[i][0] + it.offX;
        it.y = it.curve[i][1] + it.offY;
        return;
      }
      this.placeOnCurve(it, rem);
    }
    if (!it.finished) { it.x += it.offX; it.y += it.offY; }
  }

  placeOnCurve(it, rem) {
    const L = it.lengths, last = L.length - 1;
    let i, r, next;
    if (it.forward) {
      i = 0;
      while (i < last && L[i + 1] <= rem) ++i;
      r = rem - L[i];
      next = i < last ? i + 1 : -1;
    } else {
      const fromStart = it.pathLength - rem;
      i = 0;
      while (i < last && L[i] < fromStart) ++i;
      r = rem - (it.pathLength - L[i]);
      next = i > 0 && i < last ? i - 1 : -1;
    }
    it.curveIndex = i;
    const a = it.curve[i];
    let x = a[0], y = a[1];
    if (r !== 0 && next >= 0) {
      const b = it.curve[next], dx = b[0] - a[0], dy = b[1] - a[1];
      const len = trunc(Math.sqrt(dx * dx + dy * dy));
      if (len !== 0) { x += idiv(idiv(dx * r, len), 256); y += idiv(idiv(dy * r, len), 256); }
    }
    it.x = x; it.y = y;
  }

  // ---- timed events

  fireTimed(it, frame, playing) {
    if (!it.active || frame < it.start) return;
    const rel = frame - it.start;
    const frameZeroDone = playing && rel === 1 && it.firedFrame === it.start;
    it.firedFrame = frame;
    if (it.moves) this.firePath(it, rel, playing, frameZeroDone);
    if (it.limit < ENDLESS) this.fireTime(it, rel, playing, frameZeroDone);
  }

  fire(it, e, time) {
    it.shownBefore = it.shown;
    for (const a of it.events[e].actions) this.play(a, time, true);
  }

  firePath(it, rel, playing, frameZeroDone) {
    const step = it.step, lapLength = it.lapLength, d = rel * step;
    const lap = idiv(d, lapLength);
    it.lap = lap;
    const f = idiv(d % lapLength, step) * ONE;
    const g = idiv(lapLength, step) * ONE;
    const limit = it.limit, ev = it.events, n = ev.length;
    const bf = it.dirType === 2;
    const start = it.start * ONE;
    const base = i => start + i * g;
    const isForward = i => !(bf && i % 2 === 1);
    const WHOLE = Number.MAX_SAFE_INTEGER;
    const forwardRest = (i, from) => {
      for (let e = 0; e < n && ev[e].time < limit; ++e) if (ev[e].time > from) this.fire(it, e, base(i) + ev[e].time);
    };
    const backward = (i, from, to) => {
      for (let e = n - 1; e >= 0; --e) {
        const t = ev[e].time;
        if (t < g - to || t <= 0) break;
        if (t < g - from && t < limit) this.fire(it, e, base(i) + g - t);
      }
    };
    const rest = (i, from) => (isForward(i) ? forwardRest(i, from) : backward(i, from, WHOLE));
    const whole = i => rest(i, isForward(i) ? -WHOLE : 0);
    const ends = it.loop !== -1;
    const forward = isForward(lap);
    it.forward = forward;
    let h = 0, fromLapStart = true;
    if (!playing) {
      const laps = ends ? Math.min(lap, 1) : lap;
      for (let i = 0; n > 0 && i < laps; ++i) whole(i);
      if (ends && lap >= 1) return;
    } else if (rel > 0) {
      const previous = d - step, previousLap = idiv(previous, lapLength);
      h = idiv(previous % lapLength, step) * ONE;
      fromLapStart = previousLap < lap;
      if (ends && lap >= 1) {
        if (fromLapStart && previousLap === 0) rest(0, h);
        return;
      }
      if (fromLapStart) {
        rest(previousLap, h);
        for (let i = previousLap + 1; i < lap; ++i) whole(i);
      }
    }
    if (forward) {
      for (let e = 0; e < n; ++e) {
        const t = ev[e].time;
        if (t > f) break;
        if (!fromLapStart && ((t === 0 && (frameZeroDone || lap > 0)) || (t > 0 && t === h) || t < h)) continue;
        this.fire(it, e, base(lap) + t);
      }
    } else {
      backward(lap, fromLapStart ? 0 : h, f);
    }
  }

  fireTime(it, rel, playing, frameZeroDone) {
    const t = rel * ONE, prev = playing ? t - ONE : 0, limit = it.limit, base = it.start * ONE;
    for (let e = 0; e < it.events.length; ++e) {
      const time = it.events[e].time;
      if (time > t) break;
      if ((time === 0 && frameZeroDone) || (time > 0 && time === prev) || time < prev || time < limit) continue;
      this.fire(it, e, base + time);
    }
  }

  // ---- actions

  play(a, time, playing) {
    const owner = a.owner;
    if (!owner.shownBefore) return;
    const frame = Math.floor(time / ONE);
    const item = a.item;
    switch (a.type) {
      case 2: // add
        if (!item) return;
        this.bringIn(item, frame);
        item.shown = true;
        return;
      case 1: // replace
        if (!item) return;
        if (item.byUser && item.points.length) {
          item.offX = owner.x - item.points[0][0];
          item.offY = owner.y - item.points[0][1];
          item.x = owner.x; item.y = owner.y;
        }
        this.bringIn(item, frame);
        owner.shown = false;
        item.shown = true;
        return;
      case 3: // show, hide
        if (item) item.shown = a.on;
        else this.bgHidden = !a.on;
        return;
      case 4: // resume, freeze
        if (!item) return;
        if (!a.on) {
          item.frozen = true;
          if (item.freezeFrame === 0) item.freezeFrame = frame - item.start - item.animOffset;
        } else if (item.frozen) {
          item.frozen = false;
          item.animOffset = frame - item.start - item.freezeFrame;
          item.freezeFrame = 0;
        }
        return;
      case 5:
        this.shownColor = a.color;
        if (playing) this.report('color 0x' + (a.color & 0xFFFFFF).toString(16).toUpperCase().padStart(6, '0'));
        return;
      case 6: {
        if (!playing) return;
        const file = a.sound.replace(/\.au$/i, '');
        if (a.on) {
          if (!(a.loop && this.soundAction === a)) {
            this.report((a.loop ? 'loop ' : 'play ') + file);
            if (this.hooks.sound) this.hooks.sound('play', a.sound, a.loop);
          }
          this.soundAction = a;
          this.soundName = file;
        } else if (this.soundName === file) {
          this.soundAction = null;
          this.report('stop');
          if (this.hooks.sound) this.hooks.sound('stop', a.sound, false);
        }
        return;
      }
      case 7:
        if (playing && a.toScene) this.pending = a.toScene;
        return;
      case 8:
        if (playing && this.hooks.url) this.hooks.url(a.url, a.target, a.relative);
        return;
    }
  }

  bringIn(item, frame) {
    if (!item.active) { item.active = true; item.start = frame; }
  }
}

// Pascal's Round: halves to the even neighbour.
function roundEven(v) {
  const f = Math.floor(v), d = v - f;
  if (d > 0.5) return f + 1;
  if (d < 0.5) return f;
  return f % 2 === 0 ? f : f + 1;
}

// ------------------------------------------------------------ browser

const rgb = c => '#' + (c & 0xFFFFFF).toString(16).padStart(6, '0');

class TPlayer extends (root.EventTarget || Object) {
  constructor(canvas) {
    super();
    this.canvas = canvas;
    this.width = canvas.width;
    this.height = canvas.height;
    this.engine = null;
    this.images = {};
    this.sounds = {};
    this.audio = null;
    this.soundAllowed = false;
    this.running = false;
    this.paused = false;
    this.visible = true;
    this.onScreen = true;
    this.reduced = !!(root.matchMedia && root.matchMedia('(prefers-reduced-motion: reduce)').matches);
    this.timer = 0;
    this.pointer = null;
    this.ctx = canvas.getContext('2d');
    this.fontCache = {};
    this.ready = Promise.resolve(this);
    this.setupCanvas();
    try {
      const param = name => {
        for (const p of canvas.querySelectorAll('param'))
          if ((p.getAttribute('name') || '').trim().toLowerCase() === name) return p.getAttribute('value');
        return null;
      };
      const description = param('card');
      if (description === null) throw new Error('The page has no card');
      const sizes = param('textsizes');
      const list = sizes ? sizes.split(';').map(s => s.split(',').map(Number)) : null;
      this.card = parseCard(description, list, t => this.measureBlock(t));
      this.engine = new TEngine(this.card, {
        // a seek replays the past silently: no sounds, no web addresses
        sound: (kind, file, loop) => { if (!this.seeking) this.sound(kind, file, loop); },
        url: (address, target) => { if (!this.seeking) this.openUrl(address, target); },
        opaque: (it, x, y) => this.opaque(it, x, y),
      });
      this.loadImages();
      this.label();
      this.listen();
      this.draw();
      this.play();
    } catch (e) {
      this.engine = null;
      this.fail(e && e.message ? e.message : String(e));
    }
  }

  setupCanvas() {
    const c = this.canvas;
    const ratio = Math.max(1, Math.min(4, root.devicePixelRatio || 1));
    this.ratio = ratio;
    c.style.width = this.width + 'px';
    c.style.height = this.height + 'px';
    c.width = Math.round(this.width * ratio);
    c.height = Math.round(this.height * ratio);
    this.ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    this.ctx.imageSmoothingEnabled = false;
  }

  // A plain message on the canvas instead of the card; nothing is thrown.
  fail(message) {
    const g = this.ctx;
    g.fillStyle = '#ffffff'; g.fillRect(0, 0, this.width, this.height);
    g.fillStyle = '#000000'; g.font = '12px sans-serif'; g.textBaseline = 'top';
    g.fillText('This card cannot be shown.', 4, 4, this.width - 8);
    g.fillText(message + '.', 4, 20, this.width - 8);
    this.canvas.setAttribute('role', 'img');
    this.canvas.setAttribute('aria-label', 'This card cannot be shown');
    this.error = message;
  }

  label() {
    const texts = this.card.scenes.length ? this.card.scenes[0].items.filter(i => i.gfx.kind === 'text') : [];
    const words = texts.map(i => i.gfx.lines.join(' ')).join(' ').trim();
    this.canvas.setAttribute('role', 'img');
    this.canvas.setAttribute('aria-label', words || 'Animated banner');
    const clickable = this.card.scenes.some(s => s.items.some(i => i.user.length));
    if (clickable) {
      this.canvas.setAttribute('role', 'button');
      this.canvas.tabIndex = 0;
    }
  }

  loadImages() {
    const names = new Set();
    const add = s => { if (s) names.add(s); };
    for (const s of this.card.scenes) {
      add(s.tile);
      for (const it of s.items) if (it.gfx.kind !== 'text') add(it.gfx.src);
    }
    const waits = [];
    for (const name of names) {
      const img = new root.Image();
      waits.push(new Promise(done => {
        img.onload = () => { this.images[name] = img; this.draw(); done(); };
        img.onerror = () => done(); // a missing picture is left out
      }));
      img.src = encodeURI(name);
    }
    this.ready = Promise.all(waits).then(() => this);
  }

  // The transparent parts of a picture do not take clicks, where the page
  // may read its pixels (pages from file:// may not).
  opaque(it, x, y) {
    const img = this.images[it.gfx.src];
    if (!img) return true;
    try {
      if (!img.mask) {
        const c = root.document.createElement('canvas');
        c.width = img.width; c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        img.mask = g.getImageData(0, 0, img.width, img.height);
      }
      const fx = it.gfx.kind === 'anim' ? it.animFrame * it.gfx.w : 0;
      return img.mask.data[((y * img.width) + fx + x) * 4 + 3] !== 0;
    } catch (e) {
      img.mask = null;
      return true;
    }
  }

  listen() {
    const c = this.canvas;
    const point = ev => {
      const r = c.getBoundingClientRect();
      return [Math.floor((ev.clientX - r.left) * this.width / (r.width || 1)),
        Math.floor((ev.clientY - r.top) * this.height / (r.height || 1))];
    };
    c.addEventListener('mouseup', ev => { this.startSound(); const p = point(ev); this.click(p[0], p[1]); });
    c.addEventListener('mousemove', ev => { this.pointer = point(ev); this.hover(); });
    c.addEventListener('mouseleave', () => { this.pointer = null; this.hover(); });
    c.addEventListener('keydown', ev => {
      if (ev.key !== 'Enter' && ev.key !== ' ') return;
      ev.preventDefault();
      this.startSound();
      // The keyboard clicks the first shown item that takes clicks.
      const it = this.engine.items().find(i => i.shown && i.user.length);
      if (it) this.click(it.x, it.y);
    });
    const doc = root.document;
    doc.addEventListener('visibilitychange', () => { this.visible = !doc.hidden; this.schedule(); });
    if (root.IntersectionObserver) {
      new root.IntersectionObserver(entries => {
        for (const e of entries) this.onScreen = e.isIntersecting;
        this.schedule();
      }).observe(c);
    }
  }

  hover() {
    const it = this.pointer && this.engine ? this.engine.itemAt(this.pointer[0], this.pointer[1]) : null;
    this.canvas.style.cursor = it && it.user.length ? 'pointer' : 'default';
  }

  // ---- sound: the .au files stay for old players; browsers get the WAV
  // the export writes beside each one.
  startSound() {
    this.soundAllowed = true;
    if (this.pendingSound) { const s = this.pendingSound; this.pendingSound = null; this.sound('play', s[0], s[1]); }
  }

  sound(kind, file, loop) {
    if (this.audio) { this.audio.pause(); this.audio = null; }
    this.pendingSound = null;
    if (kind !== 'play' || !root.Audio) return;
    if (!this.soundAllowed) { if (loop) this.pendingSound = [file, loop]; return; }
    const name = file.replace(/\.au$/i, '');
    const a = new root.Audio(encodeURI(/\.wav$/i.test(name) ? name : name + '.wav'));
    a.loop = !!loop;
    this.audio = a;
    const p = a.play();
    if (p && p.catch) p.catch(() => {});
  }

  openUrl(address, target) {
    const detail = { url: address, target };
    let go = true;
    if (root.CustomEvent) go = this.dispatchEvent(new root.CustomEvent('url', { detail, cancelable: true }));
    if (!go || !/^(https?:|mailto:|[^:]*$)/i.test(address)) return;
    try { root.open(address, target || '_self'); } catch (e) { /* a blocked window changes nothing */ }
  }

  // ---- the clock: one tick every 40 ms of real time, caught up in whole
  // ticks, so a slow frame never changes what the card does.
  schedule() {
    const want = this.engine && this.running && !this.paused && this.visible && this.onScreen && !this.held;
    if (want && !this.timer) {
      this.last = root.performance.now();
      const run = () => {
        const now = root.performance.now();
        let n = Math.floor((now - this.last) / TICK_MS);
        if (n > 25) { n = 25; this.last = now; } else this.last += n * TICK_MS;
        for (let i = 0; i < n && !this.held; ++i) this.tickOnce();
        if (n) this.draw();
        this.timer = root.requestAnimationFrame(run);
      };
      this.timer = root.requestAnimationFrame(run);
    } else if (!want && this.timer) {
      root.cancelAnimationFrame(this.timer);
      this.timer = 0;
    }
  }

  tickOnce() {
    this.engine.tick();
    if (this.pendingClick) { const p = this.pendingClick; this.pendingClick = null; this.engine.click(p[0], p[1]); }
    this.hover();
    // With reduced motion the first scene plays its first lap and holds.
    if (this.reduced && !this.held && this.engine.frame >= this.firstLap()) this.held = true;
  }

  firstLap() {
    if (this.lapFrames === undefined) {
      let most = 0;
      for (const it of this.card.scenes[0].items) {
        if (!it.addedBy && it.moves) most = Math.max(most, idiv(it.pathLength, it.step));
        for (const e of it.events) most = Math.max(most, e.time / ONE);
      }
      this.lapFrames = Math.max(1, most);
    }
    return this.lapFrames;
  }

  // ---- the interface for pages and tests
  play() { if (!this.engine) return; this.running = true; this.paused = false; this.schedule(); }
  pause() { this.paused = true; this.schedule(); }
  restart() {
    if (!this.engine) return;
    this.pause();
    this.held = false;
    if (this.audio) { this.audio.pause(); this.audio = null; }
    this.engine.restart();
    this.draw();
  }
  step() {
    if (!this.engine || !this.paused) return;
    this.engine.takeEvents();
    this.tickOnce();
    this.draw();
  }
  click(x, y) {
    if (!this.engine) return;
    if (this.paused || this.held) { this.engine.click(x, y); this.draw(); } else this.pendingClick = [x, y];
  }
  seekTo(frame) {
    if (!this.engine) return;
    this.seeking = true;
    this.restart();
    for (let i = 0; i < frame; ++i) { this.engine.takeEvents(); this.engine.tick(); }
    this.seeking = false;
    this.draw();
  }
  state() { return this.engine ? this.engine.state() : null; }

  // ---- drawing
  draw() {
    const e = this.engine;
    if (!e || !e.scene) return;
    const g = this.ctx, s = e.scene, w = this.width, h = this.height;
    g.save();
    const b = Math.max(0, s.border);
    g.beginPath();
    if (2 * b > w || 2 * b > h) g.rect(idiv(w, 2), idiv(h, 2), 1, 1); else g.rect(b, b, w - 2 * b, h - 2 * b);
    g.clip();
    g.fillStyle = rgb(e.shownColor);
    g.fillRect(0, 0, w, h);
    const tile = s.tile && this.images[s.tile];
    if (tile && !e.bgHidden) {
      if (!s.tiled) g.drawImage(tile, idiv(w - tile.width, 2), idiv(h - tile.height, 2));
      else for (let y = 0; y < h; y += tile.height) for (let x = 0; x < w; x += tile.width) g.drawImage(tile, x, y);
    }
    for (const it of s.items) if (it.shown) this.drawItem(it);
    g.restore();
    if (b > 0) {
      g.fillStyle = rgb(s.borderColor);
      if (idiv(w, 2) < b || idiv(h, 2) < b) g.fillRect(0, 0, w, h);
      else { g.fillRect(0, 0, w, b); g.fillRect(0, h - b, w, b); g.fillRect(0, 0, b, h); g.fillRect(w - b, 0, b, h); }
    }
  }

  drawItem(it) {
    const gfx = it.gfx, g = this.ctx;
    const left = it.x - it.halfW, top = it.y - it.halfH;
    if (gfx.kind === 'text') { this.drawText(it, left, top); return; }
    const img = this.images[gfx.src];
    if (!img) return;
    const fx = gfx.kind === 'anim' ? it.animFrame * gfx.w : 0;
    g.drawImage(img, fx, 0, gfx.w, gfx.h, left, top, gfx.w, gfx.h);
  }

  font(t, points) {
    const px = Math.max(1, Math.round(points * 4 / 3));
    const key = t.font + '|' + px + '|' + t.style;
    let f = this.fontCache[key];
    if (!f) {
      const css = (t.style & 2 ? 'italic ' : '') + (t.style & 1 ? 'bold ' : '') + px + 'px ' + fontFamily(t.font);
      const g = this.ctx;
      g.font = css;
      const m = g.measureText('Wg');
      const ascent = Math.round(m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : px * 0.9);
      const descent = Math.round(m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : px * 0.25);
      f = { css, ascent, height: ascent + descent, adv: {} };
      this.fontCache[key] = f;
    }
    return f;
  }

  advance(f, c) {
    let a = f.adv[c];
    if (a === undefined) { this.ctx.font = f.css; a = f.adv[c] = Math.round(this.ctx.measureText(c).width); }
    return a;
  }

  lineWidth(f, line, spacing) {
    const letters = Array.from(line);
    let w = 0;
    for (const c of letters) w += this.advance(f, c);
    return w + (letters.length - 1) * spacing;
  }

  // The text block's size measured here, for pages without TextSizes.
  measureBlock(t) {
    const f = this.font(t, t.points);
    let w = 0, h = 0;
    for (const line of t.lines) {
      if (line) w = Math.max(w, this.lineWidth(f, line, t.spacing));
      h += f.height;
    }
    return [w, h];
  }

  // Letter by letter, as the editor draws it; text is only ever drawn.
  drawText(it, left, top) {
    const t = it.gfx, g = this.ctx;
    const plain = !t.effects, zoom = t.zoom, size = zoom ? Math.max(1, t.zoomSize) : t.points;
    const f = this.font(t, size);
    g.textBaseline = 'alphabetic';
    let y = top;
    if (zoom && t.lines.length) y += roundEven((t.h / t.lines.length - f.height) * t.lines.length * 0.5);
    let i = 0;
    t.lines.forEach((line, n) => {
      if (!line) { y += f.height; return; }
      const w = this.lineWidth(f, line, t.spacing);
      let x = left;
      if (plain) x += t.offsets[n] || 0;
      if (zoom) x += idiv(t.w - w, 2);
      let pen = x, p = 0;
      for (const c of line) {
        ++p; ++i;
        if (t.typewriter && i > t.effectPos) break;
        let dx = 0, dy = 0, lf = f;
        if (t.wave) {
          let ws = size;
          if (i === t.effectPos - 1 || i === t.effectPos + 1) ws = 2 * size;
          else if (i === t.effectPos) ws = 3 * size;
          if (ws !== size) { lf = this.font(t, ws); dy = -2 * (idiv(ws, 2) - idiv(size, 2)); }
        }
        if (t.bungee) dx = p * t.stretch;
        g.fillStyle = t.blink ? rgb((Math.random() * 0x1000000) | 0) : rgb(t.color);
        g.font = lf.css;
        g.fillText(c, pen + dx, y + dy + lf.ascent);
        pen += dx + this.advance(lf, c) + t.spacing;
      }
      y += f.height;
    });
  }
}

// ------------------------------------------------------------ start

const api = { parseCard, TEngine, sampleCurve, curveLengths, windowsBaseline };
if (typeof module === 'object' && module.exports) module.exports = api;
if (root.document) {
  const start = () => {
    const players = root.SitelarksPlayers || [];
    for (const c of root.document.querySelectorAll('canvas.sitelarks-card')) {
      if (c.sitelarksPlayer) continue;
      const p = new TPlayer(c);
      c.sitelarksPlayer = p;
      players.push(p);
    }
    root.SitelarksPlayers = players;
  };
  if (root.document.readyState === 'loading') root.document.addEventListener('DOMContentLoaded', start);
  else start();
}
})(typeof window !== 'undefined' ? window : globalThis);
