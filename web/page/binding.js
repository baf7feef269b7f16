'use strict';
// The modules' functions as the page calls them, with their argument types: one list, which the page and the
// tests under node both take, so the tests call the modules exactly as the page does. The core (core.wasm)
// has what the sliders need; the command line's code (cli.wasm) comes only when first asked for.
function bindHalvrinCore(module) {
    const text = (name, ...args) => module.cwrap(name, 'string', args);
    const number = (name) => module.cwrap(name, 'number', []);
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
    };
}

function bindHalvrinCli(module) {
    const ask = module.cwrap('Ask', 'string', ['string', 'number', 'string']);
    return {
        // Lines the command line printed, in words, in one sentence.
        spoken: module.cwrap('Spoken', 'string', ['string']),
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

// What the page shows for a state, every text from the core: the list's entries, the slider texts and their
// words, the result line and the plot (resistance against every width the slider takes, at this weight and
// length, each point the core's own resistance, the narrowest width the highest; the slider's width is the
// dot). The page calls it on every change; the build writes the start-up state into the page with it, so
// that what is there before the core arrives is exactly what the core then writes.
function halvrinView(core) {
    const first = core.widthFirst();
    const last = core.widthLast();
    const at = (row, v, l, top) => [30 + (v - first) * 266 / (last - first), 110 - core.resistanceOhm(row, v, l) * 104 / top];
    const end = (say, row, v, l, separator) => `${v} mil: ${say(row, v, l, separator)}`;
    const ends = (say, row, l, separator) => `${end(say, row, first, l, separator)}; ${end(say, row, last, l, separator)}`;
    return {
        first, last,
        options: () => Array.from({length: core.thicknessCount()}, (_, row) => core.thicknessText(row)),
        widthText: (w, separator) => core.widthText(w, separator),
        lengthText: (l) => core.lengthText(l),
        widthSpoken: (w, separator) => core.spokenWidth(w, separator),
        lengthSpoken: (l) => core.spokenLength(l),
        result: (row, w, l, separator) => core.resistanceLine(row, w, l, separator),
        // The curve changes with the weight and the length only: a key on the width slider moves just the dot.
        curve(row, l) {
            const top = core.resistanceOhm(row, first, l);
            let d = '';
            for (let v = first; v <= last; ++v) d += (d ? 'L' : 'M') + at(row, v, l, top).map((n) => n.toFixed(1)).join(' ');
            return d;
        },
        dot: (row, w, l) => at(row, w, l, core.resistanceOhm(row, first, l)).map((n) => n.toFixed(1)),
        // The plot's ends as shown, one line each.
        plotEnds: (row, l, separator) => [first, last].map((v) => end(core.resistanceLine, row, v, l, separator)),
        plotSpoken: (row, w, l, separator) =>
            `Plot of resistance against width. ${ends(core.spokenResistance, row, l, separator)}; the dot: ${w} mil.`,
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
    // The languages the page itself knows write a point (index.html): no Intl, whose first number format
    // costs a phone's main thread a hundred milliseconds or more.
    if ((self.halvrinPointLanguages || []).includes(usable[0])) return '.';
    const part = new Intl.NumberFormat(usable).formatToParts(1.5).find((p) => p.type === 'decimal');
    return part ? part.value : '.';
}

// A field's refusal shown beside it, or taken away: the text in the field's own problem paragraph, which
// becomes its description while the field is marked invalid. The text is written only where it changes.
function halvrinShowProblem(field, problem, shown, text) {
    const wanted = shown ? text : '';
    if (problem.textContent !== wanted) problem.textContent = wanted;
    problem.hidden = !shown;
    if (shown) {
        field.setAttribute('aria-invalid', 'true');
        field.setAttribute('aria-describedby', problem.id);
    } else {
        field.removeAttribute('aria-invalid');
        field.removeAttribute('aria-describedby');
    }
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

// A module's factory options. Opened from a folder on disk (the zip), the browser fetches no file, the wasm
// beside the page included, but it still runs the scripts the page names: NAME-wasm.js carries the wasm's
// bytes for that case alone, and a page from a server never loads it.
function halvrinWasm(name) {
    if (location.protocol !== 'file:') return Promise.resolve({});
    return halvrinLoad(`${name}-wasm.js`).then(() => ({wasmBinary: Uint8Array.from(atob(self.halvrinWasmBytes[name]), (c) => c.charCodeAt(0))}));
}

// One of the page's modules started and bound: NAME.js defines FACTORY; each failure said in a sentence that
// names the file.
function halvrinModule(name, factory, bind) {
    const or = (sentence) => () => {
        throw new Error(sentence);
    };
    const what = name === 'core' ? 'The calculator\u2019s core' : 'The command line\u2019s code';
    return halvrinLoad(`${name}.js`).then(() => {
        if (typeof self[factory] !== 'function') throw new Error();
    }).catch(or(`${what} (${name}.js) could not be loaded.`))
        .then(() => halvrinWasm(name).then(self[factory]).then(bind).catch(or(`${what} (${name}.wasm) could not be loaded.`)));
}

// The command line's code, fetched and started the first time anything asks for it, once.
function halvrinCli() {
    self.halvrinCliStarted = self.halvrinCliStarted || halvrinModule('cli', 'createHalvrinCli', bindHalvrinCli);
    return self.halvrinCliStarted;
}

if (typeof module === 'object' && module.exports) module.exports = {bindHalvrinCore, bindHalvrinCli, halvrinView};
