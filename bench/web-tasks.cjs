// What blocks the page's main thread while it starts on a phone-like CPU: Debian's Chromium with its CPU
// throttled 4 times (as a phone's is against this machine), each run a first visit in a fresh browser context,
// every task over 50 ms the browser reports (a 'longtask' observer from the document's start) until the core
// has filled the page and half a second more. The median run's longest task must stay within 50 ms, at a
// phone's 375 px and a desktop's 1024 px. A bare page of one line, timed the same way, is the floor: what
// this machine's load alone gives.
// Usage: node bench/web-tasks.cjs [FOLDER] [RUNS]      (needs ./test.sh web's build and npm packages)
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {serve, launch} = require('../web/tests/harness.cjs');

const kLimitMs = 50;
const kThrottle = 4;

function watch() {
    window.longTasks = [];
    new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.longTasks.push([Math.round(entry.duration), Math.round(entry.startTime)]);
    }).observe({type: 'longtask', buffered: true});
}

// The long tasks of one first visit, [duration, start] in ms.
async function visit(browser, origin, width, ready) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setViewport({width, height: 800});
        const session = await page.createCDPSession();
        await session.send('Emulation.setCPUThrottlingRate', {rate: kThrottle});
        await page.evaluateOnNewDocument(watch);
        await page.goto(`${origin}/`);
        await page.waitForSelector(ready, {timeout: 30000});
        await new Promise((resolve) => setTimeout(resolve, 500));
        return await page.evaluate(() => window.longTasks);
    } finally {
        await context.close();
    }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kBare = '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Bare</title></head>' +
    '<body><p id="result">Resistance 48.57m Ohm</p></body></html>\n';

if (require.main === module) {
    const folder = path.resolve(process.argv[2] || 'build/web');
    const runs = Number(process.argv[3] || 9);
    const bareFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'halvrin-bare-'));
    fs.writeFileSync(path.join(bareFolder, 'index.html'), kBare);
    (async () => {
        const site = await serve(folder);
        const bare = await serve(bareFolder);
        const chromium = await launch();
        let worst = 0;
        try {
            for (const width of [375, 1024]) {
                for (const [name, origin, ready] of [['page', site.origin, '#width:enabled'], ['bare page', bare.origin, '#result']]) {
                    const longest = [];
                    const seen = [];
                    for (let run = 0; run < runs; ++run) {
                        const tasks = await visit(chromium.browser, origin, width, ready);
                        longest.push(Math.max(0, ...tasks.map(([duration]) => duration)));
                        seen.push(tasks.map(([duration, start]) => `${duration}@${start}`).join(',') || '-');
                    }
                    console.log(`${width} px, ${name}: tasks over 50 ms (duration@start, ms) ${seen.join('  ')}`);
                    console.log(`${width} px, ${name}: the median run's longest task ${median(longest)} ms (limit ${kLimitMs})`);
                    if (name === 'page') worst = Math.max(worst, median(longest));
                }
            }
        } finally {
            await chromium.close();
            site.server.close();
            bare.server.close();
            fs.rmSync(bareFolder, {recursive: true, force: true});
        }
        process.exitCode = worst <= kLimitMs ? 0 : 1;
    })().catch((error) => {
        console.error(error);
        process.exitCode = 2;
    });
}
