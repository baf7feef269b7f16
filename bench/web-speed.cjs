// How fast the page answers, in Debian's Chromium:
//  1. navigation to the first painted result line, against a bare page that shows one line of text, served
//     the same way, runs alternating, each in a fresh browser context (no cache, no service worker); the
//     page's median must be within 1.3 times the bare page's;
//  2. each key press to the paint that shows its new line (from the keydown event's time stamp), which must
//     stay within one frame, 16 ms.
// Both pages are timed by the same probe: each frame it looks for the line, and the time is taken once that
// frame has been painted. The keys are also timed on a floor page (the same controls, a one-line handler):
// what this browser and machine take for a key when the page's own work is nothing.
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
    window.inNextFrame = [];
    // From the key's own event: Page Up and Page Down move the slider in the page's handler, with no input
    // event of the browser's. A typed character acts on its keypress, which the browser may send a frame
    // after the keydown: it is timed from there. The first animation frame after the key paints what the
    // key's handlers wrote: its callback says whether the new line is there already (for a slider it always
    // should be; a closed list changes its entry in a task of its own, after the key, on the floor page too).
    const timeKey = (event) => {
        const start = event.timeStamp;
        const before = document.getElementById('result').textContent;
        requestAnimationFrame(() => {
            window.inNextFrame.push(document.getElementById('result').textContent !== before);
            setTimeout(() => window.inputTimes.push(performance.now() - start), 0);
        });
    };
    addEventListener('keydown', (event) => event.key.length === 1 || timeKey(event), true);
    addEventListener('keypress', timeKey, true);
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

// The same controls with nothing behind them: each change writes one short line. What a key costs in this
// browser on this machine when the page itself costs nothing; the page's own times are read beside it.
const kFloor = '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Floor</title></head><body>' +
    '<select id="thickness"><option>1</option><option>2</option><option>3</option><option>6</option><option>9</option></select>' +
    '<input id="width" type="range" min="4" max="200" value="20"><input id="length" type="range" min="5" max="100" value="50">' +
    '<p id="result">Resistance 48.57m Ohm</p><script>for (const control of document.querySelectorAll("select, input")) ' +
    'control.addEventListener("input", () => { document.getElementById("result").textContent = `Resistance ${control.value}`; });' +
    '</script></body></html>\n';

// Each key press's time from its event to the next paint, for one round of keys on a fresh page.
async function keyTimes(browser, origin) {
    const page = await browser.newPage();
    try {
        await page.evaluateOnNewDocument(probe);
        await page.goto(`${origin}/`);
        await page.waitForSelector('#width:enabled');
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
        const [times, inNextFrame] = await page.evaluate(() => [window.inputTimes, window.inNextFrame]);
        return times.map((time, i) => ({time, inNextFrame: inNextFrame[i]}));
    } finally {
        await page.close();
    }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const round = (ms) => ms.toFixed(1);

async function measure(folder, runs) {
    const bareFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'halvrin-bare-page-'));
    fs.writeFileSync(path.join(bareFolder, 'index.html'), kBare);
    const floorFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'halvrin-floor-page-'));
    fs.writeFileSync(path.join(floorFolder, 'index.html'), kFloor);
    const site = await serve(folder);
    const bare = await serve(bareFolder);
    const floor = await serve(floorFolder);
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

        // Keys, on the page and on the floor page in turn, twice each.
        const inputs = [];
        const floorInputs = [];
        // Each key's time, and whether its line was in the first frame after it.
        for (let round = 0; round < 2; ++round) {
            inputs.push(...await keyTimes(chromium.browser, site.origin));
            floorInputs.push(...await keyTimes(chromium.browser, floor.origin));
        }
        return {times, inputs, floorInputs};
    } finally {
        await chromium.close();
        site.server.close();
        bare.server.close();
        floor.server.close();
        fs.rmSync(bareFolder, {recursive: true, force: true});
        fs.rmSync(floorFolder, {recursive: true, force: true});
    }
}

if (require.main === module) {
    const folder = path.resolve(process.argv[2] || 'build/web');
    const runs = Number(process.argv[3] || 15);
    measure(folder, runs).then(({times, inputs, floorInputs}) => {
        const page = median(times.page);
        const bare = median(times.bare);
        console.log(`first result line painted, median of ${runs}: page ${round(page)} ms, bare page ${round(bare)} ms, ` +
            `ratio ${(page / bare).toFixed(2)} (limit ${kLineRatio})`);
        console.log(`  page: ${times.page.map(round).join(' ')}`);
        console.log(`  bare: ${times.bare.map(round).join(' ')}`);
        const spread = (keys) => {
            const sorted = keys.map((key) => key.time).sort((a, b) => a - b);
            return `median ${round(median(sorted))} ms, 95th ${round(sorted[Math.floor(sorted.length * 0.95)])} ms, ` +
                `max ${round(sorted.at(-1))} ms; the new line in the first frame after the key: ` +
                `${keys.filter((key) => key.inNextFrame).length} of ${keys.length}`;
        };
        console.log(`key event to next paint, ${inputs.length} key presses: ${spread(inputs)} (limit ${kFrameMs} ms)`);
        console.log(`  the same keys on the floor page (controls alone, one line): ${spread(floorInputs)}`);
        const slowest = Math.max(...inputs.map((key) => key.time));
        process.exitCode = page <= kLineRatio * bare && slowest <= kFrameMs ? 0 : 1;
    }, (error) => {
        console.error(error);
        process.exitCode = 2;
    });
}

module.exports = {measure};
