// The debug hook `tm` that the browser tests and a developer at the console
// use: live properties, tiles that name only tiles of the current board,
// and the game's whole tables as plain values.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openPage, servedPageSession } from './harness.mjs';

const session = servedPageSession();

async function openDebugPage() {
  const opened = await openPage(session.browser, `${session.base}/?debug`, { width: 400, height: 800 });
  await opened.page.waitForSelector('#ui .menu');
  return opened;
}

// Runs each call of a table, given as source text { what: () => ... }, in
// the page: the name of the error it throws, or "accepted".
function outcomes(page, calls) {
  return page.evaluate(`(() => {
    const outcome = (call) => {
      try {
        call();
        return 'accepted';
      } catch (error) {
        return error.constructor.name;
      }
    };
    return Object.fromEntries(Object.entries(${calls}).map(([what, call]) => [what, outcome(call)]));
  })()`);
}

const allRefusedWith = (table, error) => Object.fromEntries(Object.keys(table).map((what) => [what, error]));

describe('the debug hook', () => {
  test('reads the board, the end, the view, the screens and the progress live', async () => {
    const { page, context, problems } = await openDebugPage();
    const getters = await page.evaluate(() =>
      Object.entries(Object.getOwnPropertyDescriptors(window.tm))
        .filter(([, descriptor]) => typeof descriptor.get === 'function')
        .map(([name]) => name),
    );
    assert.deepEqual(getters, ['board', 'ended', 'save', 'view', 'ui']);
    assert.equal(await page.evaluate(() => window.tm.board), null);

    await page.evaluate(() => window.tm.startLevel(0));
    const board = await page.evaluate(() => window.tm.board);
    assert.equal(board.layout, 'garden');
    assert.equal(board.hist.length, 0);
    assert.deepEqual(Object.keys(board.tiles[0]), ['id', 'x', 'y', 'z', 'kind', 'gone']);

    const pressed = await page.evaluate(() => {
      const tile = window.tm.board.tiles.find((t) => window.tm.isFree(t));
      return { id: tile.id, point: window.tm.tilePoint(tile) };
    });
    await page.mouse.click(pressed.point.x, pressed.point.y);
    const view = await page.evaluate(() => window.tm.view);
    assert.equal(view.selected.id, pressed.id);
    assert.equal(view.b.layout, 'garden');
    assert.equal(view.theme.id, 'ivory');
    assert.equal(await page.evaluate(() => window.tm.tilePoint(window.tm.view.selected).x), pressed.point.x);

    await page.evaluate(() => window.tm.botPlay());
    assert.equal(await page.evaluate(() => window.tm.ended), true);
    assert.equal(await page.evaluate(() => window.tm.board.tiles.every((t) => t.gone)), true);
    assert.equal(await page.evaluate(() => window.tm.save.won), 1);

    await page.waitForSelector('#ui.pop .results');
    await page.locator('#ui [data-act="levels"]').click();
    assert.equal(await page.evaluate(() => window.tm.ui.chapter), 0);
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('gives the centre of a tile of the current board, and refuses anything else', async () => {
    const { page, context } = await openDebugPage();
    await page.evaluate(() => {
      window.tm.startLevel(1);
      window.previousTile = window.tm.board.tiles[5];
      window.tm.startLevel(0);
    });
    const { point, expected, first } = await page.evaluate(() => {
      const tile = window.tm.board.tiles[5];
      const v = window.tm.view;
      return {
        point: window.tm.tilePoint(tile),
        first: window.tm.tilePoint(window.tm.board.tiles[0]),
        expected: {
          x: v.ox + ((tile.x - v.minX) * v.tw) / 2 - tile.z * v.d + v.tw / 2,
          y: v.oy + ((tile.y - v.minY) * v.th) / 2 - tile.z * v.d + v.th / 2,
        },
      };
    });
    assert.deepEqual(point, expected);
    assert.notDeepEqual(point, first);

    const refused = await outcomes(
      page,
      `{
        'a tile id': () => tm.tilePoint(5),
        'a copy of a tile': () => tm.tilePoint({ ...tm.board.tiles[5] }),
        'a tile read back from text': () => tm.tilePoint(JSON.parse(JSON.stringify(tm.board.tiles[5]))),
        'a tile of a board dealt aside': () => tm.tilePoint(tm.Board(tm.LAYOUTS[0], 7, 34).tiles[5]),
        'a tile of the board played before': () => tm.tilePoint(previousTile),
        'null': () => tm.tilePoint(null),
        'nothing': () => tm.tilePoint(undefined),
        'a text': () => tm.tilePoint('5'),
        'a tile id to isFree': () => tm.isFree(5),
      }`,
    );
    assert.deepEqual(refused, allRefusedWith(refused, 'TypeError'));

    // Back at the menu there is no current board: its last tiles name nothing.
    await page.evaluate(() => {
      window.lastTile = window.tm.board.tiles[5];
    });
    await page.locator('[data-act="pause"]').click();
    await page.locator('#ui [data-act="menu"]').click();
    assert.deepEqual(await outcomes(page, '{ stale: () => tm.tilePoint(lastTile) }'), { stale: 'TypeError' });
    await context.close();
  });

  test('holds the whole themes and layouts, and deals a board aside', async () => {
    const { page, context } = await openDebugPage();
    const tables = await page.evaluate(() => ({
      night: window.tm.THEMES[2],
      themes: window.tm.THEMES.map((t) => t.id),
      pyramid: window.tm.LAYOUTS[3],
      layouts: window.tm.LAYOUTS.length,
    }));
    assert.deepEqual(tables.night, {
      id: 'night',
      name: 'Night',
      stars: 50,
      face: ['#e9ecff', '#c5cbef'],
      edge: '#5b63a8',
      table: ['#1c1530', '#08060f'],
    });
    assert.deepEqual(tables.themes, ['ivory', 'jade', 'night', 'sakura', 'gold']);
    assert.equal(tables.layouts, 10);
    assert.equal(tables.pyramid.name, 'Pyramid');
    const slots = tables.pyramid.layers.flatMap((layer) => layer.rows).join('').split('#').length - 1;
    assert.equal(slots, 120);

    const dealt = await page.evaluate(() => {
      const byRecord = window.tm.Board(window.tm.LAYOUTS[3], 99, 34);
      const byId = window.tm.Board('pyramid', 99, 34);
      const same = JSON.stringify(byRecord) === JSON.stringify(byId);
      return { same, tiles: byRecord.tiles.length, current: window.tm.board };
    });
    assert.deepEqual(dealt, { same: true, tiles: 120, current: null });

    const refusals = await outcomes(
      page,
      `{
        'an unknown layout': () => tm.Board('nowhere', 1, 34),
        'a negative seed': () => tm.Board('pyramid', -1, 34),
        'a seed with a fraction': () => tm.Board('pyramid', 1.5, 34),
        'a level past the last': () => tm.levelDef(60),
        'an unknown theme': () => tm.buildTiles(40, 52, 4, 'plaid'),
      }`,
    );
    assert.deepEqual(refusals, {
      'an unknown layout': 'TypeError',
      'a negative seed': 'RangeError',
      'a seed with a fraction': 'RangeError',
      'a level past the last': 'RangeError',
      'an unknown theme': 'TypeError',
    });
    assert.equal(await page.evaluate(() => window.tm.levelDef(59).layout.id), 'heart');
    await context.close();
  });
});
