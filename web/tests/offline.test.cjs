// After one visit the page opens with its server gone, the address's state included; it opens from a folder
// on disk too, the command line's code included; and what it loads stays small.
const assert = require('node:assert/strict');
const path = require('node:path');
const {test} = require('node:test');
const {pathToFileURL} = require('node:url');
const {measure, kFirstVisitLimit, kEverythingLimit} = require('../../bench/web-size.cjs');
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

// The "any value" section and the heating fields work offline too once they have been used: the command
// line's code they load is kept when first fetched, not on a first visit (it holds the core again).
test('the section works offline once used', async () => {
    const site = await serve();
    const engine = await launch();
    try {
        const page = await open(engine.browser, site.origin);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
        await page.click('#any summary');
        await page.waitForSelector('#any-form button:enabled', {timeout: 20000});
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
        // And the heating fields beside the calculator, from the same code.
        await page.focus('#current');
        await page.keyboard.type('3');
        await page.waitForFunction(() => document.querySelector('#heating-lines').textContent !== '', {timeout: 10000});
        assert.equal(await page.$eval('#heating-lines', (shown) => shown.textContent), answer('1oz-20mil-50mm-3A-20C').lines.slice(1).join('\n'));
    } finally {
        await engine.close();
        site.server.close();
    }
});

// Counted once, in the Chromium run: what it loads is the page's, whatever the engine.
test('a first visit loads what the sliders need, within 60 KB, everything within 100 KB, nothing twice',
    {skip: kEngine !== 'chromium' && 'counted in the Chromium run'}, async (t) => {
    const {first, everything, sent} = await measure(pageFolder);
    for (const [name, size] of first.files) t.diagnostic(`first visit: ${name}: ${size} bytes gzipped`);
    t.diagnostic(`first visit: ${first.total} bytes gzipped`);
    for (const [name, size] of everything.files) t.diagnostic(`everything: ${name}: ${size} bytes gzipped`);
    t.diagnostic(`everything: ${everything.total} bytes gzipped`);
    const names = ({files}) => files.map(([file]) => file);
    // A count that missed a module would pass on nothing.
    for (const name of ['index.html', 'core.js', 'core.wasm', 'binding.js', 'app.js', 'sw.js']) assert.ok(names(first).includes(name), name);
    for (const name of ['any.js', 'cli.js', 'cli.wasm']) {
        assert.ok(!names(first).includes(name), `${name} on a first visit`);
        assert.ok(names(everything).includes(name), name);
    }
    // The offline copy takes what the page has just fetched from the browser's cache (sw.js).
    for (const name of ['index.html', 'binding.js', 'app.js', 'core.js', 'core.wasm', 'any.js', 'cli.js', 'cli.wasm']) {
        assert.ok(sent.filter((file) => file === name).length <= 1, `${name} sent ${sent.filter((file) => file === name).length} times: ${sent.join(' ')}`);
    }
    assert.ok(first.total <= kFirstVisitLimit, `first visit: ${first.total} bytes`);
    assert.ok(everything.total <= kEverythingLimit, `everything: ${everything.total} bytes`);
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
        // The command line's code from disk as well (cli-wasm.js).
        await page.click('#any summary');
        await page.waitForSelector('#any-form button:enabled', {timeout: 20000});
        await page.type('#any-width', '40');
        await page.type('#any-weight', '2');
        await page.click('#any-form button');
        assert.equal(await page.$eval('#any-answer', (shown) => shown.textContent), answer('2oz-40mil-50mm').lines.join('\n'));
        assert.deepEqual(errors, []);
    } finally {
        await engine.close();
    }
});
