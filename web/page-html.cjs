// Writes the page's HTML, less its comments: its style sheet inside (one file to wait for before the first paint, as a bare page
// has) and the start-up state (the list, the slider texts, the plot, the result line) as the built core gives
// it, through the page's own view of it, so that the page shows before the core arrives exactly what the core
// then writes, and nothing moves.
// Usage: node web/page-html.cjs BUILT-FOLDER > BUILT-FOLDER/index.html
const fs = require('node:fs');
const path = require('node:path');
const {loadCore} = require('./tests/core-module.cjs');
const {halvrinView} = require('./page/binding.js');

// The windows' start-up state: the first weight, 20 mil, 50 mm; a point, as the plain address shows it.
const kRow = 0;
const kWidth = 20;
const kLength = 50;

const escape = (text) => text.replace(/[&<>"]/g, (c) => ({'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;'})[c]);

(async () => {
    const view = halvrinView(await loadCore(process.argv[2]));
    const line = view.result(kRow, kWidth, kLength, '.');
    if (!/^Resistance .* Ohm$/.test(line)) throw new Error(`the core gave "${line}"`);
    const [x, y] = view.dot(kRow, kWidth, kLength);
    const fills = {
        '@START_LINE@': line,
        '@OPTIONS@': view.options().map((text, row) =>
            `<option value="${row}"${row === kRow ? ' selected' : ''}>${escape(text)}</option>`).join(''),
        '@WIDTH_TEXT@': escape(view.widthText(kWidth, '.')),
        '@LENGTH_TEXT@': escape(view.lengthText(kLength)),
        '@CURVE@': view.curve(kRow, kLength),
        '@DOT_X@': x,
        '@DOT_Y@': y,
        '@PLOT_FIRST@': escape(view.plotEnds(kRow, kLength, '.')[0]),
        '@PLOT_LAST@': escape(view.plotEnds(kRow, kLength, '.')[1]),
        '@PLOT_SPOKEN@': escape(view.plotSpoken(kRow, kWidth, kLength, '.')),
    };
    let page = fs.readFileSync(path.join(__dirname, 'page/index.html'), 'utf8');
    const style = fs.readFileSync(path.join(__dirname, 'page/style.css'), 'utf8');
    const link = '<link rel="stylesheet" href="style.css">';
    const swap = (from, to) => {
        if (page.split(from).length !== 2) throw new Error(`${from} must be in web/page/index.html once`);
        page = page.replace(from, () => to);
    };
    swap(link, `<style>\n${style.replace(/\/\*[^]*?\*\/\n?/g, '')}</style>`);
    for (const [mark, text] of Object.entries(fills)) swap(mark, text);
    // Without what only explains it to a reader of the source (its comments, the style's, the inline
    // script's): bytes every visitor would fetch for nothing.
    process.stdout.write(page.replace(/<!--[^]*?-->\n?/g, '').replace(/^[ \t]*\/\/.*\n/gm, ''));
})().catch((error) => {
    console.error(`web/page-html.cjs: ${error.message}`);
    process.exitCode = 1;
});
