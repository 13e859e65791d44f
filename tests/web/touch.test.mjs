// The game plays by touch in a phone's browser and keeps its progress across a reload.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {
    canvasPicture,
    gameState,
    kTestTimeout,
    newPage,
    openGame,
    phoneContext,
    playToLevelComplete,
    savedProgress,
    useGame,
    waitForGame,
} from './game.mjs';

const game = useGame();

test('tapping start and the right outfit completes the level, and a reload keeps the progress', kTestTimeout,
     async () => {
         const context = await phoneContext(game.browser);
         const page = await newPage(context);
         await openGame(page, game.server.url);
         const completed = await playToLevelComplete(page);
         assert.equal(completed.storage, 'local');
         await canvasPicture(page, 'level-complete.png');
         const saved = await savedProgress(page);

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
