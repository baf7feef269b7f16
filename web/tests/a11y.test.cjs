// What assistive technology gets from the page: Chromium's own accessibility tree, axe-core's WCAG 2.2 AA
// and best-practice rules in light, dark and at 320 CSS px, and the page without JavaScript or WebAssembly.
const assert = require('node:assert/strict');
const path = require('node:path');
const {after, before, test} = require('node:test');
const {loadCore} = require('./core-module.cjs');
const {pageFolder, serve, launch, open} = require('./harness.cjs');

let core;
let site;
let chromium;

before(async () => {
    core = await loadCore(pageFolder);
    site = await serve();
    chromium = await launch();
});
after(async () => {
    await chromium?.close();
    site?.server.close();
});

// The nodes a screen reader meets, with the text of each node's subtree.
async function accessibilityTree(page) {
    const session = await page.createCDPSession();
    const {nodes} = await session.send('Accessibility.getFullAXTree');
    await session.detach();
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const textOf = (node) => node.role?.value === 'StaticText' ? node.name.value
        : (node.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(textOf).join('');
    return nodes.filter((node) => !node.ignored).map((node) => ({
        role: node.role?.value,
        name: node.name?.value,
        value: node.value?.value,
        properties: Object.fromEntries((node.properties || []).map((p) => [p.name, p.value.value])),
        text: textOf(node),
    }));
}

test('the accessibility tree: fixed names, roles, values, and one polite status with the spoken line', async () => {
    const page = await open(chromium.browser, site.origin);
    await page.focus('#width');
    await page.keyboard.press('ArrowRight');
    const spoken = core.spokenResistance(0, 21, 50, '.');
    await page.waitForFunction((line) => document.querySelector('#announcer').textContent === line, {timeout: 10000}, spoken);

    const tree = await accessibilityTree(page);
    const only = (role, name) => {
        const found = tree.filter((node) => node.role === role && node.name === name);
        assert.equal(found.length, 1, `one ${role} named "${name}"`);
        return found[0];
    };
    assert.equal(only('combobox', 'Copper thickness').value, '1 ounce = 35um');
    const width = only('slider', 'Trace width');
    assert.deepEqual([width.value, width.properties.valuemin, width.properties.valuemax], [21, 4, 200]);
    const length = only('slider', 'Trace length');
    assert.deepEqual([length.value, length.properties.valuemin, length.properties.valuemax], [50, 5, 100]);
    // Chromium 156's tree reports a slider's number as its valuetext whatever aria-valuetext says (an ARIA
    // slider's too), so the words are checked on the element itself.
    assert.equal(await page.$eval('#width', (slider) => slider.getAttribute('aria-valuetext')), '21 mil, 0.53 millimetres');

    const statuses = tree.filter((node) => node.role === 'status' || node.properties.live !== undefined);
    assert.equal(statuses.length, 1, 'one live region');
    assert.equal(statuses[0].role, 'status');
    assert.equal(statuses[0].properties.live, 'polite');
    assert.equal(statuses[0].text, spoken);
    // The result line as shown, for reading.
    assert.ok(tree.some((node) => node.role === 'StaticText' && node.name === 'Resistance 46.26m Ohm'));
    await page.close();
});

test('the keyboard focus is always visible', async () => {
    const page = await open(chromium.browser, site.origin);
    await page.focus('#thickness');
    for (const [shift, id] of [[false, 'width'], [false, 'length'], [true, 'width'], [true, 'thickness']]) {
        if (shift) await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        if (shift) await page.keyboard.up('Shift');
        const ring = await page.evaluate(() => {
            const style = getComputedStyle(document.activeElement);
            return {id: document.activeElement.id, style: style.outlineStyle, width: parseFloat(style.outlineWidth)};
        });
        assert.equal(ring.id, id);
        assert.equal(ring.style, 'solid', id);
        assert.ok(ring.width >= 2, `${id}: outline ${ring.width}px`);
    }
    await page.close();
});

const axeSource = path.join(path.dirname(require.resolve('axe-core')), 'axe.min.js');
const axeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];

async function axeViolations(page) {
    await page.addScriptTag({path: axeSource});
    const results = await page.evaluate((tags) => window.axe.run(document, {runOnly: {type: 'tag', values: tags}}), axeTags);
    return results.violations.map(({id, nodes}) => `${id}: ${nodes.map((node) => node.target.join(' ')).join(', ')}`);
}

const looks = [
    ['light', 'light', 480],
    ['dark', 'dark', 480],
    ['light at 320 px', 'light', 320],
    ['dark at 320 px', 'dark', 320],
];
for (const [name, scheme, width] of looks) {
    test(`axe-core finds nothing, ${name}`, async () => {
        const page = await chromium.browser.newPage();
        await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
        await page.setViewport({width, height: 640});
        // With a notice shown too, so that every part of the page is checked.
        await page.goto(`${site.origin}/?width=999`);
        await page.waitForSelector('#width:enabled');
        // And the "any value" section open, with an answer and a refusal beside its field.
        await page.click('#any summary');
        await page.waitForSelector('#any-form button:enabled');
        await page.type('#any-width', 'abc');
        await page.type('#any-current', '2');
        await page.click('#any-form button');
        await page.waitForSelector('#any-width-problem:not([hidden])');
        // The heating fields, one answered and one refused.
        await page.type('#current', '3');
        await page.waitForFunction(() => document.querySelector('#heating-lines').textContent !== '', {timeout: 10000});
        assert.deepEqual(await axeViolations(page), []);
        await page.type('#rise', 'x');
        await page.waitForSelector('#rise-problem:not([hidden])', {timeout: 10000});
        assert.deepEqual(await axeViolations(page), []);
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), 'no sideways scrolling');
        await page.close();
    });
}

test('without JavaScript the form is labelled and the result says what is missing', async () => {
    const page = await chromium.browser.newPage();
    await page.setJavaScriptEnabled(false);
    await page.goto(site.origin);
    const tree = await accessibilityTree(page);
    for (const [role, name] of [['combobox', 'Copper thickness'], ['slider', 'Trace width'], ['slider', 'Trace length']]) {
        assert.ok(tree.some((node) => node.role === role && node.name === name), `${role} "${name}"`);
    }
    assert.ok(tree.some((node) => node.role === 'StaticText' && /needs JavaScript/.test(node.name)));
    await page.close();
});

test('without WebAssembly the result says so', async () => {
    const page = await chromium.browser.newPage();
    await page.evaluateOnNewDocument(() => delete window.WebAssembly);
    await page.goto(site.origin);
    assert.match(await page.$eval('#result', (result) => result.textContent), /needs WebAssembly/);
    await page.close();
});
