// The page's core under node against the Linux build: every text of the window's domain, byte for byte,
// with "." and ",", and the spoken forms the page puts on its controls.
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const {test} = require('node:test');
const {loadCore} = require('./core-module.cjs');
const {pageFolder} = require('./harness.cjs');
const {texts} = require('./texts.cjs');

const nativeDump = process.env.HALVRIN_DOMAIN_DUMP;

// The lines tests/trace/DomainDump.cpp prints, from the wasm core.
function wasmDump(core, separator) {
    const lines = [];
    for (let row = 0; row < core.thicknessCount(); ++row) {
        for (let width = core.widthFirst(); width <= core.widthLast(); ++width) {
            for (let length = core.lengthFirst(); length <= core.lengthLast(); ++length) {
                lines.push(`${row} ${width} ${length} ${core.resistanceLine(row, width, length, separator)}`);
            }
        }
    }
    for (let width = core.widthFirst(); width <= core.widthLast(); ++width) lines.push(core.widthText(width, separator));
    return lines;
}

for (const separator of ['.', ',']) {
    test(`whole domain with "${separator}" equals the Linux build's`, async () => {
            assert.ok(nativeDump, 'HALVRIN_DOMAIN_DUMP names the Linux build of tests/trace/domain_dump');
            const core = await loadCore(pageFolder);
            const native = execFileSync(nativeDump, [separator], {encoding: 'utf8', maxBuffer: 1 << 26}).split('\n');
            assert.equal(native.pop(), '');
            const wasm = wasmDump(core, separator);
            assert.equal(wasm.length, 94757);
            const first = wasm.findIndex((line, i) => line !== native[i]);
            assert.equal(first, -1, `line ${first + 1}: wasm "${wasm[first]}", Linux "${native[first]}"`);
            assert.equal(wasm.length, native.length);
    });
}

test('texts beyond the dump: lengths, the list and the spoken forms', async () => {
    const core = await loadCore(pageFolder);
    const cases = [
        [core.lengthText(5), 'length 5mm'],
        [core.lengthText(100), 'length 100mm'],
        [core.thicknessText(0), '1 ounce = 35um'],
        [core.thicknessText(4), '9 ounce = 300um'],
        [core.thicknessCount(), 5],
        [core.spokenWidth(21, '.'), '21 mil, 0.53 millimetres'],
        [core.spokenWidth(5, ','), '5 mil, 0,13 millimetres'],
        [core.spokenLength(50), '50 millimetres'],
        [core.spokenResistance(0, 20, 50, '.'), 'resistance 48.57 milliohm'],
        [core.spokenResistance(4, 200, 5, ','), 'resistance 56,67 microohm'],
    ];
    for (const [got, want] of cases) assert.equal(got, want);
    assert.deepEqual([core.widthFirst(), core.widthLast(), core.lengthFirst(), core.lengthLast()], [4, 200, 5, 100]);
});

// The shared table's questions that the page's sliders can put, as the windows show them.
test('the shared table\'s window texts', async () => {
    const core = await loadCore(pageFolder);
    const rows = Object.entries(texts.answers).filter(([, row]) => row.window);
    assert.ok(rows.length > 0);
    for (const [name, {window: shown, separator = '.', lines}] of rows) {
        assert.deepEqual([core.thicknessText(shown.row), core.widthText(shown.width_mil, separator),
            core.lengthText(shown.length_mm), core.resistanceLine(shown.row, shown.width_mil, shown.length_mm, separator)],
        [shown.thickness, shown.width, shown.length, lines[0]], name);
    }
});
