// The page in each engine (harness.cjs), driven by real key presses as the windows are: the texts after each key, the
// address, the reader's separator and what the status region says.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {after, before, test} = require('node:test');
const {loadCore} = require('./core-module.cjs');
const {pageFolder, needs, serve, launch, open, shown} = require('./harness.cjs');
const {answer, windowState} = require('./texts.cjs');

let core;
let site;
let engine;

before(async () => {
    core = await loadCore(pageFolder);
    site = await serve();
    engine = await launch();
});
after(async () => {
    await engine?.close();
    site?.server.close();
});

test('starts as the windows do', async (t) => {
    t.diagnostic(`in ${await engine.browser.version()}`);
    const page = await open(engine.browser, site.origin);
    const state = await shown(page);
    assert.deepEqual([state.thickness, state.width, state.length, state.result], windowState('1oz-20mil-50mm'));
    assert.equal(state.widthSpoken, '20 mil, 0.50 millimetres');
    assert.equal(state.lengthSpoken, '50 millimetres');
    assert.equal(state.status, '');
    assert.deepEqual(await page.$$eval('#thickness option', (options) => options.map((o) => o.textContent)),
        [1, 2, 3, 6, 9].map((oz) => answer(`${oz}oz-20mil-50mm`).window.thickness));
    await page.close();
});

// Each slider from its start-up position (20 mil, 50 mm): the keys of the windows' track bars.
const sliderKeys = [
    ['ArrowRight', 21, 51], ['ArrowUp', 21, 51], ['ArrowLeft', 19, 49], ['ArrowDown', 19, 49],
    ['PageUp', 22, 52], ['PageDown', 18, 48], ['Home', 4, 5], ['End', 200, 100],
];
for (const [key, width, length] of sliderKeys) {
    test(`${key} on each slider`, async () => {
        const page = await open(engine.browser, site.origin);
        await page.focus('#width');
        await page.keyboard.press(key);
        let state = await shown(page);
        assert.equal(state.width, core.widthText(width, '.'));
        assert.equal(state.widthSpoken, core.spokenWidth(width, '.'));
        assert.equal(state.result, core.resistanceLine(0, width, 50, '.'));
        // The address follows once the value settles.
        await page.waitForFunction((query) => location.search === query, {}, `?weight=1&width=${width}&length=50`);

        await page.focus('#length');
        await page.keyboard.press(key);
        state = await shown(page);
        assert.equal(state.length, core.lengthText(length));
        assert.equal(state.lengthSpoken, core.spokenLength(length));
        assert.equal(state.result, core.resistanceLine(0, width, length, '.'));
        await page.waitForFunction((query) => location.search === query, {}, `?weight=1&width=${width}&length=${length}`);
        await page.close();
    });
}

test('the windows\' own cases, reached by keys', async () => {
    const page = await open(engine.browser, site.origin);
    await page.focus('#length');
    await page.keyboard.press('End');
    await page.focus('#width');
    await page.keyboard.press('Home');
    assert.deepEqual(await shown(page).then(({width, length, result}) => [width, length, result]),
        windowState('1oz-4mil-100mm').slice(1));
    await page.keyboard.press('ArrowRight');
    assert.equal((await shown(page)).width, answer('1oz-5mil-50mm').window.width);
    await page.close();
});

// The list takes the first digit typed, as the windows' box completes it.
const typed = [['9', '9oz-20mil-50mm'], ['2', '2oz-20mil-50mm'], ['6', '6oz-20mil-50mm']];
for (const [key, name] of typed) {
    test(`typing ${key} in the list`, async () => {
        const page = await open(engine.browser, site.origin);
        await page.focus('#thickness');
        await page.keyboard.type(key);
        const state = await shown(page);
        assert.deepEqual([state.thickness, state.result], [answer(name).window.thickness, answer(name).lines[0]]);
        assert.equal(state.width, answer('1oz-20mil-50mm').window.width);
        await page.close();
    });
}

test('the address restores a state, and brings what is out of range into it', async () => {
    const cases = [
        ['?weight=9&width=200&length=5', ...windowState('9oz-200mil-5mm'), false],
        ['?weight=2&width=40&length=50', ...windowState('2oz-40mil-50mm'), false],
        ['?weight=4&width=500&length=-3', ...windowState('1oz-200mil-5mm'), true],
        ['?width=12.6', ...windowState('1oz-13mil-50mm'), true],
    ];
    for (const [query, thickness, width, length, result, noticed] of cases) {
        const page = await open(engine.browser, site.origin, query);
        const state = await shown(page);
        assert.deepEqual([state.thickness, state.width, state.length, state.result], [thickness, width, length, result], query);
        assert.equal(await page.$eval('#notice', (notice) => !notice.hidden), noticed, query);
        await page.close();
    }
});

// Whatever the address holds, the notice wraps within a phone's width and quotes at most the first 40
// characters of a value, as the command line does; a name given twice is named.
test('a long or repeated value in the address', async () => {
    const digits = '1'.repeat(47);
    const huge = '7'.repeat(100 * 1024);
    const cases = [
        [`?width=${digits}`, [`width "${'1'.repeat(40)}..."`], 'width 200mil = 5.00mm', 'length 50mm'],
        [`?length=${huge}`, [`length "${'7'.repeat(40)}..."`], 'width 20mil = 0.50mm', 'length 100mm'],
        [`?weight=${huge}x`, [`weight "${'7'.repeat(40)}..."`], 'width 20mil = 0.50mm', 'length 50mm'],
        ['?length=50&length=9999', ['length 2 times ("50", "9999")', 'length "9999"'], 'width 20mil = 0.50mm', 'length 100mm'],
        ['?width=40&width=30', ['width 2 times ("40", "30")'], 'width 30mil = 0.75mm', 'length 50mm'],
        // What could reorder or hide the message is written as the command line writes it.
        ['?width=%E2%80%AE12', ['width "\\xe2\\x80\\xae12"'], 'width 20mil = 0.50mm', 'length 50mm'],
    ];
    for (const [query, named, width, length] of cases) {
        const page = await open(engine.browser, site.origin, query, {width: 375, height: 640});
        const notice = await page.$eval('#notice', (element) => (element.hidden ? '' : element.textContent));
        for (const part of named) assert.ok(notice.includes(part), `${query.slice(0, 60)}: ${notice}`);
        assert.ok(notice.length < 400, `${query.slice(0, 60)}: ${notice.length} characters`);
        const state = await shown(page);
        assert.deepEqual([state.width, state.length], [width, length], query.slice(0, 60));
        // Against the width inside any scroll bar: Firefox's innerWidth counts its bar too.
        const sideways = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
        assert.equal(sideways, 0, `${query.slice(0, 60)} scrolls sideways`);
        await page.close();
    }
});

test('a German reader gets commas', async () => {
    const page = await engine.newPage({language: 'de-DE'});
    await page.goto(`${site.origin}/?weight=1&width=21&length=50`);
    await page.waitForSelector('#width:enabled');
    const state = await shown(page);
    assert.equal(state.width, answer('1oz-21mil-50mm-comma').window.width);
    assert.equal(state.widthSpoken, '21 mil, 0,53 millimetres');
    assert.equal(state.result, core.resistanceLine(0, 21, 50, ','));
    assert.match(state.result, /,/);
    await page.close();
});

// A language tag Intl refuses, given as each engine gives it: WebKitGTK under LANG=C.UTF-8 says "C" itself.
// The page starts all the same, with points.
test('a reader whose language tag Intl refuses gets points', async () => {
    const page = await engine.newPage({language: 'C'});
    await page.goto(`${site.origin}/?weight=1&width=21&length=50`);
    await page.waitForSelector('#thickness:enabled', {timeout: 10000});
    assert.deepEqual(await page.evaluate(() => navigator.languages), ['C']);
    const state = await shown(page);
    assert.equal(state.width, 'width 21mil = 0.53mm');
    assert.equal(state.result, core.resistanceLine(0, 21, 50, '.'));
    await page.close();
});

// The page's timers held until the test lets them run, and every text the status region is given logged:
// what a held key or a settled value gives, told without guessing at times.
async function openWithHeldTimers() {
    const page = await engine.browser.newPage();
    await page.evaluateOnNewDocument(() => {
        const pending = new Map();
        let nextId = 1;
        window.setTimeout = (callback, ms, ...args) => {
            pending.set(nextId, () => callback(...args));
            return nextId++;
        };
        window.clearTimeout = (id) => pending.delete(id);
        window.runTimers = () => {
            const due = [...pending.values()];
            pending.clear();
            due.forEach((run) => run());
            return due.length;
        };
        window.heard = [];
        document.addEventListener('DOMContentLoaded', () => {
            const region = document.querySelector('#announcer');
            new MutationObserver(() => window.heard.push(region.textContent))
                .observe(region, {childList: true, characterData: true, subtree: true});
        });
    });
    await page.goto(site.origin);
    await page.waitForSelector('#width:enabled');
    return page;
}

const runTimers = (page) => page.evaluate(() => window.runTimers());
const heard = (page) => page.evaluate(() => window.heard);

test('the status region says the result once it settles, once for a held key, never the same line twice; the address follows once it rests', needs('preload'), async () => {
    const page = await openWithHeldTimers();
    assert.equal(await runTimers(page), 0);
    await page.focus('#width');
    // Five steps in a row, as a held key gives: one line, for where the slider stopped.
    for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowRight');
    assert.deepEqual(await heard(page), []);
    // The address, too, waits: no replacement for each step.
    assert.equal(await page.evaluate(() => location.search), '');
    assert.equal(await runTimers(page), 2);  // the address and the status region
    const at25 = core.spokenResistance(0, 25, 50, '.');
    assert.deepEqual(await heard(page), [at25]);
    assert.equal(await page.evaluate(() => location.search), '?weight=1&width=25&length=50');

    // Away and back before it settles: the same line again, which is not said twice.
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowLeft');
    assert.equal(await runTimers(page), 2);  // the address and the status region
    assert.deepEqual(await heard(page), [at25]);

    // The list too: a new line is said.
    await page.focus('#thickness');
    await page.keyboard.type('3');
    assert.equal(await runTimers(page), 2);  // the address and the status region
    assert.deepEqual(await heard(page), [at25, core.spokenResistance(2, 25, 50, '.')]);
    await page.close();
});

// The plot: one point for each width the slider takes, each at the core's resistance for it (heights in
// proportion, the narrowest width on top), the dot on the slider's width, and the ends in words.
async function plotted(page) {
    return page.evaluate(() => ({
        points: document.querySelector('#curve').getAttribute('d').slice(1).split('L').map((p) => p.split(' ').map(Number)),
        dot: ['cx', 'cy'].map((name) => Number(document.querySelector('#dot').getAttribute(name))),
        text: ['#plot-first', '#plot-last'].map((id) => document.querySelector(id).textContent),
        spoken: document.querySelector('#plot-spoken').textContent,
        shown: !document.querySelector('.plot').hidden,
    }));
}

test('the plot follows the controls', async () => {
    const page = await open(engine.browser, site.origin);
    const steps = [[null, null, 0, 20, 50], ['#width', 'End', 0, 200, 50], ['#length', 'Home', 0, 200, 5],
        ['#thickness', '9', 4, 200, 5], ['#width', 'Home', 4, 4, 5], ['#width', 'PageUp', 4, 6, 5]];
    for (const [control, key, row, width, length] of steps) {
        if (control) {
            await page.focus(control);
            await (control === '#thickness' ? page.keyboard.type(key) : page.keyboard.press(key));
        }
        const plot = await plotted(page);
        const where = `${row} ${width} ${length}`;
        assert.ok(plot.shown, where);
        assert.equal(plot.points.length, 197, where);
        const base = 110;
        const top = core.resistanceOhm(row, 4, length);
        plot.points.forEach(([x, y], i) => {
            assert.ok(Math.abs((base - y) / (base - plot.points[0][1]) - core.resistanceOhm(row, 4 + i, length) / top) < 0.002, `${where} at ${4 + i}`);
            if (i > 0) assert.ok(x > plot.points[i - 1][0] && y >= plot.points[i - 1][1], `${where} at ${4 + i}`);
        });
        assert.deepEqual(plot.dot, plot.points[width - 4], where);
        assert.deepEqual(plot.text, [`4 mil: ${core.resistanceLine(row, 4, length, '.')}`, `200 mil: ${core.resistanceLine(row, 200, length, '.')}`]);
        assert.equal(plot.spoken, `Plot of resistance against width. 4 mil: ${core.spokenResistance(row, 4, length, '.')}; ` +
            `200 mil: ${core.spokenResistance(row, 200, length, '.')}; the dot: ${width} mil.`);
    }
    await page.close();
});

// While the core is still on its way, the plain address already shows the start-up line the core gives (a
// line written into the page when it was built); an address with a state, or a language with a decimal
// comma, waits for the core rather than show a line that is not theirs.
test('the start-up line before the core has loaded', async () => {
    const cases = [['', 'en-US', core.resistanceLine(0, 20, 50, '.')], ['?width=40', 'en-US', 'Loading the calculator\u2026'],
        ['', 'de-DE', 'Loading the calculator\u2026'], ['', 'ja-JP', core.resistanceLine(0, 20, 50, '.')],
        // English with a decimal comma: the language alone does not decide.
        ['', 'en-ZA', 'Loading the calculator\u2026']];
    for (const [query, language, expected] of cases) {
        // A server of its own that never sends the wasm; on an origin of its own, no offline copy answers for it.
        const stalled = await serve(pageFolder, {hold: 'core.wasm'});
        const page = await engine.newPage({language});
        await page.goto(`${stalled.origin}/${query}`);
        await stalled.held;
        assert.equal(await page.$eval('#result', (result) => result.textContent), expected, `${query} ${language}`);
        // The sliders wait for the core; the list is live from the start, its entries in the page already.
        assert.equal(await page.$eval('#width', (slider) => slider.disabled), true);
        await page.close();
        stalled.server.closeAllConnections();
        stalled.server.close();
    }
    assert.equal(core.resistanceLine(0, 20, 50, '.'), answer('1oz-20mil-50mm').lines[0]);
});

// The languages the start-up line is shown for at once must each write a decimal point, as this browser's
// Intl (what the core is given once it has loaded) says.
test('the languages given the start-up line at once write a decimal point', async () => {
    const source = fs.readFileSync(path.join(__dirname, '../page/index.html'), 'utf8');
    const listed = /const kPointLanguages = (?:[\w.]+ = )?\[([^\]]*)\]/.exec(source);
    assert.ok(listed, 'the list in index.html');
    const languages = listed[1].split(',').map((tag) => tag.trim().replace(/^'|'$/g, ''));
    assert.ok(languages.includes('en-US'));
    const page = await engine.browser.newPage();
    const marks = await page.evaluate((tags) => tags.map((tag) => [tag, new Intl.NumberFormat(tag).formatToParts(1.5)
        .find((part) => part.type === 'decimal').value]), languages);
    for (const [tag, mark] of marks) assert.equal(mark, '.', tag);
    await page.close();
});

// Whatever fails while the page starts, it ends in a sentence in the result area, not in a page that waits:
// each failure made here, in a context of its own (no offline copy answers for the server). A language tag
// Intl refuses is passed over for the next one, or a point.
test('every failure while starting ends in a sentence', needs('preload', 'interception'), async () => {
    const line = (separator) => core.resistanceLine(0, 20, 50, separator);
    const cases = [
        // [what, languages, file answered with, its body, the result expected]
        ['a tag Intl refuses', ['C'], null, null, line('.')],
        ['a refused tag before a German one', ['C', 'de-DE'], null, null, line(',')],
        ['no language at all', [], null, null, line('.')],
        ['core.js missing', null, 'core.js', 404, /^The calculator’s core \(core\.js\) could not be loaded\.$/],
        ['core.js broken', null, 'core.js', 'this is not JavaScript(', /^The calculator’s core \(core\.js\) could not be loaded\.$/],
        ['binding.js missing', null, 'binding.js', 404, /^The calculator’s script binding\.js could not be loaded\.$/],
        ['app.js missing', null, 'app.js', 404, /^The calculator’s script app\.js could not be loaded\.$/],
        ['core.wasm missing', null, 'core.wasm', 404, /^The calculator’s core \(core\.wasm\) could not be loaded\.$/],
        ['core.wasm broken', null, 'core.wasm', 'not wasm', /^The calculator’s core \(core\.wasm\) could not be loaded\.$/],
        // The core loads, and the first call into it fails.
        ['the core failing', null, 'binding.js', fs.readFileSync(path.join(pageFolder, 'binding.js'), 'utf8') +
            'const bindTruly = bindHalvrinCore; bindHalvrinCore = (module) => ({...bindTruly(module), widthFirst() { throw new TypeError("no widths"); }});',
        /^The calculator could not start in this browser \(TypeError: no widths\)\.$/],
    ];
    for (const [what, languages, file, body, expected] of cases) {
        const page = await engine.newPage({isolated: true});
        if (languages) {
            await page.evaluateOnNewDocument((tags) => {
                Object.defineProperty(Navigator.prototype, 'languages', {get: () => tags});
            }, languages);
        }
        if (file) {
            await page.setRequestInterception(true);
            page.on('request', (request) => {
                if (!request.url().endsWith(`/${file}`)) request.continue();
                else if (body === 404) request.respond({status: 404, body: ''});
                else request.respond({status: 200, contentType: file.endsWith('.wasm') ? 'application/wasm' : 'text/javascript', body});
            });
        }
        await page.goto(site.origin);
        const settled = () => page.waitForFunction(() => {
            const text = document.querySelector('#result').textContent;
            return !document.querySelector('#width').disabled || (!text.startsWith('Resistance') && !text.startsWith('Loading'));
        }, {timeout: 10000});
        await settled();
        const result = await page.$eval('#result', (element) => element.textContent);
        if (typeof expected === 'string') {
            assert.equal(result, expected, what);
            assert.equal(await page.$eval('#width', (slider) => slider.disabled), false, what);
        } else {
            assert.match(result, expected, what);
        }
        await page.browserContext().close();
    }
});
