// How fast the page answers, in Debian's Chromium:
//  1. navigation to the first painted result line, against a bare page that shows one line of text, served
//     the same way, runs alternating, each in a fresh browser context (no cache, no service worker); the
//     page's median must be within 1.3 times the bare page's;
//  2. each key press to the paint that shows its new line (from the keydown event's time stamp), which must
//     stay within one frame, 16 ms.
// Both pages are timed by the same probe: each frame it looks for the line, and the time is taken once that
// frame has been painted.
// Usage: node bench/web-speed.cjs [FOLDER] [RUNS]      (needs ./test.sh web's build and npm packages)
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {serve, launch} = require('../web/tests/harness.cjs');

const kLineRatio = 1.3;
const kFrameMs = 16;

// Runs in the page before its own scripts. performance.now() counts from the navigation's start. A line in
// place before the first contentful paint is painted by it (the browser's own time for that paint); one that
// comes later is painted by the next frame after it.
function probe() {
    const painted = (then) => requestAnimationFrame(() => setTimeout(then, 0));
    const firstPaint = new Promise((resolve) => new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) if (entry.name === 'first-contentful-paint') resolve(entry.startTime);
    }).observe({type: 'paint', buffered: true}));
    window.lineTime = new Promise((resolve) => {
        const watch = new MutationObserver(() => {
            const line = document.getElementById('result');
            if (!line || !line.textContent.startsWith('Resistance ')) return;
            watch.disconnect();
            const seen = performance.now();
            firstPaint.then((first) => (first >= seen ? resolve(first) : painted(() => resolve(performance.now()))));
        });
        watch.observe(document, {childList: true, subtree: true, characterData: true});
    });
    window.inputTimes = [];
    // From the key's own event: Page Up and Page Down move the slider in the page's handler, with no input
    // event of the browser's.
    addEventListener('keydown', (event) => {
        const start = event.timeStamp;
        painted(() => window.inputTimes.push(performance.now() - start));
    }, true);
}

const kBare = '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Bare</title></head>' +
    '<body><p id="result">Resistance 48.57m Ohm</p></body></html>\n';

async function lineTime(browser, origin) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.evaluateOnNewDocument(probe);
        await page.goto(`${origin}/`);
        return await page.evaluate(() => window.lineTime);
    } finally {
        await context.close();
    }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const round = (ms) => ms.toFixed(1);

async function measure(folder, runs) {
    const bareFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'halvrin-bare-page-'));
    fs.writeFileSync(path.join(bareFolder, 'index.html'), kBare);
    const site = await serve(folder);
    const bare = await serve(bareFolder);
    const chromium = await launch();
    try {
        // One of each first, not counted: the browser's own first start-up.
        await lineTime(chromium.browser, bare.origin);
        await lineTime(chromium.browser, site.origin);
        const times = {page: [], bare: []};
        for (let run = 0; run < runs; ++run) {
            const order = run % 2 ? ['bare', 'page'] : ['page', 'bare'];
            for (const which of order) times[which].push(await lineTime(chromium.browser, (which === 'page' ? site : bare).origin));
        }

        const page = await chromium.browser.newPage();
        await page.evaluateOnNewDocument(probe);
        await page.goto(`${site.origin}/`);
        await page.waitForSelector('#thickness:enabled');
        const keys = [['#width', 'ArrowRight', 40], ['#width', 'ArrowLeft', 20], ['#width', 'PageUp', 10],
            ['#length', 'ArrowRight', 30], ['#length', 'Home', 1], ['#width', 'End', 1], ['#width', 'Home', 1]];
        let presses = 0;
        for (const [control, key, count] of keys) {
            await page.focus(control);
            for (let i = 0; i < count; ++i, ++presses) {
                await page.keyboard.press(key);
                await page.waitForFunction((n) => window.inputTimes.length >= n, {}, presses + 1);
            }
        }
        for (const digit of '2369') {
            await page.focus('#thickness');
            await page.keyboard.type(digit);
            await page.waitForFunction((n) => window.inputTimes.length >= n, {}, ++presses);
        }
        const inputs = await page.evaluate(() => window.inputTimes);
        return {times, inputs};
    } finally {
        await chromium.close();
        site.server.close();
        bare.server.close();
        fs.rmSync(bareFolder, {recursive: true, force: true});
    }
}

if (require.main === module) {
    const folder = path.resolve(process.argv[2] || 'build/web');
    const runs = Number(process.argv[3] || 15);
    measure(folder, runs).then(({times, inputs}) => {
        const page = median(times.page);
        const bare = median(times.bare);
        console.log(`first result line painted, median of ${runs}: page ${round(page)} ms, bare page ${round(bare)} ms, ` +
            `ratio ${(page / bare).toFixed(2)} (limit ${kLineRatio})`);
        console.log(`  page: ${times.page.map(round).join(' ')}`);
        console.log(`  bare: ${times.bare.map(round).join(' ')}`);
        const sorted = [...inputs].sort((a, b) => a - b);
        console.log(`key event to next paint, ${inputs.length} key presses: median ${round(median(inputs))} ms, ` +
            `95th ${round(sorted[Math.floor(sorted.length * 0.95)])} ms, max ${round(sorted.at(-1))} ms (limit ${kFrameMs})`);
        process.exitCode = page <= kLineRatio * bare && sorted.at(-1) <= kFrameMs ? 0 : 1;
    }, (error) => {
        console.error(error);
        process.exitCode = 2;
    });
}

module.exports = {measure};
