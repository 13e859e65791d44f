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
    tapControl,
    useGame,
    waitForGame,
    waitForState,
} from './game.mjs';

const game = useGame();

test('tapping start, the right outfit and Next plays on to the measurement, and a reload keeps the progress',
     kTestTimeout, async () => {
         const context = await phoneContext(game.browser);
         const page = await newPage(context);
         await openGame(page, game.server.url);
         const fresh = await gameState(page);
         const completed = await playToLevelComplete(page);
         assert.equal(completed.storage, 'local');
         await canvasPicture(page, 'level-complete.png');
         // Next takes the order on to its next stage and stores the level, the stage and the money.
         await tapControl(page, 'tap next');
         const advanced = await waitForState(page, (state) => state.stage !== 'entry');
         const saved = await savedProgress(page);
         assert.ok(advanced.level > fresh.level,
                   `the level went on from ${fresh.level} to ${advanced.level}`);
         assert.ok(Object.keys(saved).length > 0, 'the progress is under the game\'s prefix');

         await page.reload();
         await waitForGame(page);
         const reloaded = await gameState(page);
         assert.deepEqual(
             {level : reloaded.level, money : reloaded.money, stage : reloaded.stage},
             {level : advanced.level, money : advanced.money, stage : advanced.stage},
         );
         assert.deepEqual(await savedProgress(page), saved);
         assert.deepEqual(page.errors, []);
         await context.close();
     });
