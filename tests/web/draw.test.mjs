// The game page in a phone's browser draws the game, in both its forms, over the whole screen; without
// WebGL 2 it says so in words instead.
import assert from 'node:assert/strict';
import {existsSync} from 'node:fs';
import {join} from 'node:path';
import {describe, test} from 'node:test';
import {pathToFileURL} from 'node:url';

import {
    canvasPicture,
    gameState,
    kTestTimeout,
    newPage,
    openGame,
    phoneContext,
    useGame,
    webBuild
} from './game.mjs';

// A drawn shop has thousands of colours; a blank, cleared or single-colour canvas has a handful.
const kMinimumColours = 500;

// The whole phone screen, with touches going to the game instead of panning or zooming the page.
const kFullScreen = {
    x : 0,
    y : 0,
    width : 360,
    height : 640,
    touchAction : 'none',
    scrolls : false
};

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

const game = useGame();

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
            const context = await phoneContext(game.browser);
            const page = await newPage(context);
            await openGame(page, form.served ? game.server.url + form.file : pathToFileURL(file).href);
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

test('without WebGL 2 the page says so in words and nothing else happens', kTestTimeout, async () => {
    const context = await phoneContext(game.browser, () => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function(
            type, ...options) { return type === 'webgl2' ? null : getContext.call(this, type, ...options); };
    });
    const page = await newPage(context);
    await page.goto(game.server.url);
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
