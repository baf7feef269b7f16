// WebKitGTK with the part of puppeteer's Browser and Page the page's tests use, so that the same tests drive
// it: each browser is a MiniBrowser under WebKitWebDriver, driven by webkit-driver.py (python3-selenium), its
// keys real key presses. WebDriver has no script that runs before the page's own and cannot read the console,
// so errors are caught in the page from the moment it is first asked anything.
const {spawn} = require('node:child_process');
const path = require('node:path');
const readline = require('node:readline');

const kDriver = path.join(__dirname, 'webkit-driver.py');
const kPoll = 50;
const kWait = 30000;

// Installed in the page on each call until it is there; what the page throws is kept until it is read.
const kCatchErrors = `if (!window.__pageErrors) {
    window.__pageErrors = [];
    addEventListener('error', (event) => window.__pageErrors.push(String(event.error || event.message)));
    addEventListener('unhandledrejection', (event) => window.__pageErrors.push(String(event.reason)));
}`;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class WebKitBrowser {
    // locale: what LANG and LC_ALL are for the browser's process, so its languages (en_US.UTF-8 gives en-US).
    static async start(locale) {
        const env = {...process.env, LANG: locale, LC_ALL: locale};
        delete env.LANGUAGE;  // it would come before LANG in the list the browser takes its languages from
        const child = spawn('/usr/bin/python3', [kDriver], {env, stdio: ['pipe', 'pipe', 'pipe']});
        const browser = new WebKitBrowser(child);
        browser.#version = (await browser.#answer()).version;
        return browser;
    }

    #child;
    #lines;
    #log = '';
    #version;
    #exited;

    constructor(child) {
        this.#child = child;
        this.#lines = readline.createInterface({input: child.stdout})[Symbol.asyncIterator]();
        // The driver's and the browser's own messages, kept short, told only when something fails.
        child.stderr.on('data', (chunk) => (this.#log = (this.#log + chunk).slice(-4000)));
        this.#exited = new Promise((resolve) => child.on('exit', resolve));
    }

    async #answer() {
        const {value: line, done} = await this.#lines.next();
        if (done) throw new Error(`the WebKit driver ended:\n${this.#log}`);
        return JSON.parse(line);
    }

    // One command at a time: the tests await each before the next.
    async command(op, fields = {}) {
        this.#child.stdin.write(`${JSON.stringify({op, ...fields})}\n`);
        const answer = await this.#answer();
        if ('error' in answer) throw new Error(`WebKit: ${op}: ${answer.error}`);
        return answer.value;
    }

    async version() {
        return `WebKitGTK/${this.#version}`;
    }

    async newPage() {
        return new WebKitPage(this);
    }

    async close() {
        this.#child.stdin.end(`${JSON.stringify({op: 'quit'})}\n`);
        const killer = setTimeout(() => this.#child.kill(), 10000);
        await this.#exited;
        clearTimeout(killer);
    }
}

// The browser's one window: a new page is the same window, sent elsewhere.
class WebKitPage {
    #browser;
    #errorListeners = [];

    constructor(browser) {
        this.#browser = browser;
        this.keyboard = {
            press: (key) => browser.command('keys', {keys: [key]}),
            type: (text) => browser.command('keys', {keys: [...text]}),
        };
    }

    on(event, listener) {
        if (event !== 'pageerror') throw new Error(`WebKit pages tell no ${event}`);
        this.#errorListeners.push(listener);
    }

    async #run(source, args) {
        const [value, errors] = await this.#browser.command('script', {
            source: `${kCatchErrors}
return Promise.resolve((${source}).apply(null, arguments)).then((value) => [value, window.__pageErrors.splice(0)]);`,
            args,
        });
        for (const error of errors) this.#errorListeners.forEach((listener) => listener(error));
        return value;
    }

    evaluate(fn, ...args) {
        return this.#run(String(fn), args);
    }

    $eval(selector, fn, ...args) {
        return this.#run(`(selector, ...rest) => {
            const element = document.querySelector(selector);
            if (!element) throw new Error('no element matches ' + selector);
            return (${fn})(element, ...rest);
        }`, [selector, ...args]);
    }

    $$eval(selector, fn, ...args) {
        return this.#run(`(selector, ...rest) => (${fn})([...document.querySelectorAll(selector)], ...rest)`,
            [selector, ...args]);
    }

    async goto(url) {
        await this.#browser.command('get', {url});
        await this.#run('() => {}', []);
    }

    // The window's size less its toolbar's height. MiniBrowser's window is never narrower than its toolbar,
    // 447 px: a narrower page is looked at that wide.
    async setViewport({width, height}) {
        await this.#browser.command('size', {width, height});
        const toolbar = await this.#browser.command('script', {source: 'return outerHeight - innerHeight'});
        await this.#browser.command('size', {width, height: height + toolbar});
    }

    // What the window shows, as a PNG. (WebKitWebDriver's screenshot of one element comes out black.)
    async screenshot({encoding} = {}) {
        const data = await this.#browser.command('shot');
        return encoding === 'base64' ? data : Buffer.from(data, 'base64');
    }

    focus(selector) {
        return this.$eval(selector, (element) => element.focus());
    }

    click(selector) {
        return this.#browser.command('click', {selector});
    }

    async type(selector, text) {
        await this.focus(selector);
        await this.keyboard.type(text);
    }

    async waitForFunction(fn, {timeout = kWait} = {}, ...args) {
        const until = Date.now() + timeout;
        for (;;) {
            const value = await this.evaluate(fn, ...args);
            if (value) return value;
            if (Date.now() > until) {
                const shown = await this.evaluate(() => document.querySelector('#result')?.textContent);
                throw new Error(`waited ${timeout} ms for ${fn}; the result line says "${shown}"`);
            }
            await sleep(kPoll);
        }
    }

    waitForSelector(selector, options) {
        return this.waitForFunction((wanted) => document.querySelector(wanted) !== null, options, selector);
    }

    async close() {
        await this.#browser.command('get', {url: 'about:blank'});
    }
}

module.exports = {WebKitBrowser};
