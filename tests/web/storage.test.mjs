// Storage that fails leaves the game playable, and the page says its progress will not be kept.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {
    kTestTimeout,
    newPage,
    openGame,
    phoneContext,
    playToLevelComplete,
    useGame,
    waitForState
} from './game.mjs';

const game = useGame();

// A refused write shows only once the game writes, so the bot plays an order to make it write; storage
// that can not be reached at all shows at once, so a player's taps through the entry are enough.
describe('storage that fails leaves the game playable and the page says progress will not be kept', () => {
    const failures = [
        {
            name : 'every write is refused, as when the quota is gone: the bot plays an order on',
            initScript : () => {
                Storage.prototype.setItem =
                    () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
            },
            query : '?autoplay=perfect&orders=1&seed=7&fast=1',
            play : (page) => waitForState(page, (state) => state.done),
        },
        {
            name : 'reaching localStorage at all throws, as when storage is turned off: a player plays on',
            initScript : () => {
                Object.defineProperty(window, 'localStorage', {
                    get : () => {
                        throw new DOMException('Access is denied for this document.', 'SecurityError');
                    },
                });
            },
            query : '',
            play : playToLevelComplete,
        },
    ];
    for (const failure of failures) {
        test(failure.name, kTestTimeout, async () => {
            const context = await phoneContext(game.browser, failure.initScript);
            const page = await newPage(context);
            await openGame(page, game.server.url + failure.query);
            const played = await failure.play(page);
            assert.equal(played.storage, 'memory');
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
