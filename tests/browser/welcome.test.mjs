// The welcome card in the page: a first visit to the plain address shows
// it, a tap on a choice runs that choice and the page keeps the dismissal
// in localStorage, so a reload shows no card; an address with a state link
// or ?keys= shows none even on a first visit.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { WELCOME_KEY, browser, frames, server, servePage } from './page_lib.mjs';

servePage();

async function firstVisit(query = '') {
  const context = await browser.unwelcomedContext({ viewport: { width: 390, height: 844 }, hasTouch: true,
                                                   deviceScaleFactor: 3 });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  const open = async (q) => {
    await page.goto(server.url + q);
    await page.evaluate(() => window.vexoReady);
    await frames(page, 5);
  };
  await open(query);
  return { context, page, problems, open };
}

const state = (page) => page.evaluate(() => window.vexoState());
const stored = (page) => page.evaluate((key) => localStorage.getItem(key), WELCOME_KEY);

test('a first visit shows the card, a tap on a choice runs it, and a reload shows it no more', async () => {
  const { context, page, problems, open } = await firstVisit();
  const before = await state(page);
  assert.equal(before.welcome, 1, 'the card is open on a first visit');
  assert.equal(await stored(page), null);
  // The exercise's choice, aimed at by the program's own layout of the card.
  const box = await page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._vexo_welcome_json())));
  const ratio = await page.evaluate(() => document.getElementById('canvas').width / document.getElementById('canvas').clientWidth);
  const choice = box.choices.find((c) => c.key === '2');
  assert.ok(choice, 'the exercise is a choice');
  assert.ok(choice.box[3] / ratio >= 44, `a finger's target: ${choice.box[3] / ratio} CSS px high`);
  const canvas = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(canvas.x + (choice.box[0] + choice.box[2] / 2) / ratio,
                             canvas.y + (choice.box[1] + choice.box[3] / 2) / ratio);
  await frames(page, 5);
  const after = await state(page);
  assert.equal(after.welcome, 0);
  assert.notEqual(after.exercise, 0, 'the exercise opened');
  assert.equal(await stored(page), '1', 'the page keeps the dismissal');

  await open('');
  assert.equal((await state(page)).welcome, 0, 'a reload shows no card');
  assert.deepEqual(problems, []);
  await context.close();
});

test('an address with a state link or scripted keys shows no card, even on a first visit', async () => {
  let link = '';
  for (const query of ['?keys=4', '#LINK']) {
    const { context, page, problems } = await firstVisit(query.replace('LINK', link));
    assert.equal((await state(page)).welcome, 0, query);
    assert.equal(await stored(page), null, `${query}: nothing was dismissed`);
    if (!link) link = await page.evaluate(() => Module.UTF8ToString(Module._vexo_link()));  // F^ on: the keys' state
    else assert.equal((await state(page)).drawfhat, 1, 'the state of the link is shown');
    assert.deepEqual(problems, []);
    await context.close();
  }
});
