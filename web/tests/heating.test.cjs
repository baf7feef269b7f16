// The current and allowed-rise fields beside the calculator, in Chromium by real keys: they fetch the command
// line's code when first used and show its lines as `halvrin` prints them (texts.json, and the module under
// node); the status line says them in words once they settle, once; the address keeps them; a German reader
// types and reads commas; a refusal stands beside its field, in the command line's words.
const assert = require('node:assert/strict');
const {after, before, test} = require('node:test');
const {loadCore} = require('./core-module.cjs');
const {pageFolder, serve, launch, open} = require('./harness.cjs');
const {answer, texts} = require('./texts.cjs');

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

// The lines the page shows for a question: the answer's after its resistance, which the result line shows.
const heatingOf = (lines) => lines.slice(1).join('\n');
const asked = (args, separator = '.') => heatingOf(core.ask(args, separator).out.trimEnd().split('\n'));

// Replaces a field's text by keys: to its end, every character deleted, then the new text typed.
async function typeInto(page, id, text) {
    await page.focus(`#${id}`);
    await page.keyboard.press('End');
    const length = await page.$eval(`#${id}`, (field) => field.value.length);
    for (let i = 0; i < length; ++i) await page.keyboard.press('Backspace');
    await page.keyboard.type(text);
}

const lines = (page) => page.$eval('#heating-lines', (shown) => shown.textContent);
const linesBecome = (page, expected) =>
    page.waitForFunction((text) => document.querySelector('#heating-lines').textContent === text, {timeout: 10000}, expected)
        .catch(async () => assert.equal(await lines(page), expected));
const loaded = (page) => page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name.split('/').pop()));

// Every text the status region is given, as it is given.
function recordStatus(page) {
    return page.evaluate(() => {
        window.heard = [];
        new MutationObserver(() => window.heard.push(document.querySelector('#announcer').textContent))
            .observe(document.querySelector('#announcer'), {childList: true, characterData: true, subtree: true});
    });
}

test('the fields fetch the command line\'s code when first used and answer as it does', async () => {
    const page = await open(engine.browser, site.origin);
    for (const name of ['cli.js', 'cli.wasm']) assert.ok(!(await loaded(page)).includes(name), `${name} before use`);
    // From the length slider, the next in the tab order.
    await page.focus('#length');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'current');
    await page.keyboard.type('3');
    await linesBecome(page, heatingOf(answer('1oz-20mil-50mm-3A-20C').lines));
    for (const name of ['cli.js', 'cli.wasm']) assert.ok((await loaded(page)).includes(name), name);

    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'rise');
    await page.keyboard.type('10');
    await linesBecome(page, heatingOf(answer('1oz-20mil-50mm-3A-10C-rise').lines));
    await typeInto(page, 'current', '');
    await linesBecome(page, heatingOf(answer('1oz-20mil-50mm-10C-rise').lines));

    // The sliders' trace is the one answered.
    await page.focus('#width');
    await page.keyboard.press('End');
    await linesBecome(page, asked(['--weight', '1', '--width', '200', '--length', '50', '--rise', '10']));
    await page.focus('#thickness');
    await page.keyboard.type('2');
    await linesBecome(page, asked(['--weight', '2', '--width', '200', '--length', '50', '--rise', '10']));
    await page.waitForFunction(() => location.search === '?weight=2&width=200&length=50&rise=10', {timeout: 10000});
    await typeInto(page, 'rise', '');
    await linesBecome(page, '');
    await page.waitForFunction(() => location.search === '?weight=2&width=200&length=50', {timeout: 10000});
    await page.close();
});

test('the address gives the fields, and its state is answered as it opens', async () => {
    const page = await open(engine.browser, site.origin, '?current=3&rise=10');
    await linesBecome(page, heatingOf(answer('1oz-20mil-50mm-3A-10C-rise').lines));
    assert.deepEqual(await page.evaluate(() => [current.value, rise.value]), ['3', '10']);
    await page.close();
});

test('the status line says the heating in words once it settles, never the same line twice', async () => {
    const page = await open(engine.browser, site.origin);
    await recordStatus(page);
    await page.focus('#current');
    await page.keyboard.type('3');
    const said = core.spoken(heatingOf(answer('1oz-20mil-50mm-3A-20C').lines));
    assert.match(said, /^Voltage drop 145\.71 millivolt; Power 437\.14 milliwatt; IPC-2152 outer layer: rise 45\.69 degrees Celsius/);
    await page.waitForFunction((line) => window.heard.includes(line), {timeout: 10000}, said);
    // The same value again, by a blank typed and taken back: nothing new to say.
    await page.keyboard.type(' ');
    await page.keyboard.press('Backspace');
    // A slider's change says the resistance, and the heating the field asks for.
    await page.focus('#width');
    await page.keyboard.press('ArrowRight');
    const moved = `${core.spokenResistance(0, 21, 50, '.')}; ${core.spoken(asked(['--width', '21', '--current', '3']))}`;
    await page.waitForFunction((line) => window.heard.includes(line), {timeout: 10000}, moved);
    assert.deepEqual(await page.evaluate(() => window.heard), [said, moved]);
    await page.close();
});

test('a refusal stands beside its field, in the command line\'s words, and is said', async () => {
    const page = await open(engine.browser, site.origin);
    await recordStatus(page);
    const cases = [['current', 'abc', '--current: "abc" is not a number'],
        ...['zero-current', 'negative-current', 'absurd-current', 'absurd-current-in-ma', 'zero-rise', 'nan-rise',
            'rise-in-kelvin', 'absurd-rise'].map((row) => [texts.refusals[row].args[0].slice(2), texts.refusals[row].args[1], texts.refusals[row].error])];
    for (const [name, value, error] of cases) {
        await typeInto(page, name, value);
        await page.waitForFunction((id, text) => document.getElementById(id).textContent === text, {timeout: 10000}, `${name}-problem`, error)
            .catch(() => assert.fail(`${name} ${value}`));
        const state = await page.evaluate((id) => ({
            problems: [...document.querySelectorAll('#heating .problem:not([hidden])')].map((p) => p.id),
            invalid: document.getElementById(id).getAttribute('aria-invalid'),
            described: document.getElementById(id).getAttribute('aria-describedby'),
            lines: document.querySelector('#heating-lines').textContent,
        }), name);
        assert.deepEqual(state, {problems: [`${name}-problem`], invalid: 'true', described: `${name}-problem`, lines: ''}, `${name} ${value}`);
        await page.waitForFunction((text) => window.heard.at(-1) === text, {timeout: 10000}, error);
        await typeInto(page, name, '');
    }
    // Mended, the mark goes.
    await typeInto(page, 'current', '2');
    await linesBecome(page, asked(['--current', '2']));
    assert.equal(await page.$eval('#current', (field) => field.hasAttribute('aria-invalid')), false);
    // A figure too small to show names no field: it is said where the lines go.
    await typeInto(page, 'current', '1e-300');
    await linesBecome(page, texts.refusals['drop-too-small'].error);
    await page.close();
});

test('a German reader types and reads commas; the address keeps a point', async () => {
    const page = await engine.newPage({language: 'de-DE', isolated: true});
    await page.goto(site.origin);
    await page.waitForSelector('#width:enabled');
    await typeInto(page, 'current', '5');
    await typeInto(page, 'rise', '10');
    await linesBecome(page, heatingOf(answer('1oz-20mil-50mm-5A-10C-rise-comma').lines));
    await typeInto(page, 'current', '2,5');
    await linesBecome(page, asked(['--current', '2.5', '--rise', '10'], ','));
    assert.match(await lines(page), /width \d+,\d+ mm/);
    await page.waitForFunction(() => location.search.endsWith('&current=2.5&rise=10'), {timeout: 10000});
    await page.goto(`${site.origin}/?current=0.75`);
    await page.waitForSelector('#width:enabled');
    await linesBecome(page, asked(['--current', '0.75'], ','));
    assert.equal(await page.$eval('#current', (field) => field.value), '0,75');
    await page.browserContext().close();
});

test('the command line\'s code not arriving is said where its lines go', async () => {
    for (const [file, body] of [['cli.js', 404], ['cli.wasm', 'not wasm']]) {
        const page = await engine.newPage({isolated: true});
        // The page's own requests, not an offline copy's, which the interception cannot answer.
        await page.setBypassServiceWorker(true);
        await page.setRequestInterception(true);
        page.on('request', (request) => {
            if (!request.url().endsWith(`/${file}`)) request.continue();
            else if (body === 404) request.respond({status: 404, body: ''});
            else request.respond({status: 200, contentType: 'application/wasm', body});
        });
        await page.goto(site.origin);
        await page.waitForSelector('#width:enabled');
        await typeInto(page, 'current', '3');
        await linesBecome(page, `The command line\u2019s code (${file}) could not be loaded.`);
        await page.browserContext().close();
    }
});
