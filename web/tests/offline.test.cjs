// After one visit the page opens with its server gone, the address's state included, and all it loads
// stays small.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {test} = require('node:test');
const {pageFolder, serve, launch, open, shown} = require('./harness.cjs');

test('opens offline after the first visit', async () => {
    const site = await serve();
    const chromium = await launch();
    try {
        const page = await open(chromium.browser, site.origin);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
        await new Promise((resolve) => {
            site.server.close(resolve);
            site.server.closeAllConnections();
        });
        await page.goto(`${site.origin}/?weight=9&width=200&length=5`);
        await page.waitForSelector('#thickness:enabled');
        const state = await shown(page);
        assert.deepEqual([state.thickness, state.width, state.length, state.result],
            ['9 ounce = 300um', 'width 200mil = 5.00mm', 'length 5mm', 'Resistance 56.67u Ohm']);
    } finally {
        await chromium.close();
        site.server.close();
    }
});

test('everything the page loads is at most 60 KB gzipped', (t) => {
    let total = 0;
    for (const name of fs.readdirSync(pageFolder)) {
        const size = zlib.gzipSync(fs.readFileSync(path.join(pageFolder, name)), {level: 9}).length;
        t.diagnostic(`${name}: ${size} bytes gzipped`);
        total += size;
    }
    t.diagnostic(`all: ${total} bytes gzipped`);
    assert.ok(total <= 60 * 1024, `${total} bytes`);
});
