// Shared steps of the browser tests: where the build and the tools are, Chromium as a phone, and the
// game page's own inspection hooks (window.hemline).
import assert from 'node:assert/strict';
import {accessSync, constants, existsSync, mkdirSync} from 'node:fs';
import {createRequire} from 'node:module';
import {delimiter, dirname, join, resolve} from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';

import {serveFolder} from './server.mjs';

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const webBuild = resolve(process.env.HEMLINE_WEB_DIR ?? join(repoRoot, 'build-web'));
export const outputFolder = join(webBuild, 'test-output');
// The game runs at the speed SwiftShader draws it on this machine's processors, a frame a second when
// they are busy: the limit only ends a test that hangs.
export const kTestTimeout = {
    timeout : 900_000
};
mkdirSync(outputFolder, {recursive : true});

// playwright-core lives with the other npm tools in web/node_modules, beside web/package.json.
const {chromium} = createRequire(join(repoRoot, 'web', 'package.json'))('playwright-core');

// The rendering is real WebGL 2 on the CPU (SwiftShader), so the tests need no GPU; nothing reaches
// the network or updates itself.
const kChromiumArgs = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
];

function isExecutable(path) {
    try {
        accessSync(path, constants.X_OK);
        return true;
    } catch {
        return false;
    }
}

export function findOnPath(names) {
    for (const folder of (process.env.PATH ?? '').split(delimiter)) {
        for (const name of names) {
            if (folder && isExecutable(join(folder, name)))
                return join(folder, name);
        }
    }
    return null;
}

// The system's Chromium: the tests never download a browser of their own.
export function chromiumPath() {
    const path = process.env.HEMLINE_CHROMIUM ?? findOnPath([ 'chromium', 'chromium-browser' ]);
    if (!path || !isExecutable(path)) {
        throw new Error(
            'no Chromium found: install it with scripts/deps.sh or point HEMLINE_CHROMIUM at one');
    }
    return path;
}

export function launchChromium() {
    return chromium.launch({executablePath : chromiumPath(), args : kChromiumArgs});
}

// One browser and one server of build-web/ for the tests of a file; `game.browser` and `game.server`
// are there once the file's tests run.
export function useGame() {
    const game = {};
    before(async () => {
        assert.ok(existsSync(join(webBuild, 'index.html')), `no browser build in ${webBuild}`);
        game.server = await serveFolder(webBuild);
        game.browser = await launchChromium();
    });
    after(async () => {
        await game.browser?.close();
        await game.server?.close();
    });
    return game;
}

// A phone held upright: touch, a mobile viewport and a high-density screen.
export async function phoneContext(browser, initScript) {
    const context = await browser.newContext({
        hasTouch : true,
        isMobile : true,
        viewport : {width : 360, height : 640},
        deviceScaleFactor : 2,
    });
    if (initScript)
        await context.addInitScript(initScript);
    return context;
}

// Opens a page that records its console, and every uncaught error and console error so a test can say
// there were none and a wait on the game ends at the first uncaught error instead of waiting on a page
// that died.
export async function newPage(context) {
    const page = await context.newPage();
    page.errors = [];
    page.died = new Promise((resolve, reject) => {
        page.on('pageerror', (error) => {
            page.errors.push(`uncaught: ${error.message}`);
            reject(new Error(`the page failed: ${error.message}`));
        });
    });
    page.died.catch(() => {});
    page.messages = [];
    page.on('console', (message) => {
        page.messages.push(message.text());
        if (message.type() === 'error')
            page.errors.push(`console: ${message.text()}`);
    });
    return page;
}

// A page that failed to load or stopped says so in its #failed element.
async function failureShown(page) {
    const handle = await page.waitForFunction(
        () => {
            const failed = document.getElementById('failed');
            return failed && !failed.hidden && failed.textContent;
        },
        null,
        {timeout : 0},
    );
    throw new Error(`the page says: ${await handle.jsonValue()}`);
}

function unlessDied(page, waiting) {
    const failed = failureShown(page);
    failed.catch(() => {});
    return Promise.race([ waiting, page.died, failed ]);
}

// Waits until the game has drawn its first frame.
export async function waitForGame(page) {
    await unlessDied(
        page,
        (async () => {
            await page.waitForFunction(() => window.hemline?.ready instanceof Promise, null, {timeout : 0});
            await page.evaluate(() => window.hemline.ready);
        })(),
    );
}

export async function openGame(page, url) {
    await page.goto(url);
    await waitForGame(page);
}

export function gameState(page) { return page.evaluate(() => window.hemline.inspect('state')); }

// Taps where the game says a control is drawn, once it says the control can be tapped.
export async function tapControl(page, what) {
    const handle = await unlessDied(
        page,
        page.waitForFunction((name) => window.hemline.inspect(name), what, {timeout : 0}),
    );
    const {x, y} = await handle.jsonValue();
    const box = await page.locator('canvas').boundingBox();
    await page.touchscreen.tap(box.x + x, box.y + y);
}

// Plays the first order's entry by touch: start, then the right outfit where it is drawn, until the
// level-complete panel shows.
export async function playToLevelComplete(page) {
    await tapControl(page, 'tap start');
    await tapControl(page, 'tap outfit');
    return waitForState(page, (state) => state.levelComplete);
}

export async function waitForState(page, predicate) {
    const source = `(${predicate.toString()})(window.hemline.inspect('state'))`;
    await unlessDied(page, page.waitForFunction(source, null, {timeout : 0}));
    return gameState(page);
}

// The game's saved progress: every localStorage entry under the game's prefix, prefix stripped.
export function savedProgress(page) {
    return page.evaluate(() => {
        const entries = {};
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (key.startsWith('hemline:'))
                entries[key.slice('hemline:'.length)] = localStorage.getItem(key);
        }
        return entries;
    });
}

// Screenshots the canvas into the test output folder and counts the distinct colours in it; the
// picture is decoded by the browser itself, in a blank page beside the game's.
export async function canvasPicture(page, name) {
    const path = join(outputFolder, name);
    const png = await page.locator('canvas').screenshot({path});
    const decoder = await page.context().newPage();
    const colours = await decoder.evaluate(async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([ bytes ], {type : 'image/png'}));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        const pixels = new Uint32Array(context.getImageData(0, 0, bitmap.width, bitmap.height).data.buffer);
        return new Set(pixels).size;
    }, png.toString('base64'));
    await decoder.close();
    return {path, colours};
}
