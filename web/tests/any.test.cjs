// The "any value" section in each engine: opened from the keyboard, it loads its script and the command line's
// code (cli.wasm), and answers what is typed as `halvrin` answers the same arguments (the module itself is
// compared with the program in cli.test.cjs); a refusal stands beside its field, in the command line's words.
const assert = require('node:assert/strict');
const path = require('node:path');
const {after, before, test} = require('node:test');
const {pathToFileURL} = require('node:url');
const {loadCore} = require('./core-module.cjs');
const {pageFolder, serve, launch, open} = require('./harness.cjs');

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

// Tab from the allowed-rise field, the last before it, to the section's summary, Enter opens it; then each
// field by its label.
async function openSection(page) {
    await page.focus('#rise');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.tagName), 'SUMMARY');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#any-form button:enabled', {timeout: 20000});
}

async function ask(page, values) {
    for (const [name, value] of Object.entries(values)) {
        await page.$eval(`#any-${name}`, (field) => (field.value = ''));
        await page.type(`#any-${name}`, value);
    }
    await page.keyboard.press('Enter');
    return page.evaluate(() => ({
        answer: document.querySelector('#any-answer').textContent,
        problems: [...document.querySelectorAll('.problem:not([hidden])')].map((p) => [p.id, p.textContent]),
        invalid: [...document.querySelectorAll('[aria-invalid="true"]')].map((field) => field.id),
        focused: document.activeElement.id,
    }));
}

const expected = (args, separator = '.') => core.ask(args, separator);

test('the section loads its script only when opened, then answers as the command line does', async () => {
    const page = await open(engine.browser, site.origin);
    const loaded = () => page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name.split('/').pop()));
    for (const name of ['any.js', 'cli.js', 'cli.wasm']) assert.ok(!(await loaded()).includes(name), name);
    await openSection(page);
    for (const name of ['any.js', 'cli.js', 'cli.wasm']) assert.ok((await loaded()).includes(name), name);

    let said = await ask(page, {width: '1.5 mm', current: '2', temperature: '85'});
    const args = ['--width', '1.5 mm', '--current', '2', '--temperature', '85'];
    assert.equal(said.answer, expected(args).out.trimEnd());
    assert.match(said.answer, /^Resistance .*\nVoltage drop .*\nPower .* W\nIPC-2152 outer layer: rise /);
    assert.deepEqual(said.problems, []);

    // The heating options as the command line takes them: a width for a current and a rise.
    said = await ask(page, {current: '3', rise: '10', temperature: ''});
    assert.equal(said.answer, expected(['--width', '1.5 mm', '--current', '3', '--rise', '10']).out.trimEnd());
    assert.match(said.answer, /\nIPC-2152 outer layer: width /);

    said = await ask(page, {weight: '6', width: '200', length: '5', current: '', rise: '', temperature: ''});
    assert.equal(said.answer, expected(['--weight', '6', '--width', '200', '--length', '5']).out.trimEnd());

    // A refusal: beside its field, that field marked and focused, the answer says none was given.
    said = await ask(page, {width: '12,5'});
    const refusal = expected(['--weight', '6', '--width', '12,5', '--length', '5']).error.replace(/^halvrin: /, '').trimEnd();
    assert.equal(refusal, '--width: "12,5" has a decimal comma; write the number with a "."');
    assert.deepEqual(said.problems, [['any-width-problem', refusal]]);
    assert.deepEqual(said.invalid, ['any-width']);
    assert.equal(said.focused, 'any-width');
    assert.equal(said.answer, `Not answered: ${refusal}`);

    // Mended, the mark goes.
    said = await ask(page, {width: '12.5'});
    assert.deepEqual([said.problems, said.invalid], [[], []]);
    assert.equal(said.answer, expected(['--weight', '6', '--width', '12.5', '--length', '5']).out.trimEnd());
    await page.close();
});

test('a German reader gets commas in the answers', async () => {
    const page = await engine.newPage({language: 'de-DE'});
    await page.goto(site.origin);
    await page.waitForSelector('#width:enabled');
    await openSection(page);
    const said = await ask(page, {width: '13.7', current: '0.3'});
    assert.equal(said.answer, expected(['--width', '13.7', '--current', '0.3'], ',').out.trimEnd());
    assert.match(said.answer, /,/);
    await page.close();
});

test('the section works from a folder on disk', async () => {
    const page = await engine.browser.newPage();
    await page.goto(pathToFileURL(path.join(pageFolder, 'index.html')).href);
    await page.waitForSelector('#width:enabled', {timeout: 20000});
    await openSection(page);
    const said = await ask(page, {width: '0.5 in', length: '1 in'});
    assert.equal(said.answer, expected(['--width', '0.5 in', '--length', '1 in']).out.trimEnd());
    await page.close();
});
