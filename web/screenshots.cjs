// Pictures of the page for docs/: light and dark at a phone's width, and the narrowest, 320 CSS px, in light.
// Usage: node web/screenshots.cjs [FOLDER]      (needs ./test.sh web's build and npm packages)
const path = require('node:path');
const {serve, launch, open} = require('./tests/harness.cjs');

const kShots = [
    ['web-light.png', 'light', 480],
    ['web-dark.png', 'dark', 480],
    ['web-320.png', 'light', 320],
];

(async () => {
    const folder = path.resolve(process.argv[2] || 'docs');
    const site = await serve();
    const chromium = await launch();
    try {
        for (const [name, scheme, width] of kShots) {
            const page = await open(chromium.browser, site.origin, '', {width, height: 480});
            await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
            // With the focus ring on the width slider, as a keyboard leaves it.
            await page.focus('#thickness');
            await page.keyboard.press('Tab');
            await page.screenshot({path: path.join(folder, name), fullPage: true});
            await page.close();
        }
    } finally {
        await chromium.close();
        site.server.close();
    }
})();
