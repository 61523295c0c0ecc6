// Keys from German and French keyboards: the key events such a keyboard
// sends (through the browser's protocol, with the key codes and modifiers
// of that layout) must leave the same state as the same characters typed
// on a US keyboard. On those layouts ? is Shift+ß or Shift+, , = is Shift+0
// (key code 48, the code of 0), < and > have a key of their own, and { [ ] }
// and | need AltGr (Ctrl+Alt on some systems).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { browser, frames, server, servePage, TIMING_FIELDS } from './page_lib.mjs';

servePage();

const MOD = { alt: 1, ctrl: 2, shift: 8 };

// Each character as three layouts type it: [key code, code, modifiers].
const LAYOUTS = {
  us: {
    '4': [52, 'Digit4', 0], '5': [53, 'Digit5', 0], 'x': [88, 'KeyX', 0], 'm': [77, 'KeyM', 0],
    '=': [187, 'Equal', 0], '<': [188, 'Comma', MOD.shift], '>': [190, 'Period', MOD.shift],
    '[': [219, 'BracketLeft', 0], ']': [221, 'BracketRight', 0], '{': [219, 'BracketLeft', MOD.shift],
    '}': [221, 'BracketRight', MOD.shift], '?': [191, 'Slash', MOD.shift], '.': [190, 'Period', 0],
    '2': [50, 'Digit2', 0], 's': [83, 'KeyS', 0], 'a': [65, 'KeyA', 0],
  },
  de: {
    '4': [52, 'Digit4', 0], '5': [53, 'Digit5', 0], 'x': [88, 'KeyX', 0], 'm': [77, 'KeyM', 0],
    '=': [48, 'Digit0', MOD.shift], '<': [226, 'IntlBackslash', 0], '>': [226, 'IntlBackslash', MOD.shift],
    '[': [56, 'Digit8', MOD.ctrl | MOD.alt], ']': [57, 'Digit9', MOD.ctrl | MOD.alt],
    '{': [55, 'Digit7', MOD.ctrl | MOD.alt], '}': [48, 'Digit0', MOD.ctrl | MOD.alt],
    '?': [219, 'Minus', MOD.shift], '.': [190, 'Period', 0], '2': [50, 'Digit2', 0], 's': [83, 'KeyS', 0],
    'a': [65, 'KeyA', 0],
  },
  fr: {
    '4': [52, 'Quote', MOD.shift], '5': [53, 'Digit5', MOD.shift],  // AZERTY: digits need Shift
    'x': [88, 'KeyX', 0], 'm': [77, 'Semicolon', 0], '=': [187, 'Equal', 0],
    '<': [226, 'IntlBackslash', 0], '>': [226, 'IntlBackslash', MOD.shift],
    '[': [53, 'Digit5', MOD.ctrl | MOD.alt], ']': [219, 'Minus', MOD.ctrl | MOD.alt],
    '{': [222, 'Digit4', MOD.ctrl | MOD.alt], '}': [187, 'Equal', MOD.ctrl | MOD.alt],
    '?': [188, 'KeyM', MOD.shift], '.': [190, 'Comma', MOD.shift], '2': [50, 'Digit2', MOD.shift],
    's': [83, 'KeyS', 0], 'a': [65, 'KeyQ', 0],  // AZERTY: a where US has q
  },
};

// The dump's fields that depend on the clock, the window or the pointer.
const SKIP = new Set(['xwide', 'yhigh', 'XX', 'YY', 'PAW', 'SHIF', 'mousePosition', ...TIMING_FIELDS,
                      'CMX', 'CBX', 'CMY', 'CBY', 'pickedcube', 'nstarsizes', 'starsizes', 'starpos', 'slow_stars']);

// Opens the page, sends text as the layout's key events and returns the state.
async function typeOn(layout, text) {
  const page = await browser.newPage({ viewport: { width: 640, height: 520 } });
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(server.url);
  await page.evaluate(() => window.vexoReady);
  await frames(page, 3);
  const cdp = await page.context().newCDPSession(page);
  for (const ch of text) {
    const [keyCode, code, modifiers] = LAYOUTS[layout][ch];
    const common = { key: ch, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, modifiers };
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: ch, ...common });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
  }
  await frames(page, 3);
  const s = await page.evaluate(() => window.vexoState());
  await page.close();
  assert.deepEqual(problems, [], layout);
  return s;
}

test('German and French key events leave the state US keys leave', async () => {
  // Spectra, shadows, the slide, navigation on, playback slower and faster,
  // shifts of G and F, help on and off, a typed speed, scale per curve.
  const text = '45xmm=<>[]]{}}??2.5sa';
  const us = await typeOn('us', text);
  assert.equal(us.drawfhat, 1);
  assert.equal(us.drawcoordtopright, 1, '= is not 0');
  assert.equal(us.speed, 2.5);
  for (const layout of ['de', 'fr']) {
    const other = await typeOn(layout, text);
    const differ = Object.keys(us).filter((k) => !SKIP.has(k) && JSON.stringify(us[k]) !== JSON.stringify(other[k]));
    assert.deepEqual(differ, [], `${layout}: ${differ.map((k) => `${k} ${JSON.stringify(other[k]).slice(0, 60)} vs ${JSON.stringify(us[k]).slice(0, 60)}`).join('; ')}`);
  }
});
