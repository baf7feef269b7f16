// The sliders as drawn, read back from the screen in each engine: the track beside the thumb and the thumb
// itself at least 3:1 against the panel, light and dark (WCAG's non-text contrast). Colours are read from
// pixels, not from the style sheet, so that what the engine draws is what is checked (one engine's own theme
// drew a white thumb on the white panel).
const assert = require('node:assert/strict');
const {after, before, test} = require('node:test');
const {needs, serve, launch, open} = require('./harness.cjs');

let site;
let engine;

before(async () => {
    site = await serve();
    engine = await launch();
});
after(async () => {
    await engine?.close();
    site?.server.close();
});

// In the page: the contrast of a slider's track (its far side from the thumb) and of its thumb's middle
// against the panel, read from a screenshot of the window (a PNG, base64; its pixels the device's) at the
// slider's box (CSS pixels), whose thumb is at "at" (0 to 1) of its travel.
async function sliderContrast(data, box) {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const scale = devicePixelRatio;
    const pixel = (x, y) => [...context.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data].slice(0, 3);
    const luminance = (rgb) => rgb.map((c) => c / 255).map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
        .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
    const ratio = (a, b) => (Math.max(luminance(a), luminance(b)) + 0.05) / (Math.min(luminance(a), luminance(b)) + 0.05);
    const panel = getComputedStyle(document.querySelector('#calculator')).backgroundColor.match(/\d+/g).slice(0, 3).map(Number);
    const middle = box.y + box.height / 2;
    const track = pixel(box.x + box.width * (box.at < 0.5 ? 0.9 : 0.1), middle);
    // The thumb is 1.5rem wide; its middle travels from half of that to the end less half of it.
    const half = 12;
    const thumb = pixel(box.x + half + box.at * (box.width - 2 * half), middle);
    return {track: ratio(track, panel), thumb: ratio(thumb, panel)};
}

for (const scheme of ['light', 'dark']) {
    test(`each slider's track and thumb stand out from the panel, ${scheme}`, scheme === 'dark' ? needs('colorScheme') : {}, async (t) => {
        t.diagnostic(`in ${await engine.browser.version()}`);
        const page = await open(engine.browser, site.origin, '', {width: 375, height: 700});
        if (scheme === 'dark') await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
        for (const id of ['width', 'length']) {
            const box = await page.$eval(`#${id}`, (slider) => {
                const {x, y, width, height} = slider.getBoundingClientRect();
                return {x, y, width, height, at: (slider.value - slider.min) / (slider.max - slider.min)};
            });
            const ratios = await page.evaluate(sliderContrast, await page.screenshot({encoding: 'base64'}), box);
            assert.ok(ratios.track >= 3, `${id} track ${ratios.track.toFixed(2)}:1`);
            assert.ok(ratios.thumb >= 3, `${id} thumb ${ratios.thumb.toFixed(2)}:1`);
        }
        await page.close();
    });
}
