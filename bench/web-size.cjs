// The page's weight as a visitor's browser takes it, each file gzipped at level 9 as a static host sends it:
// - a first visit in Debian's Chromium: every file the server sends until the offline copy is complete, the
//   service worker's own fetches included (a file sent twice counts twice); at most 60 KB (61,440 bytes);
// - everything the page can ever load: every file the server sends over a visit that also uses the parts
//   loaded only when first used (the command line's code, the "any value" section); at most 100 KB
//   (102,400 bytes).
// A file the page never asks a server for (core-wasm.js and cli-wasm.js, for a folder on disk) does not count.
// Usage: node bench/web-size.cjs [FOLDER]      (needs ./test.sh web's build and npm packages)
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {serve, launch} = require('../web/tests/harness.cjs');

const kFirstVisitLimit = 60 * 1024;
const kEverythingLimit = 100 * 1024;

// Resolves to {first, everything, sent}: first and everything each {files: [[file, gzipped bytes]...] in
// name order, total}; sent, every file the server sent on the first visit, in order.
async function measure(folder) {
    const site = await serve(folder);
    const chromium = await launch();
    let sent;
    try {
        const page = await chromium.browser.newPage();
        await page.goto(`${site.origin}/`);
        await page.waitForSelector('#width:enabled');
        // Installed means the offline copy is complete: everything it keeps has been fetched.
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
        sent = [...site.sent];
        await page.click('#any summary');
        await page.waitForSelector('#any-form button:enabled', {timeout: 20000});
        await page.close();
    } finally {
        await chromium.close();
        site.server.close();
    }
    const gzipped = (name) => zlib.gzipSync(fs.readFileSync(path.join(folder, name)), {level: 9}).length;
    const weigh = (names) => {
        const files = names.sort().map((name) => [name, gzipped(name)]);
        return {files, total: files.reduce((sum, [, size]) => sum + size, 0)};
    };
    return {first: weigh([...sent]), everything: weigh([...site.served]), sent};
}

if (require.main === module) {
    const folder = path.resolve(process.argv[2] || 'build/web');
    (async () => {
        const {first, everything} = await measure(folder);
        const list = ({files}) => files.forEach(([name, size]) => console.log(`${String(size).padStart(7)}  ${name}`));
        list(first);
        console.log(`${String(first.total).padStart(7)}  a first visit, gzipped (limit ${kFirstVisitLimit})`);
        list(everything);
        console.log(`${String(everything.total).padStart(7)}  everything the page can load, gzipped (limit ${kEverythingLimit})`);
        process.exitCode = first.total <= kFirstVisitLimit && everything.total <= kEverythingLimit ? 0 : 1;
    })().catch((error) => {
        console.error(error);
        process.exitCode = 2;
    });
}

module.exports = {measure, kFirstVisitLimit, kEverythingLimit};
