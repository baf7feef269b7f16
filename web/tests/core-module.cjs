// The page's module under node, with the same cwrap calls the page makes.
const fs = require('node:fs');
const path = require('node:path');

// The 3.1.6 loader fetches its wasm under node 18 and later and fails on a file path: hand it the bytes.
async function loadCore(folder) {
    const createHalvrinCore = require(path.resolve(folder, 'core.js'));
    const module = await createHalvrinCore({wasmBinary: fs.readFileSync(path.resolve(folder, 'core.wasm'))});
    const text = (name, ...args) => module.cwrap(name, 'string', args);
    const number = (name) => module.cwrap(name, 'number', []);
    return {
        thicknessCount: number('ThicknessCount'),
        thicknessText: text('ThicknessText', 'number'),
        widthFirst: number('WidthFirst'),
        widthLast: number('WidthLast'),
        lengthFirst: number('LengthFirst'),
        lengthLast: number('LengthLast'),
        widthText: text('WidthText', 'number', 'string'),
        lengthText: text('LengthText', 'number'),
        resistanceLine: text('ResistanceLine', 'number', 'number', 'number', 'string'),
        spokenWidth: text('SpokenWidth', 'number', 'string'),
        spokenLength: text('SpokenLength', 'number'),
        spokenResistance: text('SpokenResistance', 'number', 'number', 'number', 'string'),
    };
}

module.exports = {loadCore};
