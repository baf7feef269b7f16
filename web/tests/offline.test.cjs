// After one visit the page opens with its server gone, the address's state included; it opens from a folder
// on disk too; and all it loads stays small.
const assert = require('node:assert/strict');
const path = require('node:path');
const {test} = require('node:test');
const {pathToFileURL} = require('node:url');
const {measure, kLimit} = require('../../bench/web-size.cjs');
const {pageFolder, kEngine, serve, launch, open, shown} = require('./harness.cjs');
const {answer, windowState} = require('./texts.cjs');

test('opens offline after the first visit', async () => {
    const site = await serve();
    const engine = await launch();
    try {
        const page = await open(engine.browser, site.origin);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
        await new Promise((resolve) => {
            site.server.close(resolve);
            site.server.closeAllConnections();
        });
        await page.goto(`${site.origin}/?weight=9&width=200&length=5`);
        await page.waitForSelector('#width:enabled');
        const state = await shown(page);
        assert.deepEqual([state.thickness, state.width, state.length, state.result], windowState('9oz-200mil-5mm'));
    } finally {
        await engine.close();
        site.server.close();
    }
});

// The "any value" section works offline too, though it was never opened while online.
test('the section works offline', async () => {
    const site = await serve();
    const engine = await launch();
    try {
        const page = await open(engine.browser, site.origin);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
        await new Promise((resolve) => {
            site.server.close(resolve);
            site.server.closeAllConnections();
        });
        await page.goto(`${site.origin}/`);
        await page.waitForSelector('#width:enabled');
        await page.click('#any summary');
        await page.waitForSelector('#any-form button:enabled', {timeout: 20000});
        await page.type('#any-width', '40');
        await page.type('#any-weight', '2');
        await page.click('#any-form button');
        assert.equal(await page.$eval('#any-answer', (shown) => shown.textContent), answer('2oz-40mil-50mm').lines.join('\n'));
    } finally {
        await engine.close();
        site.server.close();
    }
});

// The files alone, no browser: counted once, in the Chromium run.
test('everything the page loads is at most 60 KB gzipped', {skip: kEngine !== 'chromium' && 'counted in the Chromium run'}, async (t) => {
    const {files, total} = await measure(pageFolder);
    for (const [name, size] of files) t.diagnostic(`${name}: ${size} bytes gzipped`);
    t.diagnostic(`all: ${total} bytes gzipped`);
    // What the page needs at all: a count that missed the wasm would pass on nothing.
    for (const name of ['index.html', 'core.js', 'core.wasm', 'binding.js', 'app.js', 'any.js', 'sw.js']) {
        assert.ok(files.some(([file]) => file === name), name);
    }
    assert.ok(total <= kLimit, `${total} bytes`);
});

// The zip's use: the folder opened from disk, with no server anywhere, the address's state and keys included.
test('opens from a folder on disk', async () => {
    const engine = await launch();
    try {
        const page = await engine.browser.newPage();
        const errors = [];
        page.on('pageerror', (error) => errors.push(String(error)));
        await page.goto(`${pathToFileURL(path.join(pageFolder, 'index.html'))}?weight=2&width=40&length=50`);
        await page.waitForSelector('#width:enabled', {timeout: 20000});
        let state = await shown(page);
        assert.deepEqual([state.thickness, state.width, state.length, state.result], windowState('2oz-40mil-50mm'));
        await page.focus('#width');
        await page.keyboard.press('End');
        state = await shown(page);
        assert.deepEqual([state.width, state.result], windowState('2oz-200mil-50mm').filter((_, i) => i === 1 || i === 3));
        // The address follows once the value settles.
        await page.waitForFunction(() => location.search === '?weight=2&width=200&length=50');
        assert.deepEqual(errors, []);
    } finally {
        await engine.close();
    }
});
