// The browser and the desktop play the same game: the bot playing the same order with the same seed
// saves the same progress in the browser's localStorage as in the desktop's SQLite store.
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {existsSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';
import {promisify} from 'node:util';

import {
    gameState,
    kTestTimeout,
    newPage,
    openGame,
    phoneContext,
    repoRoot,
    savedProgress,
    useGame,
    waitForState,
} from './game.mjs';

const run = promisify(execFile);
const kSeed = 7;
const kOrders = 1;

// The desktop game of any of the native builds; HEMLINE_DESKTOP names another.
function desktopGame() {
    const candidates = process.env.HEMLINE_DESKTOP ? [ process.env.HEMLINE_DESKTOP ] : [
        'build/hemline', 'build-play/hemline', 'build-release/hemline'
    ].map((path) => join(repoRoot, path));
    const found = candidates.find((path) => existsSync(path));
    assert.ok(found, `no desktop game to compare with (looked for ${candidates.join(', ')}): build it first`);
    return found;
}

// Every key of the desktop store with its value, a number or a text.
async function desktopProgress(store) {
    const {stdout} =
        await run('sqlite3', [ '-json', store, 'SELECT key, int_value, text_value FROM progress' ]);
    const rows = stdout.trim() === '' ? [] : JSON.parse(stdout);
    return Object.fromEntries(rows.map((row) => [row.key, row.int_value ?? row.text_value]));
}

// The browser keeps each value as JSON text, so a number and a text that reads as one stay apart.
function typed(progress) {
    return Object.fromEntries(Object.entries(progress).map(([ key, value ]) => [key, JSON.parse(value)]));
}

const game = useGame();
let scratch;

before(() => { scratch = mkdtempSync(join(tmpdir(), 'hemline-same-game-')); });

after(() => {
    if (scratch)
        rmSync(scratch, {recursive : true, force : true});
});

test('the bot saves in the browser what it saves on the desktop, and the page goes on from there',
     kTestTimeout, async () => {
         const store = join(scratch, 'progress.db');
         await run(desktopGame(), [
             '--headless', '--autoplay', 'perfect', '--orders', String(kOrders), '--seed', String(kSeed),
             '--store', store
         ]);
         const desktop = await desktopProgress(store);
         assert.ok(Object.keys(desktop).length > 0, 'the desktop run saved progress');

         const context = await phoneContext(game.browser);
         const page = await newPage(context);
         await openGame(page, `${game.server.url}?autoplay=perfect&orders=${kOrders}&seed=${kSeed}&fast=1`);
         const played = await waitForState(page, (state) => state.done);
         const saved = await savedProgress(page);
         assert.deepEqual(typed(saved), desktop);

         // Opened again, the game goes on from where the bot left it.
         await openGame(page, game.server.url);
         const reopened = await gameState(page);
         assert.deepEqual({level : reopened.level, money : reopened.money, stage : reopened.stage},
                          {level : played.level, money : played.money, stage : played.stage});
         assert.deepEqual(await savedProgress(page), saved);
         assert.deepEqual(page.errors, []);
         await context.close();
     });
