// The page's weight as a visitor's browser takes it: every file the server sends on a first visit in Debian's
// Chromium (the service worker's own fetches included), each gzipped at level 9 as a static host sends it.
// Fails above 60 KB (61,440 bytes), on a first visit and with the "any value" section opened too (its script
// comes only then; the module it asks is the page's own). A file the page never asks a server for
// (core-wasm.js, for a folder on disk) does not count.
// Usage: node bench/web-size.cjs [FOLDER]      (needs ./test.sh web's build and npm packages)
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {serve, launch, open} = require('../web/tests/harness.cjs');

const kLimit = 60 * 1024;

// Resolves to [[file, gzipped bytes]...] in name order, and their sum. With `openAny`, the "any value"
// section is opened too and what it loads counted with the rest.
async function measure(folder, {openAny = false} = {}) {
    const site = await serve(folder);
    const chromium = await launch();
    try {
        const page = await open(chromium.browser, site.origin);
        // Installed means the offline copy is complete: everything it keeps has been fetched.
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 20000});
        if (openAny) {
            await page.click('#any summary');
            await page.waitForSelector('#any-form button:enabled', {timeout: 20000});
        }
        await page.close();
    } finally {
        await chromium.close();
        site.server.close();
    }
    const files = [...site.served].sort().map((name) =>
        [name, zlib.gzipSync(fs.readFileSync(path.join(folder, name)), {level: 9}).length]);
    return {files, total: files.reduce((sum, [, size]) => sum + size, 0)};
}

if (require.main === module) {
    const folder = path.resolve(process.argv[2] || 'build/web');
    (async () => {
        const {files, total} = await measure(folder);
        for (const [name, size] of files) console.log(`${String(size).padStart(7)}  ${name}`);
        console.log(`${String(total).padStart(7)}  all the page loads, gzipped (limit ${kLimit})`);
        const opened = await measure(folder, {openAny: true});
        for (const [name, size] of opened.files.filter(([file]) => !files.some(([other]) => other === file))) {
            console.log(`${String(size).padStart(7)}  ${name}`);
        }
        console.log(`${String(opened.total).padStart(7)}  with the "any value" section opened, gzipped (limit ${kLimit})`);
        process.exitCode = Math.max(total, opened.total) <= kLimit ? 0 : 1;
    })().catch((error) => {
        console.error(error);
        process.exitCode = 2;
    });
}

module.exports = {measure, kLimit};
