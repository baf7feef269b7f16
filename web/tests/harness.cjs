// What the browser tests share: the built page served on 127.0.0.1 from a port the system picks, and the
// browser: Debian's Chromium or Firefox ESR through puppeteer-core, or WebKitGTK through its WebDriver.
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

// Resolves to {server, origin, served, sent, held} once it listens; served holds every file it has sent, by
// name, and sent each time it sent one, in order. A file named as hold is never sent, as if the network had
// stalled on it: held resolves once it is asked for.
function serve(folder = pageFolder, {hold} = {}) {
    const served = new Set();
    const sent = [];
    let asked;
    const held = new Promise((resolve) => (asked = resolve));
    // An address of any length, as a page opened from disk or from its offline copy takes it (node's own
    // limit is 16 KB).
    const server = http.createServer({maxHeaderSize: 1 << 20}, (request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = path.join(folder, name === '/' ? 'index.html' : name);
        if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404).end();
            return;
        }
        if (path.relative(folder, file) === hold) {
            asked();
            return;
        }
        served.add(path.relative(folder, file));
        sent.push(path.relative(folder, file));
        response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
        fs.createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => resolve({server, served, sent, held, origin: `http://127.0.0.1:${server.address().port}`}));
    });
}

// The engine the tests drive: HALVRIN_BROWSER is chromium (the default), firefox or webkit.
const kEngine = process.env.HALVRIN_BROWSER || 'chromium';
const asRoot = process.getuid?.() === 0;

// What an engine's driver cannot do, by the test options that skip what needs it: a script run before the
// page's own, requests held, a browser context of its own (WebKit's WebDriver has none of these), a colour
// scheme set.
const kLacks = {
    webkit: {preload: 'WebDriver runs no script before the page\'s', interception: 'WebDriver holds no request',
        colorScheme: 'WebDriver sets no colour scheme'},
    firefox: {colorScheme: 'puppeteer sets no colour scheme over WebDriver BiDi'},
};
function needs(...features) {
    const lacking = features.map((feature) => kLacks[kEngine]?.[feature]).filter(Boolean);
    return lacking.length > 0 ? {skip: lacking.join('; ')} : {};
}

// Debian's Chromium, in a profile of its own; as root it needs --no-sandbox. The rest keeps it from talking to
// anything but the page.
async function launchChromium() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'halvrin-chromium-'));
    // Loaded here, so that the tests of the core alone run where no npm package is installed.
    const puppeteer = require('puppeteer-core');
    const browser = await puppeteer.launch({
        executablePath: process.env.HALVRIN_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        userDataDir: profile,
        args: [...(asRoot ? ['--no-sandbox'] : []), '--disable-gpu', '--disable-quic', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    // A language for one page: what Chromium sends as Accept-Language and gives as navigator.languages.
    const pageIn = async (language, context = browser) => {
        const page = await context.newPage();
        if (language) {
            const session = await page.createCDPSession();
            await session.send('Emulation.setUserAgentOverride', {userAgent: await browser.userAgent(), acceptLanguage: language});
        }
        return page;
    };
    return {
        browser,
        newPage: ({language, isolated} = {}) => isolated ? browser.createBrowserContext().then((context) => pageIn(language, context))
            : pageIn(language),
        async close() {
            await browser.close();
            fs.rmSync(profile, {recursive: true, force: true});
        },
    };
}

// Debian's Firefox ESR over WebDriver BiDi (no geckodriver). Its languages are a preference of the whole
// browser, so each other language gets a browser of its own, started when first asked for.
async function launchFirefox() {
    const puppeteer = require('puppeteer-core');
    const start = (language) => puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.HALVRIN_FIREFOX || '/usr/bin/firefox-esr',
        headless: true,
        extraPrefsFirefox: {'intl.accept_languages': language},
    });
    const browsers = new Map([['en-US', await start('en-US')]]);
    const browserIn = async (language = 'en-US') => {
        if (!browsers.has(language)) browsers.set(language, await start(language));
        return browsers.get(language);
    };
    return {
        browser: browsers.get('en-US'),
        async newPage({language, isolated} = {}) {
            const browser = await browserIn(language);
            return (isolated ? await browser.createBrowserContext() : browser).newPage();
        },
        async close() {
            await Promise.all([...browsers.values()].map((browser) => browser.close()));
        },
    };
}

// WebKitGTK's MiniBrowser under WebKitWebDriver (webkit.cjs); it needs a display. Its languages come from its
// process's locale: en_US.UTF-8, and a browser of its own for each other language.
async function launchWebKit() {
    const {WebKitBrowser} = require('./webkit.cjs');
    // A locale that is not installed gives the browser some other language, and a test would pass on it.
    const start = async (language) => {
        const browser = await WebKitBrowser.start(`${language.replace('-', '_')}.UTF-8`);
        const languages = await (await browser.newPage()).evaluate(() => navigator.languages);
        if (languages.join() !== language) {
            await browser.close();
            throw new Error(`WebKit in the locale for ${language} gave the languages ${languages}: is the locale installed?`);
        }
        return browser;
    };
    const browsers = new Map([['en-US', await start('en-US')]]);
    return {
        browser: browsers.get('en-US'),
        async newPage({language = 'en-US', isolated} = {}) {
            if (isolated) throw new Error('WebKit: no browser context of its own');
            if (!browsers.has(language)) browsers.set(language, await start(language));
            return browsers.get(language).newPage();
        },
        async close() {
            await Promise.all([...browsers.values()].map((browser) => browser.close()));
        },
    };
}

// {browser, newPage({language, isolated}), close()}: the engine's browser, a page in it for a reader of
// another language (or in a context of its own, which shares no service worker), and the end of it all.
function launch() {
    const launchers = {chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit};
    if (!launchers[kEngine]) throw new Error(`HALVRIN_BROWSER: no engine ${kEngine}`);
    return launchers[kEngine]();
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

module.exports = {pageFolder, kEngine, needs, serve, launch, open, shown};
