// The texts every suite expects, one row per question (tests/expected/texts.json), for the page's tests.
const fs = require('node:fs');
const path = require('node:path');

const texts = JSON.parse(fs.readFileSync(path.join(__dirname, '../../tests/expected/texts.json'), 'utf8'));

// The answer row `name`; a name the table lacks is a mistake in the test.
function answer(name) {
    const row = texts.answers[name];
    if (!row) throw new Error(`texts.json has no answer row "${name}"`);
    return row;
}

// What the page shows for a row the windows can show: [thickness, width, length, result].
function windowState(name) {
    const row = answer(name);
    if (!row.window) throw new Error(`answer row "${name}" is no window's`);
    return [row.window.thickness, row.window.width, row.window.length, row.lines[0]];
}

module.exports = {texts, answer, windowState};
