// The page's performance as Lighthouse scores it with its mobile preset (a phone's screen, its CPU 4 times
// slower and a slow 4G link, simulated from a trace of Debian's Chromium): the built page served on
// 127.0.0.1, a first visit in a fresh headless Chromium each run. Reports each run's score and metrics and the
// median score, which must be 100.
// Usage: node bench/web-lighthouse.cjs [FOLDER] [RUNS]      (needs ./test.sh web's build and npm packages)
// Nothing is downloaded: chrome-launcher starts /usr/bin/chromium (or CHROME_PATH), which reaches only the page.
const {createRequire} = require('node:module');
const path = require('node:path');
const {pathToFileURL} = require('node:url');
const {serve} = require('../web/tests/harness.cjs');

const kMetrics = [
    ['first-contentful-paint', 'first paint'],
    ['largest-contentful-paint', 'largest paint'],
    ['total-blocking-time', 'blocking'],
    ['cumulative-layout-shift', 'layout shift'],
    ['speed-index', 'speed index'],
    ['max-potential-fid', 'longest input delay'],
];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One run's {score, metrics}: its own browser, so that nothing is cached from the last.
async function score(origin, {lighthouse, chromeLauncher}) {
    const chrome = await chromeLauncher.launch({
        chromePath: process.env.CHROME_PATH || '/usr/bin/chromium',
        chromeFlags: ['--headless=new', '--disable-gpu', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
            '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
            '--disable-default-apps', '--disable-extensions'],
    });
    try {
        const {lhr} = await lighthouse(`${origin}/`, {port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: ['performance']});
        if (lhr.runtimeError) throw new Error(`Lighthouse: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
        const metrics = kMetrics.map(([id, name]) => {
            const audit = lhr.audits[id];
            const value = id === 'cumulative-layout-shift' ? audit.numericValue.toFixed(3) : `${Math.round(audit.numericValue)} ms`;
            return `${name} ${value}`;
        });
        return {score: Math.round(lhr.categories.performance.score * 100), metrics};
    } finally {
        await chrome.kill();
    }
}

if (require.main === module) {
    const folder = path.resolve(process.argv[2] || 'build/web');
    const runs = Number(process.argv[3] || 3);
    (async () => {
        // Both are ES modules, installed beside the page's tests.
        const beside = createRequire(path.join(__dirname, '../web/tests/package.json'));
        const load = (name) => import(pathToFileURL(beside.resolve(name)).href);
        const lighthouse = (await load('lighthouse')).default;
        const chromeLauncher = await load('chrome-launcher');
        const site = await serve(folder);
        const scores = [];
        try {
            for (let run = 0; run < runs; ++run) {
                const result = await score(site.origin, {lighthouse, chromeLauncher});
                scores.push(result.score);
                console.log(`run ${run + 1}: performance ${result.score}; ${result.metrics.join(', ')}`);
            }
        } finally {
            site.server.close();
        }
        console.log(`the median run's mobile performance score ${median(scores)} (must be 100)`);
        process.exitCode = median(scores) === 100 ? 0 : 1;
    })().catch((error) => {
        console.error(error);
        process.exitCode = 2;
    });
}
