// Pictures of the page for docs/: light and dark at a phone's width, the narrowest, 320 CSS px, in light, the
// "any value" section open, in dark, and the heating fields answered, at 375 and 1024 px.
// Usage: node web/screenshots.cjs [FOLDER]      (needs ./test.sh web's build and npm packages)
const path = require('node:path');
const {serve, launch, open} = require('./tests/harness.cjs');

const kShots = [
    ['web-light.png', 'light', 480],
    ['web-dark.png', 'dark', 480],
    ['web-320.png', 'light', 320],
    ['web-any-dark.png', 'dark', 480, true],
    ['web-heating-375.png', 'light', 375, false, '?current=3'],
    ['web-heating-1024-dark.png', 'dark', 1024, false, '?weight=2&width=40&current=3&rise=10'],
];

(async () => {
    const folder = path.resolve(process.argv[2] || 'docs');
    const site = await serve();
    const chromium = await launch();
    try {
        for (const [name, scheme, width, any, query = ''] of kShots) {
            const page = await open(chromium.browser, site.origin, query, {width, height: query ? 1500 : 480});
            // A current or rise in the address is answered once the command line's code has come.
            await page.waitForFunction(() => !document.documentElement.classList.contains('heating-waits'));
            await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
            // With the focus ring on the width slider, as a keyboard leaves it.
            await page.focus('#thickness');
            await page.keyboard.press('Tab');
            if (any) {
                // The "any value" section open, with an answer and a refusal; on a screen tall enough for it
                // all (a full-page picture leaves what changed below the screen unpainted).
                await page.setViewport({width, height: 1500});
                await page.click('#any summary');
                await page.waitForSelector('#any-form button:enabled');
                await page.type('#any-width', '0.3 mm');
                await page.type('#any-current', '1.5');
                await page.type('#any-temperature', '-300');
                await page.click('#any-form button');
                await page.waitForSelector('#any-temperature-problem:not([hidden])');
            }
            await page.screenshot({path: path.join(folder, name), fullPage: true});
            await page.close();
        }
    } finally {
        await chromium.close();
        site.server.close();
    }
})();
