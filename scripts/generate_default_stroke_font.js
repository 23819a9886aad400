#!/usr/bin/env node
// Writes elements/composite/stroke_font_default.cpp, the DEFAULT block font of
// the text element, drawn on a grid of sixths of the character height; its
// polylines are listed below. Run it with no arguments:
//
//   node scripts/generate_default_stroke_font.js
//
// A glyph is a flat list of doubles in units of the character height: the
// advance, then x1, y1, x2, y2 per stroke, relative to the character origin on
// the baseline with y upwards. The SANSSERIF and SERIF tables are converted
// at build time by tools/stroke_font_generator.cpp.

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
  lines.push('// Generated by scripts/generate_default_stroke_font.js; edit the script, not this file.');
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
  const defaults = defaultGlyphs();
  const defaultOrder = [];
  for (const g of defaults) for (const c of g.codes) defaultOrder.push([c, g]);
  writeFont('stroke_font_default.cpp', 'StrokeFontDefault',
    ['Block font on a grid of sixths of the character height.'], defaults, defaultOrder);
}

main();
