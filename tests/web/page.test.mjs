// The game page in a phone's browser: it draws, plays by touch, keeps progress across a reload, plays
// on when storage fails, and says so in words when there is no WebGL 2.
import assert from 'node:assert/strict';
import {existsSync} from 'node:fs';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {
    canvasPicture,
    gameState,
    launchChromium,
    newPage,
    openGame,
    phoneContext,
    savedProgress,
    tapControl,
    waitForGame,
    waitForState,
    webBuild,
} from './game.mjs';
import {serveFolder} from './server.mjs';

// A drawn shop has thousands of colours; a blank, cleared or single-colour canvas has a handful.
const kMinimumColours = 500;
const kTestTimeout = {
    timeout : 240_000
};

// The whole phone screen, with touches going to the game instead of panning or zooming the page.
const kFullScreen = {
    x : 0,
    y : 0,
    width : 360,
    height : 640,
    touchAction : 'none',
    scrolls : false
};

let browser;
let server;

function canvasLayout(page) {
    return page.evaluate(() => {
        const canvas = document.querySelector('canvas');
        const box = canvas.getBoundingClientRect();
        const page = document.scrollingElement;
        return {
            x : box.x,
            y : box.y,
            width : box.width,
            height : box.height,
            touchAction : getComputedStyle(canvas).touchAction,
            scrolls : page.scrollHeight > innerHeight || page.scrollWidth > innerWidth,
        };
    });
}

before(async () => {
    assert.ok(existsSync(join(webBuild, 'index.html')), `no browser build in ${webBuild}`);
    server = await serveFolder(webBuild);
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
    await server?.close();
});

// Plays the first order's outfit stage by touch: start, then the right outfit where it is drawn.
async function playToLevelComplete(page) {
    await tapControl(page, 'tap start');
    await tapControl(page, 'tap outfit');
    return waitForState(page, (state) => state.levelComplete);
}

describe('the page draws the game', () => {
    const forms = [
        {
            name : 'the page with its script and wasm',
            file : 'index.html',
            served : true,
            picture : 'first-frame.png'
        },
        {
            name : 'the single file, opened from disk with no server',
            file : 'hemline.html',
            served : false,
            picture : 'first-frame-single-file.png',
        },
    ];
    for (const form of forms) {
        test(form.name, kTestTimeout, async (t) => {
            const file = join(webBuild, form.file);
            assert.ok(existsSync(file), `${file} is missing: make web-single builds both forms`);
            const context = await phoneContext(browser);
            const page = await newPage(context);
            await openGame(page, form.served ? server.url + form.file : pathToFileURL(file).href);
            const firstFrame = await page.evaluate(
                () => performance.getEntriesByName('hemline-first-frame')[0]?.startTime,
            );
            assert.equal(typeof firstFrame, 'number', 'the first frame sets its performance mark');
            const line = `${form.name}: first frame ${Math.round(firstFrame)} ms after navigation`;
            console.log(line);
            t.diagnostic(line);

            const {path, colours} = await canvasPicture(page, form.picture);
            assert.ok(colours >= kMinimumColours, `the canvas (${path}) has only ${colours} colours`);
            assert.deepEqual(await canvasLayout(page), kFullScreen,
                             'the canvas fills the phone and holds still');
            assert.equal((await gameState(page)).storage, 'local');
            assert.equal(await page.locator('#no-webgl').isVisible(), false);
            assert.equal(await page.locator('#storage-note').isVisible(), false);
            assert.deepEqual(page.errors, []);
            await context.close();
        });
    }
});

test('tapping start and the right outfit completes the level, and a reload keeps the progress', kTestTimeout,
     async () => {
         const context = await phoneContext(browser);
         const page = await newPage(context);
         await openGame(page, server.url);
         const fresh = await gameState(page);
         const completed = await playToLevelComplete(page);
         await canvasPicture(page, 'level-complete.png');
         const saved = await savedProgress(page);
         assert.ok(Object.keys(saved).length > 0, 'the game saved its progress under its prefix');
         assert.notDeepEqual(
             {level : completed.level, money : completed.money},
             {level : fresh.level, money : fresh.money},
             'completing the level changes the progress',
         );

         await page.reload();
         await waitForGame(page);
         const reloaded = await gameState(page);
         assert.deepEqual(
             {level : reloaded.level, money : reloaded.money, stage : reloaded.stage},
             {level : completed.level, money : completed.money, stage : completed.stage},
         );
         assert.deepEqual(await savedProgress(page), saved);
         assert.deepEqual(page.errors, []);
         await context.close();
     });

describe('storage that fails leaves the game playable and the page says progress will not be kept', () => {
    const failures = [
        {
            name : 'every localStorage call throws, as when the quota is gone',
            initScript : () => {
                for (const method of ['getItem', 'setItem', 'removeItem', 'key', 'clear']) {
                    Storage.prototype[method] = () => {
                        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
                    };
                }
            },
        },
        {
            name : 'reaching localStorage at all throws, as when storage is disabled',
            initScript : () => {
                Object.defineProperty(window, 'localStorage', {
                    get : () => {
                        throw new DOMException('Access is denied for this document.', 'SecurityError');
                    },
                });
            },
        },
    ];
    for (const failure of failures) {
        test(failure.name, kTestTimeout, async () => {
            const context = await phoneContext(browser, failure.initScript);
            const page = await newPage(context);
            await openGame(page, server.url);
            const completed = await playToLevelComplete(page);
            assert.equal(completed.storage, 'memory');
            const note = page.locator('#storage-note');
            assert.ok(await note.isVisible(), 'the storage note shows');
            assert.match(await note.innerText(), /\p{L}{3,}/u);
            const reports = page.messages.filter((text) => /storage/i.test(text));
            assert.equal(reports.length, 1,
                         `the console tells of the failure once: ${JSON.stringify(reports)}`);
            await context.close();
        });
    }
});

test('without WebGL 2 the page says so in words and nothing else happens', kTestTimeout, async () => {
    const context = await phoneContext(browser, () => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function(
            type, ...options) { return type === 'webgl2' ? null : getContext.call(this, type, ...options); };
    });
    const page = await newPage(context);
    await page.goto(server.url);
    const message = page.locator('#no-webgl');
    await message.waitFor({state : 'visible', timeout : 0});
    const words = (await message.innerText()).trim();
    assert.match(words, /WebGL/);
    assert.match(words, /(\p{L}+\s+){3,}/u, 'the message is a sentence, not a code');
    assert.equal((await page.locator('body').innerText()).trim(), words, 'the message is all the page shows');
    const firstFrames = await page.evaluate(() => performance.getEntriesByName('hemline-first-frame').length);
    assert.equal(firstFrames, 0, 'no frame was drawn');
    await context.close();
});
