// What the browser tests share: the built page served on 127.0.0.1 from a port the system picks, and
// Debian's Chromium driven through puppeteer-core in a profile of its own.
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');

const pageFolder = path.resolve(process.env.HALVRIN_WEB_DIR || path.join(__dirname, '../../build/web'));

// The types a static host must send; application/wasm above all, or the browser will not compile it
// while it streams.
const kTypes = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml',
    '.webmanifest': 'application/manifest+json',
};

// Resolves to {server, origin, served, sent} once it listens; served holds every file it has sent, by name,
// and sent each time it sent one, in order.
function serve(folder = pageFolder) {
    const served = new Set();
    const sent = [];
    // An address of any length, as a page opened from disk or from its offline copy takes it (node's own
    // limit is 16 KB).
    const server = http.createServer({maxHeaderSize: 1 << 20}, (request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = path.join(folder, name === '/' ? 'index.html' : name);
        if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404).end();
            return;
        }
        served.add(path.relative(folder, file));
        sent.push(path.relative(folder, file));
        response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
        fs.createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => resolve({server, served, sent, origin: `http://127.0.0.1:${server.address().port}`}));
    });
}

// As root Chromium needs --no-sandbox; the rest keeps it from talking to anything but the page.
async function launch() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'halvrin-chromium-'));
    // Loaded here, so that the tests of the core alone run where no npm package is installed.
    const puppeteer = require('puppeteer-core');
    const browser = await puppeteer.launch({
        executablePath: process.env.HALVRIN_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        userDataDir: profile,
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    return {
        browser,
        async close() {
            await browser.close();
            fs.rmSync(profile, {recursive: true, force: true});
        },
    };
}

// Opens the page and waits until the core has started (the sliders are enabled only then).
async function open(browser, origin, query = '', {width = 480, height = 600} = {}) {
    const page = await browser.newPage();
    await page.setViewport({width, height});
    await page.goto(`${origin}/${query}`);
    await page.waitForSelector('#width:enabled');
    return page;
}

// What the page shows, as the reader sees it.
function shown(page) {
    return page.evaluate(() => ({
        thickness: document.querySelector('#thickness').selectedOptions[0]?.textContent,
        width: document.querySelector('#width-text').textContent,
        length: document.querySelector('#length-text').textContent,
        result: document.querySelector('#result').textContent,
        widthSpoken: document.querySelector('#width').getAttribute('aria-valuetext'),
        lengthSpoken: document.querySelector('#length').getAttribute('aria-valuetext'),
        status: document.querySelector('#announcer').textContent,
        address: location.search,
    }));
}

module.exports = {pageFolder, serve, launch, open, shown};
