'use strict';
// The core's functions as the page calls them, with their argument types: one list, which the page and the
// tests under node both take, so the tests call the core exactly as the page does.
function bindHalvrinCore(module) {
    const text = (name, ...args) => module.cwrap(name, 'string', args);
    const number = (name) => module.cwrap(name, 'number', []);
    const ask = module.cwrap('Ask', 'string', ['string', 'number', 'string']);
    const quoted = module.cwrap('Quoted', 'string', ['array', 'number']);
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
        resistanceOhm: module.cwrap('ResistanceOhm', 'number', ['number', 'number', 'number']),
        spokenWidth: text('SpokenWidth', 'number', 'string'),
        spokenLength: text('SpokenLength', 'number'),
        spokenResistance: text('SpokenResistance', 'number', 'number', 'number', 'string'),
        // In quotes for a message, as the command line quotes a value it names: at most its first 40
        // characters, and "..." where it goes on. Only a value's start is handed over: a few hundred UTF-16
        // units hold more than 40 characters of any kind.
        quoted(value) {
            const bytes = new TextEncoder().encode(String(value).slice(0, 400));
            return quoted(bytes, bytes.length);
        },
        // The command line (the "any value" section): the arguments as they would follow `halvrin`; back come
        // its exit status, standard output and standard error.
        ask(args, separator) {
            const said = ask(args.map((arg) => `${arg}\0`).join(''), args.length, separator);
            const [status, length] = said.split('\n', 2);
            // The length counts the output's bytes: its UTF-8 may hold more than one byte for a character.
            const rest = new TextEncoder().encode(said.slice(status.length + length.length + 2));
            const decode = (bytes) => new TextDecoder().decode(bytes);
            return {status: Number(status), out: decode(rest.slice(0, Number(length))), error: decode(rest.slice(Number(length)))};
        },
    };
}

// The "decimal" part the reader's languages give, as the windows take the locale's separator. A tag Intl
// refuses is passed over (a browser started under LANG=C.UTF-8 may report "C", and one bad tag makes Intl
// refuse the whole list); with none left, a point.
function halvrinSeparator() {
    const usable = (navigator.languages || []).filter((tag) => {
        try {
            return Intl.getCanonicalLocales(tag).length === 1;
        } catch {
            return false;
        }
    });
    if (usable.length === 0) return '.';
    const part = new Intl.NumberFormat(usable).formatToParts(1.5).find((p) => p.type === 'decimal');
    return part ? part.value : '.';
}

// Runs one more of the page's scripts.
function halvrinLoad(src) {
    return new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = src;
        script.onload = resolve;
        script.onerror = reject;
        document.head.append(script);
    });
}

// The core's factory options. Opened from a folder on disk (the zip), the browser fetches no file, the wasm
// beside the page included, but it still runs the scripts the page names: core-wasm.js carries the wasm's
// bytes for that case alone, and a page from a server never loads it.
function halvrinWasm() {
    if (location.protocol !== 'file:') return Promise.resolve({});
    return halvrinLoad('core-wasm.js').then(() => ({wasmBinary: Uint8Array.from(atob(self.halvrinCoreWasm), (c) => c.charCodeAt(0))}));
}

if (typeof module === 'object' && module.exports) module.exports = {bindHalvrinCore};
