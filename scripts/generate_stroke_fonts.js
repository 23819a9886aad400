#!/usr/bin/env node
// Writes the three built-in stroke font tables of the text element:
//   elements/composite/stroke_font_default.cpp
//   elements/composite/stroke_font_sans_serif.cpp
//   elements/composite/stroke_font_serif.cpp
//
// DEFAULT is the block font drawn on a grid of sixths of the character height;
// its polylines are listed below.
//
// SANSSERIF and SERIF come from the Hershey vector fonts (A. V. Hershey, U.S.
// National Bureau of Standards, 1967), which are in the public domain. We read
// them from the JSON conversion shipped by the npm package "hersheytext"
// (fonts "futural", single-stroke sans serif, and "timesr", serif with doubled
// stems). Install it outside the source tree and point the script at it:
//
//   mkdir -p /tmp/hershey && (cd /tmp/hershey && npm install hersheytext)
//   node scripts/generate_stroke_fonts.js /tmp/hershey/node_modules/hersheytext/hersheytext.json
//
// A glyph is a flat list of doubles in units of the character height: the
// advance, then x1, y1, x2, y2 per stroke, relative to the character origin on
// the baseline with y upwards.

'use strict';
const fs = require('fs');
const path = require('path');

const root = path.resolve(__dirname, '..');
const outDir = path.join(root, 'elements', 'composite');

// ---------------------------------------------------------------------------
// DEFAULT: [character codes], advance in sixths, polylines in sixths. Each run
// of points gives the strokes from each point to the next; "/" starts the next
// polyline. "O" and "0" share one glyph. Table order is lookup order.
const defaultTable = [
  [[65], 6, "0,0 0,4 2,6 4,4 4,0 / 0,3 4,3"],
  [[66], 6, "0,0 0,6 3,6 4,5 4,4 3,3 / 0,3 3,3 4,2 4,1 3,0 0,0"],
  [[67], 6, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"],
  [[68], 6, "0,0 0,6 3,6 4,5 4,1 3,0 0,0"],
  [[69], 6, "4,0 0,0 0,6 4,6 / 0,3 2,3"],
  [[70], 6, "0,0 0,6 4,6 / 0,3 2,3"],
  [[71], 6, "2,3 4,3 4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"],
  [[72], 6, "0,0 0,6 / 4,0 4,6 / 0,3 4,3"],
  [[73], 5, "0,0 2,0 / 0,6 2,6 / 1,0 1,6"],
  [[74], 6, "2,6 4,6 / 3,6 3,1 2,0 1,0 0,1"],
  [[75], 6, "0,0 0,6 / 0,2 4,6 / 1,3 4,0"],
  [[76], 6, "4,0 0,0 0,6"],
  [[77], 6, "0,0 0,6 2,4 4,6 4,0"],
  [[78], 6, "0,0 0,6 4,0 4,6"],
  [[79, 48], 6, "0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0 0,1"],
  [[80], 6, "0,0 0,6 3,6 4,5 4,3 3,2 0,2"],
  [[81], 6, "0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0 0,1 / 2,2 4,0"],
  [[82], 6, "0,0 0,6 3,6 4,5 4,3 3,2 0,2 / 2,2 4,0"],
  [[83], 6, "0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5"],
  [[84], 6, "0,6 4,6 / 2,6 2,0"],
  [[85], 6, "0,6 0,1 1,0 3,0 4,1 4,6"],
  [[86], 6, "0,6 0,2 2,0 4,2 4,6"],
  [[87], 6, "0,6 0,0 2,2 4,0 4,6"],
  [[88], 6, "0,6 4,0 / 0,0 4,6"],
  [[89], 6, "0,6 0,5 2,3 4,5 4,6 / 2,3 2,0"],
  [[90], 6, "4,0 0,0 0,1 4,5 4,6 0,6"],
  [[32], 6, "0,0 0,0"],
  [[49], 5, "0,0 2,0 / 0,5 1,6 / 1,0 1,6"],
  [[50], 6, "4,0 0,0 4,4 4,5 3,6 1,6 0,5"],
  [[51], 6, "0,1 1,0 3,0 4,1 4,2 3,3 4,4 4,5 3,6 1,6 0,5 / 2,3 3,3"],
  [[52], 6, "3,0 3,6 0,3 4,3"],
  [[53], 6, "0,1 1,0 3,0 4,1 4,3 3,4 2,4 0,3 0,6 4,6"],
  [[54], 6, "4,6 2,5 0,3 0,1 1,0 3,0 4,1 4,2 3,3 0,3"],
  [[55], 6, "0,0 0,1 4,5 4,6 0,6"],
  [[56], 6, "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"],
  [[57], 6, "0,1 1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,4 1,3 4,3"],
  [[97], 6, "1,4 3,4 4,3 4,0 1,0 0,1 1,2 4,2"],
  [[98], 6, "0,6 0,0 3,0 4,1 4,3 3,4 0,4"],
  [[99], 6, "4,0 1,0 0,1 0,3 1,4 4,4"],
  [[100], 6, "4,6 4,0 1,0 0,1 0,3 1,4 4,4"],
  [[101], 6, "4,0 1,0 0,1 0,3 1,4 3,4 4,3 4,2 0,2"],
  [[102], 5, "0,3 2,3 / 1,0 1,5 2,6"],
  [[103], 6, "2,-2 3,-2 4,-1 4,4 1,4 0,3 0,1 1,0 4,0"],
  [[104], 6, "0,0 0,6 / 0,3 1,4 3,4 4,3 4,0"],
  [[105], 5, "0,4 1,4 1,0 / 0,0 2,0 / 1,6 1,5.94"],
  [[106], 6, "2,4 2,-1 1,-2 0,-2"],
  [[107], 6, "0,0 0,6 / 0,2 4,4 / 0,2 4,0"],
  [[108], 5, "0,6 1,6 1,0 / 0,0 2,0"],
  [[109], 6, "0,0 0,4 1,4 2,3 3,4 4,3 4,0 / 2,3 2,0"],
  [[110], 6, "0,0 0,4 3,4 4,3 4,0"],
  [[111], 6, "0,1 0,3 1,4 3,4 4,3 4,1 3,0 1,0 0,1"],
  [[112], 6, "0,-2 0,4 3,4 4,3 4,1 3,0 0,0"],
  [[113], 6, "4,-2 4,4 1,4 0,3 0,1 1,0 4,0"],
  [[114], 6, "0,0 0,4 / 0,2 2,4 3,4"],
  [[115], 6, "0,0 3,0 4,1 3,2 1,2 0,3 1,4 4,4"],
  [[116], 5, "0,4 2,4 / 1,5 1,1 2,0"],
  [[117], 6, "0,4 0,1 1,0 4,0 4,4"],
  [[118], 6, "0,4 2,0 4,4"],
  [[119], 6, "0,4 0,1 1,0 2,1 3,0 4,1 4,4"],
  [[120], 6, "0,4 4,0 / 0,0 4,4"],
  [[121], 6, "0,4 0,1 1,0 4,0 / 4,4 4,-1 3,-2 2,-2"],
  [[122], 6, "0,4 4,4 0,0 4,0"],
  [[126], 6, "0,5 1,6 3,6 4,7"],
  [[33], 2, "0,2 0,7 / 0,0 0,1"],
  [[64], 6, "0,1 1,0 4,0 / 0,1 0,5 1,6 3,6 4,5 / 4,3 4,5 / 3,2 4,3 / 2,2 3,2 / 2,2 2,3 3,3 / 3,2 3,3"],
  [[35], 6, "0,2 4,2 / 1,0 1,6 / 3,0 3,6 / 0,4 4,4"],
  [[36], 6, "0,1 1,0 3,0 / 2,0 2,6 / 3,0 4,1 4,2 / 3,3 4,2 / 1,3 3,3 / 0,4 1,3 / 0,4 0,5 1,6 3,6 4,5"],
  [[37], 6, "0,1 5,6 / 0,6 1,6 / 0,6 0,7 / 1,6 1,7 / 0,7 1,7 / 4,0 4,1 5,1 / 5,0 5,1 / 4,0 5,0"],
  [[94], 6, "0,3 2,5 4,3"],
  [[38], 6, "0,1 1,0 2,0 3,1 4,0 / 3,1 3,2 / 2,3 3,2 4,3 / 0,2 1,3 / 0,1 0,2 / 1,3 2,3 / 0,4 1,3 / 0,4 0,5 / 2,3 3,4 3,5 / 2,6 3,5 / 1,6 2,6 / 0,5 1,6"],
  [[42], 6, "0,1 4,5 / 2,1 2,5 / 0,5 4,1 / 0,3 4,3"],
  [[40], 5, "0,2 2,0 / 0,2 0,4 2,6"],
  [[41], 5, "0,0 2,2 2,4 / 0,6 2,4"],
  [[95], 6, "0,-1 4,-1"],
  [[43], 6, "0,3 4,3 / 2,1 2,5"],
  [[124], 3, "0,0 0,6"],
  [[92], 6, "0,4 4,0"],
  [[61], 6, "0,2 4,2 / 0,4 4,4"],
  [[45], 6, "0,3 4,3"],
  [[96], 6, "0,5 2,3"],
  [[91], 5, "0,0 2,0 / 0,0 0,6 2,6"],
  [[93], 5, "0,0 2,0 2,6 / 0,6 2,6"],
  [[59], 5, "0,0 0,1 1,1 / 0,0 1,0 / 0,-1 1,0 1,1 / 0,3 1,3 / 0,3 0,4 1,4 / 1,3 1,4"],
  [[39], 4, "0,4 1,5 1,7"],
  [[44], 6, "0,-2 1,-1 2,0 / 1,0 1,1 / 1,0 2,0 2,1 / 1,1 2,1"],
  [[46], 5, "0,0 0,1 1,1 / 1,0 1,1 / 0,0 1,0"],
  [[47], 6, "0,0 4,4"],
  [[123], 6, "2,0 3,0 / 1,1 2,0 / 1,1 1,2 / 0,3 1,2 / 0,3 1,4 1,5 2,6 3,6"],
  [[125], 6, "0,0 1,0 2,1 2,2 3,3 / 2,4 3,3 / 2,4 2,5 / 1,6 2,5 / 0,6 1,6"],
  [[58], 5, "0,0 0,1 1,1 / 0,0 1,0 1,1 / 0,3 0,4 / 0,3 1,3 1,4 / 0,4 1,4"],
  [[34], 5, "0,0 0,0"],
  [[60], 6, "0,3 3,0 / 0,3 3,6"],
  [[62], 5, "0,0 3,3 / 0,6 3,3"],
  [[63], 6, "2,0 2,1 / 2,2 4,4 4,5 / 3,6 4,5 / 1,6 3,6 / 0,5 1,6"],
];

// Stored values of the sixths. They stay within 0.0005 of k/6; the dot of "i"
// ends at 5.94 sixths.
const sixthCoordinate = new Map([
  [-2, -0.3333], [-1, -0.16645], [0, 0], [1, 0.16645], [2, 0.3333], [3, 0.49995],
  [4, 0.66645], [5, 0.83306], [5.94, 0.98995], [6, 1.0], [7, 1.16645],
]);
const sixthAdvance = new Map([[2, 0.3333], [3, 0.49995], [4, 0.66645], [5, 0.83306], [6, 1.0]]);
// The double quote shows nothing; its advance is stored a little apart.
const defaultAdvanceOverride = new Map([[34, 0.8331]]);

function sixth(map, v) {
  if (!map.has(v)) throw new Error(`no stored value for ${v} sixths`);
  return map.get(v);
}

function defaultGlyphs() {
  const glyphs = [];
  for (const [codes, advance, text] of defaultTable) {
    const strokes = [];
    for (const run of text.split('/')) {
      const pts = run.trim().split(/\s+/).map((p) => p.split(',').map(Number));
      for (let i = 0; i + 1 < pts.length; i++) {
        strokes.push([pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]]
          .map((v) => sixth(sixthCoordinate, v)));
      }
    }
    const adv = defaultAdvanceOverride.get(codes[0]) ?? sixth(sixthAdvance, advance);
    glyphs.push({ codes, advance: adv, strokes, comment: text });
  }
  return glyphs;
}

// ---------------------------------------------------------------------------
// SANSSERIF and SERIF from the Hershey data: 21 units from baseline to cap
// height. x is taken from the leftmost point of the glyph, y from the baseline.

// Table order of the proportional fonts.
const marks = '~!@#$%^&*()_+|\\=-`[];\',./{}:"<>?';
function proportionalOrder() {
  const chars = [];
  for (let c = 65; c <= 90; c++) chars.push(c);
  for (let c = 97; c <= 122; c++) chars.push(c);
  for (let c = 48; c <= 57; c++) chars.push(c);
  chars.push(32);
  for (const m of marks) chars.push(m.charCodeAt(0));
  return chars;
}

function hersheyPolylines(d) {
  return d.split('M').slice(1).map((run) => run.replace('L', ' ').trim().split(/\s+/)
    .map((p) => p.split(',').map(Number)));
}

function hersheyGlyph(font, code, coordinate, advance) {
  const lines = hersheyPolylines(font.chars[code - 33].d);
  const xs = lines.flat().map((p) => p[0]);
  const left = Math.min(...xs);
  const extent = Math.max(...xs) - left;
  const strokes = [];
  for (const line of lines) {
    for (let i = 0; i + 1 < line.length; i++) {
      const [ax, ay] = line[i];
      const [bx, by] = line[i + 1];
      strokes.push([coordinate.x(ax - left), coordinate.y(22 - ay),
        coordinate.x(bx - left), coordinate.y(22 - by)]);
    }
  }
  return { codes: [code], advance: advance(extent), strokes };
}

// SANSSERIF values: four decimals on the 1/21 grid; advances are the glyph's
// width plus 4 units, in steps of 1.1/21.
function sansCoordinate(k) {
  return Math.trunc((k * 4761) / 10) / 10000;
}
function sansAdvance(extent) {
  const n = extent + 4;
  return Math.round(n * 1.1 / 21 * 0.999795 * 10000) / 10000;
}
// SERIF values: two decimals; advances grow by 0.9/21 per unit of width from
// 0.22 for a bare stem.
function serifX(k) {
  return Math.round((k * 100) / 21) / 100;
}
function serifY(k) {
  return Math.floor((k * 100) / 21 + 1e-9) / 100;
}
function serifAdvance(extent) {
  return Math.round((extent * 0.9 / 21 + 0.22) * 100) / 100;
}

function fixedGlyph(code, advance, strokes) {
  return { codes: [code], advance, strokes };
}

// Glyphs of our own or with fixed values.
const spaceGlyph = fixedGlyph(32, 0.7856, [[0, 0, 0, 0]]);
const tildeGlyph = fixedGlyph(126, 0.7331, [
  [0, 0.7617, 0.238, 0.9045], [0.238, 0.9045, 0.4285, 0.7617], [0.4285, 0.7617, 0.6189, 0.8569]]);
const sansFixed = new Map([
  [65, fixedGlyph(65, 0.995, [
    [0, 0, 0.3808, 0.9998], [0.3808, 0.9998, 0.7617, 0], [0.1428, 0.3332, 0.6189, 0.3332]])],
  [73, fixedGlyph(73, 0.2095, [[0, 0, 0, 0.9998]])],
  [87, fixedGlyph(87, 1.1521, [
    [0, 0.9998, 0.238, 0], [0.238, 0, 0.4761, 0.9998], [0.4761, 0.9998, 0.7141, 0],
    [0.7141, 0, 0.9522, 0.9998]])],
  [46, fixedGlyph(46, 0.3142, [
    [0, 0.0476, 0.0476, 0], [0, 0.0476, 0.0476, 0.0952], [0.0476, 0.0952, 0.0952, 0.0476],
    [0.0476, 0, 0.0952, 0.0476]])],
  [126, tildeGlyph],
  [32, spaceGlyph],
]);
// Lower-case letters whose advances sit off the 1.1/21 steps.
const sansAdvanceOverride = new Map([[101, 0.9284], [104, 0.8807], [105, 0.2714]]);
// "I", "l" and "|" are one glyph.
const sansSharedWith = new Map([[108, 73], [124, 73]]);

const serifFixed = new Map([
  [65, fixedGlyph(65, 0.99, [
    [0, 0, 0.29, 0], [0.57, 0, 0.86, 0], [0.19, 0.28, 0.62, 0.28], [0.43, 0.85, 0.71, 0],
    [0.43, 1, 0.76, 0], [0.1, 0, 0.43, 1]])],
  [73, fixedGlyph(73, 0.52, [
    [0, 0, 0.34, 0], [0, 1, 0.34, 1], [0.19, 0, 0.19, 1], [0.15, 0, 0.15, 1]])],
  [46, fixedGlyph(46, 0.3, [
    [0, 0.05, 0.05, 0.1], [0, 0.05, 0.05, 0], [0.05, 0, 0.1, 0.05], [0.05, 0.1, 0.1, 0.05]])],
]);
// These SERIF glyphs are the SANSSERIF ones.
const serifFromSans = new Set([126, 123, 125, 32]);

function sansSerifGlyphs(hershey) {
  const font = hershey.futural;
  const coordinate = { x: sansCoordinate, y: sansCoordinate };
  const byCode = new Map();
  for (const code of proportionalOrder()) {
    if (sansSharedWith.has(code)) continue;
    let g = sansFixed.get(code);
    if (!g) {
      g = hersheyGlyph(font, code, coordinate, sansAdvance);
      if (sansAdvanceOverride.has(code)) g.advance = sansAdvanceOverride.get(code);
    }
    byCode.set(code, g);
  }
  for (const [code, target] of sansSharedWith) byCode.get(target).codes.push(code);
  return byCode;
}

function serifGlyphs(hershey, sans) {
  const font = hershey.timesr;
  const coordinate = { x: serifX, y: serifY };
  const byCode = new Map();
  for (const code of proportionalOrder()) {
    let g;
    if (serifFromSans.has(code)) {
      g = { ...sans.get(code), codes: [code] };
    } else {
      g = serifFixed.get(code) ?? hersheyGlyph(font, code, coordinate, serifAdvance);
    }
    byCode.set(code, g);
  }
  return byCode;
}

// Entries in table order; a glyph shared by several characters is stored once.
function entriesInOrder(byCode) {
  const glyphs = [...new Set(byCode.values())];
  const owner = new Map();
  for (const g of glyphs) for (const c of g.codes) owner.set(c, g);
  return { glyphs, order: proportionalOrder().map((c) => [c, owner.get(c)]) };
}

// ---------------------------------------------------------------------------
// Output.

function charName(code) {
  if (code === 32) return 'space';
  return `'${String.fromCharCode(code)}'`;
}
function identifier(code) {
  return `kGlyph${code}`;
}
function literal(v) {
  if (Object.is(v, -0)) v = 0;
  const s = String(v);
  return s.includes('.') || s.includes('e') ? s : `${s}.0`;
}
function charLiteral(code) {
  const c = String.fromCharCode(code);
  if (c === '\'' || c === '\\') return `'\\${c}'`;
  return `'${c}'`;
}

function writeFont(file, tableName, description, glyphs, order) {
  const lines = [];
  lines.push('// Generated by scripts/generate_stroke_fonts.js; edit the script, not this file.');
  for (const d of description) lines.push(`// ${d}`);
  lines.push('#include "elements/composite/stroke_fonts.h"');
  lines.push('');
  lines.push('namespace drelk {');
  lines.push('namespace {');
  lines.push('');
  let strokes = 0;
  for (const g of glyphs) {
    const code = g.codes[0];
    const names = g.codes.map(charName).join(', ');
    lines.push(g.comment ? `// ${names}: ${g.comment}` : `// ${names}`);
    const rows = [`    ${literal(g.advance)},`];
    for (const s of g.strokes) rows.push(`    ${s.map(literal).join(', ')},`);
    strokes += g.strokes.length;
    lines.push(`constexpr double ${identifier(code)}[] = {`);
    lines.push(...rows);
    lines.push('};');
  }
  lines.push('');
  lines.push('constexpr StrokeFontEntry kEntries[] = {');
  for (const [code, g] of order) {
    lines.push(`    {${charLiteral(code)}, ${identifier(g.codes[0])}},`);
  }
  lines.push('};');
  lines.push('');
  lines.push('}  // namespace');
  lines.push('');
  lines.push(`constinit const StrokeFont ${tableName}{kEntries};`);
  lines.push('');
  lines.push('}  // namespace drelk');
  fs.writeFileSync(path.join(outDir, file), `${lines.join('\n')}\n`);
  console.log(`${file}: ${order.length} characters, ${glyphs.length} glyphs, ${strokes} strokes`);
}

function main() {
  const source = process.argv[2];
  if (!source) {
    console.error('usage: generate_stroke_fonts.js <hersheytext.json>');
    process.exit(2);
  }
  const hershey = JSON.parse(fs.readFileSync(source, 'utf8'));

  const defaults = defaultGlyphs();
  const defaultOrder = [];
  for (const g of defaults) for (const c of g.codes) defaultOrder.push([c, g]);
  writeFont('stroke_font_default.cpp', 'StrokeFontDefault',
    ['Block font on a grid of sixths of the character height.'], defaults, defaultOrder);

  const sans = sansSerifGlyphs(hershey);
  const sansTable = entriesInOrder(sans);
  writeFont('stroke_font_sans_serif.cpp', 'StrokeFontSansSerif',
    ['Single-stroke sans serif after the public-domain Hershey simplex font.'],
    sansTable.glyphs, sansTable.order);

  const serif = serifGlyphs(hershey, sans);
  const serifTable = entriesInOrder(serif);
  writeFont('stroke_font_serif.cpp', 'StrokeFontSerif',
    ['Serif font with doubled stems after the public-domain Hershey triplex roman font.'],
    serifTable.glyphs, serifTable.order);
}

main();
