// The page as it starts: nothing moves when the core arrives (Chromium's layout-shift entries add up to
// nothing), and the largest paint is the result line, written into the page at build time.
const assert = require('node:assert/strict');
const {after, before, test} = require('node:test');
const {serve, launch} = require('./harness.cjs');

let site;
let chromium;

before(async () => {
    site = await serve();
    chromium = await launch();
});
after(async () => {
    await chromium?.close();
    site?.server.close();
});

// Runs in the page before its own scripts: every layout shift and largest-paint candidate, as they come.
function watch() {
    window.shifts = [];
    window.largest = [];
    new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
            const moved = (entry.sources || []).map((source) => source.node?.id || source.node?.nodeName || '?');
            window.shifts.push({value: entry.value, moved});
        }
    }).observe({type: 'layout-shift', buffered: true});
    new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.largest.push(entry.element?.id || entry.element?.nodeName || '?');
    }).observe({type: 'largest-contentful-paint', buffered: true});
}

// [width, language, address]: the plain address in English shows the start-up state at once; another
// language's separator or a state in the address keeps it unseen until the core writes the reader's own.
const cases = [[375, 'en-US', ''], [1024, 'en-US', ''], [375, 'de-DE', ''], [375, 'en-US', '?weight=2&width=40&length=80']];
for (const [width, language, query] of cases) {
    test(`nothing moves while it starts, ${width} px, ${language} ${query}`, async () => {
        // A context of its own: no offline copy, so the core arrives as on a first visit.
        const context = await chromium.browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport({width, height: 800});
        const session = await page.createCDPSession();
        await session.send('Emulation.setUserAgentOverride', {userAgent: await chromium.browser.userAgent(), acceptLanguage: language});
        await page.evaluateOnNewDocument(watch);
        await page.goto(`${site.origin}/${query}`);
        await page.waitForSelector('#width:enabled');
        // Two frames after the core's texts are in, so that every entry of theirs has been reported.
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        const {shifts, largest} = await page.evaluate(() => ({shifts: window.shifts, largest: window.largest}));
        assert.deepEqual(shifts, [], 'layout shifts');
        if (!query) assert.equal(largest.at(-1), 'result', `the largest paint: ${largest.join(', ')}`);
        await context.close();
    });
}
