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
    launchChromium,
    newPage,
    openGame,
    phoneContext,
    repoRoot,
    savedProgress,
    waitForState,
    webBuild
} from './game.mjs';
import {serveFolder} from './server.mjs';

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

let browser;
let server;
let scratch;

before(async () => {
    assert.ok(existsSync(join(webBuild, 'index.html')), `no browser build in ${webBuild}`);
    scratch = mkdtempSync(join(tmpdir(), 'hemline-same-game-'));
    server = await serveFolder(webBuild);
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
    await server?.close();
    if (scratch)
        rmSync(scratch, {recursive : true, force : true});
});

test('the bot playing an order in the browser saves what the desktop headless run saves', {timeout : 600_000},
     async () => {
         const store = join(scratch, 'progress.db');
         await run(desktopGame(), [
             '--headless',
             '--autoplay',
             'perfect',
             '--orders',
             String(kOrders),
             '--seed',
             String(kSeed),
             '--store',
             store,
         ]);
         const desktop = await desktopProgress(store);
         assert.ok(Object.keys(desktop).length > 0, 'the desktop run saved progress');

         const context = await phoneContext(browser);
         const page = await newPage(context);
         await openGame(page, `${server.url}?autoplay=perfect&orders=${kOrders}&seed=${kSeed}&fast=1`);
         await waitForState(page, (state) => state.done);
         assert.deepEqual(typed(await savedProgress(page)), desktop);
         assert.deepEqual(page.errors, []);
         await context.close();
     });
